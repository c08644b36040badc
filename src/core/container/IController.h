#pragma once

namespace AOT::Core {

// Marks the use-case classes that the controller container holds.
class IController {
public:
    virtual ~IController() = default;
};

} // namespace AOT::Core
