// The locale part of the asset check: what the scene's localization shows for the keys in use.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AssetCheck.h"
#include "RoundPanelText.h"
#include "platform/data/AssetDatabase.h"
#include "platform/services/SystemLanguage.h"
#include "toolkit/localization/LocaleDef.h"
#include "toolkit/localization/LocalesList.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/LocalizedText.h"
#include "toolkit/ui/UIIncrementableCounter.h"

namespace Skirmish {
namespace {

using Vantu::Toolkit::Localization::LocaleDef;
using Vantu::Toolkit::Localization::LocalesList;
using Vantu::Toolkit::Localization::LocalizationManager;
using Vantu::Toolkit::Localization::LocalizedText;
using Vantu::Toolkit::UI::UIIncrementableCounter;

constexpr const char* kScenePath = "scenes/Game.json";
// Highest language value CheckLocales accepts, inclusive: Unknown itself passes the range test.
constexpr int kLastLanguage = static_cast<int>(Engine::SystemLanguage::Unknown);

// Gives a locale without an asset path a name from its zero-based place in the list, so the third
// entry reads "locale 2".
std::string NameOf(const LocaleDef& locale, size_t index) {
    return locale.GetAssetPath().empty() ? "locale " + std::to_string(index) : locale.GetAssetPath();
}

}  // namespace

// Adds to `keys` without clearing it, so calls accumulate. emplace keeps an entry that is already
// there: a key used in several files stays with the first file visited, and that one is named in
// the messages.
void AssetCheck::CollectLocaleKeys(const Engine::SceneObject& root, const std::string& file,
                                   std::map<std::string, std::string>& keys) const {
    root.VisitSubtree([&](const Engine::SceneObject& o) {
        for (const LocalizedText* text : o.GetComponents<LocalizedText>())
            if (!text->key.empty()) keys.emplace(text->key, file);
        // A counter's strFormat is a localization key only while `localized` is set; otherwise it
        // is left out and no locale has to contain it.
        for (const UIIncrementableCounter* counter : o.GetComponents<UIIncrementableCounter>())
            if (counter->localized && !counter->strFormat.empty()) keys.emplace(counter->strFormat, file);
    });
}

// Works in two passes: first it gathers the keys in use and the scene's managers, then it holds
// each distinct locale list against those keys. The scene is read before the templates, so a key
// found in both is reported as used by the scene.
void AssetCheck::CheckLocales() {
    std::map<std::string, std::string> used;
    // Borrowed pointers into the scene objects that sceneRoots_ holds; nothing here owns them.
    std::vector<const LocalizationManager*> managers;
    const auto scene = sceneRoots_.find(kScenePath);
    if (scene != sceneRoots_.end()) {
        for (const auto& root : scene->second) {
            CollectLocaleKeys(*root, kScenePath, used);
            root->VisitSubtree([&](const Engine::SceneObject& o) {
                for (const LocalizationManager* m : o.GetComponents<LocalizationManager>())
                    managers.push_back(m);
            });
        }
    }
    for (const std::string& path : templates_) CollectLocaleKeys(db_.LoadTemplate(path), path, used);
    // The round panel of skirmish play shows these through the scene's localization.
    if (!managers.empty())
        for (const char* key : RoundPanelText::kKeys) used.emplace(key, "the round panel of skirmish play");
    // With no manager there is no list to compare, so one error stands for all keys. It names the
    // first in the map's sorted order as an example.
    if (managers.empty()) {
        // A scene that could not be read is reported already: its manager is not known missing.
        if (!used.empty() && scene != sceneRoots_.end())
            Error(kScenePath, "no LocalizationManager, but '" + used.begin()->first + "' (" +
                                  used.begin()->second +
                                  ") and every other localized key would show \"#####\"");
        return;
    }

    // Managers can share a list; remembering the lists by address reports each one's problems
    // once.
    std::set<const LocalesList*> checked;
    for (const LocalizationManager* manager : managers) {
        const LocalesList* list = manager->localesList.Get();
        if (!list) {
            Error(kScenePath,
                  "'" + manager->GetSceneObject().GetName() +
                      "': LocalizationManager.localesList is not set: every text would show \"#####\"");
            continue;
        }
        if (!checked.insert(list).second) continue;
        const std::string& listPath = list->GetAssetPath();
        if (list->locales.empty()) {
            Error(listPath,
                  "LocalesList.locales is empty: the game logs \"No locale defined\" and every text "
                  "shows \"#####\"");
            continue;
        }
        std::map<int, std::string> languages;  // the locale each language picks
        // front() relies on the empty check above. If the first entry is not set, fallback is
        // null: the loop reports that entry and the comparison with the default locale is skipped
        // for the others.
        const LocaleDef* fallback = list->locales.front().Get();
        for (size_t i = 0; i < list->locales.size(); ++i) {
            const LocaleDef* locale = list->locales[i].Get();
            if (!locale) {
                Error(listPath, "LocalesList.locales[" + std::to_string(i) + "] is not set");
                continue;
            }
            const std::string name = NameOf(*locale, i);
            // Compared as an int, so that a number outside the enum can be reported. Such a value
            // never enters `languages`.
            const int language = static_cast<int>(locale->language);
            if (language < 0 || language > kLastLanguage) {
                Error(name, "LocaleDef.language " + std::to_string(language) +
                                " is no system language (0 to " + std::to_string(kLastLanguage) + ")");
            } else if (auto [first, fresh] = languages.emplace(language, name); !fresh) {
                // With the same language at entries 0 and 2, the emplace for entry 2 fails and
                // `first` points at entry 0's name, so the warning is filed under entry 2 and
                // names entry 0.
                Warning(name, "LocaleDef.language " +
                                  std::string(Engine::SystemLanguageName(locale->language)) +
                                  " is the language of " + first->second +
                                  " too, which comes first: this locale is never chosen");
            }
            // Runs for a locale with a language problem too, so one pass shows its missing texts
            // as well.
            for (const auto& [key, file] : used)
                if (!locale->keys.ContainsKey(key))
                    Error(name, "no text for key '" + key + "' (used by " + file + ")");
            // Covers the default locale's keys that no scanned file uses. Keys in `used` are left
            // out because the loop above has already reported them, which keeps it to one error
            // per key and locale.
            if (fallback && locale != fallback)
                for (const auto& [key, text] : fallback->keys)
                    if (!locale->keys.ContainsKey(key) && !used.count(key))
                        Error(name,
                              "no text for key '" + key + "' of the default locale " + NameOf(*fallback, 0));
        }
    }
}

}  // namespace Skirmish
