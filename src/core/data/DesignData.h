#pragma once

#include "core/data/Config.h"
#include "core/data/ConfigSO.h"
#include "core/data/DataTable.h"

// Every design value of one game: read once at start-up and read-only afterwards.
struct DesignData {
    ::Config config;
    ::ConfigSO configSO;
    ::DataTable dataTable;
};
