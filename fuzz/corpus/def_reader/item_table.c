/* g_items.c: the item table. Each entry documents its class in a
   comment indented like the entry itself. */

#include "g_local.h"

gitem_t itemList[] = {
	{ NULL },

	/*QUAKED item_shield_small (.3 .3 1) (-16 -16 -16) (16 16 16) suspended
	A small shield charge.
	count: shield points given
	*/ 
	{
		"item_shield_small",
		5, IT_SHIELD
	},

	/*QUAKED weapon_nailer (.3 .3 1) (-16 -16 -16) (16 16 16) suspended
	The nailer, which fires "nails".
	model="models/weapons/nailer.md3"
	suspended: hangs in the air
	*/
	{
		"weapon_nailer",
		10, IT_WEAPON
	},

	{ NULL }
};
