/*
 * Drives a headless engine the way a player would and reads back what the game shows. A text path
 * is resolved to an object, the object to a screen point that is checked for reachability, and the
 * point goes to the input system; frames are then run so the game can react. Because a tap or drag
 * runs game code, objects may vanish during a call, so longer operations hold handles or look the
 * path up again. Readers take their answers from components and from the draw and audio recorders
 * for the latest frame. Problems are reported by throwing DriverError.
 */
#include "engine/driver/UiDriver.h"

#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/input/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawRecorder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/NumberText.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Depth-first, parent before children, so the first match in tree order wins whether it is active
// or not.
GameObject* FindNamed(GameObject& at, std::string_view name) {
    if (!at.IsDestroyed() && at.Name() == name)
        return &at;
    for (GameObject* child : at.Children())
        if (GameObject* found = FindNamed(*child, name))
            return found;
    return nullptr;
}

std::string Quote(std::string_view path) {
    return "'" + std::string(path) + "'";
}

// One part of a path: a name, optionally "[i]" (the i-th active object of that name, 0 first), and whether it
// may lie at any depth below the previous part ("a//b").
struct PathPart {
    std::string name;
    // -1 means no index was written, in which case Pick takes the first match even if it is
    // inactive.
    int index = -1;
    bool anyDepth = false;
};

// Never returns an empty list: an empty path, a leading or trailing slash and three slashes in a
// row all throw. CountActive relies on this when it takes the last part.
std::vector<PathPart> ParsePath(std::string_view path) {
    std::vector<PathPart> parts;
    bool anyDepth = false;
    std::size_t at = 0;
    while (at <= path.size()) {
        std::size_t slash = path.find('/', at);
        std::string_view piece =
            path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
        if (piece.empty()) {
            // An empty piece is legal only as the middle of "//". For "a//b" the pieces are "a",
            // "" and "b"; the empty one sets anyDepth, which is then stored in the part for "b".
            if (parts.empty() || anyDepth || slash == std::string_view::npos)
                throw DriverError("bad path " + Quote(path));
            anyDepth = true;
        } else {
            PathPart part;
            part.anyDepth = anyDepth;
            anyDepth = false;
            std::size_t open = piece.find('[');
            if (open != std::string_view::npos) {
                std::optional<int> index;
                // The bracket must close the piece. For "a[2]" the open bracket is at 1 and the
                // size is 4, so 4 - 1 - 2 = 1 character is parsed. Checking the last character
                // first also keeps that subtraction from wrapping on "a[".
                if (piece.back() == ']')
                    index = TryParseInt(piece.substr(open + 1, piece.size() - open - 2));
                if (!index || *index < 0)
                    throw DriverError("bad index in path " + Quote(path));
                part.index = *index;
                piece = piece.substr(0, open);
            }
            part.name = std::string(piece);
            parts.push_back(std::move(part));
        }
        if (slash == std::string_view::npos)
            break;
        at = slash + 1;
    }
    return parts;
}

// Objects named like the part: direct children of `at`, or every descendant (depth-first) for "//".
void Candidates(GameObject& at, const PathPart& part, bool deep, std::vector<GameObject*>& out) {
    for (GameObject* child : at.Children()) {
        // Skipping a destroyed child also skips everything below it.
        if (child->IsDestroyed())
            continue;
        if (child->Name() == part.name)
            out.push_back(child);
        if (deep)
            Candidates(*child, part, deep, out);
    }
}

// With an index only objects whose own flag is set are counted. If the matches are inactive A,
// active B and active C, index 1 gives C, while no index gives A. An index past the end gives
// null.
GameObject* Pick(const std::vector<GameObject*>& found, const PathPart& part) {
    if (part.index < 0)
        return found.empty() ? nullptr : found.front();
    int seen = 0;
    for (GameObject* o : found)
        if (o->ActiveSelf() && seen++ == part.index)
            return o;
    return nullptr;
}

