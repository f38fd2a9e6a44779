// Numbered flag lines: one flag-like word names an unnamed slot, a
// sentence only describes it.

/*QUAKED wall_breakable (0 .5 .8) ? x x x x INVINCIBLE x x x REPAIRABLE
A wall that breaks.
1: DO NOT USE! This may come in conflict with the slot of the map
2: TRIGGER_SPAWN
4: FADE - fades out when it breaks
16: INVINCIBLE - can only be broken by a trigger
256: REPAIRABLE - mends itself after a while
*/

/*QUAKED model_anim (1 0 0) (-8 -8 -8) (8 8 8) x LOOP
An animated model.
-------- SPAWNFLAGS --------
1: x -not in use. holds anim_once for models
LOOP - loops its animation
*/
