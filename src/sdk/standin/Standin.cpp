#include "sdk/standin/Standin.h"

#include "sdk/standin/StandinConfigFile.h"

namespace sdk {

Standin::Standin(engine::Dispatcher& dispatcher, const engine::IClock& clock, engine::IRandom& random,
                 engine::IFileStore& files, engine::HttpClient& http, const std::filesystem::path& dataDir)
    : _context(dispatcher, clock, random, dataDir), _backend(_context), _cloudSave(_context, _backend, files),
      _permissions(_context.Control()), _ads(_context) {
    LoadStandinConfig(_context); // a broken file is logged and ignored
    _routes.Add("cloud", _cloudSave.DownloadRoute());
    _routes.Install(http);
}

} // namespace sdk
