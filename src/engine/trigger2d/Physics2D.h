#pragma once

#include "engine/base/FrameSystem.h"
#include "engine/base/Vec.h"
#include "engine/trigger2d/LayerMatrix.h"
#include "engine/trigger2d/PairFinder.h"
#include "engine/trigger2d/Shape.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class Engine;
class Transform;

// The trigger pass and the point query of one engine. Runs once per frame in FramePhase::Triggers: after
// input, before Start/Update (so it sees what the previous frame's updates, routines and animations moved),
// in every game mode and also at time scale 0. Only x and y count; overlaps are strict.
//
// Contacts are pairs of participating shapes, keyed by (creation number, pool life) of each side. A pass
// ends the pairs that no longer overlap and begins the new ones: exits first, then enters, each sorted by
// (lower creation number, higher); the lower side's receivers are called first. A shape that stops taking
// part (disabled, deactivated, destroyed, returned to its pool) ends all its pairs: its live partners get
// exit at the next pass, a destroyed one's at the latest in the destroy flush while it is still readable; the
// side that left gets nothing. During a dispatch a receiver that is destroyed or inactive is skipped, and an
// enter is skipped once either side has stopped taking part. Creations, moves and destructions made by
// callbacks count from the next pass.
class Physics2D final : public IFrameSystem {
public:
    enum class PairSearch { Grid, BruteForce };

    Physics2D() = default;
    ~Physics2D() override;
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The engine's trigger system; installed in FramePhase::Triggers on first use.
    static Physics2D& Of(Engine& engine);

    // Symmetric. Every pair reports until the game installs its table (src/app installs the battle's).
    // Throws std::out_of_range for a layer outside 0 .. Layers::Count-1. Takes effect at the next pass.
    void SetLayerCollision(int a, int b, bool reports) { _matrix.Set(a, b, reports); }
    bool GetLayerCollision(int a, int b) const { return _matrix.Reports(a, b); }
    void SetLayerMatrix(const LayerMatrix& matrix) { _matrix = matrix; }
    const LayerMatrix& GetLayerMatrix() const { return _matrix; }

    // Field queries over the participating shapes on a layer in the mask, where they are at the call (moves
    // made since the pass count), through a grid of the field rebuilt only when something moved. The results
    // are valid for the current frame.
    //
    // The shapes that contain the point (edges included), front-most first: increasing world z, then
    // creation.
    std::vector<Collider*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = Layers::AllLayers);
    // The shapes that overlap the circle or the axis-aligned box (strictly, as contacts do), in creation
    // order.
    std::vector<Collider*> OverlapCircleAll(Vec2 centre, float radius,
                                            std::uint32_t layerMask = Layers::AllLayers);
    std::vector<Collider*> OverlapBoxAll(Vec2 centre, Vec2 half, std::uint32_t layerMask = Layers::AllLayers);
    // Of the shapes that overlap the circle of `range` about the point, the one whose centre is nearest the
    // point (the first created on a tie); nullptr when none.
    Collider* Nearest(Vec2 point, float range, std::uint32_t layerMask = Layers::AllLayers);

    // The contact set as pairs of shape creation numbers (lower first), sorted.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> CurrentPairs() const;
    // Grid by default; brute force is the reference for cross-checks and benchmarks.
    void SetPairSearch(PairSearch search) { _search = search; }

    void Run(Engine& engine) override;
    void BeforeFree(const std::vector<GameObject*>& dying) override;

