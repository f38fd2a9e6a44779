/*QUAKED sign_post (1 1 1) (-4 -4 0) (4 4 32)
A post with a sign.
"message
"text" what the sign says
*/

/*QUAKED sign_post (1 1 1) (-4 -4 0) (4 4 32)
The same post again.
"colour
*/

/*QUAKED sign_broken (1 1 1) (? ? ?) (? ? ?)
A sign whose box cannot be read.
*/
