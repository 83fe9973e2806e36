#pragma once
// StorageError: a file of the persistent data folder could not be read, written, moved or deleted.
// The message names the path and the system's reason ("cannot read /x/SavedData.json: Is a directory").

#include <stdexcept>

namespace Engine {

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
