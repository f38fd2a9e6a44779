/*QUAKED func_door (0 .5 .8) ? START_OPEN
"speed"		movement speed (100 default)
"message"	printed when touched
*/
void() func_door =
{
	if (self.sounds == 0)
	{
		self.noise1 = "doors/stop.wav";
	}
	SetMovedir ();
	self.max_health = self.health;
	setorigin (self, self.origin);
	setmodel (self, self.model);
	self.classname = "door";
	if (!self.speed)
		self.speed = 100;
	if (!self.wait)
		self.wait = DEFAULT_WAIT;
	if (self.lip == 0)
		self.lip = 8;
	self.origin = self.origin + self.movedir * (self.size_x - self.lip);
	self.nextthink = self.ltime + 0.1;
	self.think = door_go;
	if (self.enemy.health)
		self.cnt = 1;
};

void() SetMovedir =
{
	if (self.angles == '0 -1 0')
		self.movedir = '0 0 1';
	else
		self.movedir = '1 0 0';
	self.angles = '0 0 0';
};
