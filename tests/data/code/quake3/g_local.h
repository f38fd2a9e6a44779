// A small game of our own in the style of one family of engines: a spawn
// table, a table of the fields that keys set, and keys read by name.
#define FOFS(x) ((size_t) & (((gentity_t*)0)->x))

typedef struct gentity_s {
    entityState_t s;
    char* classname;
    char* model;
    char* message;
    float speed;
    float wait;
    int count;
    int damage;
    gentity_t* enemy;
} gentity_t;

typedef struct {
    char* classname;
    char* pickupSound;
    int quantity;
} gitem_t;

void SP_func_door(gentity_t* ent);
