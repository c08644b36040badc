#pragma once

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <string>

namespace engine::test {

// An engine with input and UI installed and one screen-space canvas named "Canvas".
class UiFixture {
public:
    UiFixture()
        : ui(UiSystem::Install(engine)), input(Input::Of(engine)), scene(engine.ActiveScene()),
          canvas(scene.Create("Canvas")) {
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
    }

    // A child whose rectangle is `r` relative to the parent's lower-left corner (pivot at its own
    // lower-left).
    GameObject& Box(const std::string& name, GameObject& parent, Rect r) {
        GameObject& o = scene.Create(name, &parent);
        auto& rect = o.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({r.width, r.height});
        rect.SetAnchoredPosition({r.x, r.y});
        return o;
    }
    GameObject& Box(const std::string& name, Rect r) { return Box(name, canvas, r); }

    template <class T> T& Add(GameObject& o) { return o.AddComponent<T>(); }

    Engine engine;
    UiSystem& ui;
    Input& input;
    Scene& scene;
    GameObject& canvas;
};

} // namespace engine::test
