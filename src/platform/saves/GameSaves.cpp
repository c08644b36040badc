/*
 * Brings the player's save into the profile and keeps the local file in step with it. PullSave
 * starts PullRoutine, which lists the cloud records, reads the local save, tries the records
 * newest first and falls back to the local save or a new player. A success ends in
 * OnGameSaveLoaded, a failed listing or download in PullFailed, after which PullSave may be called
 * again. `_pull` holds the state these steps share, and `_ownerOnDisk` mirrors the owner file,
 * which names the account the local save belongs to.
 */
#include "platform/saves/GameSaves.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/files/DiskWorker.h"
#include "engine/files/FileStore.h"
#include "engine/http/HttpRequest.h"
#include "engine/http/IHttpClient.h"
#include "engine/log/Log.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/routine/Routine.h"
#include "engine/util/Text.h"
#include "platform/saves/CloudRecordChoice.h"
#include "platform/saves/ISaveCloud.h"
#include "platform/saves/ISaveProfile.h"
#include "platform/saves/LocalSaveOwner.h"
#include "sdk/permissions/IPermissions.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

constexpr std::string_view kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
constexpr std::string_view kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr std::size_t kLogTextCap = 2048; // a save text in the log
constexpr std::size_t kLogLineCap = 512;  // a kit's line or an error reason

bool IsDownloadAddress(std::string_view url) {
    // The scheme alone is no address.
    auto startsWith = [url](std::string_view prefix) {
        // The size test is strict: the bare https prefix has 8 characters and fails, while a text
        // of 9 or more that begins with it passes, in capitals too.
        return url.size() > prefix.size() && engine::AsciiStartsWithIgnoreCase(url, prefix);
    };
    return startsWith("https://") || startsWith("standin://");
}

// Throws the stored exception again to read its text, so `error` must not be null.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

void LogKitLine(const engine::IClock& clock, SaveKitLogLevel level, std::string_view text) {
    const std::string now = engine::FormatDateTime(clock.LocalNow());
    // The kit's text is cleaned and cut to kLogLineCap before it reaches the log. Levels without a
    // case of their own go to Info without the time.
    const std::string line = engine::SanitizeForLog(text, kLogLineCap);
    switch (level) {
    case SaveKitLogLevel::Debug:
        engine::Log::Debug(engine::Log::Format("[DEBUG] {0} {1}\n", now, line));
        break;
    case SaveKitLogLevel::Warning:
        engine::Log::Warning(engine::Log::Format("[WARNING] {0} {1}\n", now, line));
        break;
    case SaveKitLogLevel::Error:
        engine::Log::Error(engine::Log::Format("[ERROR] {0} {1}\n", now, line));
        break;
    default:
        engine::Log::Info(line);
        break;
    }
}

} // namespace

// The profile and the cloud kit are required. Empty function members get a default here, so later
// code can call them without a check; `disk` may stay empty, and WriteAppSave then writes
// directly.
GameSaves::GameSaves(Services services) : _services(std::move(services)) {
    if (!_services.profile || !_services.cloud)
        throw std::invalid_argument("GameSaves needs the profile and the cloud-save kit");
    if (!_services.getUser)
        _services.getUser = [] { return Game::GetUser(); };
    if (!_services.networkRequestFailed)
        _services.networkRequestFailed = [](bool failed) {
            Game::SendEvent(GameEvents::IsNetworkRequestFailed, failed);
        };
    if (!_services.showTips)
        _services.showTips = [](int tip) { Game::SendEvent(GameEvents::showTips, tip); };
    // A steady clock, so a change of the device's time cannot shorten or stretch a measured span.
    if (!_services.monotonicSeconds)
        _services.monotonicSeconds = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
}

GameSaves::~GameSaves() = default;

void GameSaves::Init() {
    // The hook captures the clock's address and not this component, so the clock must outlive the
    // hook.
    const engine::IClock* clock = &_services.clock;
    _services.cloud->SetLogHook(
        [clock](SaveKitLogLevel level, std::string_view text) { LogKitLine(*clock, level, text); });
    engine::StartRoutine(*this, PermissionRoutine());
}

