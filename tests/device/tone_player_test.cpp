// The tone player: durations to the sample, pitch, phase, loudness, and the skip path.
#include "device/TonePlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace quadrillo {
namespace {

std::vector<std::int16_t> renderAll(TonePlayer& player, std::size_t count,
                                    std::size_t chunk = 997) {
    std::vector<std::int16_t> out(count);
    for (std::size_t at = 0; at < count; at += chunk)
        player.render(out.data() + at, std::min(chunk, count - at));
    return out;
}

int signChanges(const std::vector<std::int16_t>& samples) {
    int changes = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        if ((samples[i] < 0) != (samples[i - 1] < 0)) ++changes;
    return changes;
}

struct DurationCase {
    const char* name;
    int rate;
    std::vector<ToneEntry> entries;
};

// Notes of awkward lengths whose fractions of a sample would be lost if each entry were
// rounded on its own (or counted in whole milliseconds).
std::vector<ToneEntry> normalNotes(double noteSeconds, int count) {
    std::vector<ToneEntry> entries;
    for (int i = 0; i < count; ++i) {
        entries.push_back({523 + i, noteSeconds * 7 / 8});
        entries.push_back({0, noteSeconds / 8});
    }
    return entries;
}

TEST(TonePlayer, ASequenceLastsItsNominalDurationToTheSample) {
    const std::vector<DurationCase> cases = {
        {"tempo 255, sixty-fourths, 48 kHz", 48000, normalNotes(240.0 / (255 * 64), 15)},
        {"tempo 255, sixty-fourths, 44.1 kHz", 44100, normalNotes(240.0 / (255 * 64), 15)},
        {"tempo 150, thirty-seconds", 44100, normalNotes(240.0 / (150 * 32), 19)},
        {"tempo 97, triplets", 48000, normalNotes(240.0 / (97 * 12), 7)},
        {"legato thirds of a millisecond", 48000,
         std::vector<ToneEntry>(38, ToneEntry{440, 1.0 / 3000})},
    };
    for (const DurationCase& c : cases) {
        SCOPED_TRACE(c.name);
        double seconds = 0;
        for (const ToneEntry& e : c.entries)
            seconds += e.seconds;
        // The total length in whole samples. The 1e-6 stops a total that should be an exact
        // integer from being floored one below through rounding error.
        const auto nominal = static_cast<std::size_t>(std::floor(seconds * c.rate + 1e-6));

        ToneQueue queue;
        for (const ToneEntry& e : c.entries)
            queue.push(e);
        TonePlayer player(queue, c.rate);
        // Recording keeps finished entries so that takeFinished can return them.
        player.setRecording(true);
        // One sample short of the total, every entry but the last has finished.
        renderAll(player, nominal - 1);
        EXPECT_EQ(player.takeFinished().size(), c.entries.size() - 1)
            << "the last entry ended early";
        EXPECT_FALSE(player.idle());
        // The final sample ends the last entry and leaves the player idle.
        renderAll(player, 1);
        EXPECT_EQ(player.takeFinished().size(), 1u);
        EXPECT_TRUE(player.idle());
        EXPECT_EQ(queue.size(), 0u);
    }
}

TEST(TonePlayer, ZeroCrossingsMatchTheFrequency) {
    struct Case {
        int frequency;
        int rate;
    };
    for (Case c : {Case{65, 48000}, Case{440, 44100}, Case{1047, 48000}, Case{4186, 44100},
                   Case{7902, 48000}}) {
        SCOPED_TRACE(c.frequency);
        ToneQueue queue;
        queue.push({c.frequency, 1.0});
        TonePlayer player(queue, c.rate);
        std::vector<std::int16_t> samples = renderAll(player, static_cast<std::size_t>(c.rate));
        // Two sign changes a period; the first sample starts a half period, not a change.
        EXPECT_NEAR(signChanges(samples), 2 * c.frequency, 1);
    }
}

TEST(TonePlayer, EntriesOfOneFrequencyJoinWithoutAPhaseJump) {
    ToneQueue split;
    split.push({440, 0.0123});
    split.push({440, 0.0211});
    split.push({440, 0.0057});
    ToneQueue whole;
    whole.push({440, 0.0123 + 0.0211 + 0.0057});
    TonePlayer splitPlayer(split, 44100);
    TonePlayer wholePlayer(whole, 44100);
    const std::size_t count = 1800; // 0.0391 s is 1724.31 samples, then silence
    // The 0.0391 s rendered as three entries in 64-sample chunks must match one entry rendered in
    // 1000-sample chunks, sample for sample. So neither the joins between entries nor the chunk
    // edges reset the phase.
    EXPECT_EQ(renderAll(splitPlayer, count, 64), renderAll(wholePlayer, count, 1000));
}

TEST(TonePlayer, PassingTimeWithoutSamplesKeepsThePhaseAndTheTiming) {
    // The headless clock renders nothing; what plays afterwards must be what a sound card
    // would have heard at that moment.
    auto fill = [](ToneQueue& q) {
        q.push({659, 0.0371});
        q.push({0, 0.004});
        q.push({659, 0.05});
    };
    ToneQueue a, b;
    fill(a);
    fill(b);
    TonePlayer heard(a, 48000), skipped(b, 48000);
    std::vector<std::int16_t> full = renderAll(heard, 4800);
    // A null buffer advances time without writing samples; 1000 + 1357 = 2357 samples pass.
    skipped.render(nullptr, 1000);
    skipped.render(nullptr, 1357);
    std::vector<std::int16_t> rest = renderAll(skipped, 4800 - 2357);
    // The rest must match the fully heard output from sample 2357 onward.
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), full.begin() + 2357));
}

