#include "engine/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
    LogLevel minLevel = LogLevel::Debug;
    bool console = true;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::Warning: return "WARNING";
    case LogLevel::Error: return "ERROR";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<std::shared_ptr<ILogSink>> sinks;
    bool console = false;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minLevel)
            return;
        sinks = s.sinks;
        console = s.console;
    }
    if (console)
        std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(LevelName(level).size()), LevelName(level).data(),
                     static_cast<int>(text.size()), text.data());
    for (auto& sink : sinks)
        sink->Write(level, text);
}

void Log::Exception(std::string_view context, const std::exception_ptr& error) {
    std::string what = "unknown error";
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string line(context);
    line += ": ";
    line += what;
    Error(line);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase(s.sinks, sink);
}

void Log::SetMinLevel(LogLevel level) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.minLevel = level;
}

LogLevel Log::MinLevel() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.minLevel;
}

void Log::SetConsoleEnabled(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

std::shared_ptr<LogCapture> LogCapture::Start() {
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    return capture;
}

void LogCapture::Write(LogLevel level, std::string_view text) { _lines.push_back({level, std::string(text)}); }

void LogCapture::Stop() { Log::RemoveSink(shared_from_this()); }

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) {
        return l.level == level && l.text.find(contains) != std::string::npos;
    }));
}

} // namespace engine
