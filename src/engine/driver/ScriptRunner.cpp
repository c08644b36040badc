/*
 * Runs a text script of user actions and expectations against an engine, one command per line.
 * ParseScript first turns the whole text into Step records; RunScriptText then runs them in order
 * through a UiDriver, while a ScriptContext holds the numbers kept by name for later comparisons.
 * An `on` line is only collected when reached: the `wait`, `seconds` and `until` steps after it
 * answer its window, and an `until` that holds clears the list. Failures travel as exceptions and
 * end as one error text with the source name and line number.
 */
#include "engine/driver/ScriptRunner.h"

#include "engine/app/App.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/SceneManager.h"
#include "engine/base/Vec.h"
#include "engine/driver/UiDriver.h"
#include "engine/files/DiskFileStore.h"
#include "engine/render/SpriteId.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/NumberText.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

// Also the ceiling of the frame count that may trail an expectation in an `until` line.
constexpr int kMaxWaitFrames = 10'000'000;
constexpr int kMaxDragSteps = 10'000;
// How long an `until` waits when its line gives no frame count.
constexpr int kUntilFrames = 600;
// The error text in Seconds writes this number out, so the two must change together.
constexpr double kMaxSeconds = 100'000;

// One parsed line. Kinds share the fields: `text` is also the kept name or the scene's name, and
// `path` also the screenshot's file. Strings are copied out of the script text, so a step does not
// depend on that text afterwards.
struct Step {
    enum class Kind {
        Wait,
        TapAt,
        TapPath,
        TapEvery,
        DragAt,
        DragPath,
        SetText,
        Quit,
        Expect,
        Until,
        Keep,
        KeepCount,
        WallClock,
        Seconds,
        Scene,
        Screenshot,
        On,
        Extension
    };
    Kind kind = Kind::Wait;
    int line = 0;
    int count = 0; // frames or steps
    double seconds = 0;
    // For a screenshot `a` is the picture's width and height; the sizes allowed there are small
    // enough for a float to hold exactly.
    Vec2 a{}, b{};
    std::string path, text;
    // Expect and Until: the expectation's verb and arguments (text: path, then the expected text in `text`);
    // Extension: the extension's words. On: the paths tapped in answer (the window's path in `path`).
    std::vector<std::string> words;
    bool extension = false;              // the expectation is the extension's
    bool aWorld = false, bWorld = false; // a or b is a point of the field, mapped by the main camera
};

// Thrown for a malformed line. ParseScript catches this type alone and puts the source name and
// line number before the message, so a parsing helper that reports a fault in the script must
// throw it.
class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A failure that belongs to another line than the step being run (an answer of an `on` line).
class StepError : public std::runtime_error {
public:
    StepError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
    int line;
};

// Splits at spaces and tabs; a blank line gives an empty list, and no word is ever empty. The
// words are views into `line`, which must outlive them, and RestAfter relies on that to find where
// a word stands.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t')
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The rest of the line after the word, past one separator, kept as written.
std::string RestAfter(std::string_view line, std::string_view word) {
    // Valid only for a word that is a view into this same line. In "text A  hi" the word A ends at
    // offset 6, one space is dropped, and " hi" remains with its leading space.
    std::size_t at = static_cast<std::size_t>(word.data() - line.data()) + word.size();
    return at < line.size() ? std::string(line.substr(at + 1)) : std::string();
}

float Coordinate(std::string_view word) {
    std::optional<float> v = TryParseFloat(word);
    if (!v)
        throw LineError("'" + std::string(word) + "' is not a number");
    return *v;
}

// Both bounds are allowed values, and `what` opens the error message.
int Count(std::string_view word, int min, int max, const char* what) {
    std::optional<int> v = TryParseInt(word);
    if (!v || *v < min || *v > max)
        throw LineError(std::string(what) + " must be a whole number from " + FormatInt(min) + " to " +
                        FormatInt(max) + ", not '" + std::string(word) + "'");
    return *v;
}

double Seconds(std::string_view word) {
    std::optional<double> v = TryParseDouble(word);
    // Written as !(v >= 0) rather than v < 0 so that NaN, for which every comparison is false, is
    // refused too.
    if (!v || !(*v >= 0) || *v > kMaxSeconds)
        throw LineError("the seconds must be a number from 0 to 100000, not '" + std::string(word) + "'");
    return *v;
}

bool IsNumber(std::string_view word) {
    return TryParseFloat(word).has_value();
}

} // namespace

// A name starts with a capital letter so that Sum cannot take it for a number, and holds no '+',
// '-' or '.', which divide expressions: GOLD_2 is a name, 2GOLD and _GOLD are not.
bool ScriptContext::IsKeepName(std::string_view name) {
    if (name.empty())
        return false;
    // The casts matter: the character tests of <cctype> are undefined for a negative char, which a
    // byte outside ASCII can be.
    for (char c : name)
        if (!(std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
              c == '_'))
            return false;
    return std::isupper(static_cast<unsigned char>(name.front()));
}

