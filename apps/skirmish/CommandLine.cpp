/*
 * Defines command line options on top of CLI11 whose values are parsed, and refused, while the
 * line is being read. The specific options each pass a small parser to AddValue, which turns a
 * refusal into a UsageProblem. Those parsers write through references, so the caller's variables
 * must outlive the parsing. AddValue also files each refusal text in a process-wide table, which
 * MissingValueProblem consults when an option came without a value. The ads list is only checked
 * during parsing; UseAdsSettings applies it later, when the run installs its service.
 */
#include "CommandLine.h"

#include <map>

#include "Commands.h"
#include "platform/ads/LocalAdsService.h"
#include "platform/core/Log.h"

namespace Skirmish {
namespace {

/// Each value option's problem text, for the missing value CLI11 reports on its own.
std::map<const CLI::Option*, std::string>& Problems() {
    // Built on first use and kept until the program ends. The keys are option addresses, so an
    // entry means something only while its option exists.
    static std::map<const CLI::Option*, std::string> problems;
    return problems;
}

}  // namespace

CLI::Option* AddValue(CLI::App& command, const std::string& name, const std::string& type,
                      std::function<bool(const std::string&)> parse, const std::string& problem,
                      const std::string& description) {
    CLI::Option* option = command.add_option_function<std::string>(
        name,
        [parse = std::move(parse), problem](const std::string& text) {
            // A parser may also throw a UsageProblem of its own with a more precise text; it
            // passes through here unchanged, as --lang and --ads rely on.
            if (!parse(text)) throw UsageProblem(problem);
        },
        description);
    // At once, so that the first bad option on the line is the one reported; the last of a
    // repeated option wins.
    option->type_name(type)->trigger_on_parse()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    Problems()[option] = problem;
    return option;
}

// Searches the command first and then its parents, so a global option is found from a subcommand
// too. The nearest option of that name decides: if it has no entry in the table, the answer is
// empty and the search goes no further up.
std::string MissingValueProblem(const CLI::App& command, const std::string& name) {
    for (const CLI::App* app = &command; app; app = app->get_parent()) {
        const CLI::Option* option = app->get_option_no_throw(name);
        if (!option) continue;
        const auto found = Problems().find(option);
        return found == Problems().end() ? std::string() : found->second;
    }
    return {};
}

CLI::Option* AddSeed(CLI::App& command, int& seed, bool& seeded, const std::string& description) {
    return AddValue(
        command, "--seed", "S",
        [&seed, &seeded](const std::string& text) { return seeded = ParseInt(text, seed); }, kSeedProblem,
        description);
}

CLI::Option* AddDevice(CLI::App& command, Engine::DeviceKind& device, const std::string& description) {
    return AddValue(
        command, "--device", "KIND", [&device](const std::string& text) { return ParseDevice(text, device); },
        kDeviceProblem, description);
}

CLI::Option* AddLanguage(CLI::App& command, std::optional<Engine::SystemLanguage>& language) {
    return AddValue(
        command, "--lang", "CODE",
        [&language](const std::string& text) {
            // An empty value gets the general kLanguageProblem text, since there is no code to
            // quote; an unknown code is quoted in the message below.
            if (text.empty()) return false;
            language = Engine::ParseLanguageCode(text);
            if (!language)
                throw UsageProblem("--lang: unknown language code '" + text +
                                   "' (codes such as en, fr, de, es, pt or ru)");
            return true;
        },
        kLanguageProblem,
        "the device's language, as a code: en, fr, de, es, pt, ru (the game's\n"
        "locales; another language gets the first, English); default: the\n"
        "system's, from LC_ALL, LC_MESSAGES or LANG (the first one set)");
}

CLI::Option* AddAds(CLI::App& command, std::string& list) {
    return AddValue(
        command, "--ads", "KEY=VALUE,...",
        [&list](const std::string& text) {
            // A scratch object that only tests the pairs; what is kept is the text, and only once
            // it has passed.
            Engine::LocalAdsSettings check;
            if (std::string problem = check.ApplyList(text); !problem.empty())
                throw UsageProblem("--ads: " + problem);
            list = text;
            return true;
        },
        kAdsProblem,
        "the ads substitute, after the data folder's ads.json (same keys):\n"
        "supported, canSkip, bannerFailure (true|false); fillRate (0..1);\n"
        "initLatency, loadLatency, adLength (seconds); initFailure (none|\n"
        "unknown|internal|invalidArgument|adBlocker); showFailure (none|error|\n"
        "failed)");
}

// Later steps override earlier ones: with fillRate in both ads.json and `list`, the value from
// `list` holds. A problem in the file is logged and does not stop the run.
void UseAdsSettings(const std::string& list, uint32_t seed) {
    Engine::LocalAdsSettings settings;
    settings.seed = seed;
    if (const std::string problem = settings.ApplyDataFolderFile(); !problem.empty())
        Engine::Log::Error("ads settings: " + problem);
    if (!list.empty()) (void)settings.ApplyList(list);  // checked when it was read
    Engine::AdsService::SetCurrent(std::make_unique<Engine::LocalAdsService>(settings));
}

std::string HelpLayout::make_option_name(const CLI::Option* option, bool positional) const {
    std::string names = CLI::Formatter::make_option_name(option, positional);
    // The search resumes at comma + 2, past the inserted space. For "-v,--verbose" the comma is at
    // 2, the space goes in at 3 and the search goes on from 4.
    for (size_t comma = names.find(','); comma != std::string::npos; comma = names.find(',', comma + 2))
        names.insert(comma + 1, " ");
    return names;
}

}  // namespace Skirmish