// Asks once for each missing permission, then looks again every frame until both are granted.
// PullSave does not wait for this routine.
engine::Routine GameSaves::PermissionRoutine() {
    sdk::IPermissions& permissions = _services.permissions;
    if (!permissions.IsGranted(kReadStorage))
        permissions.Request(kReadStorage);
    if (!permissions.IsGranted(kWriteStorage))
        permissions.Request(kWriteStorage);
    while (!(permissions.IsGranted(kReadStorage) && permissions.IsGranted(kWriteStorage)))
        co_await engine::NextFrame{};
}

// ---- pull ----

void GameSaves::PullSave() {
    // A failed pull may be started again. One under way or finished may not, since a second load
    // would replace the profile already in use.
    if (_pull == PullState::Pulling || _pull == PullState::Loaded) {
        engine::Log::Warning("PullSave: the save is already pulled or being pulled");
        return;
    }
    _pull = PullState::Pulling;
    _insidePullSave = true;
    // Clears the flag on every way out of PullSave, an exception included. RaiseLoaded reads the
    // flag to tell whether it is still running inside this call.
    struct Leave {
        bool& inside;
        ~Leave() { inside = false; }
    } leave{_insidePullSave};
    engine::Spawn(Life(), "PullSave", [this] { return PullRoutine(); });
}

engine::Task<void> GameSaves::PullRoutine() {
    std::exception_ptr error;
    std::vector<CloudSaveRecord> records;
    try {
        records = co_await Timed(_services.cloud->List(), "the cloud listing");
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        PullFailed("the cloud records could not be listed: " + Describe(error));
        co_return;
    }
    // Every listed id is noted, with or without a game file, as the filtering comes later.
    for (const auto& record : records)
        _seen.insert(record.id);
    // Read (and checked) before a loaded record replaces the file.
    std::optional<LocalSave> local = ReadLocalSave();

    LoadOutcome outcome = LoadOutcome::NoneLoads;
    try {
        // Takes its own copy of the records and moves from it, so `records` is still whole for the
        // choice of message below.
        outcome = co_await LoadNewestThatLoads(records);
    } catch (...) {
        error = std::current_exception();
    }
    // A download that failed for a passing reason stops the pull instead of falling back: the
    // cloud may hold a newer save than the local file, and the fallback would push the older one.
    if (error) {
        PullFailed(Describe(error));
        co_return;
    }
    if (outcome == LoadOutcome::NoneLoads) {
        try {
            // The local save comes before a new player. The logged reason depends on the listing:
            // no records gives the first text, two records with game files that were both refused
            // give the second, and records without any game file give the third.
            if (!local || !LoadLocalSave(*local))
                MakeNewPlayer(records.empty()                     ? "当前用户没有 存档！"
                              : ChooseNewestWithGameFile(records) ? "none of the user's cloud saves loads"
                                                                  : "当前用户没有 存档文件！");
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            PullFailed("a new player's profile could not be made: " + Describe(error));
            co_return;
        }
    }
    if (_pull != PullState::Loaded)
        co_return;
    if (_failureAnnounced) {
        // A pull retried after a failure: the request-failed page comes down.
        _failureAnnounced = false;
        _services.networkRequestFailed(false);
    }
    co_await RaiseLoaded();
}

engine::Task<GameSaves::LoadOutcome> GameSaves::LoadNewestThatLoads(std::vector<CloudSaveRecord> records) {
    // Newest first, whatever order the listing came in.
    std::vector<CloudSaveRecord> candidates;
    for (auto& record : records)
        if (record.hasGameFile)
            candidates.push_back(std::move(record));
    // With IsNewerRecord as the ordering, the newest record comes to the front.
    std::sort(candidates.begin(), candidates.end(), IsNewerRecord);
    // Stops at the first record that loads: of three, if the newest is refused and the second
    // loads, the third is not downloaded. An exception leaves the loop, so an older record never
    // stands in for a newer one that is merely out of reach.
    for (auto& record : candidates) {
        if (co_await LoadRecord(std::move(record)))
            co_return LoadOutcome::Loaded;
    }
    co_return LoadOutcome::NoneLoads;
}

