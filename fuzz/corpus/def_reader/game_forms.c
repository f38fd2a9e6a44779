/*
 * QUAKED seed_a (1 0 0) ? x ON unused looped-on
 * -------- KEYS --------
 * wait = time
 *	"sounds"
 *		1) one
 * # FLAGS
 * 1: ON - lit
 * (4) four
 */
/* QUAKED seed_b (0 1 0)
Keys:
- "p1"&"p2" : ends
a OR b -> pair
x(integer) : "X" : 3 : "text"
{ model({"path": "m.mdl"}); }
DEFAULTS:
wait = 2
NOTE: none
*/
