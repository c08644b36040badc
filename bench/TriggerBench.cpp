/*
 * Measures trigger detection in two ways: the whole physics pass over objects moving in a scene,
 * and the pair search alone over a plain list of shapes. MovingField supplies both, as it owns the
 * engine, moves the objects and can export their world shapes. Each bench sets the grid against
 * testing every pair, and the first also checks that the two find the same pairs before it
 * measures. Seeds are fixed, so each run starts from the same field.
 */
#include "battle/layers/GameLayers.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/trigger2d/BoxCollider.h"
#include "engine/trigger2d/CircleCollider.h"
#include "engine/trigger2d/Physics2D.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

namespace {

using engine::Physics2D;

// Shapes drifting about a square field of about one unit of area per shape, in the game's mix: monster
// bodies, hero bodies, radars of both sides and bullets, under the game's layer table.
class MovingField {
public:
    // The side is the square root of count, so the area equals the count: 100 shapes give half =
    // 5, a field of 10 by 10.
    explicit MovingField(int count) : _half(0.5f * std::sqrt(static_cast<float>(count))) {
        _physics.SetLayerMatrix(GameLayers::Matrix());
        engine::Scene& scene = _engine.ActiveScene();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> pos(-_half, _half);
        std::uniform_real_distribution<float> speed(-0.05f, 0.05f);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& o = scene.Create("Shape");
            // Values in a braced list are evaluated left to right, so x is drawn before y and the
            // layout follows from the seed alone.
            o.GetTransform().SetLocalPosition({pos(rng), pos(rng), 0});
            // In every ten shapes there are two radars, one hero bullet, one hero body and six
            // monster bodies (remainders 4 to 9). A field of 1,000 has 600 monster bodies.
            switch (i % 10) {
            case 0:
                o.SetLayer(GameLayers::HeroRadar);
                o.AddComponent<engine::CircleCollider>(2.0f);
                break;
            case 1:
                o.SetLayer(GameLayers::MonsterRadar);
                o.AddComponent<engine::CircleCollider>(1.5f);
                break;
            case 2:
                o.SetLayer(GameLayers::HeroBullet);
                o.AddComponent<engine::CircleCollider>(0.1f);
                break;
            case 3:
                o.SetLayer(GameLayers::HeroBody);
                o.AddComponent<engine::BoxCollider>(engine::Vec2{0.5f, 0.5f});
                break;
            default:
                o.SetLayer(GameLayers::MonsterBody);
                o.AddComponent<engine::CircleCollider>(0.3f);
                break;
            }
            // _movers and _velocity are matched by index, so they must grow together.
            _movers.push_back(&o);
            _velocity.push_back({speed(rng), speed(rng)});
        }
    }

    // A shape may overshoot the edge by one step before it turns. With half = 5, x = 4.98 and v.x
    // = 0.04 it moves to 5.02, the velocity flips, and the next step brings it back to 4.98.
    void Step() {
        for (std::size_t i = 0; i < _movers.size(); ++i) {
            engine::Transform& t = _movers[i]->GetTransform();
            engine::Vec3 p = t.LocalPosition();
            engine::Vec2& v = _velocity[i];
            p.x += v.x;
            p.y += v.y;
            if (std::fabs(p.x) > _half)
                v.x = -v.x;
            if (std::fabs(p.y) > _half)
                v.y = -v.y;
            t.SetLocalPosition(p);
        }
    }

