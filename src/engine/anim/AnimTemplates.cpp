/*
 * Builds Animator components from template JSON. The registered factory reads the state list one
 * element at a time through a StateReader, then the default state and the speed, has the whole set
 * checked, and only then creates the animator. Problems are reported through TemplateParams::Fail
 * with the state's index and, once known, its name. The parsed states end up in one immutable
 * shared object, which copies of the animator can share.
 */
#include "engine/anim/AnimTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStates.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateParams.h"
#include "engine/util/NumberText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace engine {
namespace {

// Turns one JSON state into an AnimationState. It holds references to the factory's parameters, so
// it must not outlive the factory call; one reader serves the whole list, and Read resets the
// error position for each element.
class StateReader {
public:
    StateReader(TemplateParams& params, const SpriteCatalog* catalog) : _params(params), _catalog(catalog) {}

    AnimationState Read(const json::Value& v, std::size_t index) {
        _where = "[" + FormatUInt(index) + "]";
        if (!v.is_object())
            Fail("must be an object");
        // Unknown keys are rejected first, so a misspelt optional key such as "framerate" is an
        // error instead of a silently used default. A new key must be added to this list as well
        // as read below.
        for (const auto& [key, value] : v.items()) {
            (void)value;
            if (key != "name" && key != "duration" && key != "loop" && key != "endEvent" && key != "frames" &&
                key != "frameRate" && key != "offset" && key != "scale" && key != "alpha")
                Fail("unknown key '" + key + "'");
        }
        AnimationState s;
        if (!v.contains("name") || !v["name"].is_string() || v["name"].get<std::string>().empty())
            Fail("\"name\" must be a non-empty string");
        s.name = v["name"].get<std::string>();
        // From here on messages name the state too, for example "[2] (Idle): ...".
        _where += " (" + s.name + ")";
        // No fallback makes the duration required. Zero passes the check below; only negative
        // values fail.
        s.duration = Number(v, "duration", std::nullopt);
        if (s.duration < 0)
            Fail("\"duration\" must not be negative");
        if (v.contains("loop")) {
            if (!v["loop"].is_boolean())
                Fail("\"loop\" must be true or false");
            s.loop = v["loop"].get<bool>();
        }
        if (v.contains("endEvent")) {
            if (!v["endEvent"].is_string() || v["endEvent"].get<std::string>().empty())
                Fail("\"endEvent\" must be a method name");
            // Relies on "loop" having been read above: a looping state never ends, so its event
            // could not fire.
            if (s.loop)
                Fail("a looping state has no end event");
            s.endEvent = v["endEvent"].get<std::string>();
        }
        if (v.contains("frames")) {
            if (!v["frames"].is_array())
                Fail("\"frames\" must be a list of sprite ids");
            for (const auto& f : v["frames"]) {
                // A non-string entry and an unparsable id both give nullopt and share one message.
                std::optional<SpriteId> sprite =
                    f.is_string() ? SpriteId::Parse(f.get<std::string>()) : std::nullopt;
                if (!sprite)
                    Fail("\"frames\" must be a list of sprite ids \"List/123\"");
                // Without a catalog only the form of an id is checked, not whether the sprite
                // exists.
                if (_catalog && !_catalog->Has(*sprite))
                    Fail("unknown sprite '" + sprite->ToText() + "' in \"frames\"");
                s.tracks.frames.push_back(*sprite);
            }
        }
        s.tracks.frameRate = Number(v, "frameRate", 0.0f);
        // The fallback of 0 is fine for a state without frames. With frames, leaving "frameRate"
        // out gives 0 and fails here just like an explicit 0.
        if (s.tracks.frameRate < 0 || (!s.tracks.frames.empty() && s.tracks.frameRate == 0))
            Fail("\"frameRate\" must be positive when there are frames");
        s.tracks.offset = Keys(v, "offset", 2, 3);
        s.tracks.scale = Keys(v, "scale", 2, 3);
        s.tracks.alpha = Keys(v, "alpha", 1, 1);
        return s;
    }

private:
    [[noreturn]] void Fail(const std::string& message) { _params.Fail("states", _where + ": " + message); }