private:
    friend class Collider;

    // A shape of a pass.
    struct Side {
        Collider* collider = nullptr;
        const GameObject* owner = nullptr; // the collider's object, read beside it
        std::uint64_t number = 0;          // creation number
        std::uint32_t life = 0;            // the object's pool life
        std::uint32_t session = 0;         // the collider's participation session
    };
    // A contact's flags: whether each side's enter was delivered; whether a destroy flush ended it (it stays
    // in place, its exits delivered, until the next pass drops it).
    static constexpr std::uint8_t kLowEntered = 1, kHighEntered = 2, kEnded = 4;
    static constexpr std::uint8_t kEntered = kLowEntered | kHighEntered;
    // Two shapes of a pass by index, lower first (the lower creation number), and the contact's flags.
    struct Contact {
        std::uint32_t low = 0, high = 0;
        std::uint8_t flags = 0;
    };
    struct Enter {
        PairFinder::IndexPair pair;
        std::size_t at; // its place in the contacts after the pass
    };
    static constexpr std::uint32_t kGone = 0xFFFFFFFFu;
    // Participates(), read inline.
    static bool TakesPart(const Collider& c);

    // What the pass keeps of a registered collider, in creation order, in two arrays of the same index: what
    // every pass reads (Hot) apart from what only a re-read, a sweep or a dispatch needs (Record). A shape
    // that keeps taking part is read from its Hot entry, its object's life tokens and the mirrors of its
    // transform and parents only (a table the transforms keep up to date, linked child to parent when last
    // read): its collider and object are read again when the object told of a life change (its mirror's
    // count moved on: deactivated, destroyed, a new pool life), the collider tells of a change
    // (Reshaped) or a parent on its chain changed. The collider holds its records' index. An unregistered
    // collider leaves its records empty; empty records are dropped in one compaction at the start of a pass
    // once they are many, so a destroy costs no erase in the middle.
    static constexpr std::uint8_t kRegistered = 1; // not an empty record
    static constexpr std::uint8_t kCurrent =
        2;                                    // taking part when last read, nothing told since: tokens decide
    static constexpr std::uint8_t kBox = 4;   // else a circle
    static constexpr std::uint8_t kPlain = 8; // a root's shape without offset: its centre is the position
    static constexpr std::uint8_t kSwept = 16;
    // Found not taking part: skipped until the collider tells of a change (it is enabled on an active object,
    // or reshaped), as nothing else makes it take part again.
    static constexpr std::uint8_t kIdle = 32;
    struct Hot {
        // The object's count of life changes in its mirror when it was last found taking part: the same
        // while it stays active in hierarchy, not destroyed, in the same pool life.
        std::uint32_t lifeNotes = 0;
        std::uint32_t mirror =
            0; // its transform's copy of the local values (Transform::Mirror), as last read
        std::uint32_t passIndex = kGone; // its index in the last pass; kGone: not gathered there
        std::uint8_t flags = 0;
        Vec2 extent; // a circle's radius in x, a box's size
        Vec2 offset;
    };
    struct Record {
        Side side;       // collider null: unregistered, waiting for the compaction
        Vec2 lastCentre; // a swept shape's centre at the previous pass
        std::uint32_t lastSession = 0, lastLife = 0; // of lastCentre
        bool wasAt = false;                          // lastCentre holds
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Drops the empty records, keeping the order; fixes the colliders' indices.
    void CompactRecords();
    void Reshaped(const Collider& collider);
    // The index of the collider's records, or kGone.
    std::uint32_t IndexOf(const Collider& collider) const;
    // The world shape from records that are current: none (it overlaps nothing), a shape, or nothing read
    // because the mirrors' chain must be linked again.
    enum class Read : std::uint8_t { None, Shape, Unlinked };
    static Read ShapeAt(const Hot& h, Shape& shape);
    // Reads the collider and its object again into the records; whether it takes part, and its shape.
    static bool ReadAll(Hot& h, Record& r, Shape& shape);
    const Side& LastSide(std::uint32_t index) const {
        return index < _lastFrom ? _sides[index] : _lastSides[index];
    }
    bool Readable(const Collider* collider) const;
    bool Present(const Side& side) const;
    static void Prefetch(const Side& side);
    // The shapes taking part, in creation order, into _sides and the start of _shapes.
    std::span<const Shape> Gather();
    // The gather's state and steps: one record; one read whole again; a shape's place in the pass; the old
    // sides kept before the first one overwritten.
    struct Gathering;
    void GatherOne(Gathering& g, std::size_t k);
    void ReadAgain(Gathering& g, Hot& h, Record& r);
    void Place(Gathering& g, Hot& h, const Record& r, bool kept);
    void KeepLast(Gathering& g);
    // Asks for what the gather reads of the records a few places after the k-th (kAskFar of them follow it).
    static constexpr std::size_t kAskNear = 16, kAskFar = 32;
    // The record itself only when it will be read (`record`: it is likely to be).
    static void AskAhead(const Hot* hot, const Record* records, std::size_t k, bool record);
    void Merge();
    // The exits, then the enters of the last Merge.
    void Dispatch();
    // Merge's walk of the found pairs against the old contacts, mapped to this pass's indices.
    template <bool Same> void Walk();
    void DeliverExit(const Side& low, const Side& high, const Contact& contact);
    void DeliverEnter(const Enter& enter);
    void MarkEntered(const Enter& enter, bool low);
    // Whether a receiver was called. An enter's caller has found both sides present.
    bool CallReceivers(const Side& me, const Side& them, bool enter);
    static bool Sweep(Record& r, bool taking, Shape& shape);
    // The flush's: ends, in place, the contacts of the shapes marked dying from the markedFrom-th on; those
    // with an entered side go to _ended, in contact order.
    void EndContactsOfMarked(std::size_t markedFrom);
    // The participating shapes overlapping `area` (or containing the point, when given), in creation order,
    // into _hits.
    void QueryArea(const Shape& area, std::uint32_t layerMask, std::optional<Vec2> point = std::nullopt);

    LayerMatrix _matrix = LayerMatrix::All();
    PairSearch _search = PairSearch::Grid;
    std::vector<Hot> _hot;        // per registered collider, by creation number; some empty
    std::vector<Record> _records; // the same
    std::size_t _emptyRecords = 0;
    std::uint64_t _skipBreaks = 0; // Transform::SkipBreaks() at the last gather
    // The contacts of the last pass's shapes (_sides), sorted: their pairs (the search's own list, kept) and
    // their flags.
    std::vector<PairFinder::IndexPair> _pairs;
    std::vector<std::uint8_t> _flags;

    // Scratch of a pass.
    PairFinder _finder;
    std::vector<Shape> _shapes; // the gathered first; never shrinks, so nothing is built twice
    std::vector<PairFinder::IndexPair> _found;
    std::vector<Side> _sides; // per shape of the last pass
    // Per shape of the pass before, from _lastFrom on; below it the sides kept their indices and are read
    // from _sides (LastSide).
    std::vector<Side> _lastSides;
    std::uint32_t _lastFrom = 0;
    std::vector<std::uint32_t> _nowIndex; // per shape of the pass before: its index in the last, or kGone
    // Every shape of the pass before kept its index and no contact was ended since: the contacts map onto
    // themselves.
    bool _sameIndices = false;
    std::uint32_t _keptBelow = 0; // the shapes of the pass before below this index kept it in the last

    bool _endedSinceMerge = false;
    std::vector<std::uint8_t> _nextFlags;
    std::vector<Contact> _exits;
    std::vector<Enter> _enters;
    // Receivers called so far, and at the gather: while none was called since, every shape gathered is
    // present as the gather found it.
    std::uint64_t _calls = 0, _callsAtGather = 0;
    // The destroy flush's: per shape of the last pass, whether it is dying; the marked indices; the ended
    // contacts whose exits are being delivered (flushes run from those exits stack on top).
    std::vector<std::uint8_t> _dyingMark;
    std::vector<std::uint32_t> _dyingIndices;
    std::vector<Contact> _ended;
    std::vector<std::uint32_t> _endedAt; // scratch: the places of the contacts a flush ends

    // The field queries' grid: every registered collider's shape when it was built, at a move count.
    PairFinder _queryFinder;
    std::vector<Shape> _queryShapes;
    std::vector<Collider*> _queryOwners;
    std::vector<std::uint32_t> _candidates;
    std::vector<Collider*> _hits;
    std::uint64_t _queryMoves = 0;
    bool _queryValid = false;

    struct Receiver {
        Component* component;
        const GameObject* owner;
    };
    class DispatchScope;
    std::vector<Receiver> _receivers; // the snapshots of the dispatches in progress, innermost last
    std::vector<const GameObject*> _objectsFreedDuringDispatch;
    bool _teardownDuringDispatch = false;

    int _dispatchDepth = 0;
    std::vector<const Collider*> _freedDuringDispatch; // memory gone: never touched again in this dispatch
};

} // namespace engine
