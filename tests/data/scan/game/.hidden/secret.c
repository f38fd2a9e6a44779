/*QUAKED hidden_class (1 0 0) ?
In a hidden directory: never read.
*/
