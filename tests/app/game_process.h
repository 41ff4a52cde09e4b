#pragma once
// The real game binary run as a separate program, as a player or a harness starts it, without a display.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

struct Outcome {
    int status = -1;
    std::string errors;
};

struct RunningGame {
    pid_t pid = -1;
    int errors = -1;  // read end of the child's standard error
};

/// Starts the game binary with these arguments, its standard error going to a pipe. `inChild` runs in the
/// child just before the game starts, to set limits the game inherits.
inline RunningGame StartGame(const std::vector<std::string>& arguments,
                             const std::function<void()>& inChild = {}) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        if (inChild) inChild();
        std::vector<char*> argv{const_cast<char*>(VALKORETH_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VALKORETH_BINARY, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    return {child, pipeEnds[0]};
}

/// Reads the game's standard error to its end and waits for it; the status is -1 when a signal ended it.
inline Outcome AwaitGame(const RunningGame& game) {
    Outcome outcome;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = read(game.errors, buffer.data(), buffer.size())) > 0) {
        outcome.errors.append(buffer.data(), static_cast<size_t>(got));
    }
    close(game.errors);
    int status = 0;
    waitpid(game.pid, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

/// Runs the game binary with these arguments and waits for it, capturing its standard error.
inline Outcome RunGame(const std::vector<std::string>& arguments) {
    return AwaitGame(StartGame(arguments));
}
