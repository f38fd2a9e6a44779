// Defaults that the text of a key states.

/*QUAKED trap_spikes (1 0 0) (-16 -16 0) (16 16 8)
Spikes that rise from the floor.
Default health = 600
wait : time between triggers (default 1)
"speed" defaults to 100
dmg	default is 15
lip : how far they rise (default: 8 units)
delay - seconds before it fires, default 0.5
angle - which way it faces (no default)
_color : its glow (default 1 0.5 0.5)
count : how many times it fires (default 3) or (default 5)
height : how tall they stand (24 default)
sounds : which set of sounds
 0 - none
 1 - metal (default)
 2 - stone
*/

/*QUAKED trap_darts (1 0 0) (-8 -8 -8) (8 8 8)
-------- KEYS --------
speed : how fast a dart flies
-------- DEFAULTS: --------
speed = 800
The default speed is 900 but the line above wins.
*/
