/*
 * Builds a save service in memory for the tests: a real GameSaves component on a real engine and
 * HTTP client, over a fake profile, cloud and permissions. A test sets fault fields or puts
 * records, calls the service, then runs frames with Settle, because cloud answers and downloads
 * come through the engine's dispatcher. Uploads read the local file into the cloud's record list,
 * and downloads go through the standin route, which looks the URL up in that same list. Profile
 * and cloud write to one journal, so its lines give the order of calls across both.
 */
#pragma once

#include "engine/base/Engine.h"
#include "engine/base/GameObject.h"
#include "engine/base/Scene.h"
#include "engine/files/MemoryFileStore.h"
#include "engine/http/HttpClient.h"
#include "engine/log/Log.h"
#include "engine/routine/Task.h"
#include "engine/util/Clock.h"
#include "engine/util/NumberText.h"
#include "platform/saves/GameSaves.h"
#include "platform/saves/ISaveCloud.h"
#include "platform/saves/ISaveProfile.h"
#include "sdk/permissions/IPermissions.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace saves_test {

// The weekday is worked out from the date, so the two cannot disagree; seconds and below stay 0.
// Without a time the result is 12:00.
inline engine::LocalDateTime At(int year, int month, int day, int hour = 12, int minute = 0) {
    engine::LocalDateTime t{year, month, day, hour, minute, 0, 0, 0};
    t.weekday = engine::WeekdayOf(year, month, day);
    return t;
}

// A profile reduced to one number: its record text is "P:<gold>". Journals the record functions it runs.
class FakeProfile final : public ISaveProfile {
public:
    explicit FakeProfile(std::vector<std::string>& journal) : _journal(journal) {}

    int gold = 0;
    bool serializeFails = false;
    engine::LocalDateTime date = At(2026, 1, 1);

    static std::string Text(int gold) { return "P:" + engine::FormatInt(gold); }

    std::string SerializePlayerData() override {
        if (serializeFails)
            throw std::runtime_error("the profile cannot be written");
        return Text(gold);
    }
    // An empty optional means loaded, a text is the reason for refusal. "P:105" sets gold to 105;
    // a wrong prefix or number leaves gold and the journal as they were, so a refused text changes
    // nothing in the profile.
    std::optional<std::string> LoadPlayerDataText(std::string_view text) override {
        std::optional<int> value;
        if (text.substr(0, 2) == "P:")
            value = engine::TryParseInt(text.substr(2));
        if (!value) {
            engine::Log::Error("存档格式不正确");
            return std::string("not a save record");
        }
        gold = *value;
        _journal.push_back("Load " + std::string(text));
        return std::nullopt;
    }
    // Accepts exactly what LoadPlayerDataText accepts, without touching gold, journal or log.
    std::optional<std::string> CheckPlayerDataText(std::string_view text) override {
        if (text.substr(0, 2) == "P:" && engine::TryParseInt(text.substr(2)))
            return std::nullopt;
        return std::string("not a save record");
    }
    void LoadNewPlayerData() override {
        gold = 8000;
        _journal.push_back("NewPlayer");
    }
    // The checks change no gold, so expected record texts depend on the test's own changes alone.
    void DailyCheck() override { _journal.push_back("DailyCheck"); }
    void WeeklyReset() override { _journal.push_back("WeeklyReset"); }
    engine::LocalDateTime SavesUpDateTime() const override { return date; }
    void SetSavesUpDateTime(const engine::LocalDateTime& d) override {
        date = d;
        _journal.push_back("SetDate " + engine::FormatDateTime(d));
    }

private:
    std::vector<std::string>& _journal;
};

// Cloud records kept in memory. Answers one frame after the call (or at once, or never), with faults.
class FakeCloud final : public ISaveCloud {
public:
    struct Stored {
        CloudSaveRecord record;
        std::optional<std::string> file;
    };

    FakeCloud(engine::Engine& engine, engine::IFileStore& files, const engine::IClock& clock,
              std::vector<std::string>& journal)
        : _engine(engine), _files(files), _clock(clock), _journal(journal) {}

    std::vector<Stored> stored;
    bool reverseListing = false;
    bool answerAtOnce = false;
    int failSaves = 0;      // the next n saves fail
    int failLists = 0;      // the next n listings fail
    int failListsAfter = 0; // listings that succeed before failLists applies
    bool hangSaves = false;
    bool hangLists = false;
    int emptyListings = 0; // the next n listings answer with no records
    // Promises of hanging calls, kept so they stay pending and a test can settle them by hand.
    std::vector<engine::Promise<CloudSaveRecord>> held;
    std::vector<engine::Promise<std::vector<CloudSaveRecord>>> heldLists;
    std::function<void(SaveKitLogLevel, std::string_view)> hook;

