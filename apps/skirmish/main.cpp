// The skirmish program: one binary, one subcommand per tool.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "Commands.h"
#include "StopSignals.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/storage/DataFolder.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/version/VersionUtils.h"

namespace Skirmish {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"play", "play the game in a window (mouse as the finger, Escape as back)", &RunPlay},
        {"levels", "print the levels a seed gives (one JSON line per warm-up)", &RunLevels},
        {"check", "validate the assets without playing (one line per problem)", &RunCheck},
        {"sim", "play rounds headless with an autopilot, faster than real time (--bench: a report)", &RunSim},
    };
    return commands;
}

bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

bool ParseDevice(const std::string& text, Engine::DeviceKind& out) {
    try {
        out = Engine::ParseDeviceKind(text);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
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

std::string DataFolderProblem() {
    std::string folder;
    try {
        folder = Engine::DataFolder::Get().string();
    } catch (const std::exception& e) {
        return std::string(e.what()) + ": progress will not be kept";
    }
    const int error = Engine::DataFolder::ProbeWritable(folder);
    if (error == 0) return {};
    return "cannot write the data folder " + folder + ": progress will not be kept (" + std::strerror(error) +
           ")";
}

}  // namespace Skirmish

namespace {

std::string DefaultDataFolder() {
    try {
        return Engine::DataFolder::Default().string();
    } catch (const std::exception&) {
        return "none: no home folder found";
    }
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: skirmish [-v] [--assets DIR] [--data-dir DIR] <command> [options]\n"
                 "\n"
                 "Skirmish: a team arena shooter played in short rounds.\n"
                 "\n"
                 "options:\n"
                 "  -h, --help      show this help ('skirmish <command> --help' for a command's)\n"
                 "  --version       print the version and the build's source\n"
                 "  -v, --verbose   also write the log's information lines (warnings and errors are\n"
                 "                  always written)\n"
                 "  --assets DIR    read editor data from DIR instead of the built-in assets folder\n"
                 "                  (%s)\n"
                 "  --data-dir DIR  keep saved progress, preferences and the analytics log in DIR\n"
                 "                  (default $XDG_DATA_HOME/skirmish, else ~/.local/share/skirmish;\n"
                 "                  here %s)\n"
                 "\n"
                 "commands:\n",
                 Engine::AssetDatabase::DefaultRoot().string().c_str(), DefaultDataFolder().c_str());
    for (const Skirmish::Command& c : Skirmish::Commands())
        std::fprintf(out, "  %-14s  %s\n", c.name, c.summary);
}

/// "skirmish <major.minor.build> (<major.minor.build-cloud-branch-commit>)" from the build's
/// version resource.
int PrintVersion() {
    try {
        Vantu::Toolkit::EnsureToolkitTypes();
        const Vantu::Toolkit::VersionData& v = Vantu::Toolkit::VersionUtils::GetVersionData();
        std::printf("skirmish %s (%s)\n", v.GetVersionLongName().c_str(), v.GetFullDebugVersion().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish: %s\n", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // Information lines tell a developer what the game does; a player needs only what went wrong.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help" || a == "help") {
            PrintUsage(stdout);
            return 0;
        }
        if (a == "--version") return PrintVersion();
        if (a == "-v" || a == "--verbose") {
            Engine::Log::SetMinimumLevel(Engine::LogLevel::Info);
            continue;
        }
        if (a == "--assets") {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "skirmish: --assets needs a folder\n");
                return 2;
            }
            Engine::AssetDatabase::SetDefaultRoot(args[++i]);
            continue;
        }
        if (a == "--data-dir") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                std::fprintf(stderr, "skirmish: --data-dir needs a folder\n");
                return 2;
            }
            // Before any command runs: the scene's saved data is read on creation.
            Engine::DataFolder::Set(args[++i]);
            continue;
        }
        break;
    }
    if (i >= args.size()) {
        PrintUsage(stderr);
        return 2;
    }
    for (const Skirmish::Command& c : Skirmish::Commands())
        if (args[i] == c.name) {
            const int code =
                c.run(std::vector<std::string>(args.begin() + static_cast<long>(i) + 1, args.end()));
            Skirmish::DieOfStopSignal();  // a run stopped by SIGINT or SIGTERM ends as that signal would
            return code;
        }
    std::fprintf(stderr, "skirmish: unknown command '%s' (try 'skirmish --help')\n", args[i].c_str());
    return 2;
}
