#pragma once

#include <filesystem>

// The game's data folder (design/, scene.json, assets.json): beside an installed executable
// (<prefix>/share/hanwall for <prefix>/bin/hanwall), else the source tree's data/ the build was made from.
std::filesystem::path GameDataRoot();
