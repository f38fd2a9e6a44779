/*QUAKED fan_ceiling (0 1 1) (-16 -16 -4) (16 16 4) SLOW REVERSE
A fan that turns under a ceiling.
-------- KEYS --------
speed - turns per minute
"noise" the sound it makes
-------- SPAWNFLAGS --------
SLOW : turns at half speed
REVERSE : turns the other way
-------- NOTES --------
"speed" "30" makes a lazy fan.
Place it a little below the ceiling.
*/

/*QUAKED fan_desk (0 1 1) (-4 -4 0) (4 4 8)
A fan on a desk.
Keys:
  speed - turns per minute
Spawnflags:
  none
# EXAMPLE
"speed" "120"
*/

/*QUAKED fan_floor (0 1 1) (-8 -8 0) (8 8 32)
A fan on a stand.
*** VARIABLES ***
height = how tall the stand is
For the store levels:
  place it near a window
*/
