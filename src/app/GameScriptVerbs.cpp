/*
 * Adds the game's own commands to the script runner. Parses decides whether a line belongs here
 * and checks its form; Check then judges an expectation, and Run carries out a keep. Check and Run
 * index the words without testing their number, so they rely on Parses having accepted the same
 * words. A kept save stays in the object between commands, for a later comparison with the file.
 */
#include "app/GameScriptVerbs.h"

#include "app/GameServices.h"
#include "core/data/Config.h"
#include "core/game/Game.h"
#include "engine/base/Engine.h"
#include "engine/driver/UiDriver.h"
#include "engine/files/DiskFileStore.h"
#include "engine/json/Json.h"
#include "engine/util/NumberText.h"
#include "sdk/standin/Standin.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// The most frames a records check lets the engine run while it waits for the cloud list.
constexpr int kListFrames = 120;

std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

constexpr std::pair<const char*, GameModes> kModes[] = {
    {"Prepare", GameModes::Prepare},
    {"Playing", GameModes::Playing},
    {"Finish", GameModes::Finish},
};

// The match is exact, including case: Playing is found, playing gives nullopt.
std::optional<GameModes> ModeNamed(const std::string& name) {
    for (const auto& [text, mode] : kModes)
        if (name == text)
            return mode;
    return std::nullopt;
}

// A mode outside the table is shown as its number, so a failure message still says which it was.
std::string ModeName(GameModes mode) {
    for (const auto& [text, m] : kModes)
        if (m == mode)
            return text;
    return engine::FormatInt(static_cast<int>(mode));
}

// The save's value at the pointer; throws std::runtime_error when there is none or the pointer is bad.
engine::json::Value SaveValue(const std::optional<std::string>& text, const std::string& pointerText) {
    if (!text)
        throw std::runtime_error("there is no save.json");
    engine::json::Value save;
    engine::json::ParseError error;
    if (!engine::json::Parse(*text, save, error))
        throw std::runtime_error("save.json is not JSON: " + error.ToString());
    engine::json::Value::json_pointer pointer;
    try {
        pointer = engine::json::Value::json_pointer(pointerText);
    } catch (const std::exception&) {
        throw std::runtime_error(Quote(pointerText) + " is not a JSON pointer");
    }
    // Tested before the access, because indexing a non-const JSON value by pointer would add a
    // null for a missing path instead of failing.
    if (!save.contains(pointer))
        throw std::runtime_error("save.json has no " + pointerText);
    return save[pointer];
}

} // namespace

// There are three outcomes: true claims the line, false leaves it unclaimed, and a known verb with
// wrong arguments throws its usage text. An expectation must have at least one word, since the
// first is read unchecked.
bool GameScriptVerbs::Parses(const std::vector<std::string>& w, bool expectation) const {
    if (!expectation) {
        // For example, keep GOLD save /a/b is four words. The pointer must start with a slash, so
        // the whole document cannot be named.
        if (w.size() == 4 && w[0] == "keep" && w[2] == "save") {
            if (!engine::ScriptContext::IsKeepName(w[1]) || w[3].empty() || w[3].front() != '/')
                throw std::invalid_argument("usage: keep <NAME> save <JSON pointer>");
            return true;
        }
        return w.size() == 2 && w[0] == "keep" && w[1] == "save";
    }
    const std::string& verb = w[0];
    if (verb == "tip") {
        if (w.size() != 2 || !engine::TryParseInt(w[1]))
            throw std::invalid_argument("usage: expect tip <n>");
        return true;
    }
    if (verb == "mode") {
        if (w.size() != 2 || !ModeNamed(w[1]))
            throw std::invalid_argument("usage: expect mode <Prepare|Playing|Finish>");
        return true;
    }
    if (verb == "records") {
        if (w.size() != 2)
            throw std::invalid_argument("usage: expect records <n>");
        return true;
    }
    if (verb == "save") {
        // The words same and none stand alone; a pointer needs a value after it, so save /a 5
        // passes and save /a throws.
        const bool alone = w.size() == 2 && (w[1] == "same" || w[1] == "none");
        if (!alone && (w.size() != 3 || w[1].empty() || w[1].front() != '/'))
            throw std::invalid_argument(
                "usage: expect save <JSON pointer> <value>, expect save same, expect save none");
        return true;
    }
    return false;
}

// Read from disk on each call, so a check sees the file as it is at that moment. No text means it
// could not be read.
std::optional<std::string> GameScriptVerbs::SaveText() const {
    return engine::ReadWholeFile(_services.DataDir() / "save.json").text;
}

