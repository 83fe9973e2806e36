#pragma once
// DataError: a malformed or inconsistent piece of editor data. It carries the file, the member path
// and the cause; the message joins them ("assets/defs/Core.json: fields.teams[2].material: expected a
// string"). A fault met while loading a referenced file keeps that file's error as its inner one, so
// the file and member at fault can be read without taking the message apart.

#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

class DataError : public std::runtime_error {
public:
    /// A fault tied to no file (writing a tree, an empty asset path): the cause alone.
    explicit DataError(const std::string& cause) : DataError({}, {}, cause) {}
    /// member: the path inside the file ("fields.teams[2]"), empty for the file as a whole.
    DataError(std::string file, std::string member, std::string cause)
        : DataError(std::move(file), std::move(member), std::move(cause), nullptr) {}
    /// The same, for a reference whose target failed to load with inner; the cause usually ends
    /// with inner's message.
    DataError(std::string file, std::string member, std::string cause, const DataError& inner)
        : DataError(std::move(file), std::move(member), std::move(cause),
                    std::make_shared<DataError>(inner)) {}

    /// The file at fault, as given to the database ("defs/CoreDef.json"); empty when none.
    const std::string& File() const { return parts_->file; }
    /// The member path inside the file; empty for the file as a whole.
    const std::string& Member() const { return parts_->member; }
    /// What is wrong.
    const std::string& Cause() const { return parts_->cause; }
    /// The message without the file: "<member>: <cause>", or the cause alone.
    std::string Detail() const { return Join({}, Member(), Cause()); }
    /// The error of the referenced file this one wraps; null when the fault is here.
    const DataError* Inner() const { return parts_->inner.get(); }
    /// The innermost error: the file and member where the fault really is.
    const DataError& Root() const {
        const DataError* e = this;
        while (e->Inner()) e = e->Inner();
        return *e;
    }

private:
    struct Parts {
        std::string file, member, cause;
        std::shared_ptr<const DataError> inner;
    };

    DataError(std::string file, std::string member, std::string cause, std::shared_ptr<const DataError> inner)
        : std::runtime_error(Join(file, member, cause)),
          parts_(std::make_shared<const Parts>(
              Parts{std::move(file), std::move(member), std::move(cause), std::move(inner)})) {}

    static std::string Join(const std::string& file, const std::string& member, const std::string& cause) {
        std::string text;
        if (!file.empty()) text += file + ": ";
        if (!member.empty()) text += member + ": ";
        return text + cause;
    }

    // Shared so that copying the exception cannot throw.
    std::shared_ptr<const Parts> parts_;
};

}  // namespace Engine
