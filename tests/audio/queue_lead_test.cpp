// The device queue's lead: it outlasts the longest gap between two top-ups,
// within its bounds, and shrinks back slowly over steady frames.

#include "platform/audio/detail/queue_lead.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::detail::QueueLead;

TEST(QueueLead, CoversTheLongestGapWithinItsBounds) {
    struct Case {
        std::vector<double> gaps;
        double lead;
    };
    const double m = QueueLead::kMargin;
    const Case cases[] = {
        {{}, 0.06},                     // nothing seen yet: the least lead
        {{0.016, 0.016, 0.017}, 0.06},  // steady frames need no more
        {{0.016, 0.1, 0.016}, 0.1 - 0.016 * QueueLead::kShrinkRate + m},  // one long frame
        {{0.016, 0.5}, 0.25},                                             // never past the most
        {{0.1, 0.2, 0.05}, 0.2 - 0.05 * QueueLead::kShrinkRate + m},      // the longest counts
    };
    for (const Case& c : cases) {
        QueueLead lead(0.06, 0.25);
        for (double gap : c.gaps) lead.toppedUpAfter(gap);
        EXPECT_NEAR(lead.seconds(), c.lead, 1e-12) << c.gaps.size() << " gaps";
    }
}

TEST(QueueLead, ShrinksBackToTheLeastOverSteadyFrames) {
    QueueLead lead(0.06, 0.25);
    lead.toppedUpAfter(0.2);
    int frames = 0;
    while (lead.seconds() > 0.06 && frames < 100000) {
        lead.toppedUpAfter(1.0 / 60);
        ++frames;
    }
    // 0.2 + margin down to 0.06 at kShrinkRate seconds per second: 16 s of frames.
    EXPECT_NEAR(frames / 60.0, (0.2 + QueueLead::kMargin - 0.06) / QueueLead::kShrinkRate, 0.1);
}

}  // namespace
