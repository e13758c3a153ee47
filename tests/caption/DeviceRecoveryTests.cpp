#include <gtest/gtest.h>

#include "core/caption/DeviceRecovery.h"

namespace {

TEST(DeviceRecovery, ALostDeviceIsMadeAgainAndThreeFailuresWithinAMinuteEndTheTries) {
    DeviceRecovery recovery;
    EXPECT_FALSE(recovery.RetryDue(0));
    recovery.Failed(1000, false);
    EXPECT_TRUE(recovery.RetryDue(1016)) << "a lost device is made again at the next frame";
    recovery.Recovered();
    EXPECT_FALSE(recovery.RetryDue(2000));

    // A device that cannot be made yet is tried again after a few seconds.
    recovery.Failed(70000, false);
    recovery.Failed(70016, true);
    EXPECT_FALSE(recovery.RetryDue(71000));
    EXPECT_TRUE(recovery.RetryDue(75016));
    EXPECT_FALSE(recovery.givenUp()) << "three failures, but not within a minute";
    recovery.Failed(75016, true);
    EXPECT_TRUE(recovery.givenUp());
    EXPECT_FALSE(recovery.RetryDue(200000));

    // Losses spread over an evening never end the tries.
    DeviceRecovery evening;
    for (int hour = 0; hour < 5; ++hour) {
        evening.Failed(hour * 3600000.0, false);
        evening.Recovered();
    }
    EXPECT_FALSE(evening.givenUp());
}

}  // namespace
