#include "engine/quit_signals.h"

#include <signal.h>

#include <initializer_list>

namespace eng {
namespace {

volatile sig_atomic_t quit_asked = 0;

void note_quit(int) { quit_asked = 1; }

}  // namespace

void watch_quit_signals() {
    struct sigaction action {};
    action.sa_handler = note_quit;
    sigemptyset(&action.sa_mask);
    // One polite request only: if the game hangs on its way out, the next one stops it.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
    for (const int signal : {SIGXFSZ, SIGPIPE}) ::signal(signal, SIG_IGN);
}

bool quit_signalled() { return quit_asked != 0; }

}  // namespace eng
