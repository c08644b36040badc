#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Where each value (and each member's key) of a valid JSON text sits, by JSON pointer ("/children/0/name"),
// so load errors found after parsing can still name line:col.
class JsonPositions {
public:
    struct Place {
        int line = 0;   // 1-based
        int column = 0; // 1-based, in code points
    };

    explicit JsonPositions(std::string_view text);

    std::optional<Place> ValueAt(const std::string& pointer) const { return Lookup(_values, pointer); }
    // The member's key; for array items and the root, the value.
    std::optional<Place> KeyAt(const std::string& pointer) const;

    static std::string Member(const std::string& pointer, std::string_view key);
    static std::string Item(const std::string& pointer, std::size_t index);

private:
    std::optional<Place> Lookup(const std::unordered_map<std::string, std::size_t>& map,
                                const std::string& p) const;
    void Value(std::size_t& i, const std::string& pointer, int depth);
    std::string ReadString(std::size_t& i);
    void SkipSpace(std::size_t& i) const;

    std::string_view _text;
    std::unordered_map<std::string, std::size_t> _values;
    std::unordered_map<std::string, std::size_t> _keys;
};

} // namespace engine