    // One pass; returns its time in seconds.
    double Pass(Physics2D::PairSearch search) {
        _physics.SetPairSearch(search);
        auto start = std::chrono::steady_clock::now();
        // Run is called directly and not through an engine tick, so no other system's work enters
        // the time.
        _physics.Run(_engine);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::vector<std::pair<std::uint64_t, std::uint64_t>> Pairs() const { return _physics.CurrentPairs(); }

    // The world shapes as the pass sees them.
    std::vector<engine::Shape> Shapes() const {
        std::vector<engine::Shape> shapes;
        for (engine::GameObject* o : _movers) {
            engine::Shape shape;
            if (o->GetComponent<engine::Collider>()->WorldShape(shape))
                shapes.push_back(shape);
        }
        return shapes;
    }

private:
    // _physics is initialised from _engine, so _engine must stay declared above it.
    engine::Engine _engine;
    Physics2D& _physics = Physics2D::Of(_engine);
    float _half;
    std::vector<engine::GameObject*> _movers;
    std::vector<engine::Vec2> _velocity;
};

// The trigger pass (gather, grid broadphase, contact diff, callbacks) against the same pass testing every
// pair, each on a freshly moved field. The reported time is the grid pass's.
void BM_TriggerPassMovingShapes(benchmark::State& state) {
    MovingField field(static_cast<int>(state.range(0)));
    // Five unmeasured frames compare the two searches on identical positions, as there is no Step
    // between the passes. The vectors are compared element by element, so the pairs must agree in
    // order as well as in content.
    for (int frame = 0; frame < 5; ++frame) {
        field.Step();
        field.Pass(Physics2D::PairSearch::Grid);
        auto grid = field.Pairs();
        field.Pass(Physics2D::PairSearch::BruteForce);
        if (field.Pairs() != grid) {
            state.SkipWithError("the grid and the all-pairs pass found different pairs");
            return;
        }
    }
    double gridSeconds = 0, bruteSeconds = 0;
    std::size_t pairs = 0;
    for (auto _ : state) {
        field.Step();
        double grid = field.Pass(Physics2D::PairSearch::Grid);
        pairs += field.Pairs().size();
        // The field moves again so that the second pass also has changed contacts to work out. On
        // the same positions it would only meet the contacts the grid pass had just left.
        field.Step();
        bruteSeconds += field.Pass(Physics2D::PairSearch::BruteForce);
        gridSeconds += grid;
        // Only the grid time goes to the library; the all-pairs time appears solely in the
        // counters.
        state.SetIterationTime(grid);
    }
    const double n = static_cast<double>(state.iterations());
    // Seconds summed over all iterations become mean microseconds per pass.
    state.counters["grid_us"] = 1e6 * gridSeconds / n;
    state.counters["all_pairs_us"] = 1e6 * bruteSeconds / n;
    state.counters["all_pairs_over_grid"] = bruteSeconds / gridSeconds;
    state.counters["contacts"] = static_cast<double>(pairs) / n;
}
BENCHMARK(BM_TriggerPassMovingShapes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->MinTime(0.2)
    ->Unit(benchmark::kMicrosecond);

// The pair search alone: the grid on one field, every pair when the second argument is 1, or the grid on a
// field that moves between searches when it is 2 (a moving field's branches are not learnt by heart).
void BM_PairSearch(benchmark::State& state) {
    // The field serves only as a source of shapes here. The search works on the copied list, and
    // no physics pass runs.
    MovingField field(static_cast<int>(state.range(0)));
    std::vector<engine::Shape> shapes = field.Shapes();
    const engine::LayerMatrix matrix = GameLayers::Matrix();
    engine::PairFinder finder;
    std::vector<engine::PairFinder::IndexPair> pairs;
    const float half = 0.5f * std::sqrt(static_cast<float>(shapes.size()));
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> speed(-0.05f, 0.05f);
    std::vector<engine::Vec2> velocity(shapes.size());
    for (engine::Vec2& v : velocity)
        v = {speed(rng), speed(rng)};
    std::size_t found = 0;
    for (auto _ : state) {
        // Only mode 2 moves the shapes; in modes 0 and 1 each iteration searches the same list.
        if (state.range(1) == 2)
            for (std::size_t k = 0; k < shapes.size(); ++k) {
                engine::Shape& s = shapes[k];
                // The new centre uses the old velocity, and a flip takes effect in the next
                // iteration, as in MovingField::Step.
                engine::Vec2 c{s.centre.x + velocity[k].x, s.centre.y + velocity[k].y};
                if (std::fabs(c.x) > half)
                    velocity[k].x = -velocity[k].x;
                if (std::fabs(c.y) > half)
                    velocity[k].y = -velocity[k].y;
                // The shape is made anew around the moved centre and keeps its kind, size and
                // layer.
                s = s.kind == engine::Shape::Kind::Circle ? engine::Shape::Circle(c, s.radius, s.layer)
                                                          : engine::Shape::Box(c, s.half, s.layer);
            }
        // The clock starts after the move, so the cost of moving stays out of the figure.
        const auto start = std::chrono::steady_clock::now();
        if (state.range(1) == 1)
            engine::PairFinder::FindAllPairs(shapes, matrix, pairs);
        else
            finder.Find(shapes, matrix, pairs);
        // Makes the result count as used, so the compiler cannot drop the search.
        benchmark::DoNotOptimize(pairs.data());
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        found += pairs.size();
        state.SetIterationTime(took);
    }
    state.counters["pairs"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
// Six runs, three sizes by two modes, timed by the library's own clock because no manual time is
// asked for.
BENCHMARK(BM_PairSearch)->ArgsProduct({{100, 1000, 5000}, {0, 1}})->Unit(benchmark::kMicrosecond);
// The moving mode needs manual time, since the library's clock would also count the shape updates.
BENCHMARK(BM_PairSearch)->ArgsProduct({{1000, 5000}, {2}})->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
