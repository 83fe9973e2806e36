/*
 * Turns text settings into the typed fields that steer the desktop's ads substitute. The
 * data-folder file goes through ApplyJson, and both ApplyJson and ApplyList reduce their input to
 * pairs of key and text, which Apply checks and stores, so the accepted names and ranges live in
 * one place. A problem travels back as a message and an empty string means success. Reading stops
 * at the first problem without undoing the pairs taken before it. When sources are applied one
 * after another, the later value of a key replaces the earlier one.
 */
#include "platform/ads/LocalAdsSettings.h"

#include <charconv>
#include <exception>
#include <nlohmann/json.hpp>

#include "platform/storage/DataFolder.h"
#include "platform/storage/FileStorage.h"

namespace Engine {
namespace {

// The refusal text in Seconds spells this limit out, so the two must change together.
constexpr double kMaxSeconds = 3600.0;

// The whole text has to be a number: for "0.5s" from_chars stops at the "s", ptr differs from end
// and the value is refused. Leading spaces and a plus sign are refused too.
bool ParseDouble(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

bool ParseBool(std::string_view text, bool& out) {
    if (text == "true") return out = true, true;
    if (text == "false") return out = false, true;
    return false;
}

std::string Needs(std::string_view key, std::string_view what) {
    return "ads setting " + std::string(key) + " needs " + std::string(what);
}

std::string Seconds(std::string_view key, std::string_view value, double& out) {
    double v = 0;
    // The range test is negated so that NaN is refused. from_chars accepts "nan", and each
    // comparison with it is false, so testing for v < 0 or v > kMaxSeconds would let it through.
    if (!ParseDouble(value, v) || !(v >= 0.0 && v <= kMaxSeconds))
        return Needs(key, "seconds from 0 to 3600");
    // Written after the checks, so a refused value leaves the former setting in place.
    out = v;
    return {};
}

std::string Flag(std::string_view key, std::string_view value, bool& out) {
    return ParseBool(value, out) ? std::string() : Needs(key, "true or false");
}

}  // namespace

std::string LocalAdsSettings::Apply(std::string_view key, std::string_view value) {
    if (key == "supported") return Flag(key, value, supported);
    if (key == "fillRate") {
        double v = 0;
        if (!ParseDouble(value, v) || !(v >= 0.0 && v <= 1.0)) return Needs(key, "a number from 0 to 1");
        fillRate = v;
        return {};
    }
    if (key == "initFailure") {
        static constexpr std::pair<std::string_view, AdsInitializationError> kKinds[] = {
            {"unknown", AdsInitializationError::Unknown},
            {"internal", AdsInitializationError::InternalError},
            {"invalidArgument", AdsInitializationError::InvalidArgument},
            {"adBlocker", AdsInitializationError::AdBlockerDetected}};
        // "none" clears the flag and leaves initFailure at its last kind, so that kind means
        // something only while initFails is true.
        if (value == "none") return initFails = false, std::string();
        for (const auto& [name, kind] : kKinds)
            if (value == name) {
                initFails = true;
                initFailure = kind;
                return {};
            }
        return Needs(key, "none, unknown, internal, invalidArgument or adBlocker");
    }
    if (key == "initLatency") return Seconds(key, value, initLatency);
    if (key == "loadLatency") return Seconds(key, value, loadLatency);
    if (key == "adLength") return Seconds(key, value, adLength);
    if (key == "canSkip") return Flag(key, value, canSkip);
    if (key == "showFailure") {
        if (value == "none") return showFailure = ShowFailure::None, std::string();
        if (value == "error") return showFailure = ShowFailure::Error, std::string();
        if (value == "failed") return showFailure = ShowFailure::Failed, std::string();
        return Needs(key, "none, error or failed");
    }
    if (key == "bannerFailure") return Flag(key, value, bannerFailure);
    return "unknown ads setting '" + std::string(key) + "'";
}

std::string LocalAdsSettings::ApplyList(std::string_view list) {
    if (list.empty()) return "ads settings need key=value pairs";
    size_t start = 0;
    // The bound includes size() so that a trailing comma is noticed: "canSkip=true," has 13
    // characters, start becomes 13 and the empty last pair is refused for lacking "=". Without
    // that comma start ends one past the size and the loop stops.
    while (start <= list.size()) {
        // The last pair has no comma after it; min turns npos into the end of the list.
        const size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view pair = list.substr(start, comma - start);
        // Splits at the first "=", so a further one belongs to the value. Spaces are not trimmed:
        // in "canSkip=true, adLength=3" the second key starts with a space and is unknown.
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            return "ads setting '" + std::string(pair) + "' needs the form key=value";
        if (std::string problem = Apply(pair.substr(0, equals), pair.substr(equals + 1)); !problem.empty())
            return problem;
        start = comma + 1;
    }
    return {};
}

std::string LocalAdsSettings::ApplyJson(const std::string& text) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        return std::string("not JSON: ") + e.what();
    }
    if (!root.is_object()) return "ads settings need a JSON object";
    // nlohmann::json keeps object keys sorted, so they are applied in that order and not in the
    // file's: adLength is taken before a faulty fillRate even when written after it.
    for (const auto& [key, value] : root.items()) {
        std::string textValue;
        // Strings are taken without their quotes, because dump() would keep them and "none" would
        // match no name. Numbers and booleans are dumped to the text Apply expects, so a flag
        // given as 1 arrives as "1" and is refused.
        if (value.is_string())
            textValue = value.get<std::string>();
        else if (value.is_boolean() || value.is_number())
            textValue = value.dump();
        else
            return Needs(key, "a number, true, false or a name");
        if (std::string problem = Apply(key, textValue); !problem.empty()) return problem;
    }
    return {};
}

std::string LocalAdsSettings::ApplyDataFolderFile() {
    const std::filesystem::path path = DataFolder::Get() / kFileName;
    // A missing file counts as success and leaves the settings as they are.
    if (!FileStorage::Exists(path)) return {};
    std::string problem;
    try {
        // ApplyJson reports malformed JSON itself; the catch turns exceptions from reading the
        // file into a problem text as well.
        problem = ApplyJson(FileStorage::ReadAllText(path));
    } catch (const std::exception& e) {
        problem = e.what();
    }
    return problem.empty() ? problem : path.string() + ": " + problem;
}

}  // namespace Engine
