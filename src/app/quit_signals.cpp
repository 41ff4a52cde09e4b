/*
 * Remembers a caught quit signal in a flag that the frame loop polls.
 */
#include "app/quit_signals.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t caught = 0;

void OnQuitSignal(int signal) {
    caught = signal;
}

}  // namespace

void CatchQuitSignals() {
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    // Restores the default action after the first delivery, so a second Ctrl+C ends a stuck
    // program.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

int CaughtQuitSignal() {
    return caught;
}
