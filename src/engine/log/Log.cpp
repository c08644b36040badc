/*
 * Sends each log line through an spdlog logger to the console and, when enabled, a rotating file,
 * then to the registered ILogSink objects. The settings live in one LogState, built on first use
 * and guarded by its mutex. Write copies the sinks and the logger under that mutex and does the
 * output after releasing it, so a sink may call Log itself, and may still get a line just after
 * its removal. Turning the file on or off builds a new logger instead of changing the one in use.
 * LogCapture is a sink that keeps the lines in memory.
 */
#include "engine/log/Log.h"

#include <fmt/args.h>
#include <fmt/format.h>
#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

constexpr std::size_t kLogFileBytes = std::size_t{5} * 1024 * 1024;
// spdlog counts only the rotated files here: with the current one that makes up to four files of 5
// MiB, about 20 MiB in all.
constexpr std::size_t kLogFilesKept = 3;

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    // A value outside the enumerators is logged as an error.
    return spdlog::level::err;
}

LogLevel FromSpdlog(spdlog::level::level_enum level) {
    switch (level) {
    case spdlog::level::trace:
    case spdlog::level::debug:
        return LogLevel::Debug;
    case spdlog::level::info:
        return LogLevel::Info;
    case spdlog::level::warn:
        return LogLevel::Warning;
    // Critical, which LogLevel does not have, becomes Error.
    default:
        return LogLevel::Error;
    }
}

// "%*" in the pattern: our level names (DEBUG, INFO, WARNING, ERROR).
class LevelFlag final : public spdlog::custom_flag_formatter {
public:
    void format(const spdlog::details::log_msg& message, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        const std::string_view name = LevelName(FromSpdlog(message.level));
        dest.append(name.data(), name.data() + name.size());
    }
    // spdlog clones the custom flags when it copies a pattern formatter.
    std::unique_ptr<custom_flag_formatter> clone() const override { return std::make_unique<LevelFlag>(); }
};

std::unique_ptr<spdlog::formatter> LineFormatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // The flag must be added before set_pattern, which compiles the pattern at once and would not
    // yet know "%*". A line reads "14:03:07.125 WARNING text".
    formatter->add_flag<LevelFlag>('*').set_pattern("%H:%M:%S.%e %* %v");
    return formatter;
}

struct LogState {
    LogState() : console(std::make_shared<spdlog::sinks::stderr_sink_mt>()) {
        // The formatter is set on the sink, not on the logger, so it survives each Rebuild.
        console->set_formatter(LineFormatter());
        Rebuild();
    }

    // A new logger per sink change, so a line being written keeps the logger it started with.
    void Rebuild() {
        std::vector<spdlog::sink_ptr> sinks{console};
        if (file)
            sinks.push_back(file);
        auto next = std::make_shared<spdlog::logger>("hanwall", sinks.begin(), sinks.end());
        next->set_level(spdlog::level::trace); // filtering is ours
        // Flushes after each line, so the last lines before a crash are not left in a buffer.
        next->flush_on(spdlog::level::trace);
        logger = std::move(next);
    }

    std::mutex mutex;
    std::vector<std::shared_ptr<ILogSink>> sinks;
#ifdef NDEBUG
    LogLevel minLevel = LogLevel::Info;
#else
    LogLevel minLevel = LogLevel::Debug;
#endif
    spdlog::sink_ptr console;
    spdlog::sink_ptr file;
    std::shared_ptr<spdlog::logger> logger;
};

LogState& State() {
    // Built on the first call, and C++ makes that thread-safe, so logging also works from the
    // initialisers of other statics.
    static LogState state;
    return state;
}

} // namespace

