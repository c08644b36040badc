#pragma once

#include "engine/driver/ScriptRunner.h"

#include <optional>
#include <string>
#include <vector>

class GameServices;

// The game's script commands (docs/script.md): "expect tip <n>" (the tip box shown with Config.tips[n]),
// "expect save <JSON pointer> <value>" (save.json; "expect save none": no save.json), "keep save" and
// "expect save same" (byte for byte), "keep <NAME> save <JSON pointer>" (a whole number of save.json),
// "expect records <n>" (the player's cloud records), "expect mode <Prepare|Playing|Finish>" (the game mode).
class GameScriptVerbs final : public engine::IScriptExtension {
public:
    // `services` outlives the script.
    explicit GameScriptVerbs(GameServices& services) : _services(services) {}

    bool Parses(const std::vector<std::string>& words, bool expectation) const override;
    std::string Check(const std::vector<std::string>& words, engine::ScriptContext& context) override;
    void Run(const std::vector<std::string>& words, engine::ScriptContext& context) override;

private:
    std::optional<std::string> SaveText() const;
    std::string CheckSave(const std::vector<std::string>& words, engine::ScriptContext& context) const;

    GameServices& _services;
    std::optional<std::string> _keptSave;
    bool _saveKept = false;
};
