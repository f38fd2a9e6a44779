/*QUAKED monster_brute (1 0 0) (-32 -32 -24) (32 32 64)
A brute whose comment never ends.
/*QUAKED monster_brute_boss (1 0 0) (-32.5 -32.5 -24) (32.5 32.5 64.25)
The boss brute, with a box of fractions.
*/
void() monster_brute = {};
