// libFuzzer's entry for the gift_code_reply target; the work is in fuzz::FuzzGiftCodeReply.
#include "fuzz/FuzzTargets.h"

#include "engine/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false); // refused inputs are logged; millions of lines help nobody
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::FuzzGiftCodeReply(data, size);
}
