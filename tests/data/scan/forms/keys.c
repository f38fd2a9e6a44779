/*QUAKED train_cargo (0 .5 .8) ?
A cargo train that follows its path.
speed = units per second
wait - pause at each stop
"dmg" damage when it blocks
accel -> how fast it speeds up

	"noise" sound while it moves
  - "start" : the first stop
.cargo = what it carries
target OR path: its first stop
"pos1"&"pos2" the two ends of its run
"left", "right" - the doors that open
snd_stop(sound) : "Stop sound" : "train/stop.wav" : "played at each stop"
lights(integer) : "Lights" : 4
"team"
	carts with the same team move together
NOTE: a train needs a path.
Non-stop trains set wait to 0.
*/
