// skirmish check: validates the assets without playing, one line per problem.
#include <cstdio>
#include <exception>

#include "AssetCheck.h"
#include "Commands.h"
#include "Usage.h"
#include "platform/data/AssetDatabase.h"

namespace Skirmish {
namespace {

constexpr const char* kUsage =
    "usage: skirmish check [--assets DIR] [--help]\n"
    "\n"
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
    "summary line. Exits 1 when there is an error, 0 otherwise, 2 on bad usage.\n"
    "\n"
    "options:\n"
    "  --assets DIR       check DIR instead of the program's assets folder\n"
    "  -h, --help         show this help\n";

int Usage(const std::string& message) { return UsageError("check", message); }

std::string Count(size_t n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

int RunCheck(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--assets") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return Usage("--assets needs a folder");
            Engine::AssetDatabase::SetDefaultRoot(args[++i]);
        } else {
            return Usage("unknown option '" + a + "'");
        }
    }

    const std::filesystem::path root = Engine::AssetDatabase::DefaultRoot();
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

}  // namespace Skirmish
