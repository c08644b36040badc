#include "sdk/permissions/StandinPermissions.h"

#include "engine/util/Text.h"
#include "sdk/standin/StandinControl.h"

namespace sdk {

bool StandinPermissions::IsGranted(std::string_view permission) {
    _control.Record(ops::kPermissionIsGranted, engine::SanitizeForLog(permission, 128));
    return true;
}

void StandinPermissions::Request(std::string_view permission) {
    _control.Record(ops::kPermissionRequest, engine::SanitizeForLog(permission, 128));
}

} // namespace sdk
