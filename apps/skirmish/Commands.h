#pragma once
// The subcommands of the skirmish program.

#include <string>
#include <vector>

#include "platform/android/DeviceKind.h"

namespace Skirmish {

struct Command {
    const char* name;
    const char* summary;
    /// Runs with the arguments after the command's name; returns the exit code (0 success,
    /// 1 failure, 2 bad usage).
    int (*run)(const std::vector<std::string>& args);
};

/// Every subcommand, in the order --help lists them.
const std::vector<Command>& Commands();

int RunLevels(const std::vector<std::string>& args);
/// skirmish play: the game in a window (or offscreen, for screenshots and tests).
int RunPlay(const std::vector<std::string>& args);
/// skirmish check: one line per problem in the assets; 1 when there is an error.
int RunCheck(const std::vector<std::string>& args);
/// skirmish sim: rounds played by the autopilot, one line each and a summary; --bench reports speed.
int RunSim(const std::vector<std::string>& args);

/// Parses "0,0,1,2" into numbers; false on anything else.
bool ParseIntegerList(const std::string& text, std::vector<long long>& out);
/// Parses a whole decimal int; false on anything else.
bool ParseInt(const std::string& text, int& out);
/// Parses "android", "ios" or "desktop" (--device); false on anything else.
bool ParseDevice(const std::string& text, Engine::DeviceKind& out);

/// "cannot write the data folder DIR: progress will not be kept (reason)" when the data folder in
/// use cannot keep a file (tried by writing one), else empty.
std::string DataFolderProblem();

}  // namespace Skirmish
