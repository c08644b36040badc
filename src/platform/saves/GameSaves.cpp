#include "platform/saves/GameSaves.h"

#include "core/events/GameEvents.h"
#include "core/game/Game.h"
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
#include "sdk/permissions/IPermissions.h"

#include <stdexcept>

namespace {

constexpr std::string_view kReadStorage = "android.permission.READ_EXTERNAL_STORAGE";
constexpr std::string_view kWriteStorage = "android.permission.WRITE_EXTERNAL_STORAGE";
constexpr std::size_t kLogTextCap = 2048; // a save text in the log
constexpr std::size_t kLogLineCap = 512;  // a kit's line or an error reason

bool IsDownloadAddress(std::string_view url) {
    // The scheme alone is no address.
    auto startsWith = [url](std::string_view prefix) {
        return url.size() > prefix.size() && engine::AsciiStartsWithIgnoreCase(url, prefix);
    };
    return startsWith("https://") || startsWith("standin://");
}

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
}

GameSaves::~GameSaves() = default;

void GameSaves::Init() {
    const engine::IClock* clock = &_services.clock;
    _services.cloud->SetLogHook(
        [clock](SaveKitLogLevel level, std::string_view text) { LogKitLine(*clock, level, text); });
    engine::StartRoutine(*this, PermissionRoutine());
}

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
    if (_pull == PullState::Pulling || _pull == PullState::Loaded) {
        engine::Log::Warning("PullSave: the save is already pulled or being pulled");
        return;
    }
    _pull = PullState::Pulling;
    _insidePullSave = true;
    struct Leave {
        bool& inside;
        ~Leave() { inside = false; }
    } leave{_insidePullSave};
    engine::LifetimeScope scope(Life());
    engine::Detach(PullRoutine(), Life(), "PullSave");
}

engine::Task<void> GameSaves::PullRoutine() {
    std::exception_ptr error;
    std::vector<CloudSaveRecord> records;
    try {
        records = co_await _services.cloud->List();
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        PullFailed("the cloud records could not be listed: " + Describe(error));
        co_return;
    }

    const CloudSaveRecord* chosen = ChooseNewestWithGameFile(records);
    try {
        if (records.empty()) {
            engine::Log::Info("当前用户没有 存档！");
            MakeNewPlayer();
        } else if (!chosen) {
            engine::Log::Info("当前用户没有 存档文件！");
            MakeNewPlayer();
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        PullFailed("a new player's profile could not be made: " + Describe(error));
        co_return;
    }
    if (chosen) {
        try {
            co_await LoadChosen(*chosen);
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            PullFailed(Describe(error));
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

engine::Task<void> GameSaves::LoadChosen(CloudSaveRecord chosen) {
    // The address comes from outside: only the platform's own schemes, never a local file or plain http.
    if (!IsDownloadAddress(chosen.downloadUrl))
        throw std::runtime_error(
            "the save's download address is refused: not one of the platform's own schemes");
    auto request = _services.http.Get(chosen.downloadUrl,
                                      engine::HttpOptions{.maxBodyBytes = engine::kHttpSaveBodyLimit});
    co_await request->Completed();
    if (!request->Succeeded())
        throw std::runtime_error("the save could not be downloaded: " +
                                 engine::SanitizeForLog(request->Error(), kLogLineCap));
    const std::string text = request->Body();
    engine::Log::Info("下拉存档成功！");
    engine::Log::Info(engine::SanitizeForLog(text, kLogTextCap));
    if (!LoadSave(text))
        throw std::runtime_error("the downloaded save does not load");
    ISaveProfile& profile = *_services.profile;
    profile.SetSavesUpDateTime(engine::DateOnly(chosen.modifiedAt));
    profile.DailyCheck();
    profile.WeeklyReset();
    _pull = PullState::Loaded;
}

void GameSaves::MakeNewPlayer() {
    _services.profile->LoadNewPlayerData();
    _pull = PullState::Loaded;
    // Nobody waits for the new player's push; a failure is logged and the next transaction pushes again.
    engine::Detach(QueuePush(), Life(), "the new player's push");
}

void GameSaves::PullFailed(const std::string& why) {
    _pull = PullState::Failed;
    engine::Log::Error("下拉存档失败: " + why + "; the profile is not pushed until a pull succeeds");
    _failureAnnounced = true;
    _services.networkRequestFailed(true);
}

engine::Task<void> GameSaves::RaiseLoaded() {
    // The game root subscribes right after PullSave returns: never report inside the call.
    if (_insidePullSave)
        co_await engine::NextFrame{};
    try {
        OnGameSaveLoaded.Raise();
    } catch (...) {
        engine::Log::Exception("OnGameSaveLoaded", std::current_exception());
    }
}

// ---- local file and load ----

bool GameSaves::LoadSave(const std::string& datas) {
    std::optional<std::string> failure;
    try {
        failure = _services.profile->LoadPlayerDataText(datas);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure) {
        engine::Log::Error("LoadSave: the text does not load: " +
                           engine::SanitizeForLog(*failure, kLogLineCap));
        return false;
    }
    // The file follows the profile: a failed write leaves the loaded profile and the previous file whole.
    try {
        WriteAppSave(datas);
    } catch (...) {
        engine::Log::Exception("save.json", std::current_exception());
    }
    return true;
}

void GameSaves::WriteAppSave(const std::string& data) {
    _services.files.WriteTextAtomic(_services.saveFile, data);
}

void GameSaves::ShowSaveFailedTip() {
    try {
        _services.showTips(kSaveFailedTip);
    } catch (...) {
        engine::Log::Exception("showTips", std::current_exception());
    }
}
