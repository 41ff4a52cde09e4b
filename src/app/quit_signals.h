#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C, a system shutdown, a closed terminal) end the run as a quit does: the
// frame loop stops, and the state, the screenshot and the profile are saved before the program exits.

/// Installs the handlers. A second signal of the same kind ends the program at once, should saving hang.
void CatchQuitSignals();
/// The signal that asked to quit, or 0 while none has come.
int CaughtQuitSignal();
