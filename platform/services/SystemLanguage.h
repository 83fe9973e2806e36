#pragma once
// SystemLanguage: the language the device is set to, numbered as the locales store it. The
// device is the whole process (the phone does not change its language under a running game), so
// the source is process-wide: on the desktop the environment (LC_ALL, then LC_MESSAGES, then
// LANG: the first one set and not empty decides; none set gives English), or a fixed language
// the program's options or a test installed.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

/// The language's name as logs write it ("French", "SerboCroatian"); "Unknown" for a number
/// outside the list.
std::string_view SystemLanguageName(SystemLanguage language);

/// The language of a POSIX locale name ("fr_FR.UTF-8", "pt_BR", "de", "zh_TW", "sr@latin"),
/// read from its language part (and the region or script for Chinese); "C" and "POSIX" are
/// English. Unknown for anything else.
SystemLanguage LanguageOfLocaleName(std::string_view localeName);

/// The language of a code as people type it ("fr", "pt-BR", "zh_Hant", "de_DE.UTF-8"); nullopt
/// for a code that names no language of the list ("C" and "POSIX" included: they are no
/// language one picks).
std::optional<SystemLanguage> ParseLanguageCode(std::string_view code);

/// Where the device's language comes from.
class SystemLanguageSource {
public:
    virtual ~SystemLanguageSource() = default;
    [[nodiscard]] virtual SystemLanguage Language() const = 0;
};

/// The desktop's language from the environment variables LC_ALL, LC_MESSAGES and LANG, read at
/// each call.
class EnvironmentSystemLanguage : public SystemLanguageSource {
public:
    /// Reads a variable: its value, or nullopt when it is not set.
    using Getter = std::function<std::optional<std::string>(const char* name)>;

    /// Reads the process environment.
    EnvironmentSystemLanguage();
    /// Reads variables through getter (tests).
    explicit EnvironmentSystemLanguage(Getter getter);

    [[nodiscard]] SystemLanguage Language() const override;

private:
    Getter getter_;
};

/// Always the same language (the program's --lang, tests).
class FixedSystemLanguage : public SystemLanguageSource {
public:
    explicit FixedSystemLanguage(SystemLanguage language) : language_(language) {}
    [[nodiscard]] SystemLanguage Language() const override { return language_; }

private:
    SystemLanguage language_;
};

/// The device's language, from the installed source (the environment until one is installed).
SystemLanguage CurrentSystemLanguage();
/// Installs the process's source; nullptr goes back to the environment.
void SetSystemLanguageSource(std::unique_ptr<SystemLanguageSource> source);

/// Makes the device's language fixed for its lifetime, then puts back the source before (tests).
class ScopedSystemLanguage {
public:
    explicit ScopedSystemLanguage(SystemLanguage language);
    ~ScopedSystemLanguage();
    ScopedSystemLanguage(const ScopedSystemLanguage&) = delete;
    ScopedSystemLanguage& operator=(const ScopedSystemLanguage&) = delete;

private:
    std::unique_ptr<SystemLanguageSource> previous_;
};

}  // namespace Engine
