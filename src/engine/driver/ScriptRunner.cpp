#include "engine/driver/ScriptRunner.h"

#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/base/Vec.h"
#include "engine/driver/UiDriver.h"
#include "engine/files/DiskFileStore.h"
#include "engine/util/NumberText.h"

#include <optional>
#include <stdexcept>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxWaitFrames = 10'000'000;
constexpr int kMaxDragSteps = 10'000;

struct Step {
    enum class Kind { Wait, TapAt, TapPath, DragAt, DragPath, SetText, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    int count = 0; // frames or steps
    Vec2 a{}, b{};
    std::string path, text;
};

class LineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

float Coordinate(std::string_view word) {
    std::optional<float> v = TryParseFloat(word);
    if (!v)
        throw LineError("'" + std::string(word) + "' is not a number");
    return *v;
}

int Count(std::string_view word, int min, int max, const char* what) {
    std::optional<int> v = TryParseInt(word);
    if (!v || *v < min || *v > max)
        throw LineError(std::string(what) + " must be a whole number from " + FormatInt(min) + " to " +
                        FormatInt(max) + ", not '" + std::string(word) + "'");
    return *v;
}

bool IsNumber(std::string_view word) {
    return TryParseFloat(word).has_value();
}

Step ParseLine(std::string_view line) {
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
        if (n == 2) {
            s.kind = Step::Kind::TapAt;
            s.a = {Coordinate(w[1]), Coordinate(w[2])};
        } else if (n == 1 && !IsNumber(w[1])) {
            s.kind = Step::Kind::TapPath;
            s.path = w[1];
        } else {
            throw LineError("usage: tap X Y, or tap <name path>");
        }
    } else if (verb == "drag") {
        s.count = 10;
        if ((n == 4 || n == 5) && IsNumber(w[1])) {
            s.kind = Step::Kind::DragAt;
            s.a = {Coordinate(w[1]), Coordinate(w[2])};
            s.b = {Coordinate(w[3]), Coordinate(w[4])};
            if (n == 5)
                s.count = Count(w[5], 1, kMaxDragSteps, "the step count");
        } else if ((n == 3 || n == 4) && !IsNumber(w[1])) {
            s.kind = Step::Kind::DragPath;
            s.path = w[1];
            s.b = {Coordinate(w[2]), Coordinate(w[3])};
            if (n == 4)
                s.count = Count(w[4], 1, kMaxDragSteps, "the step count");
        } else {
            throw LineError("usage: drag X1 Y1 X2 Y2 [steps], or drag <name path> X2 Y2 [steps]");
        }
    } else if (verb == "text") {
        if (n < 1)
            throw LineError("usage: text <name path> <text>");
        s.kind = Step::Kind::SetText;
        s.path = w[1];
        // The text is the rest of the line after the path and one separator, kept as written.
        std::size_t at = static_cast<std::size_t>(w[1].data() - line.data()) + w[1].size();
        s.text = at < line.size() ? std::string(line.substr(at + 1)) : std::string();
    } else if (verb == "quit") {
        if (n != 0)
            throw LineError("usage: quit");
        s.kind = Step::Kind::Quit;
    } else {
        throw LineError("unknown command '" + std::string(verb) + "' (wait, tap, drag, text, quit)");
    }
    return s;
}

} // namespace

bool RunScriptText(Engine& engine, std::string_view text, const std::string& sourceName, std::string& error) {
    std::vector<Step> steps;
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string_view> words = Words(line);
        if (words.empty() || words[0].front() == '#')
            continue;
        try {
            Step s = ParseLine(line);
            s.line = lineNumber;
            steps.push_back(std::move(s));
        } catch (const LineError& e) {
            error = sourceName + ":" + FormatInt(lineNumber) + ": " + e.what();
            return false;
        }
    }

    UiDriver driver(engine);
    for (const Step& s : steps) {
        try {
            switch (s.kind) {
            case Step::Kind::Wait:
                driver.RunFrames(s.count);
                break;
            case Step::Kind::TapAt:
                driver.Tap(s.a);
                break;
            case Step::Kind::TapPath:
                driver.Click(s.path);
                break;
            case Step::Kind::DragAt:
                driver.Drag(s.a, s.b, s.count);
                break;
            case Step::Kind::DragPath:
                driver.Drag(s.path, s.b, s.count);
                break;
            case Step::Kind::SetText:
                driver.SetText(s.path, s.text);
                break;
            case Step::Kind::Quit:
                if (App* app = engine.FindSystem<App>())
                    app->Quit();
                return true;
            }
        } catch (const std::exception& e) {
            error = sourceName + ":" + FormatInt(s.line) + ": " + e.what();
            return false;
        }
    }
    return true;
}

bool RunScript(Engine& engine, const std::filesystem::path& file, std::string& error) {
    const ReadTextResult read = ReadWholeFile(file);
    if (!read.text) {
        error = file.string() + ": cannot read the script";
        return false;
    }
    return RunScriptText(engine, *read.text, file.string(), error);
}

} // namespace engine
