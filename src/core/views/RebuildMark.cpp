/*
 * Folds repeated requests for one list rebuild into a single call. Mark raises a pending flag in a
 * shared state and, while the frame's end is still ahead, queues that state with an engine system
 * that runs the queue at the frame's end; otherwise it rebuilds on the spot. The queue holds weak
 * pointers, so a mark that is destroyed takes its rebuild with it. The flag alone decides whether
 * a queued entry still has work, so Flush and Clear leave the queue as it is.
 */
#include "core/views/RebuildMark.h"

#include "engine/base/Engine.h"
#include "engine/base/FrameSystem.h"
#include "engine/log/Log.h"

#include <exception>
#include <utility>
#include <vector>

namespace AOT::BaseUis {

struct RebuildMark::State {
    engine::Lifetime life;
    std::function<void()> rebuild;
    bool pending = false;

    void Run() {
        if (!pending)
            return;
        // Lowered before the call, so a Mark made by the rebuild itself counts as a new request.
        pending = false;
        if (life.Alive() && rebuild)
            rebuild();
    }
};

namespace {

// Runs the rebuilds marked during the frame, in marking order, each once. A mark dropped before the frame's
// end (its list gone) is skipped.
class FrameEndRebuilds final : public engine::IFrameSystem {
public:
    static FrameEndRebuilds& Of(engine::Engine& engine) {
        if (auto* system = engine.FindSystem<FrameEndRebuilds>())
            return *system;
        return engine.AddSystem<FrameEndRebuilds>(engine::FramePhase::FrameEnd);
    }

    void Add(const std::shared_ptr<RebuildMark::State>& state) { _marked.push_back(state); }

    void Run(engine::Engine&) override {
        std::vector<std::weak_ptr<RebuildMark::State>> marked;
        // Swapped out first: a rebuild that marks again appends to the emptied member, not to the
        // list being walked.
        marked.swap(_marked);
        for (const auto& weak : marked) {
            const std::shared_ptr<RebuildMark::State> state = weak.lock();
            if (!state)
                continue;
            try {
                state->Run();
            } catch (...) {
                engine::Log::Exception("A list rebuild at the frame's end", std::current_exception());
            }
        }
    }

private:
    std::vector<std::weak_ptr<RebuildMark::State>> _marked;
};

} // namespace

RebuildMark::RebuildMark(engine::Engine& engine, engine::Lifetime life, std::function<void()> rebuild)
    : _state(std::make_shared<State>()), _engine(&engine) {
    _state->life = std::move(life);
    _state->rebuild = std::move(rebuild);
}

RebuildMark::~RebuildMark() = default;

void RebuildMark::Mark() {
    if (!_engine->FrameEndAhead()) {
        _state->pending = true;
        _state->Run();
        return;
    }
    if (_state->pending)
        return;
    _state->pending = true;
    FrameEndRebuilds::Of(*_engine).Add(_state);
}

void RebuildMark::Flush() {
    // Keeps the state alive through a rebuild that might drop its owner's mark.
    const std::shared_ptr<State> state = _state;
    state->Run();
}

void RebuildMark::Clear() {
    // A queued entry stays and finds nothing pending. After Clear and a new Mark the state can be
    // queued twice: the first entry rebuilds, the second does nothing.
    _state->pending = false;
}

bool RebuildMark::Pending() const {
    return _state->pending;
}

} // namespace AOT::BaseUis
