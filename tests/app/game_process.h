#pragma once
// The real game binary run as a separate program, as a player or a harness starts it, without a display.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

struct Outcome {
    int status = -1;
    std::string errors;
};

/// Runs the game binary with these arguments and waits for it, capturing its standard error.
inline Outcome RunGame(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::vector<char*> argv{const_cast<char*>(VALKORETH_BINARY)};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(VALKORETH_BINARY, argv.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    Outcome outcome;
    std::array<char, 4096> buffer{};
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer.data(), buffer.size())) > 0) {
        outcome.errors.append(buffer.data(), static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}
