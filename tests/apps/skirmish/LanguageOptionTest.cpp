// The --lang option of play and sim, run as the real program: listed in the help, unknown codes
// refused naming them, the language reaching the game's localization (over the environment's),
// the round panel drawn in it, and simulated rounds the same in every language.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/RunProgram.h"
#include "support/TempDataFolder.h"

namespace {

using Engine::Testing::RunProgram;
using Engine::Testing::RunShell;
using ::testing::HasSubstr;
using ::testing::Not;

// The environment a case starts from: none of the three variables set.
const std::string kCleanEnvironment = "env -u LC_ALL -u LC_MESSAGES -u LANG";

/// stderr only (stdout dropped) and the exit code.
Engine::Testing::ProgramRun RunForErrors(const std::string& arguments, const std::string& environment = "") {
    // env first unsets the three variables and then applies the case's own assignments, so
    // "LANG=it_IT.UTF-8" is the only locale setting the program sees of the three. In the
    // redirections stderr must take over the captured stdout before stdout is dropped.
    return RunShell(kCleanEnvironment + " " + environment + " " + SKIRMISH_PROGRAM + " " + arguments +
                    " 2>&1 >/dev/null");
}

TEST(LanguageOption, BothCommandsDescribeIt) {
    for (const std::string command : {"play", "sim"}) {
        SCOPED_TRACE(command);
        const auto help = RunProgram(command + " --help");
        EXPECT_EQ(help.exitCode, 0);
        EXPECT_THAT(help.out, HasSubstr("--lang CODE"));
        EXPECT_THAT(help.out, HasSubstr("en, fr, de, es, pt, ru"));
        EXPECT_THAT(help.out, HasSubstr("LC_ALL, LC_MESSAGES or LANG"));
    }
    // The general help, without a command, has to list the option as well.
    EXPECT_THAT(RunProgram("--help").out, HasSubstr("--lang CODE"));
}

// Compares the whole stderr. In the "--lang C sim" case the option stands before the command, yet
// the message must still name sim, as if it had come after.
TEST(LanguageOption, AnUnknownCodeIsAUsageErrorNamingIt) {
    struct Case {
        const char* arguments;
        const char* command;
        const char* message;
    };
    const Case cases[] = {
        {"sim --lang xx", "sim",
         "--lang: unknown language code 'xx' (codes such as en, fr, de, es, pt or ru)"},
        {"play --lang klingon", "play",
         "--lang: unknown language code 'klingon' (codes such as en, fr, de, es, pt or ru)"},
        {"--lang C sim", "sim", "--lang: unknown language code 'C' (codes such as en, fr, de, es, pt or ru)"},
        {"sim --lang", "sim", "--lang needs a language code such as en, fr, de, es, pt or ru"},
        {"play --lang ''", "play", "--lang needs a language code such as en, fr, de, es, pt or ru"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const auto run = RunForErrors(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, std::string("skirmish ") + c.command + ": " + c.message + " (try 'skirmish " +
                               c.command + " --help')\n");
    }
}

// Observes the chosen language through the log: a language without a locale names itself in the
// fallback line, a shipped one leaves no such line. The cases with a fallback also show that the
// line does appear under -v, which gives its absence in the others a meaning.
TEST(LanguageOption, TheLanguageReachesTheGameOverTheEnvironment) {
    // A language without a locale of its own gets English with the fallback line (shown with -v).
    const std::string sim = "sim --rounds 1 --seed 7 --max-round-seconds 1 -v";
    struct Case {
        const char* name;
        std::string environment;
        std::string option;
        const char* fallback;  // the language the fallback line names; nullptr: no fallback
    };
    const Case cases[] = {
        {"nothing set: English", "", "", nullptr},
        {"LANG", "LANG=it_IT.UTF-8", "", "Italian"},
        {"LC_ALL over LANG", "LC_ALL=ja_JP.UTF-8 LANG=fr_FR.UTF-8", "", "Japanese"},
        {"a shipped language from the environment", "LC_MESSAGES=ru_RU.UTF-8", "", nullptr},
        {"--lang over the environment", "LANG=it_IT.UTF-8", "--lang fr", nullptr},
        {"--lang without a locale", "LANG=fr_FR.UTF-8", "--lang it", "Italian"},
        {"--lang before the command", "", "--lang zh-Hant", "ChineseTraditional"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the zh-Hant case puts the option before the command's name; the others append it.
        // For example "--lang it" gives "sim ... -v --lang it".
        const std::string arguments =
            c.option.rfind("--lang zh", 0) == 0 ? c.option + " " + sim : sim + " " + c.option;
        const auto run = RunForErrors(arguments, c.environment);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        if (c.fallback) {
            // The language name follows the word "language" directly, so for Italian the text
            // looked for is "found for languageItalian. Using default : English".
            EXPECT_THAT(run.out, HasSubstr(std::string("No specific locale found for language") + c.fallback +
                                           ". Using default : English\n"));
        } else {
            EXPECT_THAT(run.out, Not(HasSubstr("No specific locale found")));
        }
    }
}

// Both the reference and the compared runs start without locale variables, so the language of the
// machine running the test plays no part.
TEST(LanguageOption, SimulatedRoundsAreTheSameInEveryLanguage) {
    const std::string rounds = "sim --rounds 3 --seed 7 --json --quiet";
    const auto byDefault = RunProgram(rounds, kCleanEnvironment);
    ASSERT_EQ(byDefault.exitCode, 0);
    ASSERT_THAT(byDefault.out, HasSubstr("\"summary\":true"));
    // Two shipped languages and one that falls back to English; none of them may change a byte of
    // stdout.
    for (const char* code : {"ru", "fr", "it"}) {
        SCOPED_TRACE(code);
        const auto run = RunProgram(rounds + " --lang " + code, kCleanEnvironment);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, byDefault.out);
    }
}

TEST(LanguageOption, PlayDrawsTheRoundPanelInTheChosenLanguage) {
    Engine::Testing::TempDataFolder scratch;
    // Renders three frames with a fixed seed and returns the bytes of the screenshot. A file that
    // was not written reads as an empty string. The exit code uses EXPECT because ASSERT returns
    // without a value, which a lambda returning a string does not allow.
    const auto shot = [&](const std::string& name, const std::string& option) {
        const std::filesystem::path file = scratch / (name + ".png");
        const auto run = RunProgram("--data-dir " + (scratch / "data").string() +
                                        " play --offscreen --no-audio --seed 5 --frames 3 --screenshot " +
                                        file.string() + " " + option,
                                    kCleanEnvironment);
        EXPECT_EQ(run.exitCode, 0) << name;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string english = shot("en", "");
    // An empty reference would let the equality checks below pass on missing screenshots.
    ASSERT_FALSE(english.empty());
    // Shows first that the picture is repeatable down to the byte. Only then do the differences
    // below say something about the language and not about chance variation between runs.
    EXPECT_EQ(shot("en-again", "--lang en"), english) << "the same frame for the same language";
    const std::string russian = shot("ru", "--lang ru");
    const std::string french = shot("fr", "--lang fr");
    EXPECT_NE(russian, english);
    EXPECT_NE(french, english);
    // Rules out that both languages merely differ from English in the same way, for instance by
    // ending up in one common locale.
    EXPECT_NE(french, russian);
    EXPECT_EQ(shot("it", "--lang it"), english) << "no Italian locale: English";
}

}  // namespace
