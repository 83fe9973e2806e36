// The skirmish program: one binary, one subcommand per tool.
#include <cstdio>
#include <cstring>
#include <string>

#include "SkirmishVersion.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skirmish <command> [options]\n"
                 "\n"
                 "Skirmish: a team arena shooter played in short rounds.\n"
                 "\n"
                 "options:\n"
                 "  -h, --help      show this help\n"
                 "  --version       print the version\n"
                 "\n"
                 "commands:\n"
                 "  (none yet: the game, the simulator and the tools are being built)\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string command = argv[1];
    if (command == "-h" || command == "--help" || command == "help") {
        PrintUsage(stdout);
        return 0;
    }
    if (command == "--version") {
        std::printf("skirmish %s\n", SKIRMISH_VERSION);
        return 0;
    }
    std::fprintf(stderr, "skirmish: unknown command '%s' (try 'skirmish --help')\n", command.c_str());
    return 2;
}
