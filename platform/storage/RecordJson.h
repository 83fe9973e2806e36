#pragma once
// RecordJson: the JSON form of plain records, for data the game keeps between launches.
//
// A record lists its members once, as components do (see FieldList.h):
//     template <class V> static void Fields(V& v) { v("inventory", &Saved::inventory); ... }
// Member kinds: bool, integers, floating point, enums (as integers), std::string, std::vector of
// these, and nested records. Writing gives compact text (no spaces or line breaks between
// tokens) with the members in list order. Reading starts from a newly constructed record:
// absent members keep its values, members the record does not list are ignored, and a member of
// the wrong kind (or an integer out of range) is an error naming the member path.
//
// A record may keep a stored form beside its working form (a map kept as two lists): it then
// defines BeforeWrite(), called before its members are written, and AfterRead(), called after
// they were read, which may throw to refuse what was read.

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FieldList.h"

namespace Engine {

/// Text that is not JSON, or JSON that does not fit the record.
class RecordJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RecordJson {
public:
    using Json = nlohmann::ordered_json;

    /// The compact JSON text of record (its BeforeWrite hooks run first, hence non-const).
    template <class T>
    static std::string ToJson(T& record) {
        return ToJsonValue(record).dump();
    }
    /// The same as a JSON value.
    template <class T>
    static Json ToJsonValue(T& record) {
        return WriteValue(record);
    }
    /// A new record read from text. Throws RecordJsonError, or what an AfterRead hook throws.
    template <class T>
    static T FromJson(std::string_view text) {
        static_assert(std::is_default_constructible_v<T>, "records are read into a newly constructed value");
        T record{};
        FromJsonOverwrite(text, record);
        return record;
    }
    /// Reads text over record: listed members present in the text are replaced, others kept.
    template <class T>
    static void FromJsonOverwrite(std::string_view text, T& record) {
        Json parsed;
        try {
            parsed = Json::parse(text);
        } catch (const Json::exception& e) {
            throw RecordJsonError(std::string("malformed JSON: ") + e.what());
        }
        ReadValue(parsed, record, std::string());
    }

    /// "an object", "a string", ... for messages.
    static std::string KindName(const Json& j);

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    class Writer {
    public:
        explicit Writer(Json& out) : out_(out) {}
        template <class T>
        void operator()(const char* name, T& value) {
            out_[name] = WriteValue(value);
        }

    private:
        Json& out_;
    };

    class Reader {
    public:
        Reader(const Json& in, const std::string& path) : in_(in), path_(path) {}
        template <class T>
        void operator()(const char* name, T& value) {
            auto it = in_.find(name);
            if (it == in_.end()) return;
            ReadValue(*it, value, path_.empty() ? std::string(name) : path_ + "." + name);
        }

    private:
        const Json& in_;
        const std::string& path_;
    };

    [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
        throw RecordJsonError((path.empty() ? std::string("the record") : path) + ": " + what);
    }

    template <class T>
    static Json WriteValue(T& value) {
        if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
            return Json(value);
        } else if constexpr (std::is_enum_v<T>) {
            return Json(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (IsVector<T>::value) {
            Json out = Json::array();
            for (auto& item : value) out.push_back(WriteValue(item));
            return out;
        } else {
            if constexpr (requires { value.BeforeWrite(); }) value.BeforeWrite();
            Json out = Json::object();
            Writer writer(out);
            VisitFields(value, writer);
            return out;
        }
    }

    template <class I>
    static I ReadInteger(const Json& j, const std::string& path) {
        if (!j.is_number_integer()) Fail(path, "expected an integer, found " + KindName(j));
        if (j.is_number_unsigned()) {
            const auto u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) Fail(path, "integer out of range");
            return static_cast<I>(u);
        }
        const auto v = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                Fail(path, "integer out of range");
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<I>::max()))
                Fail(path, "integer out of range");
        }
        return static_cast<I>(v);
    }

    template <class T>
    static void ReadValue(const Json& j, T& out, const std::string& path) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) Fail(path, "expected true or false, found " + KindName(j));
            out = j.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            out = ReadInteger<T>(j, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!j.is_number()) Fail(path, "expected a number, found " + KindName(j));
            out = j.get<T>();
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<T>(ReadInteger<std::underlying_type_t<T>>(j, path));
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) Fail(path, "expected a string, found " + KindName(j));
            out = j.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!j.is_array()) Fail(path, "expected an array, found " + KindName(j));
            T items(j.size());
            for (size_t i = 0; i < j.size(); ++i)
                ReadValue(j[i], items[i], path + "[" + std::to_string(i) + "]");
            out = std::move(items);
        } else {
            static_assert(HasFields<T>, "this member type cannot be stored");
            if (!j.is_object()) Fail(path, "expected an object, found " + KindName(j));
            Reader reader(j, path);
            VisitFields(out, reader);
            if constexpr (requires { out.AfterRead(); }) out.AfterRead();
        }
    }
};

}  // namespace Engine
