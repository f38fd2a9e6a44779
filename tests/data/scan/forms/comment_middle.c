// A header further down an ordinary comment begins a class there; the text
// above it is the comment's own.

/*
===============================================================================

LIFTS

===============================================================================
*/

/*
LIFT

QUAKED func_lift (0 .5 .8) ? START_UP - SILENT
A platform that rises when stood on.
"height" how far it rises
SILENT - makes no sound
*/

int lift_count; /* the lifts of the level,
                   counted at spawn
   QUAKED func_lift_counter (0 .5 .8) (-8 -8 -8) (8 8 8)
   Counts the lifts. */

/*
=============================================================================

				QUAKED FUNCTIONS

They are read from the comments in this file by the editor.
=============================================================================
*/

const char *pattern = "/*";
QUAKED not_in_a_comment (1 0 0) ?
const char *end = "*/"; // /* no comment opens here
QUAKED still_not_in_a_comment (1 0 0) ?
char slash = '/'; char star = '*'; /* one that ends */ int x;
QUAKED not_in_one_either (1 0 0) ?
