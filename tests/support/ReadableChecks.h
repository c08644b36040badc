#pragma once

// What the player sees of the front screens in one state, from the frame's draw list and hit tests: every
// button outside a list (or inside a list's visible area) is at least 120 square and takes the pointer at its
// centre, every widget outside a list lies on the screen, every drawn text is at least 32 high, stands out
// from what lies under it (contrast 4.5), also over a button held or disabled (its pressed and disabled
// tints), fits its rectangle as measured and overlaps no other text or picture label. Failures are reported
// as test failures naming the state and the object.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class UiDriver;
} // namespace engine

namespace engine::testing_support {

class ReadableChecks {
public:
    ReadableChecks(engine::Engine& engine, engine::UiDriver& driver);
    ~ReadableChecks();
    ReadableChecks(const ReadableChecks&) = delete;
    ReadableChecks& operator=(const ReadableChecks&) = delete;

    // Runs a frame, then checks the front screens given by their driver paths ("page_main",
    // "page_war/view_prepare"): their buttons and widgets, every text's size and contrast (over their buttons
    // also held and disabled), their texts' fit.
    void Check(const std::string& state, const std::vector<std::string>& front);

private:
    void CheckButtonsAndBounds(const std::vector<std::string>& front);
    void CheckFontSizes();
    void CheckContrast();
    void CheckTintedLooks(const std::vector<std::string>& front);
    void CheckTextsFit(const std::vector<std::string>& front);

    struct Measure;
    engine::Engine& _engine;
    engine::UiDriver& _driver;
    std::unique_ptr<Measure> _measure; // fonts and picture labels (null without the window backend)
};

} // namespace engine::testing_support
