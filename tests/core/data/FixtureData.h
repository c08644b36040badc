#pragma once

#include "core/data/DesignData.h"
#include "core/data/DesignDataLoader.h"
#include "support/SourceDir.h"

#include <filesystem>

namespace testing_core {

// A small design data set that holds one or two rows of every table and passes the validator.
inline std::filesystem::path FixtureDesignFolder() {
    return engine::testing_support::SourceDir() / "tests/core/fixtures/design";
}

inline const DesignData& FixtureDesignData() {
    static const DesignData data = DesignDataLoader::Load(FixtureDesignFolder());
    return data;
}

} // namespace testing_core
