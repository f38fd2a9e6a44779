// A small game of our own in the style of the interpreted family: entity
// fields declared with a leading dot, spawn functions named after classes.

// fields of the engine
.float modelindex;
.vector absmin, absmax;
.float ltime;
.float solid;
.vector origin;
.vector angles;
.string classname;
.string model;
.vector mins, maxs, size;
.void() think;
.entity enemy;
.float health;
.float spawnflags;
.string target, targetname;
.string message;
.float sounds;
.string noise1;

// fields of the game
.float speed, wait, lip;
.vector movedir;
.vector mangle;
.float cnt;
.float max_health;

void(entity e, string m) setmodel = #3;
void(entity e, vector o) setorigin = #2;
void(string s) precache_sound = #19;

float DEFAULT_WAIT = 3;
