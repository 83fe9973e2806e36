// The asset checker's locale part, run as the real program on copies of the shipped assets with
// one thing about the locales broken per case: every locale must have a text for every key the
// scene, the templates and the round panel use, and for every key of the default locale.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CheckTestSupport.h"
#include "support/RunProgram.h"

namespace {

using CheckTesting::Matches;
using Json = nlohmann::ordered_json;

// English, the default locale, stays first: the template case starts at index 1 to name the other
// five.
const std::vector<std::string> kLocales = {"English", "French", "German", "Spanish", "Portuguese", "Russian"};

struct CheckRun {
    int exitCode = -1;
    std::vector<std::string> lines;  // the summary line left out
};

class LocalesCopy : public CheckTesting::AssetsCopyBase {
public:
    LocalesCopy() : AssetsCopyBase("check-locales") {}

    // Runs the checker on this copy and keeps its stdout lines in order, dropping those that start
    // with the summary's prefix.
    CheckRun Check() const {
        const auto program = Engine::Testing::RunProgram("check --assets " + Root().string());
        CheckRun run{program.exitCode, {}};
        std::istringstream in(program.out);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("skirmish check: ", 0) != 0) run.lines.push_back(line);
        return run;
    }
    static std::string Locale(const std::string& name) { return "locales/" + name + ".json"; }
    /// Adds (or, with an empty text, removes) a key of a locale.
    void SetText(const std::string& locale, const std::string& key, const std::string& text) const {
        // The locale stores its texts as two parallel arrays, so an entry is erased or appended at
        // the same place in both. An existing key is removed before the new pair is added, which
        // makes this a replacement and not a duplicate.
        Edit(Locale(locale), [&](Json& file) {
            Json& keys = file["fields"]["keys"]["keys"];
            Json& values = file["fields"]["keys"]["values"];
            for (size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == key) {
                    keys.erase(i);
                    values.erase(i);
                    break;
                }
            // Leaves only the lambda, once the removal above is done.
            if (text.empty()) return;
            keys.push_back(key);
            values.push_back(text);
        });
    }
    /// The scene's localization root.
    void EditLocalization(const std::function<void(Json& node)>& edit) const {
        Edit("scenes/Game.json", [&](Json& scene) {
            for (Json& root : scene["scene"])
                if (root.value("name", "") == "Localization") return edit(root);
            // Throwing stops a case whose target object is gone, instead of letting it check a
            // copy that was never changed.
            throw std::runtime_error("the scene has no Localization object");
        });
    }
};

struct LocaleCase {
    const char* name;
    /// Breaks the copy; returns the lines the check must then print (and no other), '*' matching
    /// any run of characters.
    std::function<std::vector<std::string>(const LocalesCopy&)> breakIt;
    // Cases that expect only warnings, or no lines at all, set this to 0.
    int exitCode = 1;
};

