#pragma once

#include <string_view>

namespace sdk {

// The operating system's runtime permissions ("android.permission.READ_EXTERNAL_STORAGE", ...).
class IPermissions {
public:
    virtual ~IPermissions() = default;
    virtual bool IsGranted(std::string_view permission) = 0;
    // Asks the player; the answer shows in later IsGranted calls.
    virtual void Request(std::string_view permission) = 0;
};

} // namespace sdk
