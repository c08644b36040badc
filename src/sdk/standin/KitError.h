#pragma once

#include "sdk/standin/KitLog.h"

#include <stdexcept>
#include <string>

namespace sdk {

// A failed stand-in operation. Expected failures (an injected fault, no bound user, a refused argument) are
// reported at Warning; a failure of the stand-in itself (its database) at Error.
class KitError : public std::runtime_error {
public:
    explicit KitError(const std::string& text, KitLogLevel level = KitLogLevel::Warning)
        : std::runtime_error(text), _level(level) {}
    KitLogLevel Level() const { return _level; }

private:
    KitLogLevel _level;
};

} // namespace sdk
