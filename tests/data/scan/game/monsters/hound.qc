/*QUAKED monster_hound (1 0 0) (-32 -32 -24) (32 32 40) AMBUSH
A fast, biting hound.
"health" hit points
*/
void() monster_hound =
{
	precache_model ("progs/hound.mdl");
};
