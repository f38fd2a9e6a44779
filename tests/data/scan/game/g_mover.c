/*QUAKED func_pendulum (0 .5 .8) ? X_AXIS Y_AXIS
A swinging brush.
"speed" swings per minute
X_AXIS: swings about the x axis
*/
void SP_func_pendulum(gentity_t *ent) {}

/*QUAKED func_wall_lift (0 .5 .8) ?
The same class again: the first one found is kept.
*/
