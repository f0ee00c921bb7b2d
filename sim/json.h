// A small JSON reader for the simulator's position files: objects, arrays,
// whole numbers, strings, true/false/null. Errors throw JsonError with a
// one-line message.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkor::sim {

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Json {
    enum Kind { kNull, kBool, kNumber, kString, kArray, kObject } kind = kNull;
    long long number = 0;
    bool isInteger = true;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> fields;

    static Json parse(const std::string& source);

    const Json& at(const std::string& key) const;
    bool has(const std::string& key) const { return fields.count(key) != 0; }
    // A whole number in lo..hi, or JsonError naming the field.
    long long integer(const std::string& what, long long lo, long long hi) const;
};

}  // namespace velkor::sim
