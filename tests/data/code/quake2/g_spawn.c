/*
 * Ties class names to spawn functions and item records; SpawnItem readies an item entity, clearing
 * any spawnflags before it stores the item pointer.
 */
#include "g_local.h"

spawn_temp_t st;

spawn_t spawns[] = {
	{"func_plat", SP_func_plat},
	{"trigger_push", SP_trigger_push},
	{"misc_lamp", SP_misc_lamp},
	{NULL, NULL}
};

gitem_t itemlist[] = {
	{NULL},
	{
		"item_health",
		Pickup_Health,
		"items/health.wav"
	},
};

void SpawnItem(edict_t *ent, gitem_t *item) {
	if (ent->spawnflags) {
		ent->spawnflags = 0;
	}
	if (ent->team) {
		ent->flags |= FL_TEAMSLAVE;
	}
	ent->item = item;
}
