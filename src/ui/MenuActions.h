#pragma once

#include <functional>
#include <string>

// The calls the menus make into the run model and the platform services, given by the composition root
// (src/app/PageScene.cpp), so no page reaches past its layer. A call left empty logs that it is not wired.
struct MenuActions {
    // The run state's StageTypeManager.stageType := 0 (a normal war) or 1 (the story stage).
    std::function<void(int stageType)> setStageType;
    // MainController::StartWar(groupId, toPageWar).
    std::function<void(int groupId, std::function<void()> toPageWar)> startWar;
    // MainController::SkipWar(groupId, paying).
    std::function<void(int groupId, bool paying)> skipWar;
    // VideoAD::PlayRewardVideoAd(rewardId).
    std::function<void(int rewardId)> playRewardVideoAd;
    // CDKeyHandle::Open(code).
    std::function<void(const std::string& code)> openCDKey;
    // The platform settings' chat-group link ("" when there is none).
    std::function<std::string()> chatGroupLink;

    // Every empty call replaced by one that logs "<name> is not wired yet" as a warning.
    MenuActions WithFallbacks() const;
};
