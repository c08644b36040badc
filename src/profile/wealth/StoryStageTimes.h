#pragma once

#include <vector>

class IProfileServices;

// Story attempts left today and the attempts still obtainable today by watching an advert.
class StoryStageTimes {
public:
    explicit StoryStageTimes(IProfileServices& services) : _services(&services) {}

    int Times() const { return _times; }
    int AdTimes() const { return _adTimes; }

    void ReduceTimes();  // refuses to go below zero; JudgeAdTimes, then the attempts' event
    void AddTimesByAd(); // one attempt more, one advert attempt fewer (refused without one); as ReduceTimes
    // "P_StoryStageTimesAd_Update" with true exactly when no attempt and an advert attempt are left.
    void JudgeAdTimes();
    void Reset(); // the day's attempts from the tuning values; no advert announcement

    // Attempts and advert attempts from a validated 2-element array; announces the advert offer, then the
    // attempts.
    void SaveLoad(const std::vector<int>& storyStageTimes);
    std::vector<int> ToDataSave() const { return {_times, _adTimes}; }

private:
    void Announce();

    IProfileServices* _services;
    int _times = 0;
    int _adTimes = 0;
};
