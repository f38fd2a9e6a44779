#include "g_local.h"

// Every item goes through this function; items have no spawn function of
// their own.
void G_SpawnItem(gentity_t *ent, gitem_t *item) {
	G_SpawnFloat("random", "0", &ent->random);
	G_SpawnFloat("wait", "0", &ent->wait);
	ent->item = item;
}

void Drop_Item(gentity_t *ent, gitem_t *item) {
	G_SpawnFloat("droptime", "30", &ent->wait);
}
