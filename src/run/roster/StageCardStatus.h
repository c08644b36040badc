#pragma once

// Where a roster hero is: in hand, on the field, or fallen.
enum class StageCardStatus : int {
    Idle = 0,
    Battle = 1,
    Death = 2,
};
