#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {

TEST(Log, CaptureRecordsExactTextsAtOrAboveTheMinimumLevel) {
    auto capture = LogCapture::Start();
    Log::Warning("城墙塌了！");
    Log::Exception("Update of Timer on 'Game'", std::make_exception_ptr(std::runtime_error("boom")));
    capture->Stop();
    Log::Info("after stop");
    ASSERT_EQ(capture->Lines().size(), 2u);
    EXPECT_EQ(capture->Lines()[0].text, "城墙塌了！");
    EXPECT_EQ(capture->Lines()[1].text, "Update of Timer on 'Game': boom");
    EXPECT_EQ(capture->Count(LogLevel::Error, "boom"), 1);
}

} // namespace engine
