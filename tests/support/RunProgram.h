#pragma once
// Runs a shell command, or the built skirmish program with arguments (a shell command line after
// the program's name), and collects its exit code and stdout; the program's stderr is dropped.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace Engine::Testing {

struct ProgramRun {
    int exitCode;
    std::string out;
};

inline ProgramRun RunShell(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) out.append(buffer.data(), n);
    const int status = pclose(pipe.release());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

#ifdef SKIRMISH_PROGRAM  // defined for the test programs that build the skirmish program
/// environment: assignments put before the program, such as "XDG_DATA_HOME=/tmp/x".
inline ProgramRun RunProgram(const std::string& arguments, const std::string& environment = "") {
    return RunShell(environment + " " + SKIRMISH_PROGRAM + " " + arguments + " 2>/dev/null");
}
#endif

/// One JSON value per line of out, fields in the order written.
inline std::vector<nlohmann::ordered_json> JsonLines(const std::string& out) {
    std::vector<nlohmann::ordered_json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
    return lines;
}

}  // namespace Engine::Testing
