#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A template that cannot be loaded: "<file>:<line>:<col>: <message>" for broken JSON,
// "<file>:<line>:<col>: <object path>: <message>" for a bad node or component.
class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace engine
