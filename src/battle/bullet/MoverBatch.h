#pragma once

#include "core/gamemode/IGameModeBatch.h"
#include "engine/base/Handle.h"
#include "engine/base/Lifetime.h"
#include "engine/base/Vec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Transform;
}
class MoveToTransform;

// The bullets' movers, stepped in one pass at the start of every Playing walk of the game-mode loop (a
// bullet's frame is its mover's step and nothing else). Each entry holds what a step reads besides the
// placement it moves: the mover's direction and speed (the mover hands over every change), and the parent the
// last step found. So the pass reads its own entries, the placements and their mirror rows (which a step
// writes anyway), fetched a few entries ahead, and neither the bullets nor their movers. A mover joins for
// the life of its object: one whose object is destroyed is dropped when the pass reaches it. The pass reads
// the mover's life only after its row's count of life changes has moved on since the entry last looked. The
// others are stepped in the order they joined; one added twice is stepped twice.
class MoverBatch final : public IGameModeBatch {
public:
    MoverBatch() = default;
    MoverBatch(const MoverBatch&) = delete;
    MoverBatch& operator=(const MoverBatch&) = delete;

    // Stepped from the next Playing walk on (a mover added during a walk is first stepped in the next).
    void Add(MoveToTransform& mover);
    // The movers joined and not yet found dropped.
    std::size_t Size() const { return _entries.size() - _dropped; }

    void PlayingStep(float deltaTime) override;
    const char* BatchName() const override { return "MoverBatch"; }

private:
    friend class MoveToTransform;
    // The mover's new direction or speed.
    void Motion(const MoveToTransform& mover);
    // Closes the gaps the dropped entries left (the kept ones in their order), telling each moved mover.
    void Compact();

    struct Entry {
        engine::Handle<MoveToTransform> mover;  // empty once dropped
        engine::Transform* placement = nullptr; // the mover's object's; read only while the mover lives
        // The placement's mirror slot, and its count of life changes when the mover was last seen alive.
        std::uint32_t slot = 0;
        std::uint32_t lifeNotes = 0;
        engine::Vec2 direction{};
        float moveSpeed = 0;
        std::uint32_t times = 1; // steps per pass: joins of the same mover
        // The parent the last step found, good while no object has changed parent since.
        engine::Handle<engine::GameObject> parent;
        std::uint64_t parentChanges = 0;
        bool parentKnown = false;
        bool isRoot = false;
    };
    const engine::GameObject* ParentOf(Entry& entry, std::uint64_t changes) const;

    std::vector<Entry> _entries;
    std::size_t _dropped = 0;     // entries found dropped and not yet compacted away
    engine::LifetimeSource _life; // guards the movers' pointers to this batch
};
