/*
 * Sample spawn functions in the style of Quake 2 that fill in defaults for keys a map leaves out.
 */
#include "g_local.h"

/*QUAKED func_plat (0 .5 .8) ? PLAT_LOW_TRIGGER
speed	default 150
lip	default 8
*/
void SP_func_plat(edict_t *ent) {
	VectorClear(ent->s.angles);
	ent->solid = SOLID_BSP;
	gi.setmodel(ent, ent->model);

	/* A speed from the map is scaled to a tenth, so 200 is stored as 20; the default is stored
	   unscaled. */
	if (!ent->speed)
		ent->speed = 20;
	else
		ent->speed *= 0.1;

	/* Has to follow the block above, since the default acceleration is the speed after scaling. */
	if (!ent->accel)
		ent->accel = ent->speed;

	if (!ent->wait)
		ent->wait = FRAMETIME;

	if (!st.lip)
		st.lip = 8;

	if (st.height) {
		ent->pos2[2] -= st.height;
	}
	if (level.changemap) {
		ent->delay = 1;
	}
	if (!st.noise) {
		st.noise = "plats/pt1_mid.wav";
	}
	ent->think = plat_think;
}

/*QUAKED trigger_push (.5 .5 .5) ? PUSH_ONCE
Pushes the player.
*/
void SP_trigger_push(edict_t *self) {
	InitTrigger(self);
	if (!self->speed)
		self->speed = 1000;
}

void InitTrigger(edict_t *self) {
	if (!VectorCompare(self->s.angles, vec3_origin))
		G_SetMovedir(self->s.angles, self->movedir);
	self->solid = SOLID_TRIGGER;
	gi.setmodel(self, self->model);
	if (self->sounds == 1) {
		gi.soundindex("misc/trigger1.wav");
	}
}

void SP_misc_lamp(edict_t *ent) {
	if (!ent->delay)
		ent->delay = 0.5f;
	gi.modelindex("models/lamp/tris.md2");
}

/*QUAKED item_health (.3 .3 1) (-16 -16 -16) (16 16 16)
Health.
*/
