#pragma once

#include "engine/json/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The gift-code service's reply. Keys are matched ignoring case.
struct Activity {
    struct Item {
        std::string Name;
        int Number = 0;
        static auto JsonFields() {
            return std::tuple{engine::json::Field{"Name", &Item::Name},
                              engine::json::Field{"Number", &Item::Number}};
        }
    };

    std::string activity_id;
    std::string c_sign;
    std::vector<Item> content_obj;
    int Error = 0;
    std::string nonce_str;
    std::string Sign;
    bool Success = false;
    std::int64_t Timestamp = 0;

    static auto JsonFields() {
        return std::tuple{engine::json::Field{"activity_id", &Activity::activity_id},
                          engine::json::Field{"c_sign", &Activity::c_sign},
                          engine::json::Field{"content_obj", &Activity::content_obj},
                          engine::json::Field{"Error", &Activity::Error},
                          engine::json::Field{"nonce_str", &Activity::nonce_str},
                          engine::json::Field{"Sign", &Activity::Sign},
                          engine::json::Field{"Success", &Activity::Success},
                          engine::json::Field{"Timestamp", &Activity::Timestamp}};
    }
};

// What a reply grants once it has been checked whole.
struct GiftCodeGrant {
    int yuanBao = 0;
    int yuQue = 0;
};

// The outcome of reading a reply: a grant, or the tip to show instead.
struct GiftCodeReply {
    std::optional<Activity> activity;   // none when the text gives no record
    std::optional<GiftCodeGrant> grant; // set only when the reply passed every check
    int tip = 0;                        // the tip when there is no grant
    std::string why;                    // why there is no grant, for the log
};

inline constexpr int kGiftCodeMaxNumber = 1000000;
inline constexpr int kGiftCodeFailedTip = 16;
inline constexpr int kGiftCodeInvalidTip = 18;
inline constexpr int kGiftCodeGrantedTip = 15;

// Reads and checks a reply: no record -> tip 16; Success false or no items -> tip 18; fewer than two items,
// an amount outside 0..1,000,000, or a nonce echo that is neither empty nor `nonce` -> tip 16.
GiftCodeReply ReadGiftCodeReply(std::string_view text, std::string_view nonce);
