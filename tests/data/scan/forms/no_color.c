// Headers that name a class and give no colour: the editor draws them in
// its own colour, as brush classes. A name in capitals, a template and a
// header with other text after its name are no classes.

/*QUAKED trigger_shake

wait is how long the shaking lasts
"magnitude" how hard it shakes
*/

//QUAKED target_speaker_video
//-------- KEYS --------
//target : the speaker to play through

static const item_t items[] = {
	/*
	 * QUAKED weapon_staff
	 * This can't be placed in the editor
	 */
	{"weapon_staff", 1},
};

/*QUAKED boss_target */

/*QUAKED FUNCTIONS
*/

/*QUAKED item_***** ( 0 0 0 ) (-16 -16 -16) (16 16 16) SUSPENDED
A template for the items.
*/

/*QUAKED info_notes - Note section, not an entity
*/
