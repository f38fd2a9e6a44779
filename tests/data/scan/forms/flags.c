/*QUAKED guard_tower (1 0 0) (-16 -16 -24) (16 16 32) x ALERT unused_slot BLIND looped-on SHOOT-THRU
A guard who watches from a tower.
ALERT - starts awake
"BLIND" cannot see
looped-on = plays its idle sound forever
SHOOT-THRU : bullets pass through
1: ASLEEP - sleeps until hurt
(4) stays at its post
64 : follows the player
*/

/*QUAKED guard_gate (1 0 0) (-16 -16 -24) (16 16 32) Patrol Deaf
A guard at a gate.
PATROL: walks back and forth
Deaf - hears nothing
Set its mood to one of:
0: calm
1: nervous
2: angry
*/
