/*
 * Parses a gift-code reply and runs its checks in order, stopping at the first failure, so a grant
 * exists only after the last one.
 */
#include "platform/cdkey/Activity.h"

#include "core/utl/Json.h"

GiftCodeReply ReadGiftCodeReply(std::string_view text, std::string_view nonce) {
    GiftCodeReply reply;
    reply.activity = AOT::Utl::Json::Deserialize<Activity>(
        text, engine::json::Limits{engine::json::kRemoteReplyBytes, 128});
    // Returns a copy of reply that still holds the parsed activity, so the caller can log a
    // refused record.
    auto refuse = [&reply](int tip, std::string why) {
        reply.tip = tip;
        reply.why = std::move(why);
        return reply;
    };
    if (!reply.activity)
        return refuse(kGiftCodeFailedTip, "the reply gives no record");
    const Activity& activity = *reply.activity;
    if (!activity.Success || activity.content_obj.empty())
        return refuse(kGiftCodeInvalidTip, "the service refused the code");
    if (activity.content_obj.size() < 2)
        return refuse(kGiftCodeFailedTip, "the reply lists fewer than two rewards");
    // Both amounts are checked before either is granted: 5 and 1000001 give tip 16 and no grant.
    // Items past the second are ignored.
    for (int i = 0; i < 2; ++i) {
        const int number = activity.content_obj[static_cast<std::size_t>(i)].Number;
        if (number < 0 || number > kGiftCodeMaxNumber)
            return refuse(kGiftCodeFailedTip, "a reward amount is outside 0 to 1,000,000");
    }
    if (!activity.nonce_str.empty() && activity.nonce_str != nonce)
        return refuse(kGiftCodeFailedTip, "the reply answers another request (nonce)");
    reply.grant = GiftCodeGrant{activity.content_obj[0].Number, activity.content_obj[1].Number};
    return reply;
}
