#pragma once

#include "engine/base/Component.h"
#include "engine/base/Handle.h"

#include <string>

namespace engine {
class Engine;
class GameObject;
class Text;
} // namespace engine

namespace sdk {

// The stand-in's picture of a playing video: a full-screen, pointer-blocking screen-space canvas above every
// other one, with a countdown. The ad kit opens it when a show starts and destroys it when the video closes;
// a scene load takes it away with the scene.
class StandinAdOverlay final : public engine::Component {
public:
    static constexpr int kSortOrder = 30000;

    explicit StandinAdOverlay(int frames) : _framesLeft(frames) {}

    // Makes the overlay in the engine's active scene.
    static engine::Handle<engine::GameObject> Open(engine::Engine& engine, int frames);

    std::string TypeName() const override { return "StandinAdOverlay"; }

protected:
    void Update() override;

private:
    void Show();

    int _framesLeft;
    engine::Handle<engine::Text> _text;
};

} // namespace sdk
