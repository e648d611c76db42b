#include "core/globals.h"

#include "core/process.h"

Globals G;
Process process;
