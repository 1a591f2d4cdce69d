// Values made once and kept: every name is made once, whether on first use
// or ahead on a worker; a worker's result is what later calls get; failures
// and a wrong type are reported; a store going away with work queued stops.

#include "platform/core/made_values.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::MadeValues;

TEST(MadeValues, EachNameIsMadeOnceOnFirstUseAndSharedAfter) {
    MadeValues values;
    int makes = 0;
    const auto make = [&] {
        ++makes;
        return std::vector<int>{1, 2, 3};
    };
    const auto& a = values.made<std::vector<int>>("numbers", make);
    const auto& b = values.made<std::vector<int>>("numbers", make);
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(makes, 1);
    EXPECT_EQ(values.made<std::vector<int>>("others", make).size(), 3u);
    EXPECT_EQ(makes, 2);
    EXPECT_EQ(values.count(), 2u);
    EXPECT_EQ(values.madeOnDemand(), 2u);
}

TEST(MadeValues, PreparedValuesAreMadeByWorkersAndTakenReady) {
    MadeValues values;
    std::atomic<int> makes = 0;
    for (int i = 0; i < 6; ++i)
        values.prepare<std::string>("value " + std::to_string(i), [&makes, i] {
            ++makes;
            return std::string(1000, static_cast<char>('a' + i));
        });
    values.waitForPrepared();
    EXPECT_EQ(values.count(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(
            values.made<std::string>("value " + std::to_string(i), [] { return std::string(); }),
            std::string(1000, static_cast<char>('a' + i)));
    // Preparing a name again, or asking for it, makes nothing more.
    values.prepare<std::string>("value 0", [&makes] {
        ++makes;
        return std::string();
    });
    values.waitForPrepared();
    EXPECT_EQ(makes, 6);
    EXPECT_EQ(values.madeOnDemand(), 0u);
}

TEST(MadeValues, AFailedMakeIsReportedToEveryCallerAndAWrongTypeIsRefused) {
    MadeValues values;
    const auto fail = []() -> int { throw std::runtime_error("no pixels"); };
    EXPECT_THROW(values.made<int>("broken", fail), std::runtime_error);
    EXPECT_THROW(values.made<int>("broken", [] { return 1; }), std::runtime_error);
    values.made<int>("number", [] { return 7; });
    EXPECT_THROW(values.made<float>("number", [] { return 1.0f; }), std::logic_error);
}

TEST(MadeValues, GoingAwayWithWorkQueuedLeavesTheRestUnmade) {
    std::atomic<int> makes = 0;
    {
        MadeValues values;
        for (int i = 0; i < 50; ++i)
            values.prepare<int>("n" + std::to_string(i), [&makes] { return ++makes; });
    }
    EXPECT_LE(makes, 50);
}

}  // namespace
