// The tone queue between the game's thread and a player on a thread of its own.
#include "device/TonePlayer.h"
#include "device/ToneQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace quadrillo {
namespace {

using namespace std::chrono_literals;

TEST(ToneQueueThreads, FortyPushesReturnOnlyAfterThePlayerTookTwo) {
    ToneQueue queue;
    std::atomic<int> taken{0};
    std::atomic<bool> stop{false};
    std::thread player([&] {
        // A slow player: nothing is taken until the game's thread has filled the queue.
        while (queue.size() < ToneQueue::Capacity && !stop)
            std::this_thread::sleep_for(1ms);
        while (!stop) {
            std::this_thread::sleep_for(5ms);
            // Counted before the entry is taken: the push may return the moment it is gone.
            if (queue.size() == 0) continue;
            ++taken;
            ToneEntry e;
            ASSERT_TRUE(queue.pop(e));
        }
    });
    for (int i = 0; i < 40; ++i)
        queue.push({440, 0.05});
    EXPECT_GE(taken.load(), 2);
    stop = true;
    player.join();
}

TEST(ToneQueueThreads, APlayerThreadPlaysEveryEntryInOrder) {
    ToneQueue queue;
    TonePlayer player(queue, 48000);
    player.setRecording(true);
    constexpr int Count = 500;
    std::vector<ToneEntry> finished;
    std::thread audio([&] {
        std::vector<std::int16_t> buffer(256);
        while (finished.size() < Count) {
            player.render(buffer.data(), buffer.size());
            for (const ToneEntry& e : player.takeFinished())
                finished.push_back(e);
            if (player.idle()) std::this_thread::yield();
        }
    });
    for (int i = 1; i <= Count; ++i) {
        queue.push({i, 0.0011});
        if (i % 100 == 0) player.requestBeep(0.001); // the bell comes from the game's thread
    }
    audio.join();
    ASSERT_EQ(finished.size(), static_cast<std::size_t>(Count));
    for (int i = 0; i < Count; ++i)
        EXPECT_EQ(finished[i].frequency, i + 1);
}

TEST(ToneQueueThreads, ClearingReleasesAWaitingPush) {
    ToneQueue queue;
    for (int i = 0; i < 38; ++i)
        queue.push({440, 1});
    std::atomic<bool> pushed{false};
    std::thread game([&] {
        queue.push({523, 1});
        pushed = true;
    });
    std::this_thread::sleep_for(20ms);
    queue.clear();
    game.join();
    EXPECT_TRUE(pushed);
    EXPECT_EQ(queue.size(), 1u);
}

} // namespace
} // namespace quadrillo
