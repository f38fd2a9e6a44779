#include "g_local.h"

/*QUAKED func_door (0 .5 .8) ? START_OPEN
A sliding door.
"speed"		how fast it moves (100 default)
"lip"		what stays out when open
"wait"		how long it stays open
*/
void SP_func_door(gentity_t *ent) {
	float lip;

	// the default of the code, not of the comment
	if (!ent->speed)
		ent->speed = 400;
	G_SpawnFloat("lip", "8", &lip);
	G_SpawnInt("dmg", "2", &ent->damage);
	ent->count = 0;
	if (ent->count > 1) {
		ent->wait = 1;
	}
	trap_SetBrushModel(ent, ent->model);
	ent->s.angles[1] += 90;
	InitMover(ent);
}

void InitMover(gentity_t *ent) {
	char *sound;
	vec3_t color;
	qboolean locked;

	if (G_SpawnString("noise", "100", &sound)) {
		ent->s.loopSound = G_SoundIndex(sound);
	}
	G_SpawnVector("color", "1 1 1", color);
	G_SpawnBoolean("locked", "qtrue", &locked);
	if (ent->message) {
		ent->wait *= 1000;
	}
	LinkMover(ent);
}

// Two calls down from a spawn function: not followed.
void LinkMover(gentity_t *ent) {
	float deep;
	G_SpawnFloat("deep", "1", &deep);
}

/*QUAKED target_relay (.5 .5 .5) (-8 -8 -8) (8 8 8)
Passes its use on.
*/
void SP_target_relay(gentity_t *self) {
	if (self->wait < 1)
		self->wait = 1;
	if (!self->message)
		self->message = "relayed";
	if (!G_SpawnFloat("delay", "0", &self->wait)) {
		self->wait = 2;
	}
}

void SP_misc_beacon(gentity_t *ent) {
	G_SpawnInt("count", "5", &ent->count);
	if (!ent->model) {
		ent->model = "models/beacon.md3";
	}
	G_FreeEntity(ent);
}

void SP_func_lift(gentity_t *ent) {
	trap_SetBrushModel(ent, ent->model);
}

// What frees an entity reads its fields to let go of them.
void G_FreeEntity(gentity_t *ed) {
	if (ed->message) {
		G_Free(ed->message);
	}
	memset(ed, 0, sizeof(*ed));
}
