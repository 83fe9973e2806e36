// The skirmish program: one binary, one subcommand per tool.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "SkirmishVersion.h"
#include "platform/data/AssetDatabase.h"

namespace Skirmish {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"levels", "print the levels a seed gives (one JSON line per warm-up)", &RunLevels},
    };
    return commands;
}

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseIntegerList(const std::string& text, std::vector<long long>& out) {
    out.clear();
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string item =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        long long value = 0;
        const char* end = item.data() + item.size();
        auto [ptr, ec] = std::from_chars(item.data(), end, value);
        if (item.empty() || ec != std::errc() || ptr != end) return false;
        out.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

}  // namespace Skirmish

namespace {

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skirmish [--assets DIR] <command> [options]\n"
                 "\n"
                 "Skirmish: a team arena shooter played in short rounds.\n"
                 "\n"
                 "options:\n"
                 "  -h, --help      show this help ('skirmish <command> --help' for a command's)\n"
                 "  --version       print the version\n"
                 "  --assets DIR    read editor data from DIR instead of the built-in assets folder\n"
                 "                  (%s)\n"
                 "\n"
                 "commands:\n",
                 Engine::AssetDatabase::DefaultRoot().string().c_str());
    for (const Skirmish::Command& c : Skirmish::Commands())
        std::fprintf(out, "  %-14s  %s\n", c.name, c.summary);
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
    for (const Skirmish::Command& c : Skirmish::Commands())
        if (args[i] == c.name)
            return c.run(std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()));
    std::fprintf(stderr, "skirmish: unknown command '%s' (try 'skirmish --help')\n", args[i].c_str());
    return 2;
}