// The extended form: the first part from a scene root of that name, else anywhere in the scene.
GameObject* FindExtended(Scene& scene, const std::vector<PathPart>& parts) {
    std::vector<GameObject*> found;
    for (GameObject* root : scene.Roots())
        if (!root->IsDestroyed() && root->Name() == parts[0].name)
            found.push_back(root);
    // An index counts over the whole scene, so deeper matches are needed even when a root has the
    // name; the matching roots come first in the count.
    if (found.empty() || parts[0].index >= 0)
        for (GameObject* root : scene.Roots()) {
            if (!root->IsDestroyed() && root->Name() == parts[0].name &&
                std::find(found.begin(), found.end(), root) == found.end())
                found.push_back(root);
            if (!root->IsDestroyed())
                Candidates(*root, parts[0], true, found);
        }
    GameObject* o = Pick(found, parts[0]);
    // Each part settles on one object before the next is looked up, with no going back. If the
    // first "a" has no "b" below it, "a//b" gives null even when a later "a" has one.
    for (std::size_t i = 1; o && i < parts.size(); ++i) {
        std::vector<GameObject*> next;
        Candidates(*o, parts[i], parts[i].anyDepth, next);
        o = Pick(next, parts[i]);
    }
    return o;
}

// Holds the wall-clock offset of an engine driven headless; its presence means the real clock is replaced.
class DriverClock final : public IFrameSystem {
public:
    void Run(Engine&) override {}
    // Shared with the clock function given to the engine and with each driver on that engine, so
    // they all see the same offset.
    std::shared_ptr<double> offset = std::make_shared<double>(0);
};

// The clock is replaced once per engine. A second driver finds the existing system and takes over
// its offset, so wall time already advanced is not lost.
std::shared_ptr<double> WallOffset(Engine& engine) {
    if (DriverClock* clock = engine.FindSystem<DriverClock>())
        return clock->offset;
    DriverClock& clock = engine.AddSystem<DriverClock>(FramePhase::Present);
    Engine* e = &engine;
    std::shared_ptr<double> offset = clock.offset;
    engine.SetRealClock([e, offset] { return e->GetTime().UnscaledNow() + *offset; });
    return offset;
}

// The search starts at the object itself and passes over disabled buttons, so a label inside a
// button resolves to that button.
Button* ButtonAtOrAbove(GameObject* o) {
    for (; o; o = o->Parent())
        if (Button* b = o->GetComponent<Button>(); b && b->Enabled())
            return b;
    return nullptr;
}

} // namespace

// Creating a driver changes the engine: besides the UI and draw recording, its real clock now
// follows unscaled engine time plus the offset.
UiDriver::UiDriver(Engine& engine)
    : _engine(engine), _ui(UiSystem::Install(engine)), _input(Input::Of(engine)),
      _recorder(DrawRecorder::Install(engine)), _wallOffset(WallOffset(engine)) {}

GameObject* UiDriver::TryFind(std::string_view path) const {
    Scene& scene = _engine.ActiveScene();
    // Only paths with "//" or "[" go through the strict parser. Plain ones try the scene's own
    // lookup first, then treat the first name as an object anywhere in the scene.
    if (path.find("//") != std::string_view::npos || path.find('[') != std::string_view::npos)
        return FindExtended(scene, ParsePath(path));
    if (GameObject* o = scene.Find(path))
        return o;
    auto slash = path.find('/');
    GameObject* start = NamedStart(path.substr(0, slash));
    if (!start)
        return nullptr;
    return slash == std::string_view::npos ? start : start->Find(path.substr(slash + 1));
}

GameObject* UiDriver::NamedStart(std::string_view name) const {
    // A whole-scene search is costly on a full field and an until repeats it every frame.
    if (auto kept = _starts.find(name); kept != _starts.end()) {
        // A remembered object counts only while it is alive and still has the name. A stale entry
        // has to be erased, since the emplace below would not overwrite it. Failed searches are
        // not remembered.
        GameObject* o = kept->second.Get();
        if (o && !o->IsDestroyed() && o->Name() == name)
            return o;
        _starts.erase(kept);
    }
    for (GameObject* root : _engine.ActiveScene().Roots())
        if (GameObject* start = FindNamed(*root, name)) {
            _starts.emplace(std::string(name), Handle<GameObject>(start));
            return start;
        }
    return nullptr;
}

GameObject& UiDriver::Find(std::string_view path) const {
    if (GameObject* o = TryFind(path))
        return *o;
    throw DriverError("no object at " + Quote(path));
}

// A mistyped path and a missing object give the same answer here; use Find to tell them apart.
bool UiDriver::Exists(std::string_view path) const {
    try {
        return TryFind(path) != nullptr;
    } catch (const DriverError&) {
        return false; // a malformed path
    }
}

