/*
 * Doors and markers.
 */

/*QUAKED func_door (0 .5 .8) START_OPEN CRUSHER
A sliding door.
"speed" movement speed
*/
void SP_func_door(gentity_t *self) {
}

/*QUAKED misc_marker (1 0 0) (? ? ?) (? ? ?)
A marker whose box no editor can read.
*/
