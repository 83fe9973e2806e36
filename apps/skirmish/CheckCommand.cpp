// skirmish check: validates the assets without playing, one line per problem.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

#include "AssetCheck.h"
#include "CommandLine.h"
#include "Commands.h"

namespace Skirmish {
namespace {

constexpr const char* kDescription =
    "Validates the editor data without playing: every file loads as what it is meant to be (a\n"
    "template when a template reference names it or it is under templates/, the scene under\n"
    "scenes/, a definition asset otherwise) and every reference in it resolves; the saved data's\n"
    "dataPath stays inside the data folder; every section template (the progression's, its\n"
    "initial, final and forced sections, every .json under its sectionDirs, and templates/stress)\n"
    "has two teams or more (maxTeamCount) of one fighter or more (maxTeamSize), at least\n"
    "maxTeamSize active spawn positions for each team, and a TeamDef in CoreDef.teams for each; the\n"
    "progression has levels and its difficulty pools draw difficulties that sections have; every\n"
    "character template has a default weapon whose launcher has direction points and a\n"
    "projectile template and sits where the projectiles expect it.\n"
    "\n"
    "Prints one line per problem to stdout, \"error: <asset>: <field> ...\" or\n"
    "\"warning: <asset>: <field> ...\" (a warning is a situation the game falls back from), then a\n"
    "summary line. Exits 1 when there is an error, 0 otherwise, 2 on bad usage.\n";

constexpr const char* kFooter =
    "The global options --assets DIR (check DIR instead of the program's assets folder),\n"
    "--data-dir DIR and --verbose apply.";

std::string Count(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

int Run() {
    const std::filesystem::path root = Folders().assets;  // the checker reads it with a database of its own
    std::vector<AssetProblem> problems;
    try {
        problems = AssetCheck::Run(root);
    } catch (const std::exception& e) {
        // Faults in the data are problems, not throws: this is a fault of the checker itself.
        std::fprintf(stderr, "skirmish check: %s\n", e.what());
        return 1;
    }
    size_t errors = 0;
    for (const AssetProblem& p : problems) {
        if (p.severity == AssetProblem::Severity::Error) ++errors;
        std::printf("%s\n", p.Line().c_str());
    }
    std::printf("skirmish check: %s: %s, %s\n", root.string().c_str(), Count(errors, "error").c_str(),
                Count(problems.size() - errors, "warning").c_str());
    std::fflush(stdout);
    return errors > 0 ? 1 : 0;
}

}  // namespace

std::function<int()> DefineCheck(CLI::App& command) {
    // The summary stays the command's description, as the program's help lists it.
    command.footer(std::string(kDescription) + "\n" + kFooter);
    return &Run;
}

}  // namespace Skirmish
