/*
 * Fills defaults into door and clock entities, drawing on their own fields and the shared st.
 */
#include "g_local.h"

/*QUAKED func_door (0 .5 .8) ? START_OPEN
A door.
"speed"	how fast it moves
*/
void SP_func_door(edict_t* ent) {
    if (!ent->speed) ent->speed = 100;

    // Asking for the key keeps a lip of 0 that the map gave; a speed of 0 becomes 100.
    if (!st.was_key_specified("lip")) st.lip = 8;

    if (ent->silent) ent->dmg = 0;

    if (st.was_key_specified("moveorigin")) gi.Com_Print("moves\n");

    door_sounds(ent);
}

static void door_sounds(edict_t* self) {
    if (st.noise) self->noise_index = gi.soundindex(st.noise);
}

void SP_func_clock(edict_t* self) {
    if (!self->wait) self->wait = 1.0f;
    gi.setmodel(self, self->model);
}
