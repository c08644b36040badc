#include "sdk/standin/StandinContext.h"

#include "engine/log/Log.h"
#include "engine/util/Random.h"
#include "sdk/standin/KitError.h"

#include <exception>
#include <system_error>

namespace sdk {

StandinContext::StandinContext(engine::Dispatcher& dispatcher, const engine::IClock& clock,
                               engine::IRandom& random, const std::filesystem::path& dataDir,
                               StandinSettings settings)
    : _dispatcher(dispatcher), _clock(clock), _random(random.Fork()), _folder(dataDir / "standin"),
      _settings(std::move(settings)) {
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    // Checked apart from creation because a file of that name may occupy the path; a successful
    // query clears `error`, which selects the "not a folder" text.
    if (error || !std::filesystem::is_directory(_folder, error))
        throw KitError("cannot create the stand-in folder " + _folder.string() + ": " +
                       (error ? error.message() : std::string("not a folder")));
}

// Defined here, where engine::IRandom is a complete type for the unique_ptr to delete.
StandinContext::~StandinContext() = default;

void StandinContext::Emit(KitLogLevel level, std::string_view text) const {
    if (!_logHook)
        return;
    // A throwing hook is logged and goes no further, so logging cannot break the kit call that
    // emitted the line.
    try {
        _logHook(level, text);
    } catch (...) {
        engine::Log::Exception("stand-in log hook", std::current_exception());
    }
}

} // namespace sdk
