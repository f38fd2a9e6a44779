// A small game of our own in the style of the newer form of a family: keys
// named after the fields they set, and a check whether the map gave a key.
#pragma once

struct spawn_temp_t {
    int32_t lip;
    float pausetime;
    const char* noise;

    bool was_key_specified(const char* key) const;
};

struct edict_t {
    const char* classname;
    float speed;
    float wait;
    int32_t dmg;
    bool silent;
    vec3_t move_origin;
    edict_t* enemy;
};

extern spawn_temp_t st;
