#pragma once

#include "engine/base/Vec.h"

namespace engine {

// The one logical portrait screen every pointer datum uses: 1080 x 1920 units, origin bottom-left, y up.
inline constexpr float kScreenWidth = 1080.0f;
inline constexpr float kScreenHeight = 1920.0f;

inline bool IsOnScreen(Vec2 p) {
    return p.x >= 0 && p.x <= kScreenWidth && p.y >= 0 && p.y <= kScreenHeight;
}

} // namespace engine
