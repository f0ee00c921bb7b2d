// The simulator reads its position files with nlohmann::json; these helpers
// turn what it finds into the simulator's one-line refusals (JsonError).
#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace velkor::sim {

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using Json = nlohmann::json;

// The whole text as one document. Refused: anything that is not JSON
// (leading zeros included), a key twice in one object, nesting deeper than
// 32 levels.
Json parseJson(const std::string& text);

// The field of an object, or JsonError naming it.
const Json& field(const Json& object, const std::string& key);
// A whole number in lo..hi, a text, or JsonError naming the value.
long long wholeNumber(const Json& value, const std::string& what, long long lo, long long hi);
std::string textOf(const Json& value, const std::string& what);
// Whether the value is a whole number in lo..hi.
bool isWholeIn(const Json& value, long long lo, long long hi);
// The same as wholeNumber, with the name made only for a refusal: a
// position names its 42 countries, and the names would cost more than the
// numbers.
template <std::invocable Name>
long long wholeNumber(const Json& value, const Name& what, long long lo, long long hi) {
    if (isWholeIn(value, lo, hi)) return value.get<long long>();
    return wholeNumber(value, std::string(what()), lo, hi);
}
// The whole number in lo..hi that an object's field holds.
long long wholeField(const Json& object, const std::string& key, long long lo, long long hi);

}  // namespace velkor::sim