namespace {

// The engine's expectations and how many arguments each takes (text: a path and the rest of the line).
int EngineArity(std::string_view verb) {
    if (verb == "shown" || verb == "hidden" || verb == "sound" || verb == "timescale")
        return 1;
    if (verb == "quit" || verb == "silence")
        return 0;
    if (verb == "sprite" || verb == "value" || verb == "count")
        return 2;
    // Cannot be counted in words, as the expected text may hold spaces; ParseExpectation handles
    // this verb by itself.
    if (verb == "text")
        return -1;
    // Makes ParseExpectation offer the words to the extension. An engine verb never gets that far,
    // so an extension cannot redefine one.
    return -2; // not the engine's
}

// An engine expectation of fixed arity, its words from the verb on; a trailing frame count is taken off when
// allowed. Returns the frames given (0 when none).
int ParseFixedExpectation(std::vector<std::string> words, int arity, Step& s, bool allowFrames) {
    const std::string verb = words[0];
    std::size_t n = words.size() - 1;
    int frames = 0;
    // Only a single word beyond the arity can be a frame count. "until value Bar 5" therefore
    // waits for the value 5, while "until value Bar 5 100" waits for it up to 100 frames.
    if (allowFrames && n == static_cast<std::size_t>(arity) + 1 && TryParseInt(words.back())) {
        frames = Count(words.back(), 1, kMaxWaitFrames, "the frame count");
        words.pop_back();
        --n;
    }
    if (n != static_cast<std::size_t>(arity))
        throw LineError("usage: expect " + verb +
                        (verb == "quit" || verb == "silence" ? ""
                         : verb == "sprite"                  ? " <name path> <List/id|none>"
                         : verb == "value"                   ? " <name path> <n>"
                         : verb == "count"                   ? " <name path> <n|=sum>"
                         : verb == "sound"                   ? " <source>"
                         : verb == "timescale"               ? " <n>"
                                                             : " <name path>"));
    // These checks let CheckEngine dereference the parsed numbers later without testing them
    // again.
    if (verb == "timescale" && !IsNumber(words[1]))
        throw LineError("'" + words[1] + "' is not a number");
    if (verb == "value" && !IsNumber(words[2]))
        throw LineError("'" + words[2] + "' is not a number");
    // Only the '=' is checked here. The sum itself is worked out when the step runs, because the
    // names in it get their numbers from `keep` steps that have not run yet.
    if (verb == "count" && !TryParseInt(words[2]) && (words[2].empty() || words[2].front() != '='))
        throw LineError("'" + words[2] + "' is not a whole number or =<sum>");
    if (verb == "sprite" && words[2] != "none" && !SpriteId::Parse(words[2]))
        throw LineError("'" + words[2] + "' is not a picture (List/id) or none");
    s.words = std::move(words);
    return frames;
}

// An expectation the extension knows, with an optional trailing frame count. Returns the frames, or -1 when
// the extension does not know it.
int ParseExtensionExpectation(std::vector<std::string> words, Step& s, bool allowFrames,
                              const ScriptOptions& options) {
    // -1 sends the caller to its own error for an unknown verb; 0 would mean that the expectation
    // is known and has no frame count.
    if (!options.extension)
        return -1;
    if (allowFrames && words.size() > 1 && TryParseInt(words.back())) {
        std::vector<std::string> shorter(words.begin(), words.end() - 1);
        try {
            // The words without the last are tried first. If the extension takes them, the last
            // word is a frame count; if it refuses or throws, that attempt is dropped and the full
            // list is tried below, whose error is the one reported.
            if (options.extension->Parses(shorter, true)) {
                // A count out of range still reaches the user: LineError derives from
                // runtime_error, so the catch for invalid_argument below does not swallow it.
                const int frames = Count(words.back(), 1, kMaxWaitFrames, "the frame count");
                s.words = std::move(shorter);
                s.extension = true;
                return frames;
            }
        } catch (const std::invalid_argument&) {
        }
    }
    try {
        if (options.extension->Parses(words, true)) {
            s.words = std::move(words);
            s.extension = true;
            return 0;
        }
    } catch (const std::invalid_argument& e) {
        // Turned into a LineError so that ParseScript reports it with the line number instead of
        // letting it escape.
        throw LineError(e.what());
    }
    return -1;
}

// Parses "<verb> <args>" of an expectation; with `allowFrames` a trailing whole number of frames may follow
// a verb of fixed arity. Returns the frames given (0 when none).
int ParseExpectation(std::string_view line, const std::vector<std::string_view>& w, std::size_t first,
                     Step& s, bool allowFrames, const ScriptOptions& options) {
    if (first >= w.size())
        throw LineError("an expectation needs a verb (text, shown, hidden, quit, sprite, value, sound, "
                        "count, silence, timescale)");
    std::string_view verb = w[first];
    const int arity = EngineArity(verb);
    if (arity == -1) {
        if (w.size() - first - 1 < 1)
            throw LineError("usage: expect text <name path> <text>");
        s.words = {std::string(verb), std::string(w[first + 1])};
        // The whole rest of the line is the expected text, so no frame count can follow it: "until
        // text Title Ready 50" waits for the text "Ready 50", for the default number of frames.
        s.text = RestAfter(line, w[first + 1]);
        return 0;
    }
    std::vector<std::string> words;
    for (std::size_t i = first; i < w.size(); ++i)
        words.emplace_back(w[i]);
    if (arity >= 0)
        return ParseFixedExpectation(std::move(words), arity, s, allowFrames);
    // 0 or more means the extension took the words; -1 falls through to the error.
    if (const int frames = ParseExtensionExpectation(std::move(words), s, allowFrames, options); frames >= 0)
        return frames;
    throw LineError("unknown expectation '" + std::string(verb) +
                    "' (text, shown, hidden, quit, sprite, value, sound, count, silence, timescale)");
}

constexpr const char* kTapUsage =
    "usage: tap <point>, tap <name path>, or tap every <name path>; a point is X Y or world X Y";
constexpr const char* kDragUsage =
    "usage: drag <point> <point> [steps], or drag <name path> <point> [steps]; a point is X Y or world X Y";

// A point at w[at]: "X Y" in screen units, or "world X Y" in the field's units (mapped through the main
// camera when the step runs). Moves `at` past it; false (at unchanged) when no point starts there.
bool ParsePoint(const std::vector<std::string_view>& w, std::size_t& at, Vec2& point, bool& world) {
    std::size_t i = at;
    world = i < w.size() && w[i] == "world";
    if (world)
        ++i;
    // The first word alone decides whether a point starts here. In "drag Knob 10 20" the word Knob
    // is no number, so the result is false with `at` unmoved, and ParseDrag can read the same word
    // as a path. After `world` there is no such second reading, so it is an error.
    if (i + 1 >= w.size() || !IsNumber(w[i])) {
        if (world)
            throw LineError("usage: world X Y (two numbers after 'world')");
        return false;
    }
    // A second word that is no number throws from Coordinate: "tap 10 x" fails with 'x' named
    // instead of being tried as something else.
    point = {Coordinate(w[i]), Coordinate(w[i + 1])};
    at = i + 2;
    return true;
}

void ParseTap(const std::vector<std::string_view>& w, Step& s) {
    const std::size_t n = w.size() - 1;
    if (n == 2 && w[1] == "every") {
        s.kind = Step::Kind::TapEvery;
        s.path = w[2];
        return;
    }
    // A lone number, `world` or `every` is not taken as a path; it falls to the point below, where
    // ParsePoint finds no complete point and the line is refused.
    if (n == 1 && !IsNumber(w[1]) && w[1] != "world" && w[1] != "every") {
        s.kind = Step::Kind::TapPath;
        s.path = w[1];
        return;
    }
    s.kind = Step::Kind::TapAt;
    std::size_t at = 1;
    // Words left over after the point are an error, not ignored.
    if (!ParsePoint(w, at, s.a, s.aWorld) || at != w.size())
        throw LineError(kTapUsage);
}

void ParseDrag(const std::vector<std::string_view>& w, Step& s) {
    s.count = 10;
    std::size_t at = 1;
    // A point is tried before a path, so an object whose path reads as a number cannot be named as
    // the start of a drag.
    if (ParsePoint(w, at, s.a, s.aWorld)) {
        s.kind = Step::Kind::DragAt;
    } else if (w.size() > 1) {
        s.kind = Step::Kind::DragPath;
        s.path = w[1];
        at = 2;
    } else {
        throw LineError(kDragUsage);
    }
    if (!ParsePoint(w, at, s.b, s.bWorld))
        throw LineError(kDragUsage);
    // Exactly one word left is the step count. In "drag 10 20 30 40 5" the two points move `at`
    // from 1 to 3 and then to 5, the count is read from word 5, and `at` ends at 6, the number of
    // words.
    if (at + 1 == w.size())
        s.count = Count(w[at++], 1, kMaxDragSteps, "the step count");
    if (at != w.size())
        throw LineError(kDragUsage);
}

constexpr const char* kOnUsage = "usage: on shown <name path> tap <name path> [<name path> ...]";

// "on shown <window> tap <path> [<path> ...]": the window's path in `path`, the answer's paths in `words`.
void ParseOn(const std::vector<std::string_view>& w, Step& s) {
    // Five words are the shortest complete line, with one answer path at index 4.
    if (w.size() < 5 || w[1] != "shown" || w[3] != "tap")
        throw LineError(kOnUsage);
    s.kind = Step::Kind::On;
    s.path = w[2];
    for (std::size_t i = 4; i < w.size(); ++i) {
        // In a `tap` line these words start a point or a group, but each answer is tapped as a
        // single object path, so they are refused here.
        if (IsNumber(w[i]) || w[i] == "world" || w[i] == "every")
            throw LineError(kOnUsage);
        s.words.emplace_back(w[i]);
    }
}

void ParseScreenshot(const std::vector<std::string_view>& w, Step& s) {
    const std::size_t n = w.size() - 1;
    if (n != 1 && n != 3)
        throw LineError("usage: screenshot <file> [width height]");
    s.kind = Step::Kind::Screenshot;
    s.path = w[1];
    // The size used when the line gives none; a width without a height was refused above.
    s.a = {1080, 1920};
    if (n == 3)
        s.a = {static_cast<float>(Count(w[2], 1, 8192, "the width")),
               static_cast<float>(Count(w[3], 1, 8192, "the height"))};
}

// A line none of the engine's commands starts: the extension's, or an error.
void ParseExtensionLine(const std::vector<std::string_view>& w, Step& s, const ScriptOptions& options) {
    std::vector<std::string> words;
    for (std::string_view word : w)
        words.emplace_back(word);
    try {
        // Parses is asked with false for a command and with true for an expectation, so an
        // extension can use the same word for both.
        if (options.extension && options.extension->Parses(words, false)) {
            s.kind = Step::Kind::Extension;
            s.words = std::move(words);
            return;
        }
    } catch (const std::invalid_argument& e) {
        throw LineError(e.what());
    }
    throw LineError(
        "unknown command '" + std::string(w[0]) +
        "' (wait, tap, drag, text, quit, expect, until, on, keep, wallclock, seconds, scene, screenshot)");
}

// "keep NAME <path>" (a number shown) or "keep NAME count <path>".
void ParseKeep(const std::vector<std::string_view>& w, Step& s) {
    // ParseLine has already checked the word count, so the indexes up to 3 used here exist for the
    // form at hand.
    if (!ScriptContext::IsKeepName(w[1]))
        throw LineError("a kept name is upper-case letters, digits and '_', not '" + std::string(w[1]) + "'");
    const bool count = w.size() == 4;
    s.kind = count ? Step::Kind::KeepCount : Step::Kind::Keep;
    s.text = w[1];
    s.path = w[count ? 3 : 2];
}

// The line must hold at least one word, since w[0] is read without a test; ParseScript drops blank
// lines and comments before calling.
Step ParseLine(std::string_view line, const ScriptOptions& options) {
    std::vector<std::string_view> w = Words(line);
    Step s;
    std::string_view verb = w[0];
    std::size_t n = w.size() - 1;
    if (verb == "wait") {
        if (n != 1)
            throw LineError("usage: wait N");
        s.kind = Step::Kind::Wait;
        s.count = Count(w[1], 0, kMaxWaitFrames, "the frame count");
    } else if (verb == "tap") {
        ParseTap(w, s);
    } else if (verb == "drag") {
        ParseDrag(w, s);
    } else if (verb == "text") {
        if (n < 1)
            throw LineError("usage: text <name path> <text>");
        s.kind = Step::Kind::SetText;
        s.path = w[1];
        // With nothing after the path the text is empty, and the step sets an empty text.
        s.text = RestAfter(line, w[1]);
    } else if (verb == "quit") {
        if (n != 0)
            throw LineError("usage: quit");
        s.kind = Step::Kind::Quit;
    } else if (verb == "expect") {
        s.kind = Step::Kind::Expect;
        // An `expect` looks once and never waits, so a trailing frame count is not allowed and the
        // returned count has no use.
        ParseExpectation(line, w, 1, s, false, options);
    } else if (verb == "until") {
        s.kind = Step::Kind::Until;
        // The word `expect` is optional after `until`: "until expect shown Menu" and "until shown
        // Menu" give the same step.
        std::size_t first = n >= 1 && w[1] == "expect" ? 2 : 1;
        int frames = ParseExpectation(line, w, first, s, true, options);
        s.count = frames > 0 ? frames : kUntilFrames;
    } else if (verb == "keep" && (n == 2 || (n == 3 && w[2] == "count"))) {
        // A `keep` line of any other shape does not stop here: it goes on to the extension, which
        // may have a command of that name.
        ParseKeep(w, s);
    } else if (verb == "on") {
        ParseOn(w, s);
    } else if (verb == "wallclock" || verb == "seconds") {
        if (n != 1)
            throw LineError("usage: " + std::string(verb) + " <seconds>");
        s.kind = verb == "wallclock" ? Step::Kind::WallClock : Step::Kind::Seconds;
        s.seconds = Seconds(w[1]);
    } else if (verb == "scene") {
        if (n != 1)
            throw LineError("usage: scene <name>");
        s.kind = Step::Kind::Scene;
        s.text = w[1];
    } else if (verb == "screenshot") {
        ParseScreenshot(w, s);
    } else {
        ParseExtensionLine(w, s, options);
    }
    return s;
}

std::string Quote(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// The sounds played since a frame.
bool PlayedSince(Engine& engine, std::uint64_t frame, const std::string& source) {
    AudioSystem* audio = engine.FindSystem<AudioSystem>();
    AudioRecorder* recorder = audio ? audio->Recorder() : nullptr;
    // With no audio system or no recorder nothing counts as played, so `sound` fails; for the same
    // reason LoopsPlaying finds no loops and `silence` holds.
    if (!recorder)
        return false;
    for (const AudioCommand& c : recorder->Commands())
        if (c.frame >= frame && c.op == AudioOp::Play && c.source == source)
            return true;
    return false;
}

// The looping sounds still playing: the channels whose last command is a looping Play.
std::vector<std::string> LoopsPlaying(Engine& engine) {
    AudioSystem* audio = engine.FindSystem<AudioSystem>();
    AudioRecorder* recorder = audio ? audio->Recorder() : nullptr;
    std::vector<std::string> playing;
    if (recorder)
        for (const auto& [channel, c] : recorder->LastByChannel())
            if (c.op == AudioOp::Play && c.loop)
                playing.emplace_back(c.source);
    return playing;
}

// Root first and the object itself last, so that two lineages can be compared from the front to
// find where they part.
std::vector<const GameObject*> Lineage(const GameObject& o) {
    std::vector<const GameObject*> line;
    for (const GameObject* p = &o; p; p = p->Parent())
        line.insert(line.begin(), p);
    return line;
}

int IndexInParent(const GameObject& o) {
    const GameObject* parent = o.Parent();
    if (!parent)
        return 0;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (&parent->Child(i) == &o)
            return i;
    return 0;
}

// Whether the hit widget is drawn beneath the object (an ancestor, or earlier in the draw order of their
// common parent) or is the object or one of its children; otherwise it covers the object.
bool HitLeavesShown(const GameObject* hit, const GameObject& o) {
    const std::vector<const GameObject*> a = Lineage(*hit), b = Lineage(o);
    std::size_t i = 0;
    // Afterwards i is the depth at which the two lineages part, and the entries at i - 1, if there
    // are any, are the same common parent.
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == b.size() || i == a.size())
        return true; // one contains the other
    if (i == 0)
        return false; // another root canvas: drawn by its own order; take it as over
    // Both entries are children of the same parent here, and a later child is drawn over an
    // earlier one. With Dim at index 0 and Window at index 3, a hit on Dim leaves Window shown,
    // while a hit on Window covers Dim.
    return IndexInParent(*a[i]) < IndexInParent(*b[i]);
}

std::string PathOf(const GameObject& o) {
    std::string path = o.Name();
    for (const GameObject* p = o.Parent(); p; p = p->Parent())
        path = p->Name() + "/" + path;
    return path;
}

// "" when the object at the path is active and no blocking widget but its own children is drawn over its
// centre, else what was seen.
std::string CheckShown(const std::string& path, ScriptContext& context) {
    GameObject* found = context.Driver().TryFind(path);
    if (!found)
        return "nothing at " + Quote(path);
    GameObject& o = *found;
    if (!o.ActiveInHierarchy())
        return Quote(path) + " is hidden";
    UiSystem& ui = UiSystem::Install(context.GetEngine());
    // Objects may have changed since the last frame, so the layout is refreshed before the
    // rectangle is read and the hit test made.
    ui.RefreshLayout();
    std::optional<Rect> rect = ui.ScreenRectOf(o);
    if (!rect)
        return Quote(path) + " is not on an active canvas";
    // Only the centre is tested: a widget that lies over a corner does not count as covering the
    // object.
    GameObject* hit = ui.HitTest(rect->Center());
    // No hit at all counts as shown, so an object that takes no taps itself, such as a plain
    // label, can still pass.
    if (hit && !HitLeavesShown(hit, o))
        return Quote(path) + " is covered by " + Quote(PathOf(*hit));
    return "";
}

// An engine expectation: "" when it holds, else what was seen.
std::string CheckEngine(const Step& s, ScriptContext& context, std::uint64_t stepStartFrame) {
    UiDriver& driver = context.Driver();
    const std::string& verb = s.words[0];
    if (verb == "quit") {
        App* app = context.GetEngine().FindSystem<App>();
        return app && app->QuitRequested() ? "" : "no quit was requested";
    }
    if (verb == "timescale") {
        const float scale = context.GetEngine().GetTime().Scale();
        // The tolerance absorbs float rounding: a scale of 0.50005 passes for 0.5, and 0.5002 does
        // not. The dereference relies on the number check made at parse time.
        return std::fabs(scale - *TryParseFloat(s.words[1])) < 1e-4f
                   ? ""
                   : "the time scale is " + FormatFloat(scale);
    }
    if (verb == "silence") {
        const std::vector<std::string> playing = LoopsPlaying(context.GetEngine());
        return playing.empty() ? "" : Quote(playing.front()) + " is playing";
    }
    if (verb == "sound")
        return PlayedSince(context.GetEngine(), stepStartFrame, s.words[1])
                   ? ""
                   : "'" + s.words[1] + "' was not played";
    // Read only after `quit` and `silence` have returned, since their word list holds nothing but
    // the verb.
    const std::string& path = s.words[1];
    if (verb == "count") {
        // No existence test comes before this, so what a path with nothing at it counts as is left
        // to CountActive.
        const std::string actual = FormatInt(driver.CountActive(path));
        return context.Matches(s.words[2], actual) ? "" : Quote(path) + " counts " + actual;
    }
    if (verb == "hidden") {
        // Nothing at the path is a failure, not a way of being hidden, so a misspelt path cannot
        // pass. Being covered does not count as hidden either: an active object beneath another
        // one passes neither `hidden` nor `shown`.
        if (!driver.Exists(path))
            return "nothing at " + Quote(path);
        return driver.IsActive(path) ? Quote(path) + " is shown" : "";
    }
    if (!driver.Exists(path))
        return "nothing at " + Quote(path);
    if (verb == "text") {
        const std::string actual = driver.ReadText(path);
        return context.Matches(s.text, actual) ? "" : Quote(path) + " reads " + Quote(actual);
    }
    if (verb == "shown")
        return CheckShown(path, context);
    if (verb == "sprite") {
        std::optional<SpriteId> sprite = driver.ReadSprite(path);
        const std::string actual = sprite ? sprite->ToText() : "none";
        // Compared as text, so the script must write the picture exactly as ToText does.
        return actual == s.words[2] ? "" : Quote(path) + " shows " + actual;
    }
    if (verb == "value") {
        const float actual = driver.ReadSliderValue(path);
        return std::fabs(actual - *TryParseFloat(s.words[2])) < 1e-4f
                   ? ""
                   : Quote(path) + " is at " + FormatFloat(actual);
    }
    return "unknown expectation";
}

std::string CheckStep(const Step& s, ScriptContext& context, const ScriptOptions& options,
                      std::uint64_t stepStartFrame) {
    // The flag is set only when the extension itself took the words at parse time, and the same
    // options are passed here, so its presence is not tested again.
    if (s.extension)
        return options.extension->Check(s.words, context);
    return CheckEngine(s, context, stepStartFrame);
}

} // namespace

