#include "sim/json.h"

#include <cctype>

namespace velkor::sim {

namespace {

class Parser {
  public:
    explicit Parser(const std::string& s) : s_(s) {}

    Json document() {
        Json v = value(0);
        skipSpace();
        if (pos_ != s_.size()) fail("text after the end of the document");
        return v;
    }

  private:
    [[noreturn]] void fail(const std::string& why) const {
        throw JsonError("malformed JSON at byte " + std::to_string(pos_) + ": " + why);
    }
    void skipSpace() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool consume(char c) {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!consume(c)) fail(std::string("expected '") + c + "'");
    }
    bool word(const char* w) {
        const std::string t(w);
        if (s_.compare(pos_, t.size(), t) != 0) return false;
        pos_ += t.size();
        return true;
    }

    Json value(int depth) {
        if (depth > 32) fail("nested too deeply");
        skipSpace();
        if (pos_ >= s_.size()) fail("unexpected end");
        Json v;
        const char c = s_[pos_];
        if (c == '{') {
            ++pos_;
            v.kind = Json::kObject;
            if (consume('}')) return v;
            do {
                skipSpace();
                Json key = string();
                expect(':');
                if (!v.fields.emplace(key.text, value(depth + 1)).second)
                    fail("duplicate key \"" + key.text + "\"");
            } while (consume(','));
            expect('}');
        } else if (c == '[') {
            ++pos_;
            v.kind = Json::kArray;
            if (consume(']')) return v;
            do v.items.push_back(value(depth + 1));
            while (consume(','));
            expect(']');
        } else if (c == '"') {
            v = string();
        } else if (word("true")) {
            v.kind = Json::kBool;
            v.number = 1;
        } else if (word("false")) {
            v.kind = Json::kBool;
        } else if (word("null")) {
            v.kind = Json::kNull;
        } else {
            v = numberValue();
        }
        return v;
    }

    Json string() {
        if (pos_ >= s_.size() || s_[pos_] != '"') fail("expected a string");
        ++pos_;
        Json v;
        v.kind = Json::kString;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            char c = s_[pos_++];
            if (c == '\\') {
                if (pos_ >= s_.size()) fail("unexpected end in a string");
                const char e = s_[pos_++];
                switch (e) {
                    case 'n':
                        c = '\n';
                        break;
                    case 't':
                        c = '\t';
                        break;
                    case 'r':
                        c = '\r';
                        break;
                    case '"':
                    case '\\':
                    case '/':
                        c = e;
                        break;
                    default:
                        fail("unsupported escape in a string");
                }
            }
            v.text += c;
        }
        if (pos_ >= s_.size()) fail("unterminated string");
        ++pos_;
        return v;
    }

    Json numberValue() {
        const std::size_t start = pos_;
        if (s_[pos_] == '-') ++pos_;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        bool integer = true;
        while (pos_ < s_.size() &&
               (s_[pos_] == '.' || s_[pos_] == 'e' || s_[pos_] == 'E' || s_[pos_] == '+' ||
                s_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(s_[pos_])))) {
            integer = false;
            ++pos_;
        }
        const std::string t = s_.substr(start, pos_ - start);
        if (t.empty() || t == "-") fail("unexpected character");
        Json v;
        v.kind = Json::kNumber;
        v.isInteger = integer;
        if (integer) {
            if (t.size() > 18) fail("number too large");
            v.number = std::stoll(t);
        }
        return v;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
};

}  // namespace

Json Json::parse(const std::string& source) {
    return Parser(source).document();
}

const Json& Json::at(const std::string& key) const {
    if (kind != kObject) throw JsonError("the position is not a JSON object");
    auto it = fields.find(key);
    if (it == fields.end()) throw JsonError("missing field \"" + key + "\"");
    return it->second;
}

long long Json::integer(const std::string& what, long long lo, long long hi) const {
    if (kind != kNumber || !isInteger) throw JsonError(what + " is not a whole number");
    if (number < lo || number > hi)
        throw JsonError(what + " = " + std::to_string(number) + " is out of range " +
                        std::to_string(lo) + ".." + std::to_string(hi));
    return number;
}

}  // namespace velkor::sim
