#pragma once

#include "sdk/permissions/IPermissions.h"

namespace sdk {

class StandinControl;

// Every permission is granted; both calls are recorded in the control's Calls().
class StandinPermissions final : public IPermissions {
public:
    explicit StandinPermissions(StandinControl& control) : _control(control) {}
    bool IsGranted(std::string_view permission) override;
    void Request(std::string_view permission) override;

private:
    StandinControl& _control;
};

} // namespace sdk
