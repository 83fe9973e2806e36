#pragma once
// The subcommands of the skirmish program.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/app/GameSession.h"
#include "platform/android/DeviceKind.h"

namespace CLI {
class App;
}

namespace Skirmish {

struct Command {
    const char* name;
    const char* summary;
    /// Adds the command's options and help to its subcommand; returns what runs the command once
    /// the line is parsed, with the exit code (0 success, 1 failure, 2 bad usage).
    std::function<int()> (*define)(CLI::App& command);
};

/// Every subcommand, in the order --help lists them.
const std::vector<Command>& Commands();

/// skirmish levels: the levels a seed gives, one JSON line per warm-up.
std::function<int()> DefineLevels(CLI::App& command);
/// skirmish play: the game in a window (or offscreen, for screenshots and tests).
std::function<int()> DefinePlay(CLI::App& command);
/// skirmish check: one line per problem in the assets; 1 when there is an error.
std::function<int()> DefineCheck(CLI::App& command);
/// skirmish sim: rounds played by the autopilot, one line each and a summary; --bench reports speed.
std::function<int()> DefineSim(CLI::App& command);

/// Parses "0,0,1,2" into numbers; false on anything else.
bool ParseIntegerList(const std::string& text, std::vector<long long>& out);
/// Parses a whole decimal int; false on anything else.
bool ParseInt(const std::string& text, int& out);
/// Parses "android", "ios" or "desktop" (--device); false on anything else.
bool ParseDevice(const std::string& text, Engine::DeviceKind& out);

/// The folders the global options chose, for the runs the command makes (every run has its own
/// data folder and asset database).
struct ChosenFolders {
    /// --assets DIR; the built-in assets folder unless given.
    std::filesystem::path assets;
    /// --data-dir DIR (or a tool's throw-away folder); empty for the desktop's default.
    std::filesystem::path data;
};
ChosenFolders& Folders();
/// Settings of a game session with the chosen folders: its assets are Folders().assets and its
/// data folder Folders().data when there is one.
GameSessionSettings ChosenSession();

/// "cannot write the data folder DIR: progress will not be kept (reason)" when the chosen data
/// folder (else the default one) cannot keep a file (tried by writing one), else empty.
std::string DataFolderProblem();

}  // namespace Skirmish
