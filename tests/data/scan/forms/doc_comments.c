// Classes documented in the comments of a documentation generator: the
// header after a tag, or below the comment's own text, and the tags of the
// function after the class's text.

/**
 * @brief QUAKED lamp_hanging (0 1 0) (-8 -8 -8) (8 8 8) dark - flicker
 * A lamp on a chain.
 * "brightness" how bright it glows (default 300)
 * dark - starts unlit
 *
 * @param[in] self
 * @note brightness: also read by the renderer
 */
void SP_lamp_hanging(entity_t *self)
{
}

/**
 * @brief Used as a target for the lamps, removed during play.
 * QUAKED lamp_target (0 0.5 0) (-4 -4 -4) (4 4 4)
 *
 * @param[in,out] self
 */
void SP_lamp_target(entity_t *self)
{
}

/** @brief SP_door_heavy
 *
 * @details QUAKED door_heavy (0 .5 .8) ? START_OPEN - CRUSHER
 * A door too heavy to push.
 * speed : how fast it opens
 * CRUSHER - does not reverse when blocked
 * \return nothing
 */

static const item_t items[] = {
	/** QUAKED item_battery (.3 .3 1) (-16 -16 -16) (16 16 16) suspended
	A battery for the lamps.
	model="models/items/battery.md3"
	*/
	{"item_battery", 20},
};

/// @brief QUAKED lamp_spot (0 1 0) (-8 -8 -8) (8 8 8)
/// A lamp that shines one way.
/// angle : where it points
/// @param self
void SP_lamp_spot(entity_t *self);
