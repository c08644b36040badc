#pragma once

#include "core/data/DesignData.h"

#include <filesystem>

// Reads the design data folder: Config.json, one file per ConfigSO table and monsters.json.
// Every field must be present with its type; an unknown key is an error. Errors are DesignDataError naming
// the file and, inside it, the row and the field (or the line:column of a syntax error).
class DesignDataLoader {
public:
    static DesignData Load(const std::filesystem::path& designFolder);
};
