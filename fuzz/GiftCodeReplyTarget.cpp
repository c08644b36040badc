/*
 * Feeds arbitrary bytes to the gift-code reply reader and checks the answer from both sides. A
 * refusal must carry a known tip and a reason, while a grant must match the record it came from.
 * Any mismatch aborts through Check.
 */
#include "fuzz/FuzzTargets.h"

#include "fuzz/FuzzCheck.h"
#include "platform/cdkey/Activity.h"

#include <string>

namespace fuzz {

int FuzzGiftCodeReply(const std::uint8_t* data, std::size_t size) {
    // Built from pointer and length, so zero bytes inside the input are kept.
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string nonce = "AbCdEfGhIj";
    const GiftCodeReply reply = ReadGiftCodeReply(text, nonce);
    if (!reply.grant) {
        Check(reply.tip == kGiftCodeFailedTip || reply.tip == kGiftCodeInvalidTip,
              "a refused reply names no tip");
        Check(!reply.why.empty(), "a refused reply gives no reason");
        return 0;
    }
    // A grant only from a whole reply: a record, its verdict, two rewards in range, this request's nonce.
    Check(reply.tip == 0, "a granted reply also shows a failure tip");
    // Check does not return on failure, so the record can be dereferenced below, and the size
    // check likewise guards indexes 0 and 1.
    Check(reply.activity.has_value(), "a grant without a record");
    const Activity& activity = *reply.activity;
    Check(activity.Success, "a grant from a reply that refused the code");
    Check(activity.content_obj.size() >= 2, "a grant from fewer than two rewards");
    Check(activity.nonce_str.empty() || activity.nonce_str == nonce, "a grant for another request's nonce");
    Check(reply.grant->yuanBao == activity.content_obj[0].Number &&
              reply.grant->yuQue == activity.content_obj[1].Number,
          "the grant differs from the listed rewards");
    for (int amount : {reply.grant->yuanBao, reply.grant->yuQue})
        Check(amount >= 0 && amount <= kGiftCodeMaxNumber, "a granted amount outside 0 to 1,000,000");
    return 0;
}

} // namespace fuzz