// True means the profile now holds this record. False means the record itself is unusable and its
// id is in `_broken`. An exception means the download may work later, and the pull stops.
engine::Task<bool> GameSaves::LoadRecord(CloudSaveRecord record) {
    auto refuse = [this, &record](const std::string& why) {
        _broken.insert(record.id);
        engine::Log::Warning("云存档: " + engine::SanitizeForLog(record.text, kLogLineCap) +
                             " does not load and is kept: " + engine::SanitizeForLog(why, kLogLineCap));
        return false;
    };
    // The address comes from outside: only the platform's own schemes, never a local file or plain http.
    if (!IsDownloadAddress(record.downloadUrl))
        co_return refuse("its download address is not one of the platform's own schemes");
    // The body limit keeps an oversized record from filling memory; going over it is one of the
    // refusals below.
    auto request = _services.http.Get(record.downloadUrl,
                                      engine::HttpOptions{.maxBodyBytes = engine::kHttpSaveBodyLimit});
    co_await request->Completed();
    if (!request->Succeeded()) {
        // What the record holds cannot load: skip it. Anything else may pass: the pull stops, nothing lost.
        const std::string why = request->Error();
        // The two texts must match the HTTP client's own error strings, or a record that should be
        // skipped would stop the whole pull. Status 404 skips the record, for example, while a
        // status 500 with another error text throws.
        if (request->Status() == 404 || why == "body too large" || why == "invalid UTF-8")
            co_return refuse("the download gave " + why);
        throw CloudSaveError("the save could not be downloaded: " + engine::SanitizeForLog(why, kLogLineCap));
    }
    const std::string text = request->Body();
    engine::Log::Info("下拉存档成功！");
    engine::Log::Info(engine::SanitizeForLog(text, kLogTextCap));
    std::string reason;
    // LoadSaveOf sets the record's day as the profile's save date, so it is in place before
    // DailyCheck and WeeklyReset run below.
    if (!LoadSaveOf(text, engine::DateOnly(record.modifiedAt), &reason))
        co_return refuse(reason);
    ISaveProfile& profile = *_services.profile;
    profile.DailyCheck();
    profile.WeeklyReset();
    _pull = PullState::Loaded;
    co_return true;
}

// Gives the local save only if it can be read, passes the profile's check and has an owner file
// naming the current user. A missing file is normal and returns quietly; the other refusals are
// logged.
std::optional<GameSaves::LocalSave> GameSaves::ReadLocalSave() {
    const std::string file = engine::SanitizeForLog(_services.saveFile.string(), kLogLineCap);
    engine::ReadTextResult save = _services.files.ReadText(_services.saveFile);
    if (save.missing)
        return std::nullopt;
    if (!save.text) {
        engine::Log::Warning("本地存档 " + file + " cannot be read: " + engine::SanitizeForLog(save.error));
        return std::nullopt;
    }
    // A returned text is the reason for refusal, and none means the save passed. The broken text
    // is copied aside now because a cloud record loaded later overwrites the file.
    if (std::optional<std::string> broken = _services.profile->CheckPlayerDataText(*save.text)) {
        engine::Log::Warning("本地存档 " + file + " is broken and is set aside" +
                             KeepAside("broken", *save.text) + ": " +
                             engine::SanitizeForLog(*broken, kLogLineCap));
        return std::nullopt;
    }
    const std::string user = _services.getUser().first;
    engine::ReadTextResult ownerFile = _services.files.ReadText(OwnerFileFor(_services.saveFile));
    // Remembers what the owner file holds, so later writes can leave out an unchanged one.
    if (ownerFile.text)
        _ownerOnDisk = *ownerFile.text;
    const LocalSaveOwner owner = LocalSaveOwner::Parse(ownerFile.text.value_or(""));
    // The missing file is tested on its own, because an empty owner and an empty user name could
    // otherwise compare equal.
    if (!ownerFile.text || owner.account != user) {
        // A save of another account (or of an unknown one) never loads into this one; it is kept under a
        // name of its own, and that account's cloud records are left as they are (this one cannot reach
        // them).
        const std::string account = owner.account.empty() ? "unknown" : owner.account;
        engine::Log::Warning("本地存档 " + file + " belongs to another account (" +
                             engine::SanitizeForLog(account, 80) + "); it is not loaded" +
                             KeepAside("account-" + account, *save.text) +
                             "; that account's cloud records are left untouched");
        return std::nullopt;
    }
    return LocalSave{std::move(*save.text), owner.savedOn};
}