    // A record as another device left it.
    void Put(int minuteOfDay, std::optional<std::string> file, std::string url = {}) {
        CloudSaveRecord record;
        record.storedOrder = _nextId;
        record.id = engine::FormatInt(_nextId++);
        // Minute 615 becomes 10:15 on 2026-03-04: 615 / 60 = 10, 615 % 60 = 15.
        record.modifiedAt = At(2026, 3, 4, minuteOfDay / 60, minuteOfDay % 60);
        record.modifiedAtUtcMs = _clock.ToUtcEpochMilliseconds(record.modifiedAt);
        record.hasGameFile = file.has_value();
        // A given url wins, even for a record with no file; otherwise only a record with a file
        // gets an address.
        record.downloadUrl = !url.empty() ? url : record.hasGameFile ? "standin://cloud/u/" + record.id : "";
        record.text = "record " + record.id;
        stored.push_back({record, std::move(file)});
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& s : stored)
            files.push_back(s.file.value_or("(none)"));
        return files;
    }
    // The pointer leads into stored, so the next Save answer, Put or Delete may invalidate it.
    const Stored* Find(std::string_view url) const {
        for (const auto& s : stored)
            if (s.record.downloadUrl == url)
                return &s;
        return nullptr;
    }

    engine::Task<CloudSaveRecord> Save(CloudSaveFields fields) override {
        _journal.push_back("Save " + fields.name + "/" + fields.summary);
        engine::Promise<CloudSaveRecord> promise;
        auto task = promise.GetTask();
        // Read on the call, not in the answer: by the next frame an overlapping transaction may
        // have rewritten the file, and the record has to hold what was there when the upload
        // began.
        auto snapshot = _files.ReadText(fields.gameFilePath).text;
        if (hangSaves) {
            held.push_back(promise);
            return task;
        }
        // The fault is used up on the call, so the count follows the order of calls. A hanging
        // save has returned above and uses none.
        const bool fail = failSaves > 0;
        if (fail)
            --failSaves;
        Answer([this, promise, fields, snapshot, fail]() mutable {
            if (fail) {
                promise.SetError(std::make_exception_ptr(std::runtime_error("upload refused")));
                return;
            }
            CloudSaveRecord record;
            record.storedOrder = _nextId;
            record.id = engine::FormatInt(_nextId++);
            // The caller's time is kept as given, so a clock set back yields a newer record with
            // an earlier time.
            record.modifiedAt = fields.modifiedAt;
            record.modifiedAtUtcMs = _clock.ToUtcEpochMilliseconds(fields.modifiedAt);
            record.hasGameFile = snapshot.has_value();
            record.downloadUrl = "standin://cloud/u/" + record.id;
            record.text = "record " + record.id;
            // Stored before the promise is settled, so code that continues from it finds the
            // record in the list.
            stored.push_back({record, snapshot});
            promise.SetValue(record);
        });
        return task;
    }

    engine::Task<std::vector<CloudSaveRecord>> List() override {
        _journal.push_back("List");
        engine::Promise<std::vector<CloudSaveRecord>> promise;
        auto task = promise.GetTask();
        if (hangLists) {
            heldLists.push_back(promise);
            return task;
        }
        // The empty and failing counts are used up independently: a listing due for both uses one
        // of each and fails.
        const bool empty = emptyListings > 0;
        if (empty)
            --emptyListings;
        bool fail = false;
        // With failListsAfter = 1 and failLists = 1 the first listing succeeds and the second
        // fails.
        if (failListsAfter > 0)
            --failListsAfter;
        else if (failLists > 0)
            fail = (--failLists, true);
        Answer([this, promise, fail, empty]() mutable {
            if (fail) {
                promise.SetError(std::make_exception_ptr(std::runtime_error("listing refused")));
                return;
            }
            // Gathered when the answer runs, so it includes saves and deletions finished since the
            // call.
            std::vector<CloudSaveRecord> records;
            for (const auto& s : stored)
                if (!empty)
                    records.push_back(s.record);
            if (reverseListing)
                std::reverse(records.begin(), records.end());
            promise.SetValue(records);
        });
        return task;
    }

    engine::Task<void> Delete(CloudSaveRecord record) override {
        _journal.push_back("Delete " + record.id);
        engine::Promise<void> promise;
        auto task = promise.GetTask();
        Answer([this, promise, id = record.id]() mutable {
            // An id that is not in the list erases nothing and still succeeds.
            std::erase_if(stored, [&](const Stored& s) { return s.record.id == id; });
            promise.SetValue();
        });
        return task;
    }

    void SetLogHook(std::function<void(SaveKitLogLevel, std::string_view)> h) override {
        hook = std::move(h);
    }

