#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"
#include "engine/base/Vec.h"

#include <array>
#include <vector>

namespace engine {
class GameObject;
}

// Fixed places of the battlefield that skills strike: a centre and nine groups of points, recorded once at
// start-up (moving the scene points later changes nothing).
class SpecialSkillTarget final : public engine::Component {
public:
    static constexpr int kGroupCount = 9;

    // Records the positions (SetPosion).
    void Init() { SetPosion(); }
    void SetPosion();
    // The recorded positions of group `times` for 2 to 9, of group 1 for any other value.
    const std::vector<engine::Vec3>& GetPos(int times) const;

    // Scene points.
    engine::Handle<engine::GameObject> Center;
    std::array<std::vector<engine::Handle<engine::GameObject>>, kGroupCount> TS; // TS1 .. TS9

    engine::Vec3 CenterPos{};
    std::array<std::vector<engine::Vec3>, kGroupCount> TSPos; // TSPos1 .. TSPos9

    std::string TypeName() const override { return "SpecialSkillTarget"; }
};
