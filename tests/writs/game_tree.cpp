// The flip tests' game tree: the writ route is written into the same kind of tree.
#include "../flips/game_tree.cpp"
