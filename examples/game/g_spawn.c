// The spawn table names the function of each class; the field table names
// the keys that set the fields of an entity.
#include "g_local.h"

field_t fields[] = {
	{"classname", FOFS(classname), F_LSTRING},
	{"speed", FOFS(speed), F_FLOAT},
	{"wait", FOFS(wait), F_FLOAT},
	{NULL}
};

spawn_t spawns[] = {
	{"func_door", SP_func_door},
	{"func_plat", SP_func_plat},
	{"misc_lamp", SP_misc_lamp},
	{NULL, NULL}
};

void SP_func_plat(gentity_t *ent) {
	float lip;

	if (!ent->speed)
		ent->speed = 200;
	G_SpawnFloat("lip", "8", &lip);
	trap_SetBrushModel(ent, ent->model);
}

void SP_misc_lamp(gentity_t *ent) {
	float light;
	qboolean flicker;

	G_SpawnFloat("light", "300", &light);
	G_SpawnBoolean("flicker", "0", &flicker);
}
