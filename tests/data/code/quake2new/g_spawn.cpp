/*
 * Maps keys to entity and temporary fields and class names to spawn functions; origin and
 * moveorigin are named apart because their fields are spelled differently.
 */
#include "g_local.h"

spawn_temp_t st;

static const spawn_field_t entity_fields[] = {
    FIELD_AUTO(classname),
    FIELD_AUTO(speed),
    FIELD_AUTO(wait),
    FIELD_AUTO(dmg),
    FIELD_AUTO(silent),
    FIELD_AUTO_NAMED("origin", s.origin),
    FIELD_AUTO_NAMED("moveorigin", move_origin),
};

static const temp_field_t temp_fields[] = {
    FIELD_AUTO(lip),
    FIELD_AUTO(pausetime),
    FIELD_AUTO(noise),
};

static const spawn_t spawns[] = {
    {"func_door", SP_func_door},
    {"func_clock", SP_func_clock},
};
