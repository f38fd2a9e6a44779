/*
 * Doors and markers.
 */

/*QUAKED func_door (0 .5 .8) START_OPEN CRUSHER
A sliding door.
"speed" movement speed
*/
void SP_func_door(gentity_t *self) {
	if (!self->wait)
		self->wait = 2;
	G_SpawnInt("dmg", "2", &self->damage);
	trap_SetBrushModel(self, self->model);
}

/*QUAKED misc_marker (1 0 0) (? ? ?) (? ? ?)
A marker whose box no editor can read.
*/

/*
 * QUAKED func_plat (0 .5 .8) ? LOW_TRIGGER
 * A lift that rises when stepped on.
 *
 * -------- KEYS --------
 * speed - how fast it moves
 * "sounds"
 *     1) quiet
 *     2) loud
 * -------- SPAWNFLAGS --------
 * LOW_TRIGGER - the trigger stays at the bottom
 */
