// The operating system asking the program to quit (Ctrl-C, a service manager's SIGTERM, the
// terminal closing): noted, so that the frame loop can stop between frames and leave the room
// as a quit does, which saves the player's progress. A second request ends the program at once.
//
//   eng::watch_quit_signals();                  // once, at start-up
//   while (!eng::quit_signalled()) tick();
//
// Signals that would end the program in the middle of a write (a file past the size limit,
// SIGXFSZ; a closed pipe on standard error, SIGPIPE) are ignored as well: the write then
// fails like any other, the old file is kept, and the progress is saved at the next chance.
#pragma once

namespace eng {

void watch_quit_signals();
bool quit_signalled();

}  // namespace eng
