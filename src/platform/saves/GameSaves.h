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
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
class DiskWorker;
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
        // The one thread for disk work, shared with the cloud kit so the upload reads the file after the
        // write; none: the local file is written on the frame thread, inside the call.
        engine::DiskWorker* disk = nullptr;
        // Seconds on a monotonic clock, for the cloud calls' time-out; the system's steady clock when left
        // empty (a headless run's frames may outrun the disk, so not the frame clock).
        std::function<double()> monotonicSeconds;
    };

    using ProceedAction = std::function<void()>;
    using ProceedStep = std::function<engine::Task<void>()>;

    static constexpr double kPlayedTime = 60000.0;
    static constexpr int kProgress = 100;
    static constexpr int kSaveFailedTip = 17;
    // Every cloud-kit call fails after this much real time without an answer (as a download does).
    static constexpr double kCloudCallTimeoutSeconds = 15.0;
    // The account the local save belongs to and its text's save date, kept beside it ("save.json.owner").
    static std::filesystem::path OwnerFileFor(const std::filesystem::path& saveFile);

    explicit GameSaves(Services services);
    ~GameSaves() override;

    // Raised once, after PullSave has returned, when the profile was loaded or a new player made.
    engine::Event<> OnGameSaveLoaded;

    // Installs the backend kit's log hook and starts the storage-permission routine (asks for each storage
    // permission not granted, then checks once per frame until both are).
    void Init();
    // Lists the user's records and loads the newest one whose game file loads (a record that does not load
    // is logged and kept, and the next older one is tried), else the local save.json when it belongs to
    // this user, else makes a new player; the last two are pushed in the background. A new player's first
    // push lists again and, should records appear that the pull did not see, loads those instead. Returns at
    // its first wait. A failed listing or download raises no OnGameSaveLoaded: it announces
    // "IsNetworkRequestFailed" (true) and every later transaction fails at once without a push. It may be
    // called again after a failure; a pull that then succeeds announces "IsNetworkRequestFailed" (false).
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
    // records: only records seen in an earlier listing are deleted, never one that failed to load. Fails
    // with the first error before the record is stored; after that, errors are only logged.
    engine::Task<void> WriteAndCreateAndPushSave();
    // Loads a record text into the profile (all or nothing), then writes it to the local file. False when the
    // text does not load (the profile logs "存档格式不正确"); the profile keeps what it held.
    // With `reason`, a text that does not load is not logged here: the reason goes back to the caller.
    bool LoadSave(const std::string& datas, std::string* reason = nullptr);
    // Writes the whole text to the local file atomically; throws engine::FileError on failure. With a disk
    // worker the write is queued behind the earlier ones and a failure is logged.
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

    // A push's place in the queue, taken when its transaction begins: the push waits until `go` says
    // whether to push (the change step ended) or to step aside (it failed).
    struct PushSlot {
        std::optional<bool> go;
        engine::Promise<void> done;
        int generation = 0; // the profile generation the change was made on
    };

    enum class LoadOutcome { Loaded, NoneLoads };

    struct LocalSave {
        std::string text;
        std::optional<engine::LocalDateTime> savedOn; // none when the owner file holds no date
    };

    void BackupAndPushAction(ProceedAction proceedFunc, std::function<void()> onCompleteAction,
                             std::function<void()> onFailedAction);
    engine::Task<void> PullRoutine();
    // Tries the records with a game file, newest first; throws when a download fails in transport.
    engine::Task<LoadOutcome> LoadNewestThatLoads(std::vector<CloudSaveRecord> records);
    // Whether the record loaded; false (logged, the record kept) when its content does not load.
    engine::Task<bool> LoadRecord(CloudSaveRecord record);
    // The local save when it belongs to the bound user; a broken or foreign one is logged and kept aside.
    std::optional<LocalSave> ReadLocalSave();
    // Copies a save that is not loaded to a name of its own; the log line's words for where it went.
    std::string KeepAside(const std::string& label, const std::string& text);
    bool LoadLocalSave(const LocalSave& save);
    // LoadSave with the save date of the text, set (when given) before the file is written.
    bool LoadSaveOf(const std::string& datas, std::optional<engine::LocalDateTime> savedOn,
                    std::string* reason);
    void MakeNewPlayer(const char* why);
    void PullFailed(const std::string& why);
    engine::Task<void> RaiseLoaded();
    // A push nobody waits for (the new player's, a local save's): a failure is logged as a warning.
    void StartOwnPush(const char* what);
    engine::Task<void> OwnPush(std::string what);
    // A new player's first push: records the pull did not see are loaded instead. True when one loaded.
    engine::Task<bool> CheckForUnseenRecords();

    engine::Task<void> RunTransaction(std::shared_ptr<Transaction> tx, ProceedStep proceedFunc,
                                      std::shared_ptr<PushSlot> slot);
    void FailTransaction(const std::shared_ptr<Transaction>& tx, std::exception_ptr error);
    void Restore(const Transaction& tx);
    void Finish(const std::shared_ptr<Transaction>& tx, bool ok);
    static void CallOnce(Transaction& tx, bool ok);

    // Takes a place in the push queue now; the push runs once the slot is ready and the earlier ones ended.
    std::shared_ptr<PushSlot> TakePushSlot();
    void MarkReady(const std::shared_ptr<PushSlot>& slot, bool go);
    engine::Task<void> PumpPushes();
    engine::Task<void> CleanUpAfter(CloudSaveRecord stored);
    template <class T> engine::Task<T> Timed(engine::Task<T> call, const char* what);
    void WriteOwner();
    // The owner file's text for the bound user and the profile's save date; empty without a user.
    std::string OwnerText() const;
    // The save and, when it changed, the owner file, on the disk worker; fails with the save's error.
    engine::Task<void> QueueWrite(std::string text);
    engine::Task<void> LogWriteFailure(engine::Task<void> write);

    engine::Routine PermissionRoutine();
    void ShowSaveFailedTip();

    Services _services;
    PullState _pull = PullState::NotPulled;
    bool _insidePullSave = false;
    bool _failureAnnounced = false; // "IsNetworkRequestFailed" (true) was sent and not yet taken back
    std::deque<std::shared_ptr<Transaction>> _pending; // in call order
    std::deque<std::shared_ptr<PushSlot>> _pushQueue;
    bool _pumpRunning = false;
    std::set<std::string> _seen;   // ids of records listed so far: only these may be deleted
    std::set<std::string> _broken; // ids of records whose game file did not load: never deleted
    bool _checkBeforePush = false; // a new player not yet pushed: its push first looks for unseen records
    int _generation = 0;           // bumped when the profile is replaced by a record found later
    std::string _ownerOnDisk;      // the owner file's text, as far as this service knows
};
