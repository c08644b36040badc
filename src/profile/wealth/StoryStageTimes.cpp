/*
 * Keeps two linked counters and announces their changes through the services. An advert turns one
 * advert attempt into one story attempt. Changes by play, advert or load send the advert offer
 * first, then the update event.
 */
#include "profile/wealth/StoryStageTimes.h"

#include "core/data/Config.h"
#include "core/events/GameEvents.h"
#include "profile/wealth/CheckedAmount.h"
#include "profile/world/IProfileServices.h"

void StoryStageTimes::ReduceTimes() {
    _times = CheckedAmount::Sub(_times, 1, "StoryStageTimes.ReduceTimes");
    JudgeAdTimes();
    Announce();
}

void StoryStageTimes::AddTimesByAd() {
    // Taken into a local before either counter is written: should Sub or Add throw, both counters
    // keep their old values.
    const int adTimes = CheckedAmount::Sub(_adTimes, 1, "StoryStageTimes.AddTimesByAd");
    _times = CheckedAmount::Add(_times, 1, "StoryStageTimes.AddTimesByAd");
    _adTimes = adTimes;
    JudgeAdTimes();
    Announce();
}

void StoryStageTimes::JudgeAdTimes() {
    _services->SendEvent(GameEvents::P_StoryStageTimesAd_Update, _times <= 0 && _adTimes > 0);
}

void StoryStageTimes::Reset() {
    const Config& config = _services->Config();
    _times = config.StoryTimesReset;
    _adTimes = config.StoryTimesByAdReset;
    Announce();
}

void StoryStageTimes::SaveLoad(const std::vector<int>& storyStageTimes) {
    _times = storyStageTimes.at(0);
    _adTimes = storyStageTimes.at(1);
    JudgeAdTimes();
    Announce();
}

void StoryStageTimes::Announce() {
    _services->SendEvent(GameEvents::P_StoryStageTimes_Update);
}
