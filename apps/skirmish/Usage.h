#pragma once
// The one form of a subcommand's usage error: what is wrong, where to read more, exit code 2.

#include <cstdio>
#include <string>

namespace Skirmish {

inline int UsageError(const char* command, const std::string& message) {
    std::fprintf(stderr, "skirmish %s: %s (try 'skirmish %s --help')\n", command, message.c_str(), command);
    return 2;
}

}  // namespace Skirmish
