/*
 * Hands the command line to gameMain, whose result becomes the exit status.
 */
#include "app/game/GameMain.h"

int main(int argc, char** argv) { return cf::gameMain(argc, argv); }
