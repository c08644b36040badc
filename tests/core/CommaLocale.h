#pragma once

#include "support/CommaDecimalLocale.h"

namespace testing_core {

using engine::testing_support::CommaLocale;

} // namespace testing_core
