/*
 * g_misc.c: assorted entities.
 */

// A line comment.
int miscCount; /* a comment after code */

/*QUAKED func_wall_lift (0 .5 .8) START_UP TOGGLE
A wall that rises when used.
"speed" how fast it rises
START_UP: starts raised
*/ void SP_func_wall_lift(gentity_t *ent) {
}

/*QUAKED misc_marker (1 0 0) (? ? ?) (? ? ?)
A header whose box no editor can read.
*/

/*QUAKED misc_beacon (1 .5 0) (-8 -8 -8) (8 8 8)
A blinking beacon.
"wait pause between blinks
"count" number of blinks
*/

/*QUAKED info_note - a note to the mapper
Not a class: no color follows the name.
*/

/*QUAKED func_gap (0 .5 .8) ? */ void SP_func_gap(void) {}

/*QUAKED func_bare (0 .5 .8)
A brush class whose header ends after its color;
this file ends without a line feed.
*/