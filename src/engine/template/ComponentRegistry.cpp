/*
 * Keeps component factories in a map keyed by kind; registering an empty factory or a repeated
 * kind throws std::logic_error, while looking up an unknown kind gives null.
 */
#include "engine/template/ComponentRegistry.h"

#include <stdexcept>

namespace engine {

void ComponentRegistry::Register(std::string kind, Factory factory) {
    if (!factory)
        throw std::logic_error("component kind '" + kind + "' registered without a factory");
    auto [it, added] = _factories.emplace(std::move(kind), std::move(factory));
    // emplace may have moved from kind even when nothing was added, so the message takes the name
    // from the existing entry.
    if (!added)
        throw std::logic_error("component kind '" + it->first + "' is registered twice");
}

const ComponentRegistry::Factory* ComponentRegistry::Find(std::string_view kind) const {
    auto it = _factories.find(kind);
    return it == _factories.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Kinds() const {
    std::vector<std::string> kinds;
    for (const auto& [kind, factory] : _factories)
        kinds.push_back(kind);
    return kinds;
}

} // namespace engine
