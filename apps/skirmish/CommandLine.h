#pragma once
// The command line's building blocks: every option is one definition, which parses its value,
// refuses a bad one with its own message and describes itself in the generated --help.

#include <CLI/CLI.hpp>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/ads/LocalAdsSettings.h"
#include "platform/android/DeviceKind.h"
#include "platform/services/SystemLanguage.h"

namespace Skirmish {

/// A bad option or value; main prints it in the one form of a usage error and exits with 2.
struct UsageProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Adds `name TYPE`: `parse` takes the text (false: refused). A refused value, or none at all,
/// is the usage error `problem`.
CLI::Option* AddValue(CLI::App& command, const std::string& name, const std::string& type,
                      std::function<bool(const std::string&)> parse, const std::string& problem,
                      const std::string& description);

/// The message for an option given last with no value after it; empty if `name` is no option
/// added with AddValue.
std::string MissingValueProblem(const CLI::App& command, const std::string& name);

constexpr const char* kSeedProblem = "--seed needs a whole number";
constexpr const char* kDeviceProblem = "--device needs android, ios or desktop";
constexpr const char* kLanguageProblem = "--lang needs a language code such as en, fr, de, es, pt or ru";

/// --seed S (seeded tells it was given).
CLI::Option* AddSeed(CLI::App& command, int& seed, bool& seeded, const std::string& description);
/// --device KIND: android, ios or desktop.
CLI::Option* AddDevice(CLI::App& command, Engine::DeviceKind& device, const std::string& description);

/// --lang CODE: the device's language ("fr", "pt_BR"); an unknown code is a usage error naming it.
CLI::Option* AddLanguage(CLI::App& command, std::optional<Engine::SystemLanguage>& language);
constexpr const char* kAdsProblem = "--ads needs key=value pairs such as fillRate=0.5,canSkip=false";

/// --ads KEY=VALUE,...: the ads substitute's settings, checked as they are read (an unknown key
/// or a bad value is a usage error naming it); the pairs are kept in `list` for the run.
CLI::Option* AddAds(CLI::App& command, std::string& list);
/// Installs the run's ads substitute: the data folder's ads.json (a problem in it is logged as an
/// error and the file's later keys are left out), then `list`, the fills seeded with seed.
void UseAdsSettings(const std::string& list, uint32_t seed);

/// The help's option names as "-v, --verbose" rather than "-v,--verbose".
class HelpLayout : public CLI::Formatter {
public:
    std::string make_option_name(const CLI::Option* option, bool positional) const override;
};

}  // namespace Skirmish