Vec2 UiDriver::ReachableCenter(std::string_view path, bool needButton) const {
    GameObject& o = Find(path);
    if (!o.ActiveInHierarchy())
        throw DriverError(Quote(path) + " is inactive");
    // Layout is refreshed before both the rectangle and the hit test, so that they agree on where
    // widgets are after recent changes.
    _ui.RefreshLayout();
    std::optional<Rect> rect = _ui.ScreenRectOf(o);
    if (!rect)
        throw DriverError(Quote(path) + " is not a widget on an active canvas");
    Vec2 centre = rect->Center();
    GameObject* hit = _ui.HitTest(centre);
    if (needButton) {
        Button* button = ButtonAtOrAbove(&o);
        if (!button)
            throw DriverError(Quote(path) + " has no button");
        if (!button->Interactable())
            throw DriverError(Quote(path) + " is not interactable");
        // The topmost hit is often a child such as a label, so the buttons are compared and not
        // the objects. A hit that leads to another button, or to none, means this one cannot be
        // clicked.
        if (!hit || ButtonAtOrAbove(hit) != button)
            throw DriverError(Quote(path) + " is covered by " +
                              (hit ? Quote(hit->Path()) : "nothing that blocks"));
    } else if (!hit || !(hit == &o || hit->IsDescendantOf(o) || o.IsDescendantOf(*hit))) {
        // Without the button rule a hit on the object, on something inside it or on one of its
        // ancestors is accepted; a sibling drawn on top is not.
        throw DriverError(Quote(path) + " is covered by " +
                          (hit ? Quote(hit->Path()) : "nothing that blocks"));
    }
    return centre;
}

// Unlike ReachableCenter, this does not check whether something covers the widget.
Vec2 UiDriver::CenterOf(std::string_view path) const {
    GameObject& o = Find(path);
    _ui.RefreshLayout();
    std::optional<Rect> rect = _ui.ScreenRectOf(o);
    if (!rect)
        throw DriverError(Quote(path) + " is not a widget on an active canvas");
    return rect->Center();
}

void UiDriver::ScrollIntoView(std::string_view path) {
    constexpr int kMaxDrags = 8;
    GameObject& o = Find(path);
    // Nothing is thrown here; when called from Click or Drag, the ReachableCenter call that
    // follows reports the inactive object.
    if (!o.ActiveInHierarchy())
        return;
    ScrollView* scroll = nullptr;
    // The nearest enabled scroll view above the object is used; outer ones of a nested list are
    // not moved.
    for (GameObject* p = o.Parent(); p && !scroll; p = p->Parent())
        if (ScrollView* s = p->GetComponent<ScrollView>(); s && s->IsActiveAndEnabled())
            scroll = s;
    if (!scroll)
        return;
    // Each drag runs frames in which the game may destroy the item or the list, so both are held
    // by handle and checked again before every pass.
    const Handle<GameObject> item(&o);
    const Handle<ScrollView> list(scroll);
    for (int drag = 0; drag < kMaxDrags && item.Get() && list.Get(); ++drag) {
        _ui.RefreshLayout();
        std::optional<Rect> view = _ui.ScreenRectOf(list->Owner());
        std::optional<Rect> rect = _ui.ScreenRectOf(*item.Get());
        if (!view || !rect || view->Contains(rect->Center()))
            return;
        const Vec2 from = view->Center();
        // The drag covers the distance from the item to the middle of the view, on the axes the
        // list scrolls. With the view centre at y 200 and the item at y 350, it goes from 200 to
        // 200 + 200 - 350 = 50. One drag may not be enough, hence the loop.
        const Vec2 to{list->Horizontal() ? from.x + view->Center().x - rect->Center().x : from.x,
                      list->Vertical() ? from.y + view->Center().y - rect->Center().y : from.y};
        Drag(from, to, 10);
        std::optional<Rect> after = _ui.ScreenRectOf(*item.Get());
        if (after && after->Center() == rect->Center())
            return; // the list does not move further
    }
}

void UiDriver::Click(std::string_view path) {
    // Scrolling comes first because an item outside its list's view would fail the reachability
    // check. It may also move the widget, so the centre is computed afterwards.
    ScrollIntoView(path);
    Vec2 centre = ReachableCenter(path, true);
    Tap(centre);
}

void UiDriver::Tap(Vec2 screen) {
    _input.Tap(screen.x, screen.y);
    RunFrames(2);
}

// Takes steps + 2 frames: one for the press, one per move and one for the release. From x 0 to 100
// in 4 steps the pointer visits 25, 50, 75 and 100, so the release happens exactly at the target.
void UiDriver::Drag(Vec2 from, Vec2 to, int steps) {
    if (steps < 1)
        throw DriverError("a drag needs at least 1 step");
    _input.Press(from.x, from.y);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(steps);
        _input.Move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        RunFrames(1);
    }
    _input.Release();
    RunFrames(1);
}

