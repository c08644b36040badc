#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// A destination for log lines. Sinks are called on the thread that logs.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// The process-wide log. Texts are UTF-8 and written as given; never log a secret.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Logs an exception as an error with where it happened: "<context>: <what>".
    static void Exception(std::string_view context, const std::exception_ptr& error);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // The console sink (stderr) is on by default; tests and headless runs may turn it off.
    static void SetConsoleEnabled(bool enabled);
};

// Records every line while alive; for tests.
class LogCapture final : public ILogSink, public std::enable_shared_from_this<LogCapture> {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    static std::shared_ptr<LogCapture> Start();
    ~LogCapture() override = default;

    void Write(LogLevel level, std::string_view text) override;
    void Stop();
    const std::vector<Line>& Lines() const { return _lines; }
    // Number of lines at the level that contain the text.
    int Count(LogLevel level, std::string_view contains = {}) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
};

std::string_view LevelName(LogLevel level);

} // namespace engine
