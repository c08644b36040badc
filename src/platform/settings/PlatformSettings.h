#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

// The game's settings on the publisher platform. The committed data/platform.json holds placeholders; an
// optional platform.json in the persistent-data folder (never committed) overrides it key by key. The client
// token and the ad media key are secrets: never logged, shown or recorded.
struct PlatformSettings {
    std::string clientId;        // 18 lower-case letters and digits
    std::string clientToken;     // 40 letters and digits (secret)
    std::string serverUrl;       // https address of the game's backend
    std::string region;          // "mainland China"
    std::string backendProvider; // the backend's provider name for the publisher's accounts
    std::string privacyUrl;      // the privacy-policy page
    std::string chatGroupUrl;    // the players' chat-group link
    std::string adMediaId;       // 7 digits
    std::string adMediaName;     // the game's title
    std::string adMediaKey;      // 64 letters and digits (secret)
    std::string adSpaceId;       // the rewarded-video space, 7 digits
    std::string adRewardName;    // the reward name of every request
    std::string giftCodeUrl;     // "standin://giftcode", or plain http to a loopback address
    bool adDebugLog = false;     // on in debug builds only
};

// A missing or malformed setting; the text names the key and the file, never the value.
class PlatformSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads `committedFile`, then applies the keys of `overrideFile` when that file exists, and checks every
// form. Throws PlatformSettingsError.
PlatformSettings LoadPlatformSettings(const std::filesystem::path& committedFile,
                                      const std::filesystem::path& overrideFile);
// Checks every form; throws PlatformSettingsError naming the key and `fileName`.
void CheckPlatformSettings(const PlatformSettings& settings, const std::string& fileName);
