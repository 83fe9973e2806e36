/*
 * Puts a JSON value's type into the words that RecordJson's read errors use after "found".
 */
#include "platform/storage/RecordJson.h"

namespace Engine {

std::string RecordJson::KindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "true or false";
        // The parser stores 5 as unsigned and -5 as signed; ReadInteger accepts both, so they
        // share a wording.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        // Left for binary and discarded values, which parsed JSON text does not contain.
        default:
            return "something else";
    }
}

}  // namespace Engine
