/*
 * Defines the shared state and derives today's UTC date from the process clock.
 */
#include "core/globals.h"

#include "common/calendar.h"
#include "core/process.h"

Globals G;
Process process;

std::uint32_t today() { return utc_day(process.now()); }