const std::vector<LocaleCase>& Cases() {
    static const std::vector<LocaleCase> cases = {
        {"a locale without a text of the round panel",
         [](const LocalesCopy& copy) {
             copy.SetText("French", "play", "");
             copy.RemoveScreens();  // they show the key too
             return std::vector<std::string>{
                 "error: locales/French.json: no text for key 'play' (used by the round panel of skirmish "
                 "play)"};
         }},
        {"a key a template uses that only English has",
         [](const LocalesCopy& copy) {
             // The new key also belongs to the default locale, yet each of the other five locales
             // may print only the line about the template's use: a second line about the default
             // locale would count as unexpected.
             copy.SetText("English", "hint", "Drag to move");
             const std::string character = "templates/characters/Rifleman.json";
             copy.Edit(character, [](Json& file) {
                 file["template"]["components"].push_back(
                     {{"type", "LocalizedText"}, {"fields", {{"key", "hint"}}}});
             });
             std::vector<std::string> lines;
             for (size_t i = 1; i < kLocales.size(); ++i)
                 lines.push_back("error: " + LocalesCopy::Locale(kLocales[i]) +
                                 ": no text for key 'hint' (used by " + character + ")");
             return lines;
         }},
        {"a localized counter of the scene whose key no locale has",
         [](const LocalesCopy& copy) {
             // With localized set, strFormat is looked up as a key. English lacks it as well, so
             // all six locales are reported.
             copy.EditLocalization([](Json& node) {
                 node["components"].push_back(
                     {{"type", "UIIncrementableCounter"},
                      {"fields", {{"localized", true}, {"strFormat", "round_total"}}}});
             });
             std::vector<std::string> lines;
             for (const std::string& locale : kLocales)
                 lines.push_back("error: " + LocalesCopy::Locale(locale) +
                                 ": no text for key 'round_total' (used by scenes/Game.json)");
             return lines;
         }},
        {"a counter that is not localized uses no key",
         [](const LocalesCopy& copy) {
             // Without localized, strFormat is the format itself, so no locale needs a text for it
             // and the check passes.
             copy.EditLocalization([](Json& node) {
                 node["components"].push_back(
                     {{"type", "UIIncrementableCounter"}, {"fields", {{"strFormat", "{0} coins"}}}});
             });
             return std::vector<std::string>{};
         },
         0},
        {"a key of the default locale another lacks",
         [](const LocalesCopy& copy) {
             // Nothing in the scene or templates is made to use this key; English having it is
             // enough to require it. Russian gets it too, which leaves four locales to report.
             copy.SetText("English", "extra", "Extra");
             copy.SetText("Russian", "extra", "Ещё");
             std::vector<std::string> lines;
             for (const char* locale : {"French", "German", "Spanish", "Portuguese"})
                 lines.push_back("error: " + LocalesCopy::Locale(locale) +
                                 ": no text for key 'extra' of the default locale locales/English.json");
             return lines;
         }},
        {"an empty list",
         [](const LocalesCopy& copy) {
             copy.Edit("locales/Locales.json", [](Json& file) { file["fields"]["locales"] = Json::array(); });
             return std::vector<std::string>{
                 "error: locales/Locales.json: LocalesList.locales is empty: the game logs \"No locale "
                 "defined\" and every text shows \"#####\""};
         }},
        {"no list on the manager",
         [](const LocalesCopy& copy) {
             // Relies on the LocalizationManager being the first component of the Localization
             // object.
             copy.EditLocalization([](Json& node) { node["components"][0]["fields"].erase("localesList"); });
             return std::vector<std::string>{
                 "error: scenes/Game.json: 'Localization': LocalizationManager.localesList is not set: every "
                 "text would show \"#####\""};
         }},
        {"two locales of one language",
         [](const LocalesCopy& copy) {
             // 14 is the number French already has. French comes earlier in the list, so German is
             // the one reported, as a warning that leaves the exit code 0.
             copy.Edit(LocalesCopy::Locale("German"), [](Json& file) { file["fields"]["language"] = 14; });
             return std::vector<std::string>{
                 "warning: locales/German.json: LocaleDef.language French is the language of "
                 "locales/French.json too, which comes first: this locale is never chosen"};
         },
         0},
        {"a language number outside the list",
         [](const LocalesCopy& copy) {
             // One past the last accepted number, 42.
             copy.Edit(LocalesCopy::Locale("Spanish"), [](Json& file) { file["fields"]["language"] = 43; });
             return std::vector<std::string>{
                 "error: locales/Spanish.json: LocaleDef.language 43 is no system language (0 to 42)"};
         }},
        {"a key given twice in a locale",
         [](const LocalesCopy& copy) {
             // A value is added along with the key, so the arrays keep equal lengths and the
             // repeat is the only fault.
             copy.Edit(LocalesCopy::Locale("Portuguese"), [](Json& file) {
                 file["fields"]["keys"]["keys"].push_back("play");
                 file["fields"]["keys"]["values"].push_back("Jogar");
             });
             return std::vector<std::string>{"error: locales/Portuguese.json: *repeats an earlier key*"};
         }},
    };
    return cases;
}

TEST(CheckLocales, ReportsEachBrokenCopyByLocaleFileAndKey) {
    // An unchanged copy must pass first; otherwise a fault in the shipped assets would show up in
    // every case below as an unexpected line.
    const CheckRun clean = LocalesCopy().Check();
    ASSERT_EQ(clean.exitCode, 0);
    ASSERT_TRUE(clean.lines.empty()) << clean.lines.front();
    for (const LocaleCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh copy, so the breakages do not add up.
        LocalesCopy copy;
        const std::vector<std::string> expected = c.breakIt(copy);
        const CheckRun run = copy.Check();
        EXPECT_EQ(run.exitCode, c.exitCode);
        std::set<std::string> matched;
        // Lines and patterns are checked both ways: each printed line must match some pattern, and
        // each pattern must be matched by some line. Order is not compared, and as matched is a
        // set, a line printed twice still passes. With no patterns expected, a single line fails
        // the case.
        for (const std::string& line : run.lines) {
            bool known = false;
            for (const std::string& pattern : expected) {
                if (!Matches(line, pattern)) continue;
                matched.insert(pattern);
                known = true;
            }
            EXPECT_TRUE(known) << "unexpected line: " << line;
        }
        for (const std::string& pattern : expected)
            EXPECT_TRUE(matched.count(pattern)) << "no line matches: " << pattern;
    }
}

}  // namespace
