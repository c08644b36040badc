#pragma once

// Strict reads of parsed JSON values: one rule for what an integer or a float is, and a reader of records
// whose every error names the file and the path of the field. Include <nlohmann/json.hpp> to use them.

#include "engine/json/Json.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine::json {

// What IntegerIn found: an integer in range, a value that is no integer (1.0, true and "1" are not), or an
// integer outside the range.
enum class IntegerRead { Ok, NotAnInteger, OutOfRange };

IntegerRead IntegerIn(const Value& value, std::int64_t min, std::int64_t max, std::int64_t& out);

// The value as an I when it is an integer that fits one; none otherwise.
template <class I> std::optional<I> IntegerOf(const Value& value) {
    std::int64_t out = 0;
    if (IntegerIn(value, std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), out) !=
        IntegerRead::Ok)
        return std::nullopt;
    return static_cast<I>(out);
}

// A number as the float nearest its shortest decimal text; none for a non-number or one outside float range.
std::optional<float> FloatOf(const Value& value);

// The value's JSON text, cut to `maxLength` characters with "..." (for error messages).
std::string Describe(const Value& value, std::size_t maxLength = 40);

// Thrown by ObjectReader: "<file>: <path>: <message>".
class ReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of one JSON object into a record. Every field named must be there; Finish() refuses keys
// that were not read. Nested records are read by an overload `void Read(ObjectReader&, T&)` found next to T.
class ObjectReader {
public:
    ObjectReader(const Value& object, std::string path, std::string file);

    void Int(const char* name, int& out);
    void Float(const char* name, float& out);
    void Bool(const char* name, bool& out);
    void Text(const char* name, std::string& out);
    template <class E> void Enum(const char* name, E& out, int max) {
        const int value = ToInt(Field(name), name);
        if (value < 0 || value > max)
            Fail(name, "must be 0 to " + std::to_string(max) + ", found " + std::to_string(value));
        out = static_cast<E>(value);
    }
    void IntList(const char* name, std::vector<int>& out);
    void TextList(const char* name, std::vector<std::string>& out);
    template <class T> void Object(const char* name, T& out) {
        ObjectReader nested(Field(name), Join(name), _file);
        Read(nested, out);
        nested.Finish();
    }
    template <class T> void List(const char* name, std::vector<T>& out) {
        const Value& value = Array(name);
        out.clear();
        out.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            ObjectReader row(value[i], Join(Indexed(name, i)), _file);
            T item{};
            Read(row, item);
            row.Finish();
            out.push_back(std::move(item));
        }
    }
    void Finish() const;

private:
    const Value& Field(const char* name);
    const Value& Array(const char* name);
    int ToInt(const Value& value, const std::string& name) const;
    std::string ToText(const Value& value, const std::string& name) const;
    static std::string Indexed(const std::string& name, std::size_t i);
    std::string Join(const std::string& name) const;
    [[noreturn]] void Fail(const std::string& name, const std::string& message) const;

    const Value& _object;
    std::string _path;
    std::string _file;
    std::set<std::string, std::less<>> _used;
};

} // namespace engine::json
