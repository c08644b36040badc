#pragma once

#include <filesystem>

namespace engine::testing_support {

// The source tree's root (data/, tests/ fixtures and golden files live under it). Defined in one file only,
// so the other test files compile the same in every checkout and their builds can be shared.
std::filesystem::path SourceDir();

} // namespace engine::testing_support