// Takes the first run of digits, with a '-' directly before it: "HP 12/30" gives 12 and "x -5"
// gives -5. The run ends at the first other character, so "1,250" gives 1.
std::optional<long long> ScriptContext::NumberIn(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            continue;
        std::size_t start = i > 0 && text[i - 1] == '-' ? i - 1 : i;
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        if (std::optional<std::int64_t> v = TryParseInt64(text.substr(start, end - start)))
            return *v;
        // A first run that does not parse as a 64-bit integer gives no number; later runs in the
        // text are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

// Adds and subtracts terms from left to right, each a number or a kept name. With GOLD kept as
// 100, "GOLD-5+2" goes 100, 95, 97. Throws std::invalid_argument for an unknown name or a missing
// term.
long long ScriptContext::Sum(std::string_view expression) const {
    long long total = 0;
    std::size_t i = 0;
    int sign = 1;
    bool expectTerm = true;
    while (i < expression.size()) {
        char c = expression[i];
        if (!expectTerm && (c == '+' || c == '-')) {
            sign = c == '+' ? 1 : -1;
            expectTerm = true;
            ++i;
            continue;
        }
        if (!expectTerm)
            throw std::invalid_argument("bad expression '" + std::string(expression) + "'");
        std::size_t end = i;
        // A term ends before the next sign, so it never carries a sign of its own: a leading '-'
        // leaves an empty term, not a negative number.
        while (end < expression.size() && expression[end] != '+' && expression[end] != '-')
            ++end;
        std::string_view term = expression.substr(i, end - i);
        long long value = 0;
        if (std::optional<std::int64_t> number = TryParseInt64(term))
            value = *number;
        else if (auto kept = _kept.find(std::string(term)); kept != _kept.end())
            value = kept->second;
        else
            throw std::invalid_argument("'" + std::string(term) +
                                        "' is not kept (keep NAME <path>) nor a number");
        total += sign * value;
        expectTerm = false;
        i = end;
    }
    // Still waiting for a term means that the expression is empty or ends in a sign, as in
    // "GOLD+".
    if (expectTerm)
        throw std::invalid_argument("bad expression '" + std::string(expression) + "'");
    return total;
}

// Without a leading '=' the two texts must be identical. With it, the first number in the actual
// text is compared with a sum or with a range whose ends both count: with GOLD kept as 100,
// "=GOLD..GOLD+10" accepts "Gold: 104". A text that itself begins with '=' can therefore not be
// expected literally.
bool ScriptContext::Matches(std::string_view expected, std::string_view actual) const {
    if (expected.empty() || expected.front() != '=')
        return expected == actual;
    std::string_view expression = expected.substr(1);
    std::optional<long long> number = NumberIn(actual);
    if (std::size_t dots = expression.find(".."); dots != std::string_view::npos) {
        // Both ends are worked out before the number is looked at, so an unknown name throws even
        // when the actual text shows no number.
        const long long low = Sum(expression.substr(0, dots)), high = Sum(expression.substr(dots + 2));
        return number && *number >= low && *number <= high;
    }
    return number && *number == Sum(expression);
}

namespace {

// Every line parsed before anything runs, so a typo stops the script before its first step.
bool ParseScript(std::string_view text, const std::string& sourceName, const ScriptOptions& options,
                 std::vector<Step>& steps, std::string& error) {
    int lineNumber = 0;
    int unservedOn = 0; // the first `on` line no `until` has followed yet
    std::size_t pos = 0;
    // <= lets an empty last line through, which is skipped as blank. When no newline is left, pos
    // is set one past the size, which ends the loop; an empty script thus gives no steps and
    // succeeds.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string_view> words = Words(line);
        // A '#' starts a comment only as the first character of the first word; anywhere else it
        // belongs to the line's words or text.
        if (words.empty() || words[0].front() == '#')
            continue;
        try {
            Step s = ParseLine(line, options);
            s.line = lineNumber;
            // The first waiting `on` line is remembered, so the error below names the earliest
            // one. A single `until` serves all `on` lines before it.
            if (s.kind == Step::Kind::On && unservedOn == 0)
                unservedOn = lineNumber;
            else if (s.kind == Step::Kind::Until)
                unservedOn = 0;
            steps.push_back(std::move(s));
        } catch (const LineError& e) {
            error = sourceName + ":" + FormatInt(lineNumber) + ": " + e.what();
            return false;
        }
    }
    if (unservedOn != 0) {
        error = sourceName + ":" + FormatInt(unservedOn) +
                ": an 'on' line answers while the next until waits, and no until follows it";
        return false;
    }
    return true;
}

// The frames of the step being run and of the one before it (an expectation looks at the one before).
struct StepFrames {
    // Frame counts taken as a step begins; RunScriptText moves `start` into `previous` before each
    // step.
    std::uint64_t start = 0;
    std::uint64_t previous = 0;
};

// The `on` lines waiting for the next `until`.
using Answers = std::vector<const Step*>;

// Answers every window of `answers` that is shown now: its paths tapped in order, after which it must be
// gone. A failure is reported at the `on` line.
void Answer(const Answers& answers, const Step& until, ScriptContext& context) {
    for (const Step* on : answers) {
        // Any reason for not being shown, nothing at the path included, means that the window is
        // not up yet and is no error.
        if (!CheckShown(on->path, context).empty())
            continue;
        try {
            for (const std::string& path : on->words)
                context.Driver().TapObject(path);
        } catch (const std::exception& e) {
            // A StepError carries the `on` line's number, so the failure is reported there, while
            // the text names the line that was waiting.
            throw StepError(on->line, "answering " + Quote(on->path) + " while line " +
                                          FormatInt(until.line) + " waited: " + e.what());
        }
        // A window that stayed up would be found and tapped again after every frame, so this fails
        // at once. One that closes and opens again later is answered again, as the list is kept.
        if (CheckShown(on->path, context).empty())
            throw StepError(on->line, Quote(on->path) + " is still shown after its answer");
    }
}

// `seconds` while `on` lines wait: the scaled clock moved on frame by frame, windows answered after each
// frame (a window that stops time is answered before the clock is looked at again).
void AdvanceScaledAnswering(const Step& s, ScriptContext& context, const Answers& answers) {
    const Time& time = context.GetEngine().GetTime();
    // Done before the scale is tested, because a window already up may be holding the time scale
    // at 0 until it is answered.
    Answer(answers, s, context);
    if (s.seconds <= 0)
        return;
    if (time.Scale() <= 0)
        throw DriverError("scaled time cannot advance at time scale 0");
    // The small allowance keeps rounding in the summed frame steps from costing one more frame.
    const double target = time.Now() + s.seconds - 1e-6;
    // The frames needed at the present scale, plus two. Were the fixed step 0.25 seconds, 3
    // seconds at scale 2 would need 6 frames and the cap would be 8. The scale is read only once,
    // so time that stops or slows down later ends in the error below, not in an endless loop.
    const int cap = static_cast<int>(std::ceil(s.seconds / (Engine::kFixedStep * time.Scale()))) + 2;
    for (int frame = 0; time.Now() < target; ++frame) {
        if (frame == cap)
            throw DriverError("scaled time did not advance: " + FormatInt(cap) + " frames ran");
        context.Driver().RunFrames(1);
        Answer(answers, s, context);
    }
}

void RunCheck(const Step& s, ScriptContext& context, const ScriptOptions& options, StepFrames& frames,
              const Answers& answers) {
    UiDriver& driver = context.Driver();
    if (s.kind == Step::Kind::Expect) {
        // Several `expect` lines in a row all look back to the same step. If a tap begins at frame
        // 10 and ends at 12, the first `expect` sets start back to 10, which becomes the next
        // one's previous; without this the second would miss sounds played at 10 and 11.
        frames.start = frames.previous;
        std::string seen = CheckStep(s, context, options, frames.previous);
        if (!seen.empty())
            throw std::runtime_error("expected " + s.words[0] + ": " + seen);
        return;
    }
    Answer(answers, s, context);
    // An `until` counts sounds from the frame at which it began, not from the step before as
    // `expect` does.
    std::string seen = CheckStep(s, context, options, frames.start);
    // The first check came before any frame ran, so a condition that already holds costs no frame,
    // and a count of n allows n + 1 checks.
    for (int frame = 0; !seen.empty() && frame < s.count; ++frame) {
        driver.RunFrames(1);
        Answer(answers, s, context);
        seen = CheckStep(s, context, options, frames.start);
    }
    if (!seen.empty())
        throw std::runtime_error("still not " + s.words[0] + " after " + FormatInt(s.count) +
                                 " frames: " + seen);
}

Vec2 ScreenPoint(const UiDriver& driver, Vec2 point, bool world) {
    return world ? driver.WorldToScreen(Vec3{point.x, point.y, 0}) : point;
}

// The pointer and text steps; false for any other kind.
bool RunInputStep(const Step& s, UiDriver& driver) {
    switch (s.kind) {
    case Step::Kind::TapAt:
        driver.Tap(ScreenPoint(driver, s.a, s.aWorld));
        break;
    case Step::Kind::TapPath:
        driver.TapObject(s.path);
        break;
    case Step::Kind::TapEvery:
        driver.TapEvery(s.path);
        break;
    case Step::Kind::DragAt:
        // Both ends are mapped before the drag starts, so a camera that moves during the drag does
        // not shift its end point.
        driver.Drag(ScreenPoint(driver, s.a, s.aWorld), ScreenPoint(driver, s.b, s.bWorld), s.count);
        break;
    case Step::Kind::DragPath:
        driver.Drag(s.path, ScreenPoint(driver, s.b, s.bWorld), s.count);
        break;
    case Step::Kind::SetText:
        driver.SetText(s.path, s.text);
        return true;
    default:
        return false;
    }
    return true;
}

// The waits (answering what the `on` lines wait for) and the keeps; false for any other kind.
bool RunWaitOrKeep(const Step& s, ScriptContext& context, const Answers& answers) {
    UiDriver& driver = context.Driver();
    switch (s.kind) {
    case Step::Kind::Wait:
        // Nothing in this step changes the list, so either this call or the loop below runs the
        // frames, never both. With answers waiting, a window already up is answered only after the
        // first frame, and "wait 0" answers none.
        if (answers.empty())
            driver.RunFrames(s.count);
        for (int frame = 0; !answers.empty() && frame < s.count; ++frame) {
            driver.RunFrames(1);
            Answer(answers, s, context);
        }
        return true;
    case Step::Kind::Seconds:
        if (answers.empty())
            driver.AdvanceScaled(s.seconds);
        else
            AdvanceScaledAnswering(s, context, answers);
        return true;
    case Step::Kind::Keep: {
        const std::string shown = driver.ReadText(s.path);
        // Only the first number in the text is kept: from "12/30" it is 12.
        std::optional<long long> number = ScriptContext::NumberIn(shown);
        if (!number)
            throw std::runtime_error(Quote(s.path) + " shows no number: " + Quote(shown));
        context.Keep(s.text, *number);
        return true;
    }
    case Step::Kind::KeepCount:
        context.Keep(s.text, driver.CountActive(s.path));
        return true;
    default:
        return false;
    }
}

// Runs one step; false when the script ends here (quit).
bool RunStep(const Step& s, Engine& engine, ScriptContext& context, const ScriptOptions& options,
             StepFrames& frames, Answers& answers) {
    UiDriver& driver = context.Driver();
    // Each helper returns false without acting on a kind that is not its own, so a step is run in
    // one place. A new kind must be handled in a helper or in the switch below, whose default does
    // nothing.
    if (RunInputStep(s, driver) || RunWaitOrKeep(s, context, answers))
        return true;
    switch (s.kind) {
    case Step::Kind::Quit:
        if (App* app = engine.FindSystem<App>())
            app->Quit();
        // Ends the script as a success, even when there is no App to tell; steps after a `quit`
        // are not run.
        return false;
    case Step::Kind::Expect:
        RunCheck(s, context, options, frames, answers);
        break;
    case Step::Kind::Until:
        RunCheck(s, context, options, frames, answers);
        // Reached only when the expectation held, since a failure throws. It mirrors ParseScript,
        // where an `until` likewise settles the `on` lines before it.
        answers.clear();
        break;
    case Step::Kind::On:
        // Keeps a pointer into the list of steps, which must not grow or move while the script
        // runs.
        answers.push_back(&s);
        break;

    case Step::Kind::WallClock:
        driver.AdvanceWallClock(s.seconds);
        // One frame, so that code run each frame can see the moved clock before the next line;
        // `on` windows are not answered in it.
        driver.RunFrames(1);
        break;
    case Step::Kind::Scene:
        // This only records the request, and throws for a name never registered. The switch comes
        // at the end of a frame, so the one frame run next is what puts the new scene in place for
        // the following step.
        engine.GetScenes().LoadScene(s.text);
        driver.RunFrames(1);
        break;
    case Step::Kind::Screenshot:
        // Found out only when the step is reached, so the steps before it have already run.
        if (!options.screenshot)
            throw std::runtime_error("this program takes no screenshots");
        options.screenshot(s.path, static_cast<int>(s.a.x), static_cast<int>(s.a.y));
        break;
    case Step::Kind::Extension:
        options.extension->Run(s.words, context);
        break;
    default:
        break; // an input, wait or keep step, run above
    }
    return true;
}

} // namespace

