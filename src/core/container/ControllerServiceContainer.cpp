/*
 * Keeps controllers in a map keyed by short class name, with ClassName producing the key for both
 * storing and lookup. Reg takes the key from the object's runtime type, while Get uses the type it
 * was asked for, so a controller is found under its concrete class. Reg has to run before a
 * lookup, because Find throws for an unknown name.
 */
#include "core/container/ControllerServiceContainer.h"

#include <cxxabi.h>

#include <cstdlib>

namespace AOT::Core {

std::string ControllerServiceContainer::ClassName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must be released with free,
    // not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop the namespaces; a template argument list would keep its own qualifiers, controllers have none.
    const auto templateStart = name.find('<');
    // Without a "<", templateStart is npos and rfind searches the whole name.
    const auto lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos)
        name.erase(0, lastScope + 2);
    return name;
}

void ControllerServiceContainer::Reg(std::unique_ptr<IController> controller) {
    if (!controller)
        throw std::invalid_argument("a null controller cannot be registered");
    // typeid reports the dynamic type only through a reference to a polymorphic object; the
    // virtual destructor of IController makes it one.
    const IController& object = *controller;
    std::string name = ClassName(typeid(object));
    if (_container.contains(name))
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
    _container.emplace(std::move(name), std::move(controller));
}

IController& ControllerServiceContainer::Find(const std::string& className) const {
    auto found = _container.find(className);
    if (found == _container.end())
        throw NotImplementedError(className + " hasn't register!");
    return *found->second;
}

} // namespace AOT::Core