// A mismatch comes back as text saying what was found. A script that cannot be judged, such as one
// with a malformed pointer, throws instead.
std::string GameScriptVerbs::CheckSave(const std::vector<std::string>& w,
                                       engine::ScriptContext& context) const {
    const std::optional<std::string> text = SaveText();
    if (w[1] == "none")
        return text ? "save.json exists" : "";
    if (w[1] == "same") {
        if (!_saveKept)
            throw std::runtime_error("expect save same needs a keep save before it");
        // Compares optionals, so a save that was absent when kept and is still absent counts as
        // the same.
        return text == _keptSave ? "" : "save.json changed";
    }
    if (!text)
        return "there is no save.json";
    engine::json::Value save;
    engine::json::ParseError error;
    if (!engine::json::Parse(*text, save, error))
        return "save.json is not JSON: " + error.ToString();
    engine::json::Value::json_pointer pointer;
    try {
        pointer = engine::json::Value::json_pointer(w[1]);
    } catch (const std::exception&) {
        throw std::runtime_error(Quote(w[1]) + " is not a JSON pointer");
    }
    if (!save.contains(pointer))
        return "save.json has no " + w[1];
    const engine::json::Value& actual = save[pointer];
    const std::string actualText = actual.dump();
    // A value that starts with an equals sign goes to the script context's matcher along with the
    // JSON text found.
    if (!w[2].empty() && w[2].front() == '=')
        return context.Matches(w[2], actualText) ? "" : w[1] + " is " + actualText;
    engine::json::Value expected;
    // A word that parses as JSON is compared by value, so 1.0 matches a stored 1. Otherwise the
    // raw texts are compared. A stored string keeps its quotes in that text, so the bare word abc
    // does not match the string abc.
    if (engine::json::Parse(w[2], expected, error) ? expected == actual : actualText == w[2])
        return "";
    return w[1] + " is " + actualText;
}

std::string GameScriptVerbs::Check(const std::vector<std::string>& w, engine::ScriptContext& context) {
    engine::UiDriver& driver = context.Driver();
    if (w[0] == "tip") {
        const int tip = *engine::TryParseInt(w[1]);
        const auto& tips = Game::Config().tips;
        // An index outside the list is a mistake in the script and not a failed expectation, so it
        // throws. With 10 tips, 0 to 9 are accepted.
        if (tip < 0 || static_cast<std::size_t>(tip) >= tips.size())
            throw std::runtime_error("tip " + w[1] + " is not in Config.tips");
        if (!driver.IsActive("page_tips/img_tips"))
            return "no tip is shown";
        const std::string shown = driver.ReadText("page_tips/img_tips/text_tips");
        return shown == tips[static_cast<std::size_t>(tip)] ? "" : "the tip reads " + Quote(shown);
    }
    if (w[0] == "mode") {
        // Asked first, because the mode can only be read from a running game.
        if (!Game::TryInstance())
            return "there is no game";
        const GameModes mode = Game::Mode();
        return mode == *ModeNamed(w[1]) ? "" : "the mode is " + ModeName(mode);
    }
    if (w[0] == "records") {
        auto list = _services.Standin().CloudSave().List();
        // The listing finishes over frames, so the engine is run here while waiting; a records
        // check can therefore move the game forward.
        context.GetEngine().RunUntil([&] { return list.IsDone(); }, kListFrames);
        const std::string count = engine::FormatUInt(list.Result().size());
        // The expected count is passed on as text to the matcher, which is why Parses does not
        // insist on a number for it.
        return context.Matches(w[1], count) ? "" : count + " records";
    }
    return CheckSave(w, context);
}

void GameScriptVerbs::Run(const std::vector<std::string>& w, engine::ScriptContext& context) {
    // The word count tells the two keep forms apart: four words keep one number under a name, two
    // keep the whole file.
    if (w.size() == 4) {
        const engine::json::Value value = SaveValue(SaveText(), w[3]);
        // The value is kept as a long long, so a stored 3.0 is refused even though it has no
        // fraction.
        if (!value.is_number_integer())
            throw std::runtime_error("save.json's " + w[3] + " is " + value.dump() + ", not a whole number");
        context.Keep(w[1], value.get<long long>());
        return;
    }
    _keptSave = SaveText();
    // Set even when there was no file to keep. An empty _keptSave alone could not tell that case
    // from no keep at all.
    _saveKept = true;
}
