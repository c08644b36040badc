#pragma once

// The kind of a run: a war of a group, or of the player's current story stage.
enum class StageType : int {
    Stage = 0,
    StoryStage = 1,
};

// The run's kind, written by the main page when the player picks a group or the story, and the story stage
// the run plays, fixed when the run starts (the profile's own story id may be redrawn mid-run by the daily
// reset of a transaction).
class StageTypeManager {
public:
    StageType stageType = StageType::Stage;
    int StoryStageId = 0; // set by the run start of a story run
};