// Returns the tail of a log sentence, not a status. Both forms bring their own leading space or
// comma, so callers append it directly after a word.
std::string GameSaves::KeepAside(const std::string& label, const std::string& text) {
    std::string error;
    const std::optional<std::filesystem::path> copy =
        KeepLocalSaveAside(_services.files, _services.saveFile, label, text, error);
    if (!copy)
        return " but could not be kept (" + engine::SanitizeForLog(error, kLogLineCap) +
               "; it stays in save.json.bak until the next write)";
    return ", kept as " + engine::SanitizeForLog(copy->string(), kLogLineCap);
}

bool GameSaves::LoadLocalSave(const LocalSave& save) {
    std::optional<std::string> failure;
    // A returned reason and a thrown exception are handled alike: the text is set aside and
    // PullRoutine goes on to a new player.
    try {
        failure = _services.profile->LoadPlayerDataText(save.text);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) {
        engine::Log::Warning("本地存档 " + engine::SanitizeForLog(_services.saveFile.string(), kLogLineCap) +
                             " does not load and is set aside" + KeepAside("broken", save.text) + ": " +
                             engine::SanitizeForLog(*failure, kLogLineCap));
        return false;
    }
    engine::Log::Warning("云存档 has no save that loads: the local save " +
                         engine::SanitizeForLog(_services.saveFile.string(), kLogLineCap) +
                         " is loaded and pushed");
    // Unlike LoadSaveOf, nothing is written to the file here, since the text came from it.
    ISaveProfile& profile = *_services.profile;
    // The checks compare today with the day the text was saved, as for a cloud record; a save whose date is
    // not known (an older game's) counts as today's.
    if (save.savedOn)
        profile.SetSavesUpDateTime(*save.savedOn);
    profile.DailyCheck();
    profile.WeeklyReset();
    // Set before the push starts, because the profile is not to be pushed until a pull has
    // succeeded.
    _pull = PullState::Loaded;
    StartOwnPush("the local save's push");
    return true;
}

void GameSaves::MakeNewPlayer(const char* why) {
    engine::Log::Info(why);
    _services.profile->LoadNewPlayerData();
    // Both members are set before the push starts, so its first steps already see them.
    _pull = PullState::Loaded;
    _checkBeforePush = true;
    StartOwnPush("the new player's push");
}

// The spawned lambda keeps the bare pointer, so `what` must outlive it; the callers here pass
// string literals. OwnPush then takes a string of its own.
void GameSaves::StartOwnPush(const char* what) {
    engine::Spawn(Life(), what, [this, what] { return OwnPush(what); });
}

engine::Task<void> GameSaves::OwnPush(std::string what) {
    // Nobody waits for this push; a failure is logged and the next transaction pushes again.
    std::shared_ptr<PushSlot> slot = TakePushSlot();
    // The task to wait on is taken before MarkReady, so this routine holds it whatever MarkReady
    // sets off.
    engine::Task<void> done = slot->done.GetTask();
    MarkReady(slot, true);
    std::exception_ptr error;
    try {
        co_await done;
    } catch (...) {
        error = std::current_exception();
    }
    if (error)
        engine::Log::Warning(what + " failed (the next change pushes again): " + Describe(error));
}

// The Failed state is what lets PullSave run again. `_failureAnnounced` makes the next successful
// pull send networkRequestFailed(false), which takes the page down.
void GameSaves::PullFailed(const std::string& why) {
    _pull = PullState::Failed;
    engine::Log::Error("下拉存档失败: " + engine::SanitizeForLog(why, kLogLineCap) +
                       "; the profile is not pushed until a pull succeeds");
    _failureAnnounced = true;
    _services.networkRequestFailed(true);
}

engine::Task<void> GameSaves::RaiseLoaded() {
    // The game root subscribes right after PullSave returns: never report inside the call.
    if (_insidePullSave)
        co_await engine::NextFrame{};
    // A subscriber's exception is logged here and goes no further: the save is loaded, and the
    // pull still counts as a success.
    try {
        OnGameSaveLoaded.Raise();
    } catch (...) {
        engine::Log::Exception("OnGameSaveLoaded", std::current_exception());
    }
}

// ---- local file and load ----

bool GameSaves::LoadSave(const std::string& datas, std::string* reason) {
    // Without a date SetSavesUpDateTime is not called, so this path sets no save date of its own.
    return LoadSaveOf(datas, std::nullopt, reason);
}

