#pragma once

#include <concepts>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <mutex>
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

// One argument of Log::Format: numbers in the invariant shortest form, bools as "True"/"False", texts as
// given.
class LogArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Text };

    template <std::signed_integral T> LogArg(T value) : _kind(Kind::Signed), _signed(value) {}
    template <std::unsigned_integral T>
    requires(!std::same_as<T, bool>) LogArg(T value) : _kind(Kind::Unsigned), _unsigned(value) {}
    LogArg(bool value) : _kind(Kind::Text), _text(value ? "True" : "False") {}
    LogArg(char value) = delete; // a char is ambiguous between a number and a text: pass a string
    LogArg(float value) : _kind(Kind::Float), _float(value) {}
    LogArg(double value) : _kind(Kind::Double), _double(value) {}
    LogArg(const char* value) : _kind(Kind::Text), _text(value) {}
    LogArg(std::string_view value) : _kind(Kind::Text), _text(value) {}
    LogArg(const std::string& value) : _kind(Kind::Text), _text(value) {}

    Kind GetKind() const { return _kind; }
    std::int64_t Signed() const { return _signed; }
    std::uint64_t Unsigned() const { return _unsigned; }
    float Float() const { return _float; }
    double Double() const { return _double; }
    std::string_view Text() const { return _text; }

private:
    Kind _kind;
    std::int64_t _signed = 0;
    std::uint64_t _unsigned = 0;
    float _float = 0;
    double _double = 0;
    std::string_view _text;
};

// The process-wide log. Texts are UTF-8 and written as given; never log a secret.
// Lines go to stderr as "HH:MM:SS.mmm LEVEL text", to the optional log file, and to every added sink.
class Log {
public:
    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // Logs an exception as an error with where it happened: "<context>: <what>".
    static void Exception(std::string_view context, const std::exception_ptr& error);
    static void Exception(std::string_view context, const std::exception& error);

    // Positional "{0}", "{1}" placeholders (fmt syntax, "{{" for a brace). A placeholder without an argument
    // or a malformed format throws std::runtime_error (fmt::format_error).
    template <class... Args> static std::string Format(std::string_view format, const Args&... args) {
        return FormatArgs(format, {LogArg(args)...});
    }
    static std::string FormatArgs(std::string_view format, std::initializer_list<LogArg> args);

    static void AddSink(std::shared_ptr<ILogSink> sink);
    static void RemoveSink(const std::shared_ptr<ILogSink>& sink);
    static void SetMinLevel(LogLevel level); // Debug by default in debug builds, Info in release builds
    static LogLevel MinLevel();
    // The console sink (stderr) is on by default; tests and headless runs may turn it off.
    static void SetConsoleEnabled(bool enabled);
    // Also writes to "hanwall.log" in `folder` (made if missing), rotated at 5 MiB with 3 old files kept.
    // Returns the file's path; throws std::runtime_error naming it when it cannot be opened.
    static std::filesystem::path EnableFile(const std::filesystem::path& folder);
    static void DisableFile();
};

// Records every line while alive; for tests. Safe to log into from other threads.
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
    std::vector<Line> Lines() const; // a copy of the lines so far
    // Number of lines at the level that contain the text.
    int Count(LogLevel level, std::string_view contains = {}) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

std::string_view LevelName(LogLevel level);

} // namespace engine