// Returns true when every step passed or a `quit` ended the script. `error` is written only on
// failure, and the first failure stops the run.
bool RunScriptText(Engine& engine, std::string_view text, const std::string& sourceName, std::string& error,
                   const ScriptOptions& options) {
    std::vector<Step> steps;
    if (!ParseScript(text, sourceName, options, steps, error))
        return false;
    UiDriver driver(engine);
    ScriptContext context(engine, driver);
    StepFrames frames;
    Answers answers;
    // Gives the first step a `previous` to look back to: an `expect` on the first line counts from
    // the frame at which the script began.
    frames.start = engine.GetTime().FrameCount();
    for (const Step& s : steps) {
        try {
            frames.previous = frames.start;
            frames.start = engine.GetTime().FrameCount();
            if (!RunStep(s, engine, context, options, frames, answers))
                return true;
        } catch (const StepError& e) {
            // StepError must be caught ahead of std::exception, from which it derives, or the
            // waiting step's line would be reported instead of the `on` line.
            error = sourceName + ":" + FormatInt(e.line) + ": " + e.what();
            return false;
        } catch (const std::exception& e) {
            error = sourceName + ":" + FormatInt(s.line) + ": " + e.what();
            return false;
        }
    }
    return true;
}

bool RunScript(Engine& engine, const std::filesystem::path& file, std::string& error,
               const ScriptOptions& options) {
    const ReadTextResult read = ReadWholeFile(file);
    if (!read.text) {
        // Carries no line number, unlike the other errors, because no line was read.
        error = file.string() + ": cannot read the script";
        return false;
    }
    return RunScriptText(engine, *read.text, file.string(), error, options);
}

} // namespace engine
