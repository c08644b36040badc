#pragma once

#include "engine/base/FrameSystem.h"

#include <optional>
#include <string>
#include <string_view>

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

// Logs why start-up failed as one line "Start-up failed: <file>: <row or key>: <reason>". A list of errors
// (a first line ending in "error(s):", then one error per line) gives its first error on that line, with
// the count of the others, each of which is logged as its own line before it.
void LogStartUpFailure(std::string_view failure);
