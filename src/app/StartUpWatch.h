#pragma once

#include "engine/base/FrameSystem.h"

#include <optional>
#include <string>

// Ends the run when the game scene cannot start: a scene that could not be built (Fail) or a game root
// whose start-up stopped at a step. Asks the App to quit in the frame it notices; Failure() says why.
class StartUpWatch final : public engine::IFrameSystem {
public:
    void Fail(std::string why);
    const std::optional<std::string>& Failure() const { return _failure; }
    void Run(engine::Engine& engine) override;

private:
    std::optional<std::string> _failure;
};
