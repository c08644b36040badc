#pragma once

// The battle's game modes; the value travels in "GameMode_Change" as its integer.
enum class GameModes : int {
    Playing = 0, // a wave is being fought
    Finish = 1,  // a stage was won or lost: nothing moves
    Prepare = 2, // between waves
};
