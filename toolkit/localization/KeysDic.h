#pragma once
// KeysDic: a locale's texts by key, kept as the two lists of a serialisable dictionary in the
// locale's file ({"keys": ["Play", ...], "values": ["Play", ...]}, pair by pair) and as a map once
// read. A key given twice, or lists of different lengths, fail the file's read.

#include <string>

#include "toolkit/saved/SerializableDictionary.h"

namespace Vantu::Toolkit::Localization {

class KeysDic : public SerializableDictionary<std::string, std::string> {};

}  // namespace Vantu::Toolkit::Localization
