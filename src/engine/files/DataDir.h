#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads an environment variable; none when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

EnvironmentLookup SystemEnvironment(); // getenv

// The persistent-data folder: `overrideDir` (--data-dir), else $HANWALL_DATA_DIR, else
// $XDG_DATA_HOME/hanwall, else $HOME/.local/share/hanwall. Empty values count as unset and a relative
// XDG_DATA_HOME is ignored. Throws FileError when none applies (no HOME).
std::filesystem::path ResolveDataDir(const std::optional<std::string>& overrideDir,
                                     const EnvironmentLookup& env);

// Resolves the folder and creates it (with its parents); throws FileError naming it when that fails.
std::filesystem::path PrepareDataDir(const std::optional<std::string>& overrideDir,
                                     const EnvironmentLookup& env);

} // namespace engine
