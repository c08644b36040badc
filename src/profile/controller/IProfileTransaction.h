#pragma once

#include <functional>

// The profile transaction the use cases run their change in (the cloud save's backup-and-push): back the
// profile up, run `change` at once inside the call, then check, save and push; `completion` is called
// exactly once, with true after the push, with false after a failure and the restore of the backup (at once,
// before the call returns, when the change step itself throws).
class IProfileTransaction {
public:
    virtual ~IProfileTransaction() = default;
    virtual void BackupAndPush(std::function<void()> change, std::function<void(bool)> completion) = 0;
};
