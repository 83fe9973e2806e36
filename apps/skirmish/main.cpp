// The skirmish program: one binary, one subcommand per tool.
#include <cstdio>
#include <string>
#include <vector>

#include "SkirmishVersion.h"
#include "platform/data/AssetDatabase.h"

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skirmish [--assets DIR] <command> [options]\n"
                 "\n"
                 "Skirmish: a team arena shooter played in short rounds.\n"
                 "\n"
                 "options:\n"
                 "  -h, --help      show this help\n"
                 "  --version       print the version\n"
                 "  --assets DIR    read editor data from DIR instead of the built-in assets folder\n"
                 "                  (%s)\n"
                 "\n"
                 "commands:\n"
                 "  (none yet: the game, the simulator and the tools are being built)\n",
                 Engine::AssetDatabase::DefaultRoot().string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help" || a == "help") {
            PrintUsage(stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("skirmish %s\n", SKIRMISH_VERSION);
            return 0;
        }
        if (a == "--assets") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "skirmish: --assets needs a folder\n");
                return 2;
            }
            Engine::AssetDatabase::SetDefaultRoot(args[++i]);
            continue;
        }
        break;
    }
    if (i >= args.size()) {
        PrintUsage(stderr);
        return 2;
    }
    std::fprintf(stderr, "skirmish: unknown command '%s' (try 'skirmish --help')\n", args[i].c_str());
    return 2;
}
