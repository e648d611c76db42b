/*
 * Defines the single G that the header declares to its includers.
 */
#include "shell/globals.h"

Globals G;