void UiDriver::Drag(std::string_view path, Vec2 to, int steps) {
    ScrollIntoView(path);
    Drag(ReachableCenter(path, false), to, steps);
}

Vec2 UiDriver::WorldToScreen(Vec3 world) const {
    const Camera* camera = Camera::Main(_engine.ActiveScene());
    if (!camera)
        throw DriverError("the scene has no main camera for world coordinates");
    return camera->WorldToScreen(world);
}

void UiDriver::TapObject(std::string_view path) {
    GameObject& o = Find(path);
    // UI widgets need a button and may be scrolled to; other objects are tapped at their projected
    // world position.
    if (o.GetComponent<RectTransform>())
        Click(path);
    else
        TapField(o, path);
}

void UiDriver::TapField(GameObject& o, std::string_view label) {
    if (!o.ActiveInHierarchy())
        throw DriverError(Quote(label) + " is inactive");
    const Vec2 point = WorldToScreen(o.GetTransform().Position());
    if (!IsOnScreen(point))
        throw DriverError(Quote(label) + " is off the screen at (" + FormatFloat(point.x) + ", " +
                          FormatFloat(point.y) + ")");
    _ui.RefreshLayout();
    // Any UI hit at the point blocks the tap, since a field object is not itself part of the UI
    // hit test.
    if (GameObject* hit = _ui.HitTest(point))
        throw DriverError(Quote(label) + " is covered by " + Quote(hit->Path()));
    Tap(point);
}

// Relies on each tap making the child inactive or removing it; otherwise the same child is tapped
// again until the limit. The limit itself is allowed: with maxTaps 3, three children return 3 and
// a fourth throws. If the parent disappears, the taps so far are returned.
int UiDriver::TapEvery(std::string_view parentPath, int maxTaps) {
    const Handle<GameObject> parent(&Find(parentPath));
    const auto firstActive = [&parent]() -> GameObject* {
        if (GameObject* p = parent.Get())
            for (GameObject* child : p->Children())
                if (!child->IsDestroyed() && child->ActiveInHierarchy())
                    return child;
        return nullptr;
    };
    int taps = 0;
    for (GameObject* child = firstActive(); child; child = firstActive()) {
        if (taps == maxTaps)
            throw DriverError(Quote(parentPath) + " still has active children after " + FormatInt(maxTaps) +
                              " taps");
        // The first active child is the first of its name whose own flag is set.
        const std::string path = std::string(parentPath) + "/" + child->Name();
        // Click resolves the path again, so "[0]" is needed to pass over inactive siblings of the
        // same name. TapField gets the object directly and uses the path only in messages.
        if (child->GetComponent<RectTransform>())
            Click(path + "[0]");
        else
            TapField(*child, path);
        ++taps;
    }
    return taps;
}

std::string UiDriver::ReadText(std::string_view path) const {
    GameObject& o = Find(path);
    // When an object has both components, Text wins over TextInput.
    if (const Text* text = o.GetComponent<Text>())
        return text->GetText();
    if (const TextInput* field = o.GetComponent<TextInput>())
        return field->GetText();
    throw DriverError(Quote(path) + " has no Text");
}

bool UiDriver::IsActive(std::string_view path) const {
    return Find(path).ActiveInHierarchy();
}

bool UiDriver::IsActiveSelf(std::string_view path) const {
    return Find(path).ActiveSelf();
}

int UiDriver::CountActive(std::string_view path) const {
    const std::vector<PathPart> parts = ParsePath(path);
    const PathPart& last = parts.back();
    if (last.index >= 0)
        throw DriverError("a count takes a path whose last name has no index, not " + Quote(path));
    std::vector<GameObject*> found;
    const GameObject* anchor = nullptr; // the flags are looked at up to here (a single name: to the root)
    if (parts.size() == 1) {
        for (GameObject* root : _engine.ActiveScene().Roots()) {
            if (root->IsDestroyed())
                continue;
            if (root->Name() == last.name)
                found.push_back(root);
            Candidates(*root, last, true, found);
        }
    } else {
        // Cuts the last name off to find the parent. For "a//b" the cut at the last slash leaves
        // "a/", so one more character is removed to get "a".
        std::string_view rest = path.substr(0, path.rfind('/'));
        if (last.anyDepth)
            rest.remove_suffix(1);
        GameObject& from = Find(rest);
        anchor = &from;
        Candidates(from, last, last.anyDepth, found);
    }
    // An object counts when its own flag and those of its parents below the anchor are set. The
    // anchor's flag is ignored, so children of a hidden panel can still be counted.
    const auto shown = [anchor](const GameObject* o) {
        for (; o && o != anchor; o = o->Parent())
            if (!o->ActiveSelf())
                return false;
        return true;
    };
    return static_cast<int>(std::count_if(found.begin(), found.end(), shown));
}

