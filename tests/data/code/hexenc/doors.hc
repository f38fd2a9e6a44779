// A small game of our own in the style of the other interpreted family.
.float speed, wait, dmg;
.string noise;
.float thingtype;
.vector origin;

float THINGTYPE_WOOD = 1;

/*QUAKED func_door_wood (0 .5 .8) ? START_OPEN
A wooden door.
*/
void func_door_wood()
{
	if (!self.thingtype)
		self.thingtype = THINGTYPE_WOOD;
	if (!self.dmg)
		self.dmg = 5;
	door_init();
}

void door_init()
{
	if (self.noise == "")
		self.noise = "doors/creak.wav";
	if (!self.speed)
		self.speed = 50;
}
