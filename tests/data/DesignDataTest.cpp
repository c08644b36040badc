#include "core/data/DesignData.h"
#include "core/data/DesignDataError.h"
#include "core/data/DesignDataValidator.h"
#include "data/ShippedData.h"

#include <gtest/gtest.h>

namespace {

TEST(ShippedDesignData, LoadsAndPassesEveryStartUpCheck) {
    const DesignData* data = nullptr;
    try {
        data = &shipped::Design();
    } catch (const DesignDataError& error) {
        FAIL() << error.what();
    }
    // The same limits as the game scene's start-up: its spawn points and the ids the code names.
    const auto errors = DesignDataValidator::Validate(*data, shipped::Limits());
    for (const auto& error : errors)
        ADD_FAILURE() << error;
}

} // namespace
