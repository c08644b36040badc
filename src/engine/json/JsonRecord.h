#pragma once

// The game's JSON binding for records: Serialize leaves out members at their type's default and Deserialize
// never throws. A record type lists its members in declaration order:
//
//   struct Goods {
//       int id = 0;
//       std::vector<int> price;
//       static auto JsonFields() {
//           return std::tuple{engine::json::Field{"id", &Goods::id}, engine::json::Field{"price",
//           &Goods::price}};
//       }
//   };
//
// Member types: bool, integers (int32 and int64), enums (as their integer), float, double, std::string,
// std::optional of those, std::vector of any supported type, and records.

#include "engine/json/Json.h"
#include "engine/util/NumberText.h"

#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine::json {

template <class T, class M> struct Field {
    std::string_view name;
    M T::*member;
};
// Spelled out for compilers without class template argument deduction for aggregates (clang 14).
template <class T, class M> Field(std::string_view, M T::*) -> Field<T, M>;

template <class T>
concept Record = requires {
    T::JsonFields();
};

namespace detail {

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

// Compact JSON text built in order; commas are placed by the writer.
class Writer {
public:
    void BeginObject();
    void EndObject();
    void Key(std::string_view name);
    void BeginArray();
    void EndArray();
    void Null();
    void Bool(bool value);
    void Int(std::int64_t value);
    void Float(float value);             // throws std::invalid_argument when not finite
    void Double(double value);           // throws std::invalid_argument when not finite
    void String(std::string_view value); // throws std::invalid_argument when not UTF-8
    std::string Take() { return std::move(_text); }

private:
    void Separate();
    void AppendString(std::string_view value);
    std::string _text;
    std::vector<bool> _empty; // per open container: nothing written in it yet
    bool _afterKey = false;
};

// A read-only view of a parsed value.
class Node {
public:
    explicit Node(const Value& value) : _value(&value) {}
    bool IsNull() const;
    bool IsArray() const;
    bool IsObject() const;
    std::size_t Size() const;                                // elements of an array
    Node At(std::size_t index) const;                        // element of an array
    std::optional<Node> Member(std::string_view name) const; // exact key first, then ASCII case-insensitive
    std::string Describe() const;                            // "a string", "1.5", "null", ... for error texts

