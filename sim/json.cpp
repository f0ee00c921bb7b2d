/*
 * Parses a position file strictly and turns its values into checked whole numbers and texts,
 * raising JsonError with a one-line reason. parseJson gives nlohmann::json's parser a callback
 * that sees every event: it limits nesting and keeps one key set per open object. field,
 * wholeNumber and textOf then read the parsed tree, each naming what it refuses.
 */
#include "sim/json.h"

#include <set>
#include <vector>

namespace velkor::sim {

namespace {

// The callback refuses any depth above this.
constexpr int kDeepest = 32;

}  // namespace

Json parseJson(const std::string& source) {
    // The keys of every object still open, to refuse one given twice: the
    // library keeps the last and would hide the first.
    std::vector<std::set<std::string>> open;
    // The callback returns true, so every value is kept and the callback only checks. A JsonError
    // it throws leaves Json::parse directly, because the catch below takes only parse_error.
    const auto check = [&](int depth, Json::parse_event_t event, Json& parsed) {
        if (depth > kDeepest) throw JsonError("malformed JSON: nested too deeply");
        switch (event) {
            case Json::parse_event_t::object_start:
                open.emplace_back();
                break;
            case Json::parse_event_t::object_end:
                open.pop_back();
                break;
            case Json::parse_event_t::key: {
                const auto& key = parsed.get_ref<const std::string&>();
                // insert's second is false when this object's set already holds the key. A nested
                // object pushes its own set, so the same key at two levels passes.
                if (!open.back().insert(key).second)
                    throw JsonError("malformed JSON: duplicate key \"" + key + "\"");
                break;
            }
            default:
                break;
        }
        return true;
    };
    try {
        return Json::parse(source, check);
    } catch (const Json::parse_error& e) {
        // The library's message without its own prefix, on one line.
        std::string why = e.what();
        // Everything up to and including the first ": " is dropped; a message without one is kept
        // whole.
        const auto colon = why.find(": ");
        if (colon != std::string::npos) why = why.substr(colon + 2);
        throw JsonError("malformed JSON at byte " + std::to_string(e.byte) + ": " + why);
    }
}

const Json& field(const Json& object, const std::string& key) {
    if (!object.is_object()) throw JsonError("the position is not a JSON object");
    const auto it = object.find(key);
    if (it == object.end()) throw JsonError("missing field \"" + key + "\"");
    return *it;
}

bool isWholeIn(const Json& value, long long lo, long long hi) {
    if (!value.is_number_integer()) return false;
    // An unsigned value is checked against hi as unsigned first. Any value that passes is at most
    // hi, which fits a long long, so get<long long> cannot wrap it.
    if (value.is_number_unsigned())
        return hi >= 0 && value.get<unsigned long long>() <= static_cast<unsigned long long>(hi) &&
               value.get<long long>() >= lo;
    const auto n = value.get<long long>();
    return n >= lo && n <= hi;
}

long long wholeNumber(const Json& value, const std::string& what, long long lo, long long hi) {
    if (!value.is_number_integer()) throw JsonError(what + " is not a whole number");
    const auto range = " is out of range " + std::to_string(lo) + ".." + std::to_string(hi);
    // Numbers from 0 up come as unsigned; those beyond a long long are out
    // of every range asked for.
    if (value.is_number_unsigned() &&
        value.get<unsigned long long>() > static_cast<unsigned long long>(hi))
        throw JsonError(what + " = " + std::to_string(value.get<unsigned long long>()) + range);
    const auto n = value.get<long long>();
    if (n < lo || n > hi) throw JsonError(what + " = " + std::to_string(n) + range);
    return n;
}

long long wholeField(const Json& object, const std::string& key, long long lo, long long hi) {
    return wholeNumber(field(object, key), key, lo, hi);
}

std::string textOf(const Json& value, const std::string& what) {
    if (!value.is_string()) throw JsonError(what + " is not a text");
    return value.get<std::string>();
}

}  // namespace velkor::sim
