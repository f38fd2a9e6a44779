/*QUAKED item_apple (0 .5 0) (-8 -8 0) (8 8 16)
{ model("progs/apple.mdl"); }
An apple that heals a little.
*/
void() item_apple = {};

/*QUAKED item_pear (0 .5 0) (-8 -8 0) (8 8 16)
{
	model({"path": "progs/pear.mdl", "skin": 2});
	size('-8 -8 0', '8 8 16');
}
A pear that heals a little more.
*/
void() item_pear = {};

/*QUAKED item_plum (0 .5 0) (-8 -8 0) (8 8 16)
model="progs/plum.mdl"
A plum.
*/
void() item_plum = {};

/*QUAKED monster_thug (1 0 0) (-16 -16 -24) (16 16 48)
A thug whose model is a folder of parts.
skin : the folder of its skins, such as skins\thug\
model="models\actors\thug\"
*/

/*QUAKED monster_boss (1 0 0) (-16 -16 -24) (16 16 48)
model="models\actors\boss\tris.md2"
*/