std::string_view LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "DEBUG";
    case LogLevel::Info:
        return "INFO";
    case LogLevel::Warning:
        return "WARNING";
    case LogLevel::Error:
        return "ERROR";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<std::shared_ptr<ILogSink>> sinks;
    std::shared_ptr<spdlog::logger> logger;
    {
        std::lock_guard lock(s.mutex);
        // Relies on the LogLevel enumerators rising in severity.
        if (level < s.minLevel)
            return;
        // The copied shared pointers keep the sinks and the logger alive if another thread removes
        // them during the output.
        sinks = s.sinks;
        logger = s.logger;
    }
    // The text goes in as a finished message, not as a format string, so braces in it are printed
    // as they are.
    logger->log(spdlog::source_loc{}, ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
    for (auto& sink : sinks)
        sink->Write(level, text);
}

void Log::Exception(std::string_view context, const std::exception_ptr& error) {
    std::string what;
    try {
        // Rethrowing is how the type behind an exception_ptr is reached. A null pointer must not
        // be rethrown, so it gets a text of its own.
        if (error)
            std::rethrow_exception(error);
        what = "no exception";
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        what = "an exception that is not a std::exception";
    }
    std::string line(context);
    line += ": ";
    line += what;
    Error(line);
}

void Log::Exception(std::string_view context, const std::exception& error) {
    std::string line(context);
    line += ": ";
    line += error.what();
    Error(line);
}

std::string Log::FormatArgs(std::string_view format, std::initializer_list<LogArg> args) {
    // The number and types of the arguments are known only at run time, so they are collected in a
    // dynamic store, each under its own type so that format specifiers apply to it.
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const LogArg& arg : args) {
        switch (arg.GetKind()) {
        case LogArg::Kind::Signed:
            store.push_back(arg.Signed());
            break;
        case LogArg::Kind::Unsigned:
            store.push_back(arg.Unsigned());
            break;
        case LogArg::Kind::Float:
            store.push_back(arg.Float());
            break;
        case LogArg::Kind::Double:
            store.push_back(arg.Double());
            break;
        case LogArg::Kind::Text:
            store.push_back(arg.Text());
            break;
        }
    }
    // Throws fmt::format_error when the format string does not suit the arguments.
    return fmt::vformat(fmt::string_view(format.data(), format.size()), store);
}

void Log::AddSink(std::shared_ptr<ILogSink> sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<ILogSink>& sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Removes each entry equal to the sink, so one call undoes repeated adds; an unknown sink
    // changes nothing.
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
    // Changes only the console sink's own level, so the file and the added sinks still get their
    // lines and no Rebuild is needed.
    s.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

std::filesystem::path Log::EnableFile(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "hanwall.log";
    spdlog::sink_ptr file;
    try {
        // Opened before the lock is taken and before the state changes: if this fails, an earlier
        // log file stays in use and other threads are not held up.
        file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.string(), kLogFileBytes,
                                                                      kLogFilesKept);
    } catch (const spdlog::spdlog_ex& e) {
        throw std::runtime_error("cannot open the log file " + path.string() + ": " + e.what());
    }
    file->set_formatter(LineFormatter());
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An earlier file sink is released here but lives on until the last logger holding it is gone.
    s.file = std::move(file);
    s.Rebuild();
    return path;
}

void Log::DisableFile() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.file)
        return;
    // Must come before Rebuild, which adds the file sink whenever the pointer is set.
    s.file.reset();
    s.Rebuild();
}

std::shared_ptr<LogCapture> LogCapture::Start() {
    // Must be owned by a shared_ptr, as Stop calls shared_from_this. Log keeps its own reference,
    // so capturing goes on until Stop even if the caller drops the result.
    auto capture = std::make_shared<LogCapture>();
    Log::AddSink(capture);
    return capture;
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    // Needs its own lock, because Log::Write calls sinks outside the state mutex and several
    // threads may arrive together.
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

void LogCapture::Stop() {
    Log::RemoveSink(shared_from_this());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    // Returned as a copy, so the caller can walk the lines while new ones arrive.
    return _lines;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

int LogCapture::Count(LogLevel level, std::string_view contains) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) {
        // An empty `contains` is found in any text, so it counts all lines of that level.
        return l.level == level && l.text.find(contains) != std::string::npos;
    }));
}

} // namespace engine
