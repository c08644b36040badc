#pragma once

class IProfileServices;

// The current story stage (a story table's StoryStageId).
class StoryStageIdManager {
public:
    explicit StoryStageIdManager(IProfileServices& services) : _services(&services) {}

    int StoryStageId() const { return _storyStageId; }
    // A story table drawn uniformly with a new generator (may repeat the current one). Throws
    // std::out_of_range when there are no story tables.
    void Reset();

    void SaveLoad(int storyStageId);
    int ToDataSave() const { return _storyStageId; }

private:
    void Announce();

    IProfileServices* _services;
    int _storyStageId = 1;
};
