#pragma once

#include "core/gamemode/IGameModeBatch.h"
#include "engine/base/Handle.h"

#include <cstddef>
#include <vector>

class MoveToTransform;

// The bullets' movers, stepped in one pass at the start of every Playing walk of the game-mode loop (a
// bullet's frame is its mover's step and nothing else). The pass reads only the movers and their objects'
// placements, fetched a few entries ahead, instead of visiting each bullet through the loop. A mover joins
// for the life of its object: one whose object is destroyed is dropped when the pass reaches it. The others
// are stepped in the order they joined; one added twice is stepped twice.
class MoverBatch final : public IGameModeBatch {
public:
    // Stepped from the next Playing walk on (a mover added during a walk is first stepped in the next).
    void Add(MoveToTransform& mover);
    // The movers joined and not yet found dropped.
    std::size_t Size() const { return _entries.size(); }

    void PlayingStep() override;
    const char* BatchName() const override { return "MoverBatch"; }

private:
    struct Entry {
        engine::Handle<MoveToTransform> mover;
        // The placement of the mover's object, for fetching ahead only (an address, never read here).
        const void* transform = nullptr;
    };
    std::vector<Entry> _entries;
};