    // Returns the fallback for an absent key, or fails when there is none; a key that is present
    // must be valid even if it has a fallback.
    float Number(const json::Value& v, const char* key, std::optional<float> fallback) {
        if (!v.contains(key)) {
            if (!fallback)
                Fail(std::string("\"") + key + "\" is required");
            return *fallback;
        }
        const auto& n = v[key];
        // The range is tested as double, before narrowing: 1e39 is finite as a double but does not
        // fit a float.
        if (!n.is_number() || !std::isfinite(n.get<double>()) ||
            std::fabs(n.get<double>()) > std::numeric_limits<float>::max())
            Fail(std::string("\"") + key + "\" must be a finite number");
        return static_cast<float>(n.get<double>());
    }

    // [[t, v1..vn], ...] with times increasing within the state.
    std::vector<AnimationKey> Keys(const json::Value& v, const char* key, std::size_t minValues,
                                   std::size_t maxValues) {
        std::vector<AnimationKey> keys;
        if (!v.contains(key))
            return keys;
        const std::string bad = std::string("\"") + key + "\" must be a list of [time, values...] keys";
        if (!v[key].is_array())
            Fail(bad);
        for (const auto& k : v[key]) {
            // The time adds one to the element count. With 2 to 3 values, [0.5, 10, 20] and [0.5,
            // 10, 20, 1] pass; alpha takes exactly two elements.
            if (!k.is_array() || k.size() < 1 + minValues || k.size() > 1 + maxValues)
                Fail(bad);
            // Room for the time and at most three values, so maxValues must not exceed 3. Values
            // left out stay 0: a scale key given as x and y has z = 0, and an alpha key uses x
            // only.
            float values[4] = {0, 0, 0, 0};
            for (std::size_t i = 0; i < k.size(); ++i) {
                if (!k[i].is_number() || !std::isfinite(k[i].get<double>()) ||
                    std::fabs(k[i].get<double>()) > std::numeric_limits<float>::max())
                    Fail(bad);
                values[i] = static_cast<float>(k[i].get<double>());
            }
            // Equal times are accepted, so times 0, 0.5, 0.5 pass and 0, 0.5, 0.4 fail.
            if (!keys.empty() && values[0] < keys.back().time)
                Fail(std::string("\"") + key + "\" key times must not decrease");
            keys.push_back(AnimationKey{values[0], Vec3{values[1], values[2], values[3]}});
        }
        return keys;
    }

    TemplateParams& _params;
    const SpriteCatalog* _catalog;
    std::string _where;
};

} // namespace

void RegisterAnimComponents(ComponentRegistry& registry, const SpriteCatalog* catalog) {
    registry.Register("Animator", [catalog](TemplateParams& p) -> std::unique_ptr<Component> {
        const json::Value* list = p.Value("states");
        if (!list->is_array())
            p.Fail("states", "must be a list of states");
        StateReader reader(p, catalog);
        std::vector<AnimationState> states;
        for (std::size_t i = 0; i < list->size(); ++i)
            states.push_back(reader.Read((*list)[i], i));
        std::string defaultState = p.String("default", "");
        float speed = p.Float("speed", 1.0f);
        if (speed < 0)
            p.Fail("speed", "must not be negative");
        // Must run before the states are moved into the AnimatorStates below.
        if (std::optional<std::string> error = AnimatorStates::Check(states, defaultState))
            p.Fail("states", *error);
        auto animator = std::make_unique<Animator>(
            std::make_shared<const AnimatorStates>(p.Where(), std::move(states), defaultState));
        animator->SetSpeed(speed);
        return animator;
    });
}

} // namespace engine
