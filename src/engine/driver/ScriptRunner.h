#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Engine;

// Runs a scripted-input file on a headless engine through UiDriver (format: docs/script.md). The whole file
// is checked first, so a bad line runs nothing. Returns false with "<file>:<line>: <message>" in `error` for
// a bad line, a step that fails (a covered button) or an unreadable file. `quit` ends the script and asks the
// application to quit (when the engine has the App system); the end of the file ends the script too.
bool RunScript(Engine& engine, const std::filesystem::path& file, std::string& error);
// The same for script text; `sourceName` stands for the file in messages.
bool RunScriptText(Engine& engine, std::string_view text, const std::string& sourceName, std::string& error);

} // namespace engine
