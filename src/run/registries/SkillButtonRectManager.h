#pragma once

#include "engine/base/Handle.h"

#include <vector>

namespace engine {
class RectTransform;
}

// The screen rectangles of the skill buttons. Nothing fills or reads the list.
class SkillButtonRectManager {
public:
    std::vector<engine::Handle<engine::RectTransform>> SkillButtonRectTransforms;
};
