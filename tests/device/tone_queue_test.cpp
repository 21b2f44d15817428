// The tone queue on one thread: order, the 38-entry bound, and the handlers of a full queue.
#include "device/ToneQueue.h"

#include <gtest/gtest.h>

namespace quadrillo {
namespace {

TEST(ToneQueue, KeepsOrderAndEmpties) {
    ToneQueue queue;
    for (int f = 1; f <= 5; ++f)
        queue.push({f * 100, f * 0.01});
    ToneEntry e;
    for (int f = 1; f <= 3; ++f) {
        ASSERT_TRUE(queue.pop(e));
        EXPECT_EQ(e.frequency, f * 100);
        EXPECT_DOUBLE_EQ(e.seconds, f * 0.01);
    }
    queue.clear();
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_FALSE(queue.pop(e));
}

TEST(ToneQueue, AFullQueueCallsTheFullHandlerUntilThereIsRoom) {
    ToneQueue queue;
    std::vector<int> taken;
    int calls = 0;
    queue.setFullHandler([&] {
        ++calls;
        ToneEntry e;
        // The first call makes no room; push must ask again rather than overfill.
        if (calls > 1 && queue.pop(e)) taken.push_back(e.frequency);
    });
    for (int i = 0; i < 38; ++i)
        queue.push({i, 0.1});
    EXPECT_EQ(calls, 0);
    queue.push({38, 0.1});
    queue.push({39, 0.1});
    EXPECT_EQ(queue.size(), ToneQueue::Capacity);
    EXPECT_EQ(taken, (std::vector<int>{0, 1}));
    EXPECT_EQ(calls, 3);
}

TEST(ToneQueue, ThePushHandlerHearsEveryPushAndIsAskedBeforeWaiting) {
    ToneQueue queue;
    int calls = 0;
    queue.setPushHandler([&] {
        // A paused sound device is woken here; a full queue must find it taking again.
        if (++calls == 39) {
            ToneEntry e;
            queue.pop(e);
        }
    });
    for (int i = 0; i < 39; ++i)
        queue.push({i, 0.1});
    EXPECT_EQ(calls, 40);
    EXPECT_EQ(queue.size(), ToneQueue::Capacity);
}

} // namespace
} // namespace quadrillo
