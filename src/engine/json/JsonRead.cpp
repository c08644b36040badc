/*
 * Turns parsed JSON values into typed C++ fields and refuses values that do not fit. IntegerIn
 * holds the rule for integers and FloatOf the rule for floats; ObjectReader applies them to the
 * fields of one object. Field looks a key up and notes it in _used, and Finish compares the
 * object's keys with that set, so Finish has to run after the last read. A field that fails its
 * check ends in Fail, which throws with the file and the joined path.
 */
#include "engine/json/JsonRead.h"

#include "engine/util/NumberText.h"

namespace engine::json {

// `out` is written only on Ok. The unsigned test comes first because nlohmann's is_number_integer
// is also true for unsigned values. With the limits of int, 3000000000 exceeds 2147483647 and
// gives OutOfRange.
IntegerRead IntegerIn(const Value& value, std::int64_t min, std::int64_t max, std::int64_t& out) {
    if (value.is_number_unsigned()) {
        // Compared as unsigned: a value above the int64 range must not wrap into it.
        const auto u = value.get<std::uint64_t>();
        // A negative max is caught before the cast: -1 as unsigned would be the largest 64-bit
        // value and let every u through.
        if (max < 0 || u > static_cast<std::uint64_t>(max))
            return IntegerRead::OutOfRange;
        const auto v = static_cast<std::int64_t>(u);
        // v is not negative here, so this fails only for a positive min, such as 0 against a min
        // of 1.
        if (v < min)
            return IntegerRead::OutOfRange;
        out = v;
        return IntegerRead::Ok;
    }
    if (!value.is_number_integer())
        return IntegerRead::NotAnInteger;
    const auto v = value.get<std::int64_t>();
    if (v < min || v > max)
        return IntegerRead::OutOfRange;
    out = v;
    return IntegerRead::Ok;
}

std::optional<float> FloatOf(const Value& value) {
    if (!value.is_number())
        return std::nullopt;
    // Through the shortest decimal text of the double, so the float is the one nearest the authored digits.
    return TryParseFloat(FormatDouble(value.get<double>()));
}

std::string Describe(const Value& value, std::size_t maxLength) {
    std::string text = value.dump();
    // Sizes are in bytes: with the default of 40, a 50-byte text keeps its first 37 and gains
    // three dots.
    if (text.size() > maxLength && maxLength > 3)
        text = text.substr(0, maxLength - 3) + "...";
    return text;
}

// Only a reference to the object is kept, so the value must outlive the reader. The check uses the
// members because both strings have been moved from by then.
ObjectReader::ObjectReader(const Value& object, std::string path, std::string file)
    : _object(object), _path(std::move(path)), _file(std::move(file)) {
    if (!_object.is_object())
        throw ReadError(_file + ": " + (_path.empty() ? std::string("top level") : _path) +
                        ": must be an object, found " + Describe(_object));
}

void ObjectReader::Int(const char* name, int& out) {
    out = ToInt(Field(name), name);
}

void ObjectReader::Float(const char* name, float& out) {
    const Value& value = Field(name);
    if (!value.is_number())
        Fail(name, "must be a number, found " + Describe(value));
    // Non-numbers are already refused, so an empty result here is reported as a range error.
    const std::optional<float> parsed = FloatOf(value);
    if (!parsed)
        Fail(name, "is outside the range of a float: " + Describe(value));
    out = *parsed;
}

void ObjectReader::Bool(const char* name, bool& out) {
    const Value& value = Field(name);
    if (!value.is_boolean())
        Fail(name, "must be true or false, found " + Describe(value));
    out = value.get<bool>();
}

void ObjectReader::Text(const char* name, std::string& out) {
    out = ToText(Field(name), name);
}

void ObjectReader::IntList(const char* name, std::vector<int>& out) {
    const Value& value = Array(name);
    // The old content goes first; if an element is refused, `out` holds the elements before it.
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(ToInt(value[i], Indexed(name, i)));
}

void ObjectReader::TextList(const char* name, std::vector<std::string>& out) {
    const Value& value = Array(name);
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(ToText(value[i], Indexed(name, i)));
}

void ObjectReader::Finish() const {
    // Stops at the first unread key in document order.
    for (const auto& item : _object.items()) {
        if (!_used.contains(item.key()))
            Fail(item.key(), "unknown key");
    }
}

const Value& ObjectReader::Field(const char* name) {
    auto found = _object.find(name);
    if (found == _object.end())
        Fail(name, "missing");
    _used.insert(name);
    return *found;
}

const Value& ObjectReader::Array(const char* name) {
    const Value& value = Field(name);
    if (!value.is_array())
        Fail(name, "must be an array, found " + Describe(value));
    return value;
}

int ObjectReader::ToInt(const Value& value, const std::string& name) const {
    std::int64_t out = 0;
    switch (IntegerIn(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), out)) {
    case IntegerRead::Ok:
        return static_cast<int>(out);
    case IntegerRead::NotAnInteger:
        // Fail does not return, so this case cannot fall through into the next.
        Fail(name, "must be an integer, found " + Describe(value));
    case IntegerRead::OutOfRange:
        break;
    }
    Fail(name, "is outside the 32-bit integer range: " + Describe(value));
}

std::string ObjectReader::ToText(const Value& value, const std::string& name) const {
    if (!value.is_string())
        Fail(name, "must be a string, found " + Describe(value));
    return value.get<std::string>();
}

std::string ObjectReader::Indexed(const std::string& name, std::size_t i) {
    return name + "[" + FormatUInt(i) + "]";
}

// A nested reader gets the joined name as its own path: "goods[3]" and "count" give
// "goods[3].count". At the top level the path is empty and no dot is put in front.
std::string ObjectReader::Join(const std::string& name) const {
    return _path.empty() ? name : _path + "." + name;
}

void ObjectReader::Fail(const std::string& name, const std::string& message) const {
    throw ReadError(_file + ": " + Join(name) + ": " + message);
}

} // namespace engine::json
