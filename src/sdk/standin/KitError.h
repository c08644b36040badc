#pragma once

#include <stdexcept>

namespace sdk {

// A failed stand-in operation: an injected fault, a missing bound user, a refused argument or a store error.
class KitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace sdk
