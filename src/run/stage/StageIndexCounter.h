#pragma once

class Stage;

// The stage counter of a run: which stage is prepared or fought, and whether the war is won. Its increase
// records the group's best stage, opens the rank and tech windows and wins the war after the last stage.
class StageIndexCounter {
public:
    explicit StageIndexCounter(::Stage& stage) : _stage(stage) {}

    int StageId = 0;
    bool IsLastStage = false; // the counter passed the run's last stage
    int GroupId = 0;

    // StageId := Config.StartStageId, IsLastStage := false; "Stage_StageCounter_Update".
    void Reset();
    // One stage further: the record of a group run, the windows, and "War_Win" past the run's last stage.
    void IncreaseStageId();
    void SetGroupId(int selectedGroup) { GroupId = selectedGroup; }

private:
    ::Stage& _stage;
};
