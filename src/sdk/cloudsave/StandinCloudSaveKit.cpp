/*
 * Keeps cloud records in a local SQLite store and answers the cloud-save calls from it. Save, List
 * and Delete first ask the context's control for a plan (a hang, an error, a number of frames),
 * copy the bound user and their arguments at the call, and hand the remaining work to KitAsync as
 * a closure. Failures found early are thrown inside that closure, so they reach the caller through
 * the task. A stored record with a game file gets a download address, and the handler from
 * DownloadRoute parses that address to read the bytes back from the same store.
 */
#include "sdk/cloudsave/StandinCloudSaveKit.h"

#include "engine/files/FileStore.h"
#include "engine/routine/CoroutineScheduler.h"
#include "engine/util/Clock.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"
#include "engine/util/Text.h"
#include "sdk/backend/IBackendKit.h"
#include "sdk/cloudsave/CloudRecordStore.h"
#include "sdk/standin/StandinContext.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace sdk {
namespace {

constexpr std::string_view kNoUser = "no bound backend user";
constexpr std::string_view kNoRecord = "no such cloud record";

// "" when the record's texts and numbers can be stored, otherwise why not.
std::string RecordProblem(const std::string& name, const std::string& summary, double playedTime) {
    // The limit counts bytes, not characters: 100 three-byte characters make 300 bytes and are
    // refused, while exactly 256 bytes pass.
    if (name.size() > kMaxRecordText || summary.size() > kMaxRecordText)
        return "a record's name and summary are at most " + engine::FormatUInt(kMaxRecordText) + " bytes";
    if (!engine::IsValidUtf8(name) || !engine::IsValidUtf8(summary))
        return "a record's name and summary must be UTF-8";
    // SQLite stores a bound NaN as NULL, so such a value could not read back as it was written.
    if (!std::isfinite(playedTime))
        return "a record's played time must be finite";
    return {};
}

// Eighteen digits is the longest length that fits a signed 64-bit number whatever the digits are,
// so a text that passes cannot overflow when it is converted. Signs and spaces are refused too.
bool AllDigits(std::string_view text) {
    if (text.empty() || text.size() > 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The object id and sequence number of "standin://cloud/<objectId>/<seq>"; none when malformed.
std::optional<std::pair<std::string, std::int64_t>> ParseDownloadUrl(std::string_view url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = url.substr(scheme + 3);
    const std::size_t hostEnd = rest.find('/');
    if (hostEnd == std::string_view::npos)
        return std::nullopt;
    std::string_view path = rest.substr(hostEnd + 1);
    const std::size_t split = path.find('/');
    if (split == std::string_view::npos)
        return std::nullopt;
    // The split is at the first slash, so an extra segment lands in the sequence part: "abc/12/x"
    // gives "12/x", which AllDigits refuses.
    std::string_view objectId = path.substr(0, split);
    std::string_view sequence = path.substr(split + 1);
    if (!IsSafeObjectId(objectId) || !AllDigits(sequence))
        return std::nullopt;
    const auto number = engine::TryParseInt64(sequence);
    if (!number || *number <= 0)
        return std::nullopt;
    return std::pair{std::string(objectId), *number};
}

} // namespace

// The context, backend and file store are held by reference and must outlive the kit; the failure
// logger holds the context the same way.
StandinCloudSaveKit::StandinCloudSaveKit(StandinContext& context, const IBackendKit& backend,
                                         engine::IFileStore& files)
    : _context(context), _backend(backend), _files(files),
      _store(std::make_unique<CloudRecordStore>(context.Folder() / "cloud.sqlite3")),
      _async(context.GetDispatcher(),
             [&context](KitLogLevel level, std::string_view op, std::string_view error) {
                 context.Emit(level, std::string(op) + " failed: " + std::string(error));
             }) {}

// Members are destroyed in reverse order of declaration, so _async goes before _store, which the
// closures given to it use.
StandinCloudSaveKit::~StandinCloudSaveKit() = default;

// The counterpart of ParseDownloadUrl: a change to the layout here must be made there as well, or
// stored addresses stop resolving.
std::string StandinCloudSaveKit::DownloadUrlFor(const std::string& objectId, std::int64_t sequence) {
    return "standin://cloud/" + objectId + "/" + engine::FormatInt(sequence);
}

std::string StandinCloudSaveKit::CurrentObjectId(const char* operation) const {
    auto user = _backend.CurrentUser();
    if (!user)
        throw KitError(std::string(operation) + ": " + std::string(kNoUser));
    return user->objectId;
}

CloudRecord StandinCloudSaveKit::MakeRecord(const RecordFields& fields) {
    // Recorded ahead of the checks, so a call that then throws still appears in the record.
    _context.Control().Record(ops::kCloudMakeRecord, "modified=" + engine::FormatDateTime(fields.modifiedAt));
    // Called only for its exception; the object id is not put into the record, which gets its
    // owner when it is stored.
    CurrentObjectId("MakeRecord");
    if (std::string problem = RecordProblem(fields.name, fields.summary, fields.playedTime); !problem.empty())
        throw std::invalid_argument(problem);
    if (!engine::IsValidDateTime(fields.modifiedAt))
        throw std::invalid_argument("a record's modification time is not a valid date and time");
    const engine::IClock& clock = _context.GetClock();
    // The control can set the time back: 30 seconds there moves the instant 30,000 ms earlier. The
    // local time below is derived again from the shifted instant, so the two fields agree.
    const std::int64_t utc =
        clock.ToUtcEpochMilliseconds(fields.modifiedAt) - _context.Control().ClockBackSeconds() * 1000;
    CloudRecord::Data data;
    data.name = fields.name;
    data.summary = fields.summary;
    data.modifiedAtUtc = utc;
    data.modifiedAt = clock.ToLocal(utc);
    data.playedTime = fields.playedTime;
    data.progress = fields.progress;
    data.gameFilePath = fields.gameFilePath;
    // Decided by the path alone. The file is not opened here, so a missing or oversized one is
    // discovered by Save.
    data.hasGameFile = !fields.gameFilePath.empty();
    return CloudRecord(std::move(data));
}

engine::Task<CloudRecord> StandinCloudSaveKit::Save(const CloudRecord& record) {
    const CallPlan plan = _context.Control().Begin(
        ops::kCloudSave, "modified=" + engine::FormatDateTime(record.ModifiedAt()) + " file=" +
                             (record.HasGameFile() ? record.GameFilePath().filename().string() : "none"));

    // Everything is taken now, at the call: the user, the fields and the game file (its bytes now, or on the
    // disk worker after the writes queued before this call, the game's own save.json among them).
    engine::DiskWorker* disk = plan.hang || plan.error ? nullptr : _context.Disk();
    // Holds the first problem found. Each later check runs only while it is empty, and the closure
    // throws it instead of this call.
    std::string problem;
    StoredRecord stored;
    std::optional<std::filesystem::path> gameFile;
    std::optional<std::string> bytes;
    if (!plan.hang && !plan.error) {
        if (auto user = _backend.CurrentUser())
            stored.user = user->objectId;
        else
            problem = kNoUser;
        // Storing it again would insert a second row with a new sequence number.
        if (problem.empty() && record.IsStored())
            problem = "the record is already stored";
        if (problem.empty())
            problem = RecordProblem(record.Name(), record.Summary(), record.PlayedTime());
        if (problem.empty() && record.HasGameFile())
            gameFile = record.GameFilePath();
        // Without a disk worker the closure runs on a later frame, when the game may have
        // rewritten the file, so the bytes are read now. Clearing gameFile afterwards keeps the
        // closure from reading it a second time.
        if (gameFile && !disk) {
            try {
                bytes = ReadGameFile(*gameFile);
            } catch (const KitError& e) {
                problem = e.what();
            }
            gameFile.reset();
        }
        stored.name = record.Name();
        stored.summary = record.Summary();
        stored.modifiedUtcMs = record.ModifiedAtUtc();
        stored.modifiedLocal = engine::FormatDateTime(record.ModifiedAt());
        stored.playedTime = record.PlayedTime();
        stored.progress = record.Progress();
    }
    // The closure owns all its data, so the caller's record need not outlive the call. It is
    // mutable because it fills in the bytes, the flag and the sequence number.
    auto store = [this, problem = std::move(problem), stored = std::move(stored),
                  gameFile = std::move(gameFile), bytes = std::move(bytes)]() mutable -> StoredRecord {
        if (!problem.empty())
            throw KitError(problem);
        // Still set only when a disk worker is to run this closure.
        if (gameFile)
            bytes = ReadGameFile(*gameFile);
        // The flag follows the bytes actually in hand, and the new sequence number completes the
        // copy that becomes the caller's record.
        stored.hasGameFile = bytes.has_value();
        stored.sequence = _store->Insert(stored, bytes);
        return stored;
    };
    if (!disk)
        return _async.Run<CloudRecord>(ops::kCloudSave, plan, [this, store = std::move(store)]() mutable {
            return FromStored(store());
        });
    // The local time is made back on the frame thread; the answer ends with the kit like any other.
    engine::LifetimeScope scope(_async.Life());
    return AsRecord(_async.RunOnDisk<StoredRecord>(disk, ops::kCloudSave, plan, std::move(store)));
}

// Runs on the calling thread or on the disk worker, depending on the path Save takes, so it must
// not touch state that belongs to the frame thread. The size is tested after the whole file has
// been read.
std::string StandinCloudSaveKit::ReadGameFile(const std::filesystem::path& file) const {
    engine::ReadTextResult read = _files.ReadText(file);
    if (!read.text)
        throw KitError(read.missing ? "the game file " + file.string() + " does not exist" : read.error);
    if (read.text->size() > kMaxGameFileBytes)
        throw KitError("the game file is larger than " + engine::FormatUInt(kMaxGameFileBytes) + " bytes");
    return std::move(*read.text);
}

// The task is taken by value so that the coroutine frame keeps it while suspended; a reference
// could dangle once Save has returned.
engine::Task<CloudRecord> StandinCloudSaveKit::AsRecord(engine::Task<StoredRecord> stores) {
    // The local time is made on the frame thread, through the injected clock.
    const StoredRecord stored = co_await stores;
    co_return FromStored(stored);
}

engine::Task<std::vector<CloudRecord>> StandinCloudSaveKit::List() {
    const CallPlan plan = _context.Control().Begin(ops::kCloudList, {});
    std::optional<std::string> user;
    // The user is fixed at the call, so binding another one before the answer does not change
    // whose records are listed.
    if (auto bound = _backend.CurrentUser())
        user = bound->objectId;
    // TakeEmptyListing stands last so that it is asked only when the plan lets the call through
    // and a user is bound.
    const bool empty = !plan.hang && !plan.error && user && _context.Control().TakeEmptyListing();
    return _async.Run<std::vector<CloudRecord>>(
        ops::kCloudList, plan, [this, user = std::move(user), empty]() -> std::vector<CloudRecord> {
            if (!user)
                throw KitError(std::string(kNoUser));
            std::vector<CloudRecord> records;
            if (empty)
                return records;
            for (const StoredRecord& stored : _store->ListByUser(*user))
                records.push_back(FromStored(stored));
            // The order is read when the closure runs, so a setting changed after the call still
            // applies to this listing.
            switch (_context.Control().GetListOrder()) {
            case ListOrder::Insertion:
                break;
            case ListOrder::Reversed:
                std::reverse(records.begin(), records.end());
                break;
            case ListOrder::Shuffled:
                // A Fisher-Yates shuffle: with three records, i is 2 and then 1, and each step
                // swaps record i with one at an index from 0 to i. The signed counter matters for
                // an empty list, where it starts at -1 and the loop is skipped.
                for (int i = static_cast<int>(records.size()) - 1; i > 0; --i)
                    std::swap(records[static_cast<std::size_t>(i)],
                              records[static_cast<std::size_t>(_context.GetRandom().Next(i + 1))]);
                break;
            }
            return records;
        });
}

engine::Task<> StandinCloudSaveKit::Delete(const CloudRecord& record) {
    const CallPlan plan =
        _context.Control().Begin(ops::kCloudDelete, "record=" + engine::FormatInt(record.Sequence()));
    std::optional<std::string> user;
    if (auto bound = _backend.CurrentUser())
        user = bound->objectId;
    return _async.RunOnDisk<void>(
        _context.Disk(), ops::kCloudDelete, plan,
        [this, user = std::move(user), owner = record.Owner(), sequence = record.Sequence()] {
            if (!user)
                throw KitError(std::string(kNoUser));
            // The store is reached only for a positive sequence number and a matching owner. A
            // record fresh from MakeRecord, one of another user and one already deleted thus all
            // give the same error.
            if (sequence <= 0 || owner != *user || !_store->Delete(*user, sequence))
                throw KitError(std::string(kNoRecord));
        });
}

std::string StandinCloudSaveKit::ToText(const CloudRecord& record) const {
    return "record " + engine::FormatInt(record.Sequence()) + " modified " +
           engine::FormatDateTime(record.ModifiedAt());
}

// Stores directly, without a plan or a wait, but goes through MakeRecord so that the same text
// checks and clock shift apply. The path in the fields is not read; the gameFile argument alone
// decides whether the record has a file.
CloudRecord StandinCloudSaveKit::InjectRecord(const RecordFields& fields,
                                              std::optional<std::string> gameFile) {
    const std::string user = CurrentObjectId("InjectRecord");
    CloudRecord made = MakeRecord(fields);
    StoredRecord stored;
    stored.user = user;
    stored.name = made.Name();
    stored.summary = made.Summary();
    stored.modifiedUtcMs = made.ModifiedAtUtc();
    stored.modifiedLocal = engine::FormatDateTime(made.ModifiedAt());
    stored.playedTime = made.PlayedTime();
    stored.progress = made.Progress();
    stored.hasGameFile = gameFile.has_value();
    stored.sequence = _store->Insert(stored, gameFile);
    return FromStored(stored);
}

// Every record handed out after storing is built here. The local path is left unset, because the
// bytes now live in the database and are reached through the download address.
CloudRecord StandinCloudSaveKit::FromStored(const StoredRecord& stored) const {
    CloudRecord::Data data;
    data.owner = stored.user;
    data.sequence = stored.sequence;
    data.name = stored.name;
    data.summary = stored.summary;
    data.modifiedAtUtc = stored.modifiedUtcMs;
    // Derived from the UTC instant, not from modifiedLocal: a record saved at 20:00 in UTC+8 shows
    // as 12:00 when the clock is on UTC.
    data.modifiedAt = _context.GetClock().ToLocal(stored.modifiedUtcMs);
    data.playedTime = stored.playedTime;
    data.progress = stored.progress;
    data.hasGameFile = stored.hasGameFile;
    if (stored.hasGameFile)
        data.downloadUrl = DownloadUrlFor(stored.user, stored.sequence);
    return CloudRecord(std::move(data));
}

engine::HttpSchemeHandler StandinCloudSaveKit::DownloadRoute() {
    // The HTTP client may keep this handler longer than the kit exists, so the lifetime token must
    // be tested before anything is done through the captured pointer.
    return [this, life = _async.Life()](const engine::HttpCall& call, engine::HttpResponder responder) {
        if (!life.Alive()) {
            responder.Reply(engine::HttpReply::Fail("the cloud store is closed"));
            return;
        }
        ServeDownload(call, responder);
    };
}

void StandinCloudSaveKit::ServeDownload(const engine::HttpCall& call,
                                        const engine::HttpResponder& responder) {
    const CallPlan plan =
        _context.Control().Begin(ops::kCloudDownload, engine::SanitizeForLog(call.url, 160));
    if (plan.hang)
        return; // the client's timeout ends the request
    engine::HttpReply reply;
    // The planned error wins over the real checks. Names declared in one condition stay in scope
    // in the branches after it, which is how the later ones can use address and bytes.
    if (plan.error) {
        reply = engine::HttpReply::Fail(*plan.error);
    } else if (call.method != "GET") {
        reply = engine::HttpReply::Status(405, "only GET");
    } else if (auto address = ParseDownloadUrl(call.url); !address) {
        reply = engine::HttpReply::Status(400, "malformed record address");
    } else if (auto bytes = _store->ReadGameFile(address->first, address->second); !bytes) {
        reply = engine::HttpReply::Status(404, "no such record");
    } else {
        reply = engine::HttpReply::Ok(std::move(*bytes));
    }
    // A reply with an error text is logged with that text, any other with its status number, for
    // example "failed: 404".
    if (!reply.error.empty() || reply.status != 200)
        _context.Emit(KitLogLevel::Warning,
                      std::string(ops::kCloudDownload) + " failed: " +
                          (reply.error.empty() ? engine::FormatInt(reply.status) : reply.error));
    // One frame has already passed, so a plan of 3 waits 2 more, while 0 and 1 both answer here.
    // The delayed closure copies the responder because the parameter is only a reference.
    if (plan.frames <= 1)
        responder.Reply(std::move(reply)); // reached a frame after the GET; answered now
    else
        _async.Later(plan.frames - 1,
                     [responder, reply = std::move(reply)]() mutable { responder.Reply(std::move(reply)); });
}

} // namespace sdk