TEST(TonePlayer, ToneSilenceAndBellStayWithinAModestLevel) {
    ToneQueue queue;
    queue.push({7902, 0.01});
    queue.push({0, 0.01});
    queue.push({65, 0.02});
    TonePlayer player(queue, 48000);
    // After skipping 100 samples, index i of the samples below is absolute sample 100 + i.
    player.render(nullptr, 100);
    // A 5 ms bell is 240 samples long, so it ends at absolute 340, inside the first tone.
    player.requestBeep(0.005);
    std::vector<std::int16_t> samples = renderAll(player, 48000 / 20);
    int loudest = 0;
    for (std::int16_t s : samples)
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    // The loudest sample, even where the bell and the tone overlap, equals Amplitude exactly.
    EXPECT_EQ(loudest, TonePlayer::Amplitude);
    EXPECT_LE(loudest, 32767 / 2);
    // The silent entry (after the bell has ended) is silent, and so is the empty queue.
    for (std::size_t i = 480 - 100 + 10; i < 960 - 100; ++i)
        ASSERT_EQ(samples[i], 0) << i;
    // The check above covers absolute 490-959 of the silent entry, which runs from 480 to 960.
    // This one covers everything after the 65 Hz entry ends at absolute 1920, which is index 1820.
    for (std::size_t i = 1920 - 100 + 1; i < samples.size(); ++i)
        ASSERT_EQ(samples[i], 0) << i;
}

TEST(TonePlayer, TheBellLeavesTheMusicAndItsTimingAlone) {
    ToneQueue queue;
    for (int i = 0; i < 3; ++i)
        queue.push({440, 0.01});
    TonePlayer player(queue, 48000);
    player.setRecording(true);
    player.render(nullptr, 100);
    // The 250 ms bell outlasts all three 480-sample entries.
    player.requestBeep(0.25);
    // Together with the 100 skipped samples, this makes 959 samples, one short of the end of the
    // second entry.
    renderAll(player, 859); // the second entry ends at sample 960
    EXPECT_EQ(player.takeFinished().size(), 1u);
    // The second entry, now playing, has left the queue; only the third remains there.
    EXPECT_EQ(queue.size(), 1u);
    renderAll(player, 1);
    EXPECT_EQ(player.takeFinished().size(), 1u);
}

TEST(TonePlayer, EmptyAndZeroLengthEntriesDoNotStallThePlayer) {
    ToneQueue queue;
    TonePlayer player(queue, 48000);
    player.setRecording(true);
    // An empty queue has nothing to start.
    EXPECT_FALSE(player.startNext());
    queue.push({440, 0});
    queue.push({523, -1});
    queue.push({659, 0.001});
    // One call logs the zero-length and negative entries as finished and starts the third entry.
    EXPECT_TRUE(player.startNext());
    // 0.001 s at 48 kHz is 48 samples.
    EXPECT_EQ(player.samplesLeft(), 48);
    std::vector<ToneEntry> finished = player.takeFinished();
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0].frequency, 440);
    EXPECT_EQ(finished[1].frequency, 523);
}

TEST(TonePlayer, TheLogKeepsOnlyTheLatestEntriesUntilTaken) {
    ToneQueue queue;
    TonePlayer player(queue, 48000);
    player.setRecording(true);
    const int total = static_cast<int>(TonePlayer::FinishedLogLimit) + 100;
    for (int i = 0; i < total; ++i) {
        queue.push({i, 0});
        // Pushing pauses whenever the queue reaches Capacity; startNext passes over the queued
        // zero-length entries, logging each one.
        if (queue.size() == ToneQueue::Capacity || i == total - 1) player.startNext();
    }
    // The total is 100 more than the log holds, so the 100 oldest entries, frequencies 0-99, were
    // dropped.
    EXPECT_EQ(player.droppedFinished(), 100u);
    const std::vector<ToneEntry> log = player.takeFinished();
    ASSERT_EQ(log.size(), TonePlayer::FinishedLogLimit);
    EXPECT_EQ(log.front().frequency, 100);
    EXPECT_EQ(log.back().frequency, total - 1);
    // Taking the log resets the dropped count.
    EXPECT_EQ(player.droppedFinished(), 0u);
    EXPECT_TRUE(player.takeFinished().empty());
}

} // namespace
} // namespace quadrillo
