/*
 * Walks a JSON text once, in the constructor, and records the byte offsets of values and member
 * keys under their JSON pointers. A lookup turns one offset into a line and column by counting
 * from the start of the text. The walk reports no syntax errors and expects text that a parser has
 * already accepted. The text is held as a view, so its characters must outlive the object.
 */
#include "engine/template/JsonPositions.h"

#include "engine/util/NumberText.h"

namespace engine {
namespace {
constexpr int kMaxDepth = 256;
}

JsonPositions::JsonPositions(std::string_view text) : _text(text) {
    std::size_t i = 0;
    if (_text.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    SkipSpace(i);
    if (i < _text.size())
        Value(i, "", 0);
}

// Escapes the key as JSON pointers require, so that a slash in a key does not look like another
// level: key "a/b" under "/params" gives "/params/a~1b".
std::string JsonPositions::Member(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPositions::Item(const std::string& pointer, std::size_t index) {
    return pointer + "/" + FormatUInt(index);
}

std::optional<JsonPositions::Place> JsonPositions::KeyAt(const std::string& pointer) const {
    if (auto key = Lookup(_keys, pointer))
        return key;
    return ValueAt(pointer);
}

std::optional<JsonPositions::Place>
JsonPositions::Lookup(const std::unordered_map<std::string, std::size_t>& map, const std::string& p) const {
    auto it = map.find(p);
    if (it == map.end())
        return std::nullopt;
    Place place{1, 1};
    for (std::size_t i = 0; i < it->second && i < _text.size(); ++i) {
        if (_text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(_text[i]) & 0xC0) != 0x80) {
            ++place.column;
        }
    }
    return place;
}

void JsonPositions::SkipSpace(std::size_t& i) const {
    while (i < _text.size() && (_text[i] == ' ' || _text[i] == '\t' || _text[i] == '\n' || _text[i] == '\r'))
        ++i;
}

// Expects i at the opening quote and leaves it just past the closing one. A backslash is consumed
// together with the character after it, so an escaped quote does not end the string.
std::string JsonPositions::ReadString(std::size_t& i) {
    std::string out;
    ++i; // opening quote
    while (i < _text.size() && _text[i] != '"') {
        if (_text[i] == '\\' && i + 1 < _text.size()) {
            char e = _text[i + 1];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'u':
                out += "\\u";
                break; // kept raw: such keys just get no place
            default:
                out += e;
                break;
            }
            i += 2;
            continue;
        }
        out += _text[i++];
    }
    ++i; // closing quote
    return out;
}

// Records where the value starts, then moves i past it. Nested calls share i, so each one goes on
// where the previous one stopped. The root has the empty pointer.
void JsonPositions::Value(std::size_t& i, const std::string& pointer, int depth) {
    if (i >= _text.size() || depth > kMaxDepth)
        return;
    _values[pointer] = i;
    char c = _text[i];
    if (c == '{') {
        ++i;
        SkipSpace(i);
        while (i < _text.size() && _text[i] == '"') {
            std::size_t keyStart = i;
            std::string key = ReadString(i);
            SkipSpace(i);
            if (i < _text.size() && _text[i] == ':')
                ++i;
            SkipSpace(i);
            std::string child = Member(pointer, key);
            // The offset is that of the key's opening quote. A repeated key overwrites the earlier
            // entry, so a lookup gives the last one.
            _keys[child] = keyStart;
            Value(i, child, depth + 1);
            SkipSpace(i);
            if (i < _text.size() && _text[i] == ',') {
                ++i;
                SkipSpace(i);
            }
        }
        ++i;
    } else if (c == '[') {
        ++i;
        SkipSpace(i);
        std::size_t index = 0;
        while (i < _text.size() && _text[i] != ']') {
            Value(i, Item(pointer, index++), depth + 1);
            SkipSpace(i);
            if (i < _text.size() && _text[i] == ',') {
                ++i;
                SkipSpace(i);
            }
        }
        ++i;
    } else if (c == '"') {
        ReadString(i);
    } else {
        // Numbers, true, false and null are skipped up to the next delimiter without looking at
        // their content.
        while (i < _text.size() && _text[i] != ',' && _text[i] != '}' && _text[i] != ']' && _text[i] != ' ' &&
               _text[i] != '\n' && _text[i] != '\r' && _text[i] != '\t')
            ++i;
    }
}

} // namespace engine
