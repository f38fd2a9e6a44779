/*
 * Ties key names to entity fields, class names to spawn functions and command names to handlers.
 * The first two tables end at a null name; the command table has no closing entry.
 */
#include "g_local.h"

// The key dmg sets the field damage, so a key need not match its field's name; light is marked as
// ignored.
field_t fields[] = {
	{"classname", FOFS(classname), F_LSTRING},
	{"origin", FOFS(s.origin), F_VECTOR},
	{"model", FOFS(model), F_LSTRING},
	{"speed", FOFS(speed), F_FLOAT},
	{"wait", FOFS(wait), F_FLOAT},
	{"count", FOFS(count), F_INT},
	{"dmg", FOFS(damage), F_INT},
	{"message", FOFS(message), F_LSTRING},
	{"enemy", FOFS(enemy), F_ENTITY},
	{"light", 0, F_IGNORE},
	{NULL}
};

spawn_t spawns[] = {
	{"func_door", SP_func_door},
	{"target_relay", SP_target_relay},
	{"misc_beacon", SP_misc_beacon},
	{"func_lift", SP_func_lift},
	{0, 0}
};

// Commands are no classes, though their table looks alike.
cmd_t commands[] = {
	{"give", Cmd_Give_f},
	{"noclip", Cmd_Noclip_f},
};

void Cmd_Give_f(gentity_t *ent) {
	G_SpawnInt("amount", "1", &amount);
}

void Cmd_Noclip_f(gentity_t *ent) {
}

qboolean G_SpawnString(const char *key, const char *defaultString, char **out) {
	return qfalse;
}

/*QUAKED worldspawn (0 0 0) ?
The world.
*/
void SP_worldspawn(void) {
	char *s;
	G_SpawnString("music", "", &s);
	G_SpawnString("gravity", "800", &s);
}
