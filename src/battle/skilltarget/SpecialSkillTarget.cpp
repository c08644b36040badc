/*
 * Records scene points as plain positions, so GetPos needs no scene lookup.
 */
#include "battle/skilltarget/SpecialSkillTarget.h"

#include "engine/base/GameObject.h"

void SpecialSkillTarget::SetPosion() {
    if (const engine::GameObject* center = Center.Get())
        CenterPos = center->GetTransform().Position();
    for (int n = 0; n < kGroupCount; ++n) {
        TSPos[n].clear();
        // Points whose object is gone are skipped, so a group can hold fewer positions than
        // handles, even none.
        for (const engine::Handle<engine::GameObject>& point : TS[n])
            if (const engine::GameObject* object = point.Get())
                TSPos[n].push_back(object->GetTransform().Position());
    }
}

const std::vector<engine::Vec3>& SpecialSkillTarget::GetPos(int times) const {
    if (times >= 2 && times <= kGroupCount)
        return TSPos[times - 1];
    return TSPos[0];
}
