// Every way this game's files open the comment of a class.

/*QUAKED lamp_wall (1 1 0) (-4 -4 -4) (4 4 4) START_DARK
A lamp fixed to a wall.
 It hums when lit.
brightness - how bright it glows
*/

/* QUAKED lamp_post (1 1 0) (-8 -8 0) (8 8 64)
 * A lamp on a post.
 * brightness - how bright it glows
 */

/*
 * QUAKED door_slide (0 .5 .8) ? LOCKED
 *
 * A door that slides aside.
 * speed - how fast it opens
 * LOCKED - opens only when used
 */

/**
QUAKED door_swing (0 .5 .8) ?
A door on hinges.
angle - which way it swings
*/

static const spawn_t spawns[] = {
	/*
	 * QUAKED crate_small (.5 .3 0) (-8 -8 -8) (8 8 8)
	 * A small crate.
	 * health - how much it takes to break
	 */
	{"crate_small", SP_crate_small},
};

/*
 * Ordinary comment: QUAKED in its text is no header, and the text above a
 * header is no text of its class.
 * QUAKED crate_large (.5 .3 0) (-16 -16 -16) (16 16 16)
 * A large crate.
 */
