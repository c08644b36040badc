#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class TemplateParams;

// Component kinds that templates may name, each with a factory that builds the component from its JSON
// params. Modules add their kinds at start-up (e.g. RegisterUiComponents(registry)); the composition root
// owns the registry and hands it to the template loader. Built components must be clonable.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>(TemplateParams& params)>;

    // Throws std::logic_error when the kind is already registered.
    void Register(std::string kind, Factory factory);
    const Factory* Find(std::string_view kind) const;
    std::vector<std::string> Kinds() const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace engine