private:
    void Answer(std::function<void()> fn) {
        // Answering at once settles the promise before Save, List or Delete returns its task, so
        // the caller gets a finished one.
        if (answerAtOnce)
            fn();
        else
            _engine.GetDispatcher().PostAfterFrames(1, std::move(fn), _life.Token());
    }

    engine::Engine& _engine;
    engine::IFileStore& _files;
    const engine::IClock& _clock;
    std::vector<std::string>& _journal;
    int _nextId = 1;
    engine::LifetimeSource _life; // answers still queued are dropped with the fake
};

// Runtime permissions granted by hand; requests and checks are counted.
class FakePermissions final : public sdk::IPermissions {
public:
    std::set<std::string, std::less<>> granted;
    std::vector<std::string> requests;
    int checks = 0;
    bool IsGranted(std::string_view permission) override {
        ++checks;
        return granted.find(permission) != granted.end();
    }
    // Grants nothing; a test inserts into granted when the permission is to count as given.
    void Request(std::string_view permission) override { requests.emplace_back(permission); }
};

// A save service over fakes: the profile, the cloud, files in memory, the real HTTP client with an
// in-process route that serves the cloud's game files.
struct SavesWorld {
    // Declared first, so it is destroyed last: members below refer to it.
    engine::Engine engine;
    std::vector<std::string> journal;
    // One day after the records made by Put, so a pulled record is from the day before.
    engine::ManualClock clock{At(2026, 3, 5, 9, 30), 8 * 3600};
    engine::MemoryFileStore files;
    FakePermissions permissions;
    // The client's work is posted to the engine, so it is done while frames run.
    engine::HttpClient http{
        [this](std::function<void()> work) { engine.GetDispatcher().Post(std::move(work)); }};
    std::optional<engine::HttpReply> downloadReply; // replaces every download's answer
    std::vector<std::string> downloads;
    std::vector<bool> requestFailed;
    std::vector<int> tips;
    const std::filesystem::path saveFile = "/data/save.json";
    // Plain pointers to what is handed to the service or the scene below; this struct owns none of
    // them.
    FakeProfile* profile = nullptr;
    FakeCloud* cloud = nullptr;
    GameSaves* saves = nullptr;
    engine::Handle<engine::GameObject> object;
    int loaded = 0;
    engine::Subscription loadedSub;

    // The fake profile, or the given one (then `profile` stays null).
    explicit SavesWorld(std::unique_ptr<ISaveProfile> customProfile = nullptr) {
        http.RegisterScheme("standin", [this](const engine::HttpCall& call, engine::HttpResponder responder) {
            // Noted before the reply is chosen, so replaced and failed downloads count too.
            downloads.push_back(call.url);
            if (downloadReply) {
                responder.Reply(*downloadReply);
                return;
            }
            // cloud is read when a download is served, so the route can be registered before the
            // cloud exists.
            const auto* s = cloud->Find(call.url);
            if (s && s->file)
                responder.Reply(engine::HttpReply::Ok(*s->file));
            else
                responder.Reply(engine::HttpReply::Status(404, "no such record"));
        });
        std::unique_ptr<ISaveProfile> ownedProfile = std::move(customProfile);
        if (!ownedProfile) {
            auto fake = std::make_unique<FakeProfile>(journal);
            profile = fake.get();
            ownedProfile = std::move(fake);
        }
        auto ownedCloud = std::make_unique<FakeCloud>(engine, files, clock, journal);
        cloud = ownedCloud.get();
        object = &engine.ActiveScene().Create("GameSaves");
        saves = &object->AddComponent<GameSaves>(GameSaves::Services{
            std::move(ownedProfile), std::move(ownedCloud), http, files, clock, permissions, saveFile,
            [] { return std::pair<std::string, std::string>("local-user", "本地玩家"); },
            [this](bool failed) { requestFailed.push_back(failed); },
            [this](int tip) { tips.push_back(tip); }, nullptr,
            [this] { return engine.GetTime().UnscaledNow(); }});
        loadedSub = saves->OnGameSaveLoaded.Subscribe([this] { ++loaded; });
    }
    ~SavesWorld() {
        // Coroutine frames go while the HTTP client still exists.
        if (object)
            object->Destroy();
        // A frame for the destruction to take effect, run while the members are still alive.
        engine.Tick();
    }

    std::optional<std::string> SaveFile() const {
        auto it = files.Files().find(saveFile);
        if (it == files.Files().end())
            return std::nullopt;
        return it->second;
    }
    // Frames until nothing is pending (the fake answers in a frame; the route in two).
    void Settle(int frames = 30) { engine.RunFrames(frames); }
    // Pulls an existing player's save "P:<gold>" and settles.
    void PullExisting(int gold) {
        cloud->Put(8 * 60, FakeProfile::Text(gold));
        saves->PullSave();
        Settle();
        // Drops the pull's entries, so a test's expected journal starts with its own call.
        journal.clear();
    }
};

} // namespace saves_test
