// The skirmish program: one binary, one subcommand per tool.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "StopSignals.h"
#include "Usage.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/storage/DataFolder.h"
#include "toolkit/ToolkitTypes.h"
#include "toolkit/version/VersionUtils.h"

namespace Skirmish {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"play", "play the game in a window (mouse as the finger, Escape as back)", &DefinePlay},
        {"levels", "print the levels a seed gives (one JSON line per warm-up)", &DefineLevels},
        {"check", "validate the assets without playing (one line per problem)", &DefineCheck},
        {"sim", "play rounds headless with an autopilot, faster than real time (--bench: a report)",
         &DefineSim},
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

ChosenFolders& Folders() {
    static ChosenFolders folders{Engine::AssetDatabase::BuiltInRoot(), {}};
    return folders;
}

GameSessionSettings ChosenSession() {
    GameSessionSettings settings;
    settings.assets = Folders().assets;
    settings.dataFolder = Folders().data;
    return settings;
}

std::string DataFolderProblem() {
    std::string folder;
    try {
        folder = (Folders().data.empty() ? Engine::DataFolder::Default() : Folders().data).string();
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

/// "skirmish <major.minor.build> (<major.minor.build-cloud-branch-commit>)" from the build's
/// version resource.
int PrintVersion() {
    try {
        Vantu::Toolkit::EnsureToolkitTypes();
        Engine::AssetDatabase assets(Skirmish::Folders().assets);  // no run: a database of its own
        const Vantu::Toolkit::VersionData& v = Vantu::Toolkit::VersionUtils::GetVersionData(assets);
        std::printf("skirmish %s (%s)\n", v.GetVersionLongName().c_str(), v.GetFullDebugVersion().c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skirmish: %s\n", e.what());
        return 1;
    }
}

/// The options every command takes, before or after its name.
void AddGlobalOptions(CLI::App& app) {
    app.add_flag_callback(
        "-v,--verbose", [] { Engine::Log::SetMinimumLevel(Engine::LogLevel::Info); },
        "also write the log's information lines (warnings and errors are\nalways written)");
    Skirmish::AddValue(
        app, "--assets", "DIR",
        [](const std::string& folder) {
            if (folder.empty()) return false;
            Skirmish::Folders().assets = folder;
            return true;
        },
        "--assets needs a folder",
        "read editor data from DIR instead of the built-in assets folder\n(" +
            Engine::AssetDatabase::BuiltInRoot().string() + ")");
    Skirmish::AddValue(
        app, "--data-dir", "DIR",
        [](const std::string& folder) {
            if (folder.empty()) return false;
            // Each command gives it to its run before the scene loads: saved data is read on creation.
            Skirmish::Folders().data = folder;
            return true;
        },
        "--data-dir needs a folder",
        "keep saved progress, preferences and the analytics log in DIR\n"
        "(default $XDG_DATA_HOME/skirmish, else ~/.local/share/skirmish;\nhere " +
            DefaultDataFolder() + ")");
}

/// --seed, --device and --lang mean what each command taking them says, so each defines its own; given
/// before the command's name, the text is kept here and handed to the command's option.
struct HandedDown {
    const char* name;
    std::string text;
    bool given = false;
};

void AddHandedDown(CLI::App& app, HandedDown& option, const char* type, const char* problem,
                   const char* description) {
    Skirmish::AddValue(
        app, option.name, type,
        [&option](const std::string& text) {
            option.text = text;
            return option.given = true;
        },
        problem, description);
}

/// Gives the chosen command the values given before its name, unless it was given its own after.
void HandDown(CLI::App& command, const std::vector<HandedDown*>& options) {
    for (const HandedDown* option : options) {
        if (!option->given) continue;
        CLI::Option* own = command.get_option_no_throw(option->name);
        if (!own) throw Skirmish::UsageProblem("unknown option '" + std::string(option->name) + "'");
        if (own->count() > 0) continue;
        own->add_result(option->text);
        own->run_callback();  // refuses a bad value as after the name
    }
}

/// "skirmish <cmd>: <message> (try 'skirmish <cmd> --help')", or without a command before its name.
int UsageError(const CLI::App& app, const std::string& message) {
    const auto chosen = app.get_subcommands();
    if (chosen.empty()) {
        std::fprintf(stderr, "skirmish: %s (try 'skirmish --help')\n", message.c_str());
        return 2;
    }
    return Skirmish::UsageError(chosen.front()->get_name().c_str(), message);
}

/// "--json=3": the flag named as it was written, or empty when no word is a flag with a value.
std::string FlagGivenAValue(const CLI::App& app, const CLI::App& command, int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        const size_t equals = word.find('=');
        if (word.rfind("--", 0) != 0 || equals == std::string::npos) continue;
        const std::string name = word.substr(0, equals);
        const CLI::Option* option = command.get_option_no_throw(name);
        if (!option) option = app.get_option_no_throw(name);
        if (option && option->get_expected_max() == 0) return name + " takes no value";
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    // Information lines tell a developer what the game does; a player needs only what went wrong.
    Engine::Log::SetMinimumLevel(Engine::LogLevel::Warning);
    CLI::App app("Skirmish: a team arena shooter played in short rounds.", "skirmish");
    app.formatter(std::make_shared<Skirmish::HelpLayout>());
    app.get_formatter()->column_width(26);
    app.set_help_flag("-h,--help", "show this help ('skirmish <command> --help' for a command's)");
    // Unknown words are collected, not thrown, so that they are named in the usual form.
    app.allow_extras();
    // The commands inherit these: a global option after the command's name reaches the program.
    app.fallthrough();
    app.require_subcommand(0, 1);
    // A flag takes no value: "--json=3" is a mistake to report, not a switch to turn on.
    app.option_defaults()->disable_flag_override();
    bool version = false;
    app.add_flag("--version", version, "print the version and the build's source");
    AddGlobalOptions(app);
    HandedDown seed{"--seed", {}}, device{"--device", {}}, language{"--lang", {}};
    AddHandedDown(app, seed, "S", Skirmish::kSeedProblem, "for play, sim and levels: see the command's help");
    AddHandedDown(app, device, "KIND", Skirmish::kDeviceProblem, "for play and sim: see the command's help");
    AddHandedDown(app, language, "CODE", Skirmish::kLanguageProblem,
                  "for play and sim: see the command's help");
    std::vector<std::function<int()>> runs;
    for (const Skirmish::Command& c : Skirmish::Commands()) {
        CLI::App* command = app.add_subcommand(c.name, c.summary);
        command->set_help_flag("-h,--help", "show this help");
        runs.push_back(c.define(*command));
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const Skirmish::UsageProblem& e) {
        return UsageError(app, e.what());
    } catch (const CLI::ArgumentMismatch& e) {
        // Only the last word of the line can lack its value.
        const CLI::App& command = app.get_subcommands().empty() ? app : *app.get_subcommands().front();
        std::string problem = Skirmish::MissingValueProblem(command, argv[argc - 1]);
        if (problem.empty()) problem = FlagGivenAValue(app, command, argc, argv);
        return UsageError(app, problem.empty() ? e.what() : problem);
    } catch (const CLI::ParseError& e) {
        return UsageError(app, e.what());
    }
    if (version) return PrintVersion();
    const std::vector<std::string> extra = app.remaining(true);
    const auto chosen = app.get_subcommands();
    if (chosen.empty()) {
        if (!extra.empty() && extra.front() == "help") {
            std::fputs(app.help().c_str(), stdout);
            return 0;
        }
        if (!extra.empty()) {
            std::fprintf(stderr, "skirmish: unknown command '%s' (try 'skirmish --help')\n",
                         extra.front().c_str());
            return 2;
        }
        std::fputs(app.help().c_str(), stderr);
        return 2;
    }
    if (!extra.empty()) return UsageError(app, "unknown option '" + extra.front() + "'");
    try {
        HandDown(*chosen.front(), {&seed, &device, &language});
    } catch (const Skirmish::UsageProblem& e) {
        return UsageError(app, e.what());
    }
    const auto& commands = Skirmish::Commands();
    for (size_t i = 0; i < commands.size(); ++i)
        if (chosen.front()->get_name() == commands[i].name) {
            const int code = runs[i]();
            Skirmish::DieOfStopSignal();  // a run stopped by SIGINT or SIGTERM ends as that signal would
            return code;
        }
    return 2;
}