    bool ReadBool(bool& out, std::string& error) const;
    bool ReadInteger(std::int64_t min, std::int64_t max, std::int64_t& out, std::string& error) const;
    bool ReadFloat(float& out, std::string& error) const;
    bool ReadDouble(double& out, std::string& error) const;
    bool ReadString(std::string& out, std::string& error) const;

private:
    const Value* _value;
};

// Owns the parsed value behind a Deserialize call.
class Document {
public:
    Document();
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;
    // False with an error for an empty or whitespace-only text, a JSON null, or text that does not parse.
    bool Load(std::string_view text, const Limits& limits, std::string& error);
    Node Root() const { return Node(*_value); }

private:
    std::unique_ptr<Value> _value;
};

// Where a read failed ("$.goods[3].count") and why.
struct ReadError {
    std::string path;
    std::string message;
};

template <class M> bool IsDefault(const M& value) {
    if constexpr (std::is_arithmetic_v<M> || std::is_enum_v<M>)
        return value == M{};
    else if constexpr (IsOptional<M>::value)
        return !value.has_value();
    else
        return false; // strings, arrays and records are always written
}

// Member types whose JSON null leaves the member as constructed.
template <class M>
constexpr bool kNullKeeps =
    std::is_same_v<M, std::string> || IsVector<M>::value || IsOptional<M>::value || Record<M>;

template <class T> void WriteValue(Writer& writer, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.Bool(value);
    } else if constexpr (std::is_enum_v<T>) {
        writer.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= 4 || std::is_signed_v<T>, "unsigned 64-bit members are not supported");
        writer.Int(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        writer.Float(value);
    } else if constexpr (std::is_same_v<T, double>) {
        writer.Double(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        writer.String(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            WriteValue(writer, *value);
        else
            writer.Null();
    } else if constexpr (IsVector<T>::value) {
        static_assert(!std::is_same_v<T, std::vector<bool>>, "std::vector<bool> is not supported");
        writer.BeginArray();
        for (const auto& element : value)
            WriteValue(writer, element);
        writer.EndArray();
    } else if constexpr (Record<T>) {
        writer.BeginObject();
        std::apply(
            [&](const auto&... fields) {
                auto writeField = [&](const auto& field) {
                    const auto& member = value.*(field.member);
                    if (IsDefault(member))
                        return;
                    writer.Key(field.name);
                    WriteValue(writer, member);
                };
                (writeField(fields), ...);
            },
            T::JsonFields());
        writer.EndObject();
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form");
    }
}

template <class T> bool ReadValue(Node node, T& out, ReadError& error);

template <class T, class M>
bool ReadMember(Node object, const Field<T, M>& field, T& target, ReadError& error) {
    const std::optional<Node> node = object.Member(field.name);
    if (!node)
        return true;
    M& member = target.*(field.member);
    bool ok = true;
    if (node->IsNull()) {
        if constexpr (!kNullKeeps<M>) {
            error.message = "expected a value, got null";
            ok = false;
        }
    } else if constexpr (Record<M>) {
        ok = ReadValue(*node, member, error); // fills the constructed record in place
    } else {
        M value{};
        ok = ReadValue(*node, value, error);
        if (ok && !IsDefault(value))
            member = std::move(value);
    }
    if (!ok)
        error.path = "." + std::string(field.name) + error.path;
    return ok;
}

template <class T> bool ReadValue(Node node, T& out, ReadError& error) {
    if constexpr (std::is_same_v<T, bool>) {
        return node.ReadBool(out, error.message);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using I = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        static_assert(sizeof(I) <= 4 || std::is_signed_v<I>, "unsigned 64-bit members are not supported");
        std::int64_t value = 0;
        if (!node.ReadInteger(std::numeric_limits<I>::min(), std::numeric_limits<I>::max(), value,
                              error.message))
            return false;
        out = static_cast<T>(static_cast<I>(value));
        return true;
    } else if constexpr (std::is_same_v<T, float>) {
        return node.ReadFloat(out, error.message);
    } else if constexpr (std::is_same_v<T, double>) {
        return node.ReadDouble(out, error.message);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return node.ReadString(out, error.message);
    } else if constexpr (IsOptional<T>::value) {
        if (node.IsNull()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!ReadValue(node, value, error))
            return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!node.IsArray()) {
            error.message = "expected an array, got " + node.Describe();
            return false;
        }
        T values;
        values.reserve(node.Size());
        for (std::size_t i = 0; i < node.Size(); ++i) {
            typename T::value_type value{};
            if (!ReadValue(node.At(i), value, error)) {
                error.path = "[" + FormatUInt(i) + "]" + error.path;
                return false;
            }
            values.push_back(std::move(value));
        }
        out = std::move(values);
        return true;
    } else if constexpr (Record<T>) {
        if (!node.IsObject()) {
            error.message = "expected an object, got " + node.Describe();
            return false;
        }
        return std::apply(
            [&](const auto&... fields) { return (ReadMember(node, fields, out, error) && ...); },
            T::JsonFields());
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form");
    }
}

} // namespace detail

// The compact JSON text of `value`. Throws std::invalid_argument on a non-finite number or a non-UTF-8
// string.
template <class T> std::string Serialize(const T& value) {
    detail::Writer writer;
    detail::WriteValue(writer, value);
    return writer.Take();
}

// The T read from `text`, or none with `error` set: for an empty, whitespace-only or null text, text that
// does not parse within `limits`, or any member of the wrong type. Never throws.
template <class T>
std::optional<T> Deserialize(std::string_view text, std::string& error, const Limits& limits = {}) {
    error.clear();
    try {
        detail::Document document;
        if (!document.Load(text, limits, error))
            return std::nullopt;
        T value{};
        detail::ReadError readError;
        if (!detail::ReadValue(document.Root(), value, readError)) {
            error = "$" + readError.path + ": " + readError.message;
            return std::nullopt;
        }
        return value;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

template <class T> std::optional<T> Deserialize(std::string_view text) {
    std::string ignored;
    return Deserialize<T>(text, ignored);
}

} // namespace engine::json
