/*QUAKED bell_tower (1 .5 0) (-16 -16 0) (16 16 64) RING
A bell that rings when used.
"wait" seconds between rings
"wait" more seconds between rings
"delay"
delay - seconds before the first ring
RING - rings when the level starts
RING - rings at the start
*/
