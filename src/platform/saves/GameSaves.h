#pragma once

#include "engine/base/Component.h"
#include "engine/base/Event.h"
#include "engine/routine/Task.h"
#include "engine/util/Clock.h"
#include "profile/controller/IProfileTransaction.h"

#include <concepts>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class IClock;
class IFileStore;
class IHttpClient;
class Routine;
} // namespace engine
namespace sdk {
class IPermissions;
}

class ISaveCloud;
class ISaveProfile;
struct CloudSaveRecord;

// The player's profile in two places: the local "save.json" and the backend user's cloud records. At start-up
// PullSave loads the newest record (or makes a new player); afterwards every profile change runs through
// BackupAndPush. Everything runs on the frame thread; the tasks end with the component.
class GameSaves final : public engine::Component, public IProfileTransaction {
public:
    struct Services {
        std::unique_ptr<ISaveProfile> profile;
        std::unique_ptr<ISaveCloud> cloud;
        engine::IHttpClient& http;      // outlives the component
        engine::IFileStore& files;      // outlives the component
        const engine::IClock& clock;    // outlives the component
        sdk::IPermissions& permissions; // outlives the component
        std::filesystem::path saveFile; // the persistent-data folder joined with "save.json"
        // (object id, nickname) of the signed-in backend user; Game::GetUser when left empty.
        std::function<std::pair<std::string, std::string>()> getUser;
        // Announces "IsNetworkRequestFailed"; Game::SendEvent when left empty.
        std::function<void(bool)> networkRequestFailed;
        // Announces "showTips" with a tip number; Game::SendEvent when left empty.
        std::function<void(int)> showTips;
    };

    using ProceedAction = std::function<void()>;
    using ProceedStep = std::function<engine::Task<void>()>;

    static constexpr double kPlayedTime = 60000.0;
    static constexpr int kProgress = 100;
    static constexpr int kSaveFailedTip = 17;

    explicit GameSaves(Services services);
    ~GameSaves() override;

    // Raised once, after PullSave has returned, when the profile was loaded or a new player made.
    engine::Event<> OnGameSaveLoaded;

    // Installs the backend kit's log hook and starts the storage-permission routine (asks for each storage
    // permission not granted, then checks once per frame until both are).
    void Init();
    // Lists the user's records and loads the newest one that has a game file, or makes a new player and
    // pushes it. Returns at its first wait. A failed listing, download or load raises no OnGameSaveLoaded:
    // it announces "IsNetworkRequestFailed" (true) and every later transaction fails at once without a push.
    // It may be called again after a failure; a pull that then succeeds announces "IsNetworkRequestFailed"
    // (false).
    void PullSave();

    // The profile transaction: back up the profile, run the change step at once, then push; the completion
    // gets true once the record is stored, false after a failure (the backup restored, tip 17 shown). The
    // completion is called exactly once; its own exception is logged and changes nothing. Pushes run one at a
    // time in call order.
    void BackupAndPush(ProceedAction proceedFunc, std::function<void(bool)> onCompleteAction) override;
    template <class F>
    requires std::invocable<F&> && std::is_void_v<std::invoke_result_t<F&>>
    void BackupAndPush(F proceedFunc, std::function<void()> onCompleteAction,
                       std::function<void()> onFailedAction) {
        BackupAndPushAction(ProceedAction(std::move(proceedFunc)), std::move(onCompleteAction),
                            std::move(onFailedAction));
    }
    // The change step returns an awaitable step; its synchronous part runs inside the call.
    void BackupAndPush(ProceedStep proceedFunc, std::function<void()> onCompleteAction,
                       std::function<void()> onFailedAction);

    // The checks, the local file, a new cloud record, the save date, then the clean-up of the user's other
    // records. Fails with the first error before the record is stored; after that, errors are only logged.
    engine::Task<void> WriteAndCreateAndPushSave();
    // Loads a record text into the profile (all or nothing), then writes it to the local file. False when the
    // text does not load (the profile logs "存档格式不正确"); the profile keeps what it held.
    bool LoadSave(const std::string& datas);
    // Writes the whole text to the local file atomically; throws engine::FileError on failure.
    void WriteAppSave(const std::string& data);
    // Deletes the records one by one, in order.
    engine::Task<void> DeleteSaves(std::vector<CloudSaveRecord> collection);

    // True once the pull has loaded the profile or made a new player.
    bool IsSaveLoaded() const { return _pull == PullState::Loaded; }
    bool IsPullFailed() const { return _pull == PullState::Failed; }
    // Transactions begun and not yet completed.
    int PendingTransactions() const { return static_cast<int>(_pending.size()); }

    std::string TypeName() const override { return "GameSaves"; }

private:
    enum class PullState { NotPulled, Pulling, Loaded, Failed };

    struct Transaction {
        std::string backup;
        engine::LocalDateTime backupDate;
        std::function<void()> onComplete;
        std::function<void()> onFailed;
        bool completed = false;
    };

    struct PushSlot {
        engine::Promise<void> done;
    };

    void BackupAndPushAction(ProceedAction proceedFunc, std::function<void()> onCompleteAction,
                             std::function<void()> onFailedAction);
    engine::Task<void> PullRoutine();
    engine::Task<void> LoadChosen(CloudSaveRecord chosen);
    void MakeNewPlayer();
    void PullFailed(const std::string& why);
    engine::Task<void> RaiseLoaded();

    engine::Task<void> RunTransaction(std::shared_ptr<Transaction> tx, ProceedStep proceedFunc);
    void FailTransaction(const std::shared_ptr<Transaction>& tx, std::exception_ptr error);
    void Restore(const Transaction& tx);
    void Finish(const std::shared_ptr<Transaction>& tx, bool ok);
    static void CallOnce(Transaction& tx, bool ok);

    // Queues a push behind the running ones; the task ends when this push has ended.
    engine::Task<void> QueuePush();
    engine::Task<void> PumpPushes();
    engine::Task<void> CleanUpAfter(CloudSaveRecord stored);

    engine::Routine PermissionRoutine();
    void ShowSaveFailedTip();

    Services _services;
    PullState _pull = PullState::NotPulled;
    bool _insidePullSave = false;
    bool _failureAnnounced = false; // "IsNetworkRequestFailed" (true) was sent and not yet taken back
    std::deque<std::shared_ptr<Transaction>> _pending; // in call order
    std::deque<std::shared_ptr<PushSlot>> _pushQueue;
    bool _pumpRunning = false;
};
