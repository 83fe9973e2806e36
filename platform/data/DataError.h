#pragma once
// DataError: a malformed or inconsistent piece of editor data. The message names the file and the
// member path ("assets/defs/Core.json: fields.teams[2].material: expected a string").

#include <stdexcept>
#include <string>

namespace Engine {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
