#pragma once

#include "core/utl/Json.h"
#include "engine/util/NumberText.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace AOT::Utls {

// Names of an enumeration's members for reading a payload by member name. Specialise with
//   static std::span<const std::pair<std::string_view, E>> Items();
// Without a specialisation an enumeration is read by its decimal value only.
template <class E> struct EnumNames;

namespace detail {
template <class T>
concept HasEnumNames = requires {
    EnumNames<T>::Items();
};

template <class T>
concept PayloadInteger = std::is_integral_v<T> && std::is_signed_v<T> && !std::is_same_v<T, char> &&
                         !std::is_same_v<T, signed char> && (sizeof(T) == 4 || sizeof(T) == 8);

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

// Records and lists travel as their JSON text.
template <class T>
concept PayloadObject = engine::json::Record<T> || IsVector<T>::value;

template <class T>
concept PayloadText = std::is_convertible_v<const T&, std::string_view>;

std::string EncodeCodePoint(char32_t codePoint);
} // namespace detail

// The payload of one event: the sender's arguments as element texts joined with U+2407.
// Strings travel as they are, integers and enumerations in decimal, booleans as "1"/"0", floats in the
// invariant form, records and lists as JSON. A type the payload cannot carry does not compile.
class ObjectBag {
public:
    static constexpr std::string_view kSerializeSeparator = "\xE2\x90\x87"; // U+2407

    // Splits at every separator, keeping empty pieces; an empty or white-space text gives no elements.
    explicit ObjectBag(std::string data);

    const std::string& Data() const { return _data; }
    const std::vector<std::string>& Bag() const { return _bag; }
    std::string ToString() const { return _data; }

    template <class... Args> static std::string Serialize(const Args&... args) {
        std::string text;
        [[maybe_unused]] bool first = true;
        (AppendElement(text, first, ElementText(args)), ...);
        return text;
    }

    template <class T> static std::string ElementText(const T& value) {
        if constexpr (detail::PayloadText<T>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "1" : "0";
        } else if constexpr (std::is_same_v<T, char32_t>) {
            return detail::EncodeCodePoint(value);
        } else if constexpr (std::is_enum_v<T>) {
            static_assert(std::is_same_v<std::underlying_type_t<T>, int> ||
                              std::is_same_v<std::underlying_type_t<T>, std::int32_t>,
                          "an enumeration in a payload must have a 32-bit integer underlying type");
            return engine::FormatInt(static_cast<int>(value));
        } else if constexpr (detail::PayloadInteger<T>) {
            return engine::FormatInt(static_cast<std::int64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return engine::FormatFloat(value);
        } else if constexpr (std::is_same_v<T, double>) {
            return engine::FormatDouble(value);
        } else if constexpr (detail::PayloadObject<T>) {
            return AOT::Utl::Json::Serialize(value);
        } else {
            static_assert(sizeof(T) == 0, "this type cannot travel in an event payload");
        }
    }

    // Element readers by 0-based index. Past the end: std::out_of_range; not the asked type:
    // std::invalid_argument.
    const std::string& GetString(int index) const;
    const std::string& GetValue(int index) const { return GetString(index); }
    int GetInt(int index) const;
    std::int64_t GetLong(int index) const;
    float GetFloat(int index) const;
    double GetDouble(int index) const;
    char32_t GetChar(int index) const; // exactly one code point
    bool GetBool(int index) const;     // true only for the integer 1

    // string, int, int64, float, double, char32_t as above; bool is true for an integer > 0;
    // an enumeration by member name (when named, see EnumNames) or by decimal value; a record or list from
    // JSON.
    template <class T> T Get(int index) const {
        if constexpr (std::is_same_v<T, std::string>) {
            return GetString(index);
        } else if constexpr (std::is_same_v<T, bool>) {
            return GetInt(index) > 0;
        } else if constexpr (std::is_same_v<T, int>) {
            return GetInt(index);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            return GetLong(index);
        } else if constexpr (std::is_same_v<T, float>) {
            return GetFloat(index);
        } else if constexpr (std::is_same_v<T, double>) {
            return GetDouble(index);
        } else if constexpr (std::is_same_v<T, char32_t>) {
            return GetChar(index);
        } else if constexpr (std::is_enum_v<T>) {
            const std::string& text = GetString(index);
            if constexpr (detail::HasEnumNames<T>) {
                for (const auto& [name, value] : EnumNames<T>::Items()) {
                    if (name == text)
                        return value;
                }
            }
            return static_cast<T>(ParseEnumValue(index, text));
        } else if constexpr (detail::PayloadObject<T>) {
            std::string error;
            std::optional<T> value = engine::json::Deserialize<T>(GetString(index), error);
            if (!value)
                throw std::invalid_argument("payload element " + engine::FormatInt(index) +
                                            " is not its JSON: " + error);
            return std::move(*value);
        } else {
            static_assert(sizeof(T) == 0, "this type cannot be read from an event payload");
        }
    }

private:
    static void AppendElement(std::string& text, bool& first, const std::string& element) {
        if (!first)
            text += kSerializeSeparator;
        text += element;
        first = false;
    }
    int ParseEnumValue(int index, const std::string& text) const;

    std::string _data;
    std::vector<std::string> _bag;
};

} // namespace AOT::Utls
