/*
 * Runs the design checks over loaded data. Validate returns the failures as a list, for callers
 * that want to inspect them; Check calls it and throws one error that holds them all.
 */
#include "core/data/DesignDataValidator.h"

#include "core/data/DesignData.h"
#include "core/data/DesignDataError.h"
#include "core/data/checks/DesignDataChecker.h"

#include <cstdint>

std::vector<std::string> DesignDataValidator::Validate(const DesignData& data,
                                                       const DesignDataLimits& limits) {
    return design_checks::DesignDataChecker(data, limits).Run();
}

void DesignDataValidator::Check(const DesignData& data, const DesignDataLimits& limits) {
    const auto errors = Validate(data, limits);
    if (errors.empty())
        return;
    // The count comes first, then each failure on its own line.
    std::string message =
        "the design data has " + design_checks::Num(static_cast<std::int64_t>(errors.size())) + " error(s):";
    for (const auto& error : errors)
        message += "\n" + error;
    throw DesignDataError(message);
}
