// The profile transaction of GameSaves: backup, change step, queued push, completion or restore.
#include "platform/saves/GameSaves.h"

#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "platform/saves/CloudTimeout.h"
#include "platform/saves/ISaveCloud.h"
#include "platform/saves/ISaveProfile.h"

#include <algorithm>

// Both outcomes share one completion through the shared pointer, and CallOnce picks one of them,
// so the caller gets a single true or false.
void GameSaves::BackupAndPush(ProceedAction proceedFunc, std::function<void(bool)> onCompleteAction) {
    auto completion = std::make_shared<std::function<void(bool)>>(std::move(onCompleteAction));
    BackupAndPushAction(
        std::move(proceedFunc),
        [completion] {
            if (*completion)
                (*completion)(true);
        },
        [completion] {
            if (*completion)
                (*completion)(false);
        });
}

void GameSaves::BackupAndPushAction(ProceedAction proceedFunc, std::function<void()> onCompleteAction,
                                    std::function<void()> onFailedAction) {
    // The step is a plain lambda, not a coroutine, so proceed() runs as soon as the step is
    // called. If it throws, the exception comes out of proceedFunc() inside RunTransaction's try
    // and counts as a failed step.
    ProceedStep step = [proceed = std::move(proceedFunc)]() -> engine::Task<void> {
        proceed();
        engine::Promise<void> finished;
        finished.SetValue();
        return finished.GetTask();
    };
    BackupAndPush(std::move(step), std::move(onCompleteAction), std::move(onFailedAction));
}

void GameSaves::BackupAndPush(ProceedStep proceedFunc, std::function<void()> onCompleteAction,
                              std::function<void()> onFailedAction) {
    auto tx = std::make_shared<Transaction>();
    tx->onComplete = std::move(onCompleteAction);
    tx->onFailed = std::move(onFailedAction);
    if (_pull != PullState::Loaded) {
        engine::Log::Warning(
            "BackupAndPush: the save is not loaded; the change is refused and nothing is pushed");
        ShowSaveFailedTip();
        // The transaction has not joined _pending and holds no push slot yet, so the failure
        // callback runs directly, before this call returns.
        CallOnce(*tx, false);
        return;
    }
    try {
        // Text and date are taken before the change step can touch the profile; Restore needs
        // both.
        tx->backup = _services.profile->SerializePlayerData();
        tx->backupDate = _services.profile->SavesUpDateTime();
    } catch (...) {
        engine::Log::Exception("BackupAndPush: the backup could not be taken", std::current_exception());
        ShowSaveFailedTip();
        CallOnce(*tx, false);
        return;
    }
    // Must come before the spawn: the step's synchronous part runs inside this call, and a failure
    // there looks the transaction up in _pending.
    _pending.push_back(tx);
    // The push's place is taken now, so pushes keep the call order also when change steps end out of it.
    std::shared_ptr<PushSlot> slot = TakePushSlot();
    // The lambda captures locals by reference but moves or copies them into RunTransaction's
    // by-value parameters, which live in the coroutine frame after this function returns.
    engine::Spawn(Life(), "BackupAndPush",
                  [&] { return RunTransaction(tx, std::move(proceedFunc), std::move(slot)); });
}

engine::Task<void> GameSaves::RunTransaction(std::shared_ptr<Transaction> tx, ProceedStep proceedFunc,
                                             std::shared_ptr<PushSlot> slot) {
    std::exception_ptr error;
    try {
        co_await proceedFunc();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // A failed step still has to release its slot: PumpPushes stops at a front slot whose go
        // is unset, which would hold up every later push.
        MarkReady(slot, false);
        FailTransaction(tx, error);
        co_return;
    }
    // The task is taken before MarkReady, because that call can start the pump that settles this
    // promise.
    engine::Task<void> pushed = slot->done.GetTask();
    MarkReady(slot, true);
    try {
        co_await pushed;
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        FailTransaction(tx, error);
    else
        Finish(tx, true);
}

void GameSaves::FailTransaction(const std::shared_ptr<Transaction>& tx, std::exception_ptr error) {
    // A platform that cannot be reached is expected: a warning; anything else is an error.
    try {
        std::rethrow_exception(error);
    } catch (const CloudSaveError& e) {
        engine::Log::Warning(std::string("BackupAndPush: ") + e.what());
    } catch (const CloudTimeoutError& e) {
        engine::Log::Warning(std::string("BackupAndPush: ") + e.what());
    } catch (...) {
        engine::Log::Exception("BackupAndPush", error);
    }
    auto it = std::find(_pending.begin(), _pending.end(), tx);
    // Example: A starts at 100 coins and spends 10, then B starts with backup 90 and spends 10,
    // leaving 80. If A fails, B's backup becomes 100 and the profile stays at 80. B's push then
    // stores 80, or B's failure restores 100.
    if (it != _pending.end() && std::next(it) != _pending.end()) {
        // A later transaction has changed the profile since: its push carries the profile, and should it
        // fail too, it restores to the state before this one.
        Transaction& later = **std::next(it);
        later.backup = tx->backup;
        later.backupDate = tx->backupDate;
    } else {
        Restore(*tx);
    }
    ShowSaveFailedTip();
    // Comes after the restore, so a failure callback that reads the profile finds the backup
    // already loaded when no later transaction was pending.
    Finish(tx, false);
}

void GameSaves::Restore(const Transaction& tx) {
    // Errors stop here so that FailTransaction still shows the tip and calls the completion.
    try {
        // The profile first, then the file: a failed write cannot leave the profile unrestored.
        if (!LoadSaveOf(tx.backup, tx.backupDate, nullptr))
            engine::Log::Error("BackupAndPush: the backup did not load; the profile is left as it is");
    } catch (...) {
        engine::Log::Exception("BackupAndPush: restoring the backup", std::current_exception());
    }
}

void GameSaves::Finish(const std::shared_ptr<Transaction>& tx, bool ok) {
    // Removed before the callback runs, so a callback that begins another transaction or reads
    // PendingTransactions no longer counts this one.
    std::erase(_pending, tx);
    CallOnce(*tx, ok);
}

void GameSaves::CallOnce(Transaction& tx, bool ok) {
    if (tx.completed)
        return;
    // Set before the call, so a callback that throws or leads back here cannot be run twice.
    tx.completed = true;
    const std::function<void()>& callback = ok ? tx.onComplete : tx.onFailed;
    if (!callback)
        return;
    try {
        callback();
    } catch (...) {
        engine::Log::Exception(ok ? "the completion of a stored save" : "the completion of a failed save",
                               std::current_exception());
    }
}
