/*
 * Parses the arguments and either prints the parser's message and stops, or runs the game and
 * returns its status. Console logging is set up before the Game is constructed.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/game_options.h"
#include "engine/base/heap.h"
#include "engine/base/log.h"

int main(int argc, char** argv) {
    engine::ConfigureHeap();
    // Skips argv[0], the program's own name.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    ParsedCommandLine parsed = ParseCommandLine(arguments);
    if (parsed.exitStatus) {
        (*parsed.exitStatus == 0 ? std::cout : std::cerr) << parsed.message << "\n";
        return *parsed.exitStatus;
    }
    engine::SetupConsoleLog(parsed.options.logLevel);
    Game game(std::move(parsed.options));
    return game.Run();
}
