#pragma once

#include "engine/base/Handle.h"
#include "engine/base/Vec.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class DrawRecorder;
class Input;
class UiSystem;
struct AudioCommand;

// A driver step that cannot be done as asked: a missing or covered widget, a widget of the wrong kind.
class DriverError : public std::runtime_error {
public:
    explicit DriverError(const std::string& message) : std::runtime_error(message) {}
};

// Drives a headless engine the way a player would, for tests and scripted runs. Widgets are named by paths
// of object names ("page_war/view_prepare/btn_battleStart"): from a scene root, or else from the first object
// (depth-first, inactive ones included) named like the first part; once found, that object stays the start
// while it lives under that name. Gestures go through the real input and
// hit-testing, so a covered or hidden button fails the step instead of being clicked.
//
// Installs the input, UI and draw-recorder systems, and replaces the engine's real clock with the frame
// clock plus an offset that AdvanceWallClock moves (once per engine: later drivers share the offset).
class UiDriver {
public:
    explicit UiDriver(Engine& engine);

    // Throws DriverError when nothing is at the path.
    GameObject& Find(std::string_view path) const;
    // Null when nothing is at the path; throws DriverError for a malformed path.
    GameObject* TryFind(std::string_view path) const;
    bool Exists(std::string_view path) const;

    // Taps the centre of the widget's rectangle (press, release next frame: 2 frames); an item outside its
    // scroll view's rectangle is first dragged into it, as a player would scroll. Throws DriverError
    // when the object is inactive, not on an active canvas, has no button, its button is not interactable, or
    // another widget takes the pointer there.
    void Click(std::string_view path);
    // Press next frame, release the frame after (2 frames).
    void Tap(Vec2 screen);
    // Press at `from`, then `steps` frames of movement to `to`, then release there (steps + 2 frames).
    void Drag(Vec2 from, Vec2 to, int steps = 10);
    // From the widget's centre (which must take the pointer, as for Click; an item outside its scroll view's
    // rectangle is first scrolled into it) to `to`.
    void Drag(std::string_view path, Vec2 to, int steps = 10);
    // A widget as Click does; an object of the field (no RectTransform) is tapped at its screen point through
    // the main camera, which must be on the screen and not under a widget that takes the pointer.
    void TapObject(std::string_view path);
    // Taps the parent's first active child (as TapObject) until none is left; returns the taps. Throws
    // DriverError when children are still there after `maxTaps` taps.
    int TapEvery(std::string_view parentPath, int maxTaps = 100);
    // The screen point of a world point through the scene's main camera (DriverError without one).
    Vec2 WorldToScreen(Vec3 world) const;
    // The screen centre of the widget's rectangle.
    Vec2 CenterOf(std::string_view path) const;

    // Readers; each throws DriverError when the object lacks the widget.
    std::string ReadText(std::string_view path) const; // a Text, or a TextInput's text
    bool IsActive(std::string_view path) const;        // active in hierarchy
    bool IsActiveSelf(std::string_view path) const;
    // The objects named like the path's last part (which takes no index) below the object the rest of the
    // path finds (any depth after "//"; the whole scene for a single name) whose own active flags, and those
    // of their parents up to that object, are set: the items a list shows, never its hidden template, whether
    // or not the list's window is open. Throws DriverError when the rest finds nothing.
    int CountActive(std::string_view path) const;
    std::optional<SpriteId> ReadSprite(std::string_view path) const;
    float ReadSliderValue(std::string_view path) const;
    // Sets a TextInput's text as if typed (cut to its limit).
    void SetText(std::string_view path, std::string text);

    void RunFrames(int frames);
    // Runs frames until the scaled clock has moved on by `seconds`. Throws DriverError at time scale 0.
    void AdvanceScaled(double seconds);
    // Moves the real (wall) clock on without running a frame; real-time waits see it at their next check.
    void AdvanceWallClock(double seconds);

    // What the last frame drew, and the same as text (FormatDrawList).
    const DrawList& LastDrawList() const;
    std::string DumpDrawList() const;
    // The sound commands of the last frame (empty without the headless audio recorder), as text lines
    // "Play Music clip=bgm_battle loop=true volume=1", and both dumps together.
    std::vector<AudioCommand> LastFrameSounds() const;
    std::string DumpSounds() const;
    std::string DumpFrame() const;

    Engine& GetEngine() const { return _engine; }

    // Drags the nearest scroll view above the object until the object's centre lies inside it (at most a few
    // drags; a list that cannot scroll further stops early). Nothing happens outside a scroll view.
    void ScrollIntoView(std::string_view path);

private:
    // The widget at the path after a layout pass: its rectangle's centre, checked to take the pointer.
    Vec2 ReachableCenter(std::string_view path, bool needButton) const;
    // Taps a field object at its screen point (`label` names it in errors).
    void TapField(GameObject& o, std::string_view label);
    // The first object of the name (depth-first, inactive ones included), remembered while it lives under
    // that name.
    GameObject* NamedStart(std::string_view name) const;

    Engine& _engine;
    UiSystem& _ui;
    Input& _input;
    DrawRecorder& _recorder;
    std::shared_ptr<double> _wallOffset; // shared by every driver of the engine
    mutable std::map<std::string, Handle<GameObject>, std::less<>> _starts;
};

} // namespace engine
