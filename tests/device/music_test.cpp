// Tests of the music string interpreter: pitches, durations, commands, articulation, waiting.
#include "device/Music.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace quadrillo {
namespace {

// A queue whose player takes an entry each time the game would have to wait for room, and
// keeps what it took; `all` collects the rest as well.
struct RecordedMusic {
    ToneQueue queue;
    MusicPlayer player{queue};
    std::vector<ToneEntry> taken;
    int waits = 0;

    RecordedMusic() {
        queue.setFullHandler([this] {
            ++waits;
            ToneEntry e;
            if (queue.pop(e)) taken.push_back(e);
        });
    }

    std::vector<ToneEntry> play(std::string_view music) {
        player.playMusic(music);
        ToneEntry e;
        while (queue.pop(e))
            taken.push_back(e);
        std::vector<ToneEntry> out;
        out.swap(taken);
        return out;
    }
};

TEST(MusicPitch, TableValuesAndRounding) {
    struct Case {
        int octave, semitone, hertz;
    };
    const Case cases[] = {
        {6, 0, 4186}, {6, 11, 7902}, {2, 9, 440}, // A in octave 2 is 440
        {4, 0, 1047},                             // 1046.5 rounds up
        {0, 0, 65},   {0, 11, 123},  {1, 7, 196}, {3, 6, 740}, {5, 1, 2218},
    };
    for (const Case& c : cases)
        EXPECT_EQ(noteFrequency(c.octave, c.semitone), c.hertz) << c.octave << "/" << c.semitone;
}

TEST(MusicPitch, RisesEverySemitoneAndHalvesEveryOctave) {
    int previous = 0;
    for (int octave = 0; octave <= 6; ++octave) {
        for (int semitone = 0; semitone < 12; ++semitone) {
            const int f = noteFrequency(octave, semitone);
            EXPECT_GT(f, previous) << octave << "/" << semitone;
            previous = f;
            if (octave < 6) {
                EXPECT_LE(std::abs(2 * f - noteFrequency(octave + 1, semitone)), 1);
            }
        }
    }
}

TEST(MusicDuration, LengthsAtTempo) {
    EXPECT_DOUBLE_EQ(noteSeconds(150, 32), 0.05);
    EXPECT_DOUBLE_EQ(noteSeconds(150, 64), 0.025);
    EXPECT_DOUBLE_EQ(noteSeconds(150, 8), 0.2);
    EXPECT_DOUBLE_EQ(noteSeconds(120, 4), 0.5);
    EXPECT_DOUBLE_EQ(noteSeconds(60, 1), 4.0);
}

TEST(MusicCommands, SettingStringQueuesNothingButSetsEverything) {
    RecordedMusic m;
    EXPECT_TRUE(m.play("MBT150O4L32ML").empty());
    const MusicState& s = m.player.state();
    EXPECT_EQ(s.tempo, 150);
    EXPECT_EQ(s.octave, 4);
    EXPECT_EQ(s.length, 32);
    EXPECT_EQ(s.articulation, Articulation::Legato);
    EXPECT_TRUE(s.background);

    // ... and the next string plays with it.
    const auto notes = m.play("C");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].frequency, 1047);
    EXPECT_DOUBLE_EQ(notes[0].seconds, 0.05);
}

TEST(MusicCommands, DefaultsBeforeAnyCommand) {
    RecordedMusic m;
    const MusicState& s = m.player.state();
    EXPECT_EQ(s.tempo, 120);
    EXPECT_EQ(s.octave, 4);
    EXPECT_EQ(s.length, 4);
    EXPECT_EQ(s.articulation, Articulation::Normal);
    EXPECT_FALSE(s.background);
}

TEST(MusicCommands, OctaveStepsStopAtTheEnds) {
    struct Case {
        const char* music;
        int octave, hertz;
    };
    const Case cases[] = {
        {"MBMLO6>C", 6, 4186}, {"MBMLO6>>>B", 6, 7902}, {"MBMLO0<C", 0, 65},
        {"MBMLO0<<A", 0, 110}, {"MBMLO3>C<<C", 2, 262},
    };
    for (const Case& c : cases) {
        RecordedMusic m;
        const auto notes = m.play(c.music);
        ASSERT_FALSE(notes.empty()) << c.music;
        EXPECT_EQ(notes.back().frequency, c.hertz) << c.music;
        EXPECT_EQ(m.player.state().octave, c.octave) << c.music;
    }
}

