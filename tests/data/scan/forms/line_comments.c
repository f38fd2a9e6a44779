// Classes documented in line comments: each "//" line is a line of the
// comment, and the first line that is no "//" comment ends it.

//QUAKED speaker_loop (0 .7 .7) (-8 -8 -8) (8 8 8) LOOPED_ON LOOPED_OFF GLOBAL
//Plays a sound each time it is used.
//-------- KEYS --------
//noise : path of the sound to play
//volume : 0.0 to 1.0
//-------- SPAWNFLAGS --------
//LOOPED_ON : &1 the sound loops and starts on
//LOOPED_OFF : &2 the sound loops and starts off
void SP_speaker_loop(gentity_t *ent) {
}

// QUAKED beacon_red (1 0 0) (-4 -4 -4) (4 4 4)
// A red beacon.
//   It blinks.
// pulse - seconds between blinks
static int beaconCount;

	//	QUAKED beacon_green (0 1 0) (-4 -4 -4) (4 4 4)
	//	A green beacon, indented with tabs.
	//	pulse	seconds between blinks

// The spawn functions of the ropes follow.
//
//QUAKED rope_end (.5 .5 0) (-2 -2 -2) (2 2 2)
//The loose end of a rope.

//QUAKED rope_knot (.5 .5 0) (-2 -2 -2) (2 2 2)
// The blank line above ended the comment of rope_end.
int x; //QUAKED rope_hidden (.5 .5 0) (-2 -2 -2) (2 2 2)
//QUAKED rope_coil (.5 .5 0) (-2 -2 -2) (2 2 2)
