#include "sdk/standin/Standin.h"

#include "engine/util/NumberText.h"
#include "sdk/standin/StandinConfigFile.h"

namespace sdk {

Standin::Standin(engine::Dispatcher& dispatcher, const engine::IClock& clock, engine::IRandom& random,
                 engine::IFileStore& files, engine::HttpClient& http, const std::filesystem::path& dataDir)
    : _context(dispatcher, clock, random, dataDir), _backend(_context), _cloudSave(_context, _backend, files),
      _permissions(_context.Control()), _ads(_context), _account(_context), _compliance(_context) {
    _backend.SetIssuer([this](const AuthData& auth) { return _account.Issued(auth); });
    LoadStandinConfig(_context); // a broken file is logged and ignored
    _routes.Add("cloud", _cloudSave.DownloadRoute());
    _routes.Install(http);
}

void Standin::ServeGiftCodes(const std::filesystem::path& codesFile) {
    auto codes = GiftCodeService::LoadCodes(codesFile);
    _giftCodeStore = std::make_unique<GiftCodeStore>(_context.Folder() / "cloud.sqlite3");
    _giftCodes = std::make_unique<GiftCodeService>(_context.GetClock(), *_giftCodeStore, std::move(codes));
    StandinContext& context = _context;
    _giftCodeAsync = std::make_unique<KitAsync>(
        context.GetDispatcher(), [&context](KitLogLevel level, std::string_view op, std::string_view error) {
            context.Emit(level, std::string(op) + " failed: " + std::string(error));
        });
    _routes.Add("giftcode", [this, life = _giftCodeAsync->Life()](const engine::HttpCall& call,
                                                                  engine::HttpResponder responder) {
        if (!life.Alive()) {
            responder.Reply(engine::HttpReply::Fail("the gift-code service is closed"));
            return;
        }
        // The body holds the code: the call is recorded without it.
        const CallPlan plan = _context.Control().Begin(ops::kGiftCodeSubmit, "");
        if (plan.hang)
            return; // the client's timeout ends the request
        engine::HttpReply reply;
        if (plan.error) {
            reply = engine::HttpReply::Fail(*plan.error);
        } else if (call.url != "standin://giftcode/api/v1.0/cdk/game/submit-simple") {
            reply = engine::HttpReply::Status(404, "not found");
        } else if (call.method != "POST") {
            reply = engine::HttpReply::Status(405, "only POST");
        } else {
            // The service's own store failing is the service's error: an HTTP 500, logged by the kit.
            try {
                GiftCodeAnswer answer =
                    _giftCodes->Submit(call.body, _context.Control().GetGiftCodeReplyMode());
                reply = engine::HttpReply::Status(answer.status, std::move(answer.body));
            } catch (const KitError& e) {
                _context.Emit(e.Level(), std::string(ops::kGiftCodeSubmit) + " failed: " + e.what());
                reply = engine::HttpReply::Status(500, "internal error");
            }
        }
        if (plan.frames <= 1)
            responder.Reply(std::move(reply));
        else
            _giftCodeAsync->Later(plan.frames - 1, [responder, reply = std::move(reply)]() mutable {
                responder.Reply(std::move(reply));
            });
    });
}

} // namespace sdk
