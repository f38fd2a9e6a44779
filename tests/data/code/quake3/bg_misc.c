#include "g_local.h"

gitem_t bg_itemlist[] = {
	{
		NULL,
		NULL,
		0
	},
/*QUAKED item_cell (.3 .3 1) (-16 -16 -16) (16 16 16) SUSPENDED
An energy cell.
*/
	{
		"item_cell",
		"sound/misc/cell.wav",
		20
	},
/*QUAKED item_rocket (.3 .3 1) (-16 -16 -16) (16 16 16)
Rockets.
*/
	{
		"item_rocket",
		"sound/misc/rocket.wav",
		5
	},
};
