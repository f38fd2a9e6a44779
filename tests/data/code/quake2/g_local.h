// A small game of our own in the style of another family: the fields of the
// entity and the spawn temporaries in one table, and defaults set in code.
#define FOFS(x) (int)&(((edict_t*)0)->x)
#define STOFS(x) (int)&(((spawn_temp_t*)0)->x)
#define LLOFS(x) (int)&(((level_locals_t*)0)->x)

#define FFL_SPAWNTEMP 1
#define FFL_NOSPAWN 2

#define FRAMETIME 0.1

typedef struct {
    int lip;
    int height;
    char* noise;
} spawn_temp_t;

extern spawn_temp_t st;
extern level_locals_t level;
