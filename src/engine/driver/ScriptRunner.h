#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class UiDriver;

// What a script's steps share: the driver, the numbers kept by `keep`, and the expected-text rule.
class ScriptContext {
public:
    ScriptContext(Engine& engine, UiDriver& driver) : _engine(engine), _driver(driver) {}

    Engine& GetEngine() const { return _engine; }
    UiDriver& Driver() const { return _driver; }

    // Keeps a number under a name (upper-case letters, digits and '_').
    void Keep(const std::string& name, long long value) { _kept[name] = value; }
    // Whether the name may be kept: an upper-case letter, then upper-case letters, digits and '_'.
    static bool IsKeepName(std::string_view name);
    // Whether `actual` is what `expected` asks for: the text as it stands, or "=<sum>" of kept names and
    // whole numbers with + and - ("=YB-50+3"), or a range "=<sum>..<sum>" (both ends included), compared with
    // the number in `actual`. Throws std::invalid_argument for a bad expression or an unknown name.
    bool Matches(std::string_view expected, std::string_view actual) const;
    // The first whole number written in the text (a sign directly before it counts); none without one.
    static std::optional<long long> NumberIn(std::string_view text);

private:
    long long Sum(std::string_view expression) const;

    Engine& _engine;
    UiDriver& _driver;
    std::map<std::string, long long> _kept;
};

// Commands a program adds to its scripts ("expect tip 3", "keep save"). Lines are checked with the whole file
// first: Parses throws std::invalid_argument with a usage message for a malformed line of its own.
class IScriptExtension {
public:
    virtual ~IScriptExtension() = default;
    // Whether the words (the command first) are one of the extension's lines. For "expect <verb> ..." the
    // words start at the verb.
    virtual bool Parses(const std::vector<std::string>& words, bool expectation) const = 0;
    // An expectation: "" when it holds, else what was seen instead.
    virtual std::string Check(const std::vector<std::string>& words, ScriptContext& context) = 0;
    // Any other line of the extension; throws std::runtime_error when it cannot be done.
    virtual void Run(const std::vector<std::string>& words, ScriptContext& context) = 0;
};

struct ScriptOptions {
    // Game commands; may be null.
    IScriptExtension* extension = nullptr;
    // Writes the current frame to a PNG file (`screenshot <file> [w h]`); without it the command fails.
    std::function<void(const std::filesystem::path& file, int width, int height)> screenshot;
};

// Runs a scripted-input file on a headless engine through UiDriver (format: docs/script.md). The whole file
// is checked first, so a bad line runs nothing. Returns false with "<file>:<line>: <message>" in `error` for
// a bad line, a step that fails (a covered button), an expectation that does not hold or an unreadable file.
// `quit` ends the script and asks the application to quit (when the engine has the App system); the end of
// the file ends the script too.
bool RunScript(Engine& engine, const std::filesystem::path& file, std::string& error,
               const ScriptOptions& options = {});
// The same for script text; `sourceName` stands for the file in messages.
bool RunScriptText(Engine& engine, std::string_view text, const std::string& sourceName, std::string& error,
                   const ScriptOptions& options = {});

} // namespace engine
