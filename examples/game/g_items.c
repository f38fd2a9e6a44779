// The item table: each entry documents its class in a comment.
gitem_t itemList[] = {
	/*QUAKED item_cell (0 .5 1) (-16 -16 -16) (16 16 16) SUSPENDED
	An energy cell for the lightning gun.
	count: cells given
	*/ 
	{ "item_cell", 20 },

	/*QUAKED weapon_nailgun (0 .5 .8) (-16 -16 -16) (16 16 16)
	The nail gun.
	*/
	{ "weapon_nailgun", 30 },
};
