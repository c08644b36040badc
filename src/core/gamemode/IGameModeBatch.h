#pragma once

// A kind of battle unit whose Playing frame is a tight loop over its own data (straight-line movers), run by
// the game-mode loop in one pass at the start of each Playing walk instead of one call per unit. Owned by the
// loop (GameModeHandler::Batch). What joins a batch during a walk is first stepped in the next one.
class IGameModeBatch {
public:
    virtual ~IGameModeBatch() = default;
    // deltaTime: the frame's scaled time.
    virtual void PlayingStep(float deltaTime) = 0;
    // Names the batch in the log when its step fails.
    virtual const char* BatchName() const = 0;
};
