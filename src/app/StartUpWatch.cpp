/*
 * Notices a failed start-up, asks the App to quit and words the reason for the log. Run checks the
 * Game root each frame until a reason is set; after that it only repeats the request to quit.
 */
#include "app/StartUpWatch.h"

#include "core/game/Game.h"
#include "engine/app/App.h"
#include "engine/base/Engine.h"
#include "engine/log/Log.h"
#include "engine/util/NumberText.h"
#include "engine/util/Text.h"

#include <algorithm>
#include <vector>

// The first reason wins; later ones are dropped.
void StartUpWatch::Fail(std::string why) {
    if (!_failure)
        _failure = std::move(why);
}

void StartUpWatch::Run(engine::Engine& engine) {
    if (!_failure) {
        const Game* game = Game::TryInstance();
        // Start-up runs whole inside the root's Start: a step named and not done means it stopped there.
        if (game && !game->StartUpStep().empty() && !game->StartUpDone())
            _failure = game->StartUpError();
    }
    if (_failure)
        engine::App::Of(engine).Quit();
}

void LogStartUpFailure(std::string_view failure) {
    std::vector<std::string_view> lines;
    // The last line has no newline after it, so min turns npos into the text's end. Empty lines
    // are skipped.
    for (std::size_t start = 0; start <= failure.size();) {
        const std::size_t end = std::min(failure.find('\n', start), failure.size());
        if (end > start)
            lines.push_back(failure.substr(start, end - start));
        start = end + 1;
    }
    constexpr std::string_view kListHead = "error(s):";
    const bool list = lines.size() > 1 && lines.front().ends_with(kListHead);
    if (!list) {
        engine::Log::Error("Start-up failed: " + engine::SanitizeForLog(failure));
        return;
    }
    // A head line and three errors make four lines, so `others` is 2: lines[2] and lines[3] are
    // logged first, then lines[1] with the count.
    const std::size_t others = lines.size() - 2;
    for (std::size_t i = 2; i < lines.size(); ++i)
        engine::Log::Error("Start-up check: " + engine::SanitizeForLog(lines[i]));
    engine::Log::Error("Start-up failed: " + engine::SanitizeForLog(lines[1]) +
                       (others > 0 ? " (and " + engine::FormatUInt(others) + " more, listed above)" : ""));
}
