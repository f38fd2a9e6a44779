/*QUAKED misc_lamp (0 .5 .8) (-8 -8 -8) (8 8 8)
A lamp that glows.
*/
void misc_lamp() =
{
	if (!self.cnt)
		self.cnt = 4;
	lamp_glow1();
};

void() lamp_glow1 = [$glow1, lamp_glow2]
{
	if (self.mangle)
		self.angles = self.mangle;
};

/*QUAKED misc_bell (0 .5 .8) (-8 -8 -8) (8 8 8)
A bell.
*/
void misc_bell()
{
	self.noise1 = "misc/bell.wav";
	precache_sound (self.noise1);
	if (self.message != "")
		self.cnt = 2;
}