TEST(MusicCommands, FlatsAreTheSharpsBelow) {
    const char* pairs[][2] = {{"G-", "F+"}, {"D-", "C+"}, {"E-", "D+"}, {"A-", "G+"}, {"B-", "A+"}};
    for (const auto& p : pairs) {
        RecordedMusic m;
        const auto flat = m.play(std::string("MBMLO3") + p[0]);
        const auto sharp = m.play(p[1]);
        ASSERT_EQ(flat.size(), 1u);
        ASSERT_EQ(sharp.size(), 1u);
        EXPECT_EQ(flat[0].frequency, sharp[0].frequency) << p[0];
    }
    RecordedMusic m;
    EXPECT_EQ(m.play("MBMLO3G-").at(0).frequency, 740);
}

// B+ and C- are no notes of the language; they sound the neighbouring octave's C and B, held
// within octaves 0-6, and leave the octave as it was.
TEST(MusicCommands, SharpBAndFlatCReachIntoTheNextOctave) {
    const std::pair<const char*, int> cases[] = {
        {"O3B+", 1047}, {"O3C-", 494}, {"O6B+", 7902}, {"O0C-", 65}};
    for (const auto& [music, hertz] : cases) {
        RecordedMusic m;
        const auto notes = m.play(std::string("MBML") + music);
        ASSERT_EQ(notes.size(), 1u) << music;
        EXPECT_EQ(notes[0].frequency, hertz) << music;
        EXPECT_EQ(m.player.state().octave, music[1] - '0') << music;
    }
}

TEST(MusicCommands, OutOfRangeNumbersAndUnknownCharactersChangeNothing) {
    RecordedMusic m;
    EXPECT_TRUE(m.play("MBT150O3L32MLT20T300O7L65L0X Z9").empty());
    const MusicState& s = m.player.state();
    EXPECT_EQ(s.tempo, 150);
    EXPECT_EQ(s.octave, 3);
    EXPECT_EQ(s.length, 32);
    const auto notes = m.play("C Q C");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].frequency, 523);
}

// Every note and pause of each string, as (hertz, seconds) entries.
TEST(MusicArticulation, EntriesAndTheirDurations) {
    struct Case {
        const char* music;
        std::vector<ToneEntry> entries;
    };
    const Case cases[] = {
        {"T150L32O4MLC", {{1047, 0.05}}},
        {"T150L32O4MNC", {{1047, 0.04375}, {0, 0.00625}}},
        {"T150L32O4MSC", {{1047, 0.0375}, {0, 0.0125}}},
        {"T150L32O4MSCD", {{1047, 0.0375}, {0, 0.0125}, {1175, 0.0375}, {0, 0.0125}}},
        // A pause is one silent entry whatever the articulation.
        {"T150L32MSP8", {{0, 0.2}}},
        {"T150L32MLP", {{0, 0.05}}},
        // A length after a note, and dots, hold for that note only.
        {"T150L32O4MLC8C", {{1047, 0.2}, {1047, 0.05}}},
        {"T150L8O4MLC.C..", {{1047, 0.3}, {1047, 0.35}}},
    };
    for (const Case& c : cases) {
        RecordedMusic m;
        const auto got = m.play(std::string("MB") + c.music);
        ASSERT_EQ(got.size(), c.entries.size()) << c.music;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].frequency, c.entries[i].frequency) << c.music << " #" << i;
            EXPECT_NEAR(got[i].seconds, c.entries[i].seconds, 1e-12) << c.music << " #" << i;
        }
    }
}

TEST(MusicQueueing, BackgroundWaitsOnlyForRoom) {
    RecordedMusic m;
    m.player.playMusic("MBMLL32" + std::string(40, 'C'));
    // 40 entries into a queue of 38: the player had to take two before the string was queued.
    EXPECT_GE(m.taken.size(), 2u);
    EXPECT_EQ(m.taken.size() + m.queue.size(), 40u);
    EXPECT_EQ(m.queue.size(), ToneQueue::Capacity);

    // Normal notes take two entries each: 19 of them fill the queue.
    RecordedMusic n;
    n.player.playMusic("MBMNL32" + std::string(19, 'C'));
    EXPECT_EQ(n.waits, 0);
    n.player.playMusic("C");
    EXPECT_GT(n.waits, 0);
}

TEST(MusicQueueing, ForegroundReturnsWhenEverythingIsTaken) {
    RecordedMusic m;
    m.player.playMusic("MLT150L32CDE");
    ASSERT_GE(m.taken.size(), 3u);
    EXPECT_EQ(m.taken[0].frequency, 1047);
    EXPECT_EQ(m.taken[2].frequency, 1319);
    // Whatever is left in the queue is silent and takes no time.
    ToneEntry e;
    while (m.queue.pop(e)) {
        EXPECT_EQ(e.frequency, 0);
        EXPECT_EQ(e.seconds, 0.0);
    }
}

} // namespace
} // namespace quadrillo