// A refused text returns false and leaves the file untouched. A failed write still returns true,
// since the profile is loaded by then. Passing `reason` hands the logging to the caller.
bool GameSaves::LoadSaveOf(const std::string& datas, std::optional<engine::LocalDateTime> savedOn,
                           std::string* reason) {
    std::optional<std::string> failure;
    try {
        failure = _services.profile->LoadPlayerDataText(datas);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) {
        if (reason)
            *reason = *failure; // the caller logs it
        else
            engine::Log::Error("LoadSave: the text does not load: " +
                               engine::SanitizeForLog(*failure, kLogLineCap));
        return false;
    }
    // The date first: the file is written with the save date of its text.
    if (savedOn)
        _services.profile->SetSavesUpDateTime(*savedOn);
    // The file follows the profile: a failed write leaves the loaded profile and the previous file whole.
    try {
        WriteAppSave(datas);
    } catch (...) {
        engine::Log::Exception("save.json", std::current_exception());
    }
    return true;
}

std::filesystem::path GameSaves::OwnerFileFor(const std::filesystem::path& saveFile) {
    std::filesystem::path owner = saveFile;
    owner += ".owner";
    return owner;
}

// With a disk worker the write is queued and its failure is only logged. Without one it happens at
// once, and a failed save write throws to the caller before the owner file is touched.
void GameSaves::WriteAppSave(const std::string& data) {
    if (_services.disk) {
        engine::LifetimeScope scope(Life());
        engine::Detach(LogWriteFailure(QueueWrite(data)), Life(), "save.json");
        return;
    }
    _services.files.WriteTextAtomic(_services.saveFile, data);
    WriteOwner();
}

// The text holds the account and the save date, so a change of either calls for a new owner file.
// An empty result means no user is known, and the callers then write no owner file.
std::string GameSaves::OwnerText() const {
    const std::string user = _services.getUser().first;
    if (user.empty())
        return {};
    return LocalSaveOwner::Format(user, _services.profile->SavesUpDateTime());
}

engine::Task<void> GameSaves::QueueWrite(std::string text) {
    // Built now and not inside the job, so the owner and date belong to this text even if the
    // profile changes before the job runs.
    std::string owner = OwnerText();
    // An empty `owner` tells the job to write the save alone. `_ownerOnDisk` is updated ahead of
    // the write, so of two queued writes with the same owner text only the first carries the owner
    // file.
    if (owner.empty() || owner == _ownerOnDisk)
        owner.clear();
    else
        _ownerOnDisk = owner;
    // The job keeps a reference to the file store, which must outlive it; the path and both texts
    // are its own.
    engine::IFileStore& files = _services.files;
    // The job holds no reference to this component: a write under way always finishes.
    return _services.disk->Run<void>(
        [&files, file = _services.saveFile, text = std::move(text), owner = std::move(owner)] {
            files.WriteTextAtomic(file, text);
            if (!owner.empty())
                files.WriteTextAtomic(OwnerFileFor(file), owner);
        });
}

engine::Task<void> GameSaves::LogWriteFailure(engine::Task<void> write) {
    std::exception_ptr error;
    try {
        co_await write;
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        // QueueWrite recorded the owner text before it was written, and the failed job may not
        // have got that far. Forgetting it makes the next write put the owner file out again.
        _ownerOnDisk.clear();
        engine::Log::Warning("save.json could not be written: " +
                             engine::SanitizeForLog(Describe(error), kLogLineCap));
    }
}

void GameSaves::WriteOwner() {
    // Written after the save: a failure in between leaves a save that reads as another account's (not
    // loaded, kept aside) or with an older date, never one that loads into the wrong account.
    const std::string owner = OwnerText();
    if (owner.empty() || owner == _ownerOnDisk)
        return;
    try {
        _services.files.WriteTextAtomic(OwnerFileFor(_services.saveFile), owner);
        // Recorded after the write has succeeded, so a failed owner file is tried again with the
        // next save.
        _ownerOnDisk = owner;
    } catch (...) {
        engine::Log::Exception("save.json.owner", std::current_exception());
    }
}

// An exception from the tip is logged and stops here, so showing it cannot break off the work of
// whoever reports the failed save.
void GameSaves::ShowSaveFailedTip() {
    try {
        _services.showTips(kSaveFailedTip);
    } catch (...) {
        engine::Log::Exception("showTips", std::current_exception());
    }
}
