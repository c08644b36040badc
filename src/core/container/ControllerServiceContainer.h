#pragma once

#include "core/container/IController.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace AOT::Core {

// Raised when a controller class was never registered.
class NotImplementedError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// One instance per controller class, registered under its class name (without namespace).
class ControllerServiceContainer {
public:
    // Registers under the name of the controller's actual class; a second one of that class throws.
    void Reg(std::unique_ptr<IController> controller);

    template <class T> void Reg(std::unique_ptr<T> controller) {
        Reg(std::unique_ptr<IController>(std::move(controller)));
    }

    // The controller registered under T's class name; null when that entry is not a T.
    // Throws NotImplementedError(class name + " hasn't register!") when nothing has that name.
    template <class T> T* Get() const { return dynamic_cast<T*>(&Find(ClassName(typeid(T)))); }

    // The short class name of a type: "MainController" for ::MainController or a::b::MainController.
    static std::string ClassName(const std::type_info& type);
    template <class T> static std::string ClassName() { return ClassName(typeid(T)); }

private:
    IController& Find(const std::string& className) const;

    std::map<std::string, std::unique_ptr<IController>, std::less<>> _container;
};

} // namespace AOT::Core
