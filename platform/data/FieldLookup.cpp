/*
 * Turns a FieldKind into the words an error message puts after "found" or "expected", article
 * included, so that a caller can insert the result into a sentence unchanged. The strings are
 * literals, so the returned pointer stays valid and must not be freed.
 */
#include "platform/data/FieldLookup.h"

namespace Engine {

const char* FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::None:
            return "no field";
        case FieldKind::Bool:
            return "a bool";
        case FieldKind::Integer:
            return "an integer";
        case FieldKind::Enum:
            return "an enum";
        case FieldKind::Float:
            return "a float";
        case FieldKind::Double:
            return "a double";
        case FieldKind::String:
            return "a string";
        case FieldKind::Vector2:
            return "a Vector2";
        case FieldKind::Vector3:
            return "a Vector3";
        case FieldKind::Quaternion:
            return "a Quaternion";
        case FieldKind::Color:
            return "a Color";
        case FieldKind::Record:
            return "a record";
        case FieldKind::List:
            return "a list";
        case FieldKind::Reference:
            return "a reference";
        case FieldKind::Event:
            return "an event";
    }
    // Reached only by a value that matches no case. Without a default label, compilers that check
    // switches over enums can point out an enumerator missing above.
    return "?";
}

}  // namespace Engine
