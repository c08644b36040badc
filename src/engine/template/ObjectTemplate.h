#pragma once

#include "engine/base/Vec.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class ComponentRegistry;
class GameObject;
class Scene;

// A loaded template: a prototype object tree kept in its own store (its objects never run hooks). Instantiate
// deep-copies it into a live scene. See docs/templates.md for the file format.
class ObjectTemplate {
public:
    ~ObjectTemplate();
    ObjectTemplate(ObjectTemplate&&) noexcept;
    ObjectTemplate& operator=(ObjectTemplate&&) noexcept;

    // Throws TemplateError naming the source, line:col and the object path.
    static ObjectTemplate FromText(std::string_view text, std::string sourceName,
                                   const ComponentRegistry& registry);
    static ObjectTemplate FromFile(const std::filesystem::path& file, const ComponentRegistry& registry);

    const GameObject& Root() const { return *_root; }
    const std::string& Source() const { return _source; }

private:
    ObjectTemplate() = default;
    std::unique_ptr<Scene> _store;
    GameObject* _root = nullptr;
    std::string _source;
};

// Copies the template under parent (its scene; the current engine's active scene when parent is null) at a
// world position and z rotation. The copy is active exactly when the template root is.
GameObject& Instantiate(const ObjectTemplate& templ, GameObject* parent, Vec3 worldPosition,
                        float rotationZ = 0);

// Templates by name from a folder ("units/Hero" -> <root>/units/Hero.json), loaded once and kept.
class TemplateLibrary {
public:
    TemplateLibrary(std::filesystem::path root, const ComponentRegistry& registry);
    // Throws TemplateError when the file is missing or broken.
    const ObjectTemplate& Get(const std::string& name);

private:
    std::filesystem::path _root;
    const ComponentRegistry& _registry;
    std::map<std::string, ObjectTemplate, std::less<>> _loaded;
};

} // namespace engine
