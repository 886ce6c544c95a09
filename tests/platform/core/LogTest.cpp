/*
 * Checks that a log line keeps the clock value that was set when it was written, so moving the
 * clock later leaves earlier lines as they were.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace platform {

TEST(LoggerTest, LinesCarryTheClockTimeTheyWereWrittenAt) {
    Logger logger;
    logger.SetTime(1.5);
    logger.Info("first {}", 1);
    logger.SetTime(2.25);
    logger.Error("second");
    const auto lines = logger.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].time, 1.5);
    EXPECT_EQ(lines[0].text, "first 1");
    EXPECT_DOUBLE_EQ(lines[1].time, 2.25);
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_EQ(logger.Count("second"), 1u);
}

}  // namespace platform
