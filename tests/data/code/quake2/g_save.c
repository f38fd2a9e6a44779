#include "g_local.h"

field_t fields[] = {
	{"classname", FOFS(classname), F_LSTRING},
	{"model", FOFS(model), F_LSTRING},
	{"speed", FOFS(speed), F_FLOAT},
	{"accel", FOFS(accel), F_FLOAT},
	{"wait", FOFS(wait), F_FLOAT},
	{"delay", FOFS(delay), F_FLOAT},
	{"sounds", FOFS(sounds), F_INT},
	{"team", FOFS(team), F_LSTRING},
	{"targetname", FOFS(targetname), F_LSTRING},
	{"think", FOFS(think), F_FUNCTION, FFL_NOSPAWN},
	{"goalentity", FOFS(goalentity), F_EDICT, FFL_NOSPAWN},
	{"lip", STOFS(lip), F_INT, FFL_SPAWNTEMP},
	{"height", STOFS(height), F_INT, FFL_SPAWNTEMP},
	{"noise", STOFS(noise), F_LSTRING, FFL_SPAWNTEMP},
	{0, 0, 0, 0}
};

// Kept in saved games, set by no map.
field_t levelfields[] = {
	{"changemap", LLOFS(changemap), F_LSTRING},
	{NULL, 0, F_INT}
};

// Read by a script, not by the spawning of entities.
field_t scriptfields[] = {
	{"velocity", FOFS(velocity), F_VECTOR},
	{NULL, 0, F_INT}
};
