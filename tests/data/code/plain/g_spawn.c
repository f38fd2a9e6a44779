// A small game of our own whose spawn functions ask the engine for each
// key by name.
spawn_t spawns[] = {
	{"light_torch", SP_light_torch},
	{NULL, NULL}
};

/*QUAKED light_torch (1 .5 0) (-8 -8 -8) (8 8 8)
A torch on a wall.
*/
void SP_light_torch(entity_t *ent) {
	const char *flicker = gi.EntityValue(ent->def, "flicker");
	const char *sound = gi.EntityValue(ent->def, "sound");
	if (flicker && sound)
		gi.Printf("a noisy torch\n");
}
