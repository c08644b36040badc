#pragma once

#include "engine/json/JsonRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace AOT::Utl {

// The game's one JSON writer and reader. Writing leaves out members at their type's default; reading keeps
// the constructed value of a member whose text holds the default, and never raises.
class Json {
public:
    // Compact text, members in declaration order. A value the writer cannot take (a non-finite number,
    // text that is not UTF-8) raises to the caller.
    template <class T> static std::string Serialize(const T& obj) { return engine::json::Serialize(obj); }

    // None for an empty, null, malformed or truncated text, or a member of the wrong type; the reason is
    // logged.
    template <class T>
    static std::optional<T> Deserialize(std::string_view text,
                                        const engine::json::Limits& limits = engine::json::Limits{}) {
        std::string error;
        std::optional<T> value = engine::json::Deserialize<T>(text, error, limits);
        if (!value)
            LogReadFailure(error);
        return value;
    }

private:
    static void LogReadFailure(const std::string& error);
};

} // namespace AOT::Utl
