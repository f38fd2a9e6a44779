/*QUAKED pump_water (0 0 1) (-16 -16 0) (16 16 48) FAST SILENT
A pump that moves water between tanks.
"style"
	1: slow drip
	2: steady flow
"volume" how loud it is
    1 - quiet
    9 - loud
FAST - pumps twice as fast
       and wears out sooner
SILENT	makes no sound
"sounds"
0) none
1) gurgle
It fills one of the following:
    tank - a closed tank
    pool - an open pool
*/
