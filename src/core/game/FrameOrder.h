#pragma once

// Update order of the game's per-frame services within a frame (lower runs first); every other component
// keeps the default 0 and so runs before them.
struct FrameOrder {
    static constexpr int GameModeHandler = 100;
    static constexpr int Timer = 200;
    static constexpr int EnergyBarManager = 300;
    static constexpr int Game = 400;
};
