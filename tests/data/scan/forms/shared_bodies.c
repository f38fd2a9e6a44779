// Headers that share one comment: consecutive headers share the body that
// follows the last of them; a header after text begins a class of its own.

/*
 * QUAKED tank_heavy (1 .5 0) (-32 -32 -16) (32 32 72) AMBUSH
 * QUAKED tank_commander (1 .5 0) (-32 -32 -16) (32 32 72) AMBUSH
 *
 * QUAKED tank_scout (1 .5 0) (-24 -24 -16) (24 24 48) AMBUSH
 * A tank that rolls on tracks.
 * health - how much it takes
 * AMBUSH - waits until it sees the player
 */

/*QUAKED torch_wall (1 .5 0) (-8 -8 -8) (8 8 8)

QUAKED torch_floor (1 .5 0) (-8 -8 -16) (8 8 16)
A burning torch.
*/

/*
 * QUAKED gem_red (1 0 0) (-8 -8 -8) (8 8 8)
 * A red gem.
 * QUAKED gem_blue (0 0 1) (-8 -8 -8) (8 8 8)
 * A blue gem.
 * value - what it is worth
 */

/*
 * QUAKED vase_tall (.5 .5 .5) (? ? ?) (? ? ?)
 * QUAKED vase_short (.5 .5 .5) (-8 -8 0) (8 8 16)
 * A vase that breaks.
 */

//QUAKED marker_start (0 1 0) (-8 -8 -8) (8 8 8)
//
//QUAKED marker_end (1 0 0) (-8 -8 -8) (8 8 8)
//Ends of a race track.