std::optional<SpriteId> UiDriver::ReadSprite(std::string_view path) const {
    if (const Image* image = Find(path).GetComponent<Image>())
        return image->Sprite();
    throw DriverError(Quote(path) + " has no Image");
}

float UiDriver::ReadSliderValue(std::string_view path) const {
    if (const Slider* slider = Find(path).GetComponent<Slider>())
        return slider->Value();
    throw DriverError(Quote(path) + " has no Slider");
}

void UiDriver::SetText(std::string_view path, std::string text) {
    TextInput* field = Find(path).GetComponent<TextInput>();
    if (!field)
        throw DriverError(Quote(path) + " has no TextInput");
    field->SetText(std::move(text));
}

void UiDriver::RunFrames(int frames) {
    _engine.RunFrames(frames);
}

void UiDriver::AdvanceScaled(double seconds) {
    float scale = _engine.GetTime().Scale();
    // Checked before the scale, so a request for zero seconds is accepted even while the game is
    // paused.
    if (seconds <= 0)
        return;
    if (scale <= 0)
        throw DriverError("scaled time cannot advance at time scale 0");
    // The small tolerance keeps rounding in the summed time from costing an extra frame: for a
    // target of 1, a clock at 0.9999999 is enough.
    double target = _engine.GetTime().Now() + seconds - 1e-6;
    // Limits the run to the frames needed at the current scale plus two. With a step of 0.25 and
    // scale 2, 3 seconds take 3 / 0.5 = 6 frames, so the cap is 8. If the game lowers the scale
    // meanwhile, the cap can run out first.
    int cap = static_cast<int>(std::ceil(seconds / (Engine::kFixedStep * scale))) + 2;
    try {
        _engine.RunUntil([&] { return _engine.GetTime().Now() >= target; }, cap);
    } catch (const std::runtime_error& e) {
        throw DriverError(std::string("scaled time did not advance: ") + e.what());
    }
}

void UiDriver::AdvanceWallClock(double seconds) {
    // The finite check also rejects NaN, which would pass the comparison with 0 and spoil the
    // shared offset for good. No frames are run here, so game time stays where it is.
    if (seconds < 0 || !std::isfinite(seconds))
        throw DriverError("the wall clock only moves forwards");
    *_wallOffset += seconds;
}

const DrawList& UiDriver::LastDrawList() const {
    return _recorder.LastFrame();
}

std::string UiDriver::DumpDrawList() const {
    return FormatDrawList(_recorder.LastFrame());
}

// The recorder's commands are filtered by the current frame number. Without an audio system or a
// recorder the list is empty and nothing is thrown.
std::vector<AudioCommand> UiDriver::LastFrameSounds() const {
    std::vector<AudioCommand> sounds;
    AudioSystem* audio = _engine.FindSystem<AudioSystem>();
    AudioRecorder* recorder = audio ? audio->Recorder() : nullptr;
    if (!recorder)
        return sounds;
    std::uint64_t frame = _engine.GetTime().FrameCount();
    for (const AudioCommand& c : recorder->Commands())
        if (c.frame == frame)
            sounds.push_back(c);
    return sounds;
}

std::string UiDriver::DumpSounds() const {
    std::string out;
    for (const AudioCommand& c : LastFrameSounds()) {
        // Any operation other than Play is written as "Stop".
        out += c.op == AudioOp::Play ? "Play " : "Stop ";
        out += std::string(c.source) + " clip=" + std::string(c.clip) +
               " loop=" + (c.loop ? "true" : "false") + " volume=" + FormatFloat(c.volume) + "\n";
    }
    return out;
}

// Joins the frame number, the draw list and the sounds in a fixed order, so dumps of two frames
// can be compared as text.
std::string UiDriver::DumpFrame() const {
    return "frame " + FormatUInt(_engine.GetTime().FrameCount()) + "\n" + DumpDrawList() + DumpSounds();
}

} // namespace engine
