#pragma once

#include "engine/base/Vec.h"
#include "engine/json/Json.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The params of one component entry, handed to its factory. Readers throw TemplateError naming the file,
// the object path, the component and the key; a getter without a default makes the key required. Every key
// must be read: a key no reader asked for is an error ("unknown key"), checked after the factory returns.
class TemplateParams {
public:
    struct PendingReference {
        std::string key;
        std::string path;
        std::function<void(GameObject&)> assign;
    };

    // where: "Hero/Body components[0] (Pointer)"; place(key) gives the error prefix for a key ("" = the
    // entry), e.g. "units/Hero.json:7:21".
    using Locator = std::function<std::string(std::string_view key)>;
    TemplateParams(const json::Value& params, std::string kind, std::string where, GameObject& node,
                   Locator place);

    std::string_view Kind() const { return _kind; }
    // The prototype object that holds the component.
    GameObject& Node() const { return _node; }
    bool Has(std::string_view key) const;

    std::string String(std::string_view key, std::optional<std::string> fallback = std::nullopt);
    float Float(std::string_view key, std::optional<float> fallback = std::nullopt);
    int Int(std::string_view key, std::optional<int> fallback = std::nullopt);
    bool Bool(std::string_view key, std::optional<bool> fallback = std::nullopt);
    // [x, y] or [x, y, z] (z defaults to 0).
    Vec3 Vector(std::string_view key, std::optional<Vec3> fallback = std::nullopt);
    std::vector<std::string> Strings(std::string_view key,
                                     std::optional<std::vector<std::string>> fallback = std::nullopt);
    // Any JSON value (for kinds with their own nested settings); nullptr when absent and optional.
    const json::Value* Value(std::string_view key, bool required = true);
    // A path to another node of the template, relative to this node: "child/grand", "..", "../sibling",
    // "." (self), or "/" + path from the template root. Resolved once the whole tree is loaded; assign gets
    // the prototype object (a Handle to it is remapped to the copy at instantiation).
    void Reference(std::string_view key, std::function<void(GameObject&)> assign, bool required = true);

    [[noreturn]] void Fail(std::string_view message) const;
    [[noreturn]] void Fail(std::string_view key, std::string_view message) const;
    // What Fail(key, message) puts before the message, for errors found after the factory returned.
    std::string MessagePrefix(std::string_view key) const;

    // For the loader.
    std::vector<std::string> UnreadKeys() const;
    std::vector<PendingReference>& References() { return _references; }
    const std::string& Where() const { return _where; }
    std::string Prefix(std::string_view key) const;

private:
    const json::Value* Lookup(std::string_view key, bool required);

    const json::Value& _params;
    std::string _kind;
    std::string _where;
    GameObject& _node;
    Locator _place;
    std::set<std::string, std::less<>> _read;
    std::vector<PendingReference> _references;
};

} // namespace engine
