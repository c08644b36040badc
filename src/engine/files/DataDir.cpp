/*
 * Picks the folder for persistent data from an ordered list of sources and can create it. The
 * first usable value wins, and variables are read through the passed lookup, so the choice can be
 * run against a made-up environment. ResolveDataDir leaves the disk alone; PrepareDataDir calls it
 * first and then creates the result.
 */
#include "engine/files/DataDir.h"

#include "engine/files/FileStore.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::string> NonEmpty(const EnvironmentLookup& env, std::string_view name) {
    auto value = env(name);
    if (value && value->empty())
        value.reset();
    return value;
}

} // namespace

EnvironmentLookup SystemEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        // getenv needs a terminated string, which a string_view does not promise, hence the
        // temporary.
        const char* value = std::getenv(std::string(name).c_str());
        if (value == nullptr)
            return std::nullopt;
        return std::string(value);
    };
}

std::filesystem::path ResolveDataDir(const std::optional<std::string>& overrideDir,
                                     const EnvironmentLookup& env) {
    if (overrideDir && !overrideDir->empty())
        return std::filesystem::path(*overrideDir);
    if (auto dir = NonEmpty(env, "HANWALL_DATA_DIR"))
        return std::filesystem::path(*dir);
    // With XDG_DATA_HOME=data and HOME=/home/u this is skipped, giving
    // /home/u/.local/share/hanwall.
    if (auto xdg = NonEmpty(env, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "hanwall";
    if (auto home = NonEmpty(env, "HOME"))
        return std::filesystem::path(*home) / ".local" / "share" / "hanwall";
    throw FileError("no data folder: HOME is not set; give --data-dir or HANWALL_DATA_DIR");
}

std::filesystem::path PrepareDataDir(const std::optional<std::string>& overrideDir,
                                     const EnvironmentLookup& env) {
    const std::filesystem::path dir = ResolveDataDir(overrideDir, env);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A creation error short-circuits the check, so its message survives.
    if (error || !std::filesystem::is_directory(dir, error))
        throw FileError("cannot create the data folder " + dir.string() + ": " +
                        (error ? error.message() : std::string("not a folder")));
    return dir;
}

} // namespace engine
