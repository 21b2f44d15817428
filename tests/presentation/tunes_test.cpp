// Tests of the menu tune's form and of the completion tune, played through the interpreter.
#include "presentation/Tunes.h"

#include "device/Music.h"
#include "presentation/TuneData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <utility>

#include <string>
#include <vector>

namespace quadrillo {
namespace {

// Plays strings through one interpreter, as the game does, and keeps every entry queued.
struct Listener {
    // The queue the player writes into; the handler set in the constructor runs when it is full.
    ToneQueue queue;
    // Declared after queue, so the queue already exists when the player is given it, since members
    // are built in declaration order.
    MusicPlayer player{queue};
    std::vector<ToneEntry> entries;

    Listener() {
        // Each time the queue is full, one entry is moved into entries, so the player finds room
        // and no note is lost. The lambda keeps this, so a Listener must not be copied or moved.
        queue.setFullHandler([this] { take(); });
    }
    void take() {
        ToneEntry e;
        // An entry is kept only when pop succeeds.
        if (queue.pop(e)) entries.push_back(e);
    }
    void play(std::string_view music) {
        player.playMusic(music);
        // Empties the queue after each string, so entries holds every string's tones in the order
        // they were played.
        while (queue.size() > 0)
            take();
    }
    int notes() const {
        int n = 0;
        // Entries with frequency 0 are silences and are not counted as notes.
        for (const ToneEntry& e : entries)
            n += e.frequency > 0;
        return n;
    }
    double seconds() const {
        double s = 0;
        for (const ToneEntry& e : entries)
            s += e.seconds;
        return s;
    }
};

TEST(MenuTune, DataIsMusicItemsThenTwoEndMarks) {
    // Items 0-580 are music, and 581 and 582 are the two end marks.
    for (std::size_t i = 0; i < 581; ++i) {
        EXPECT_FALSE(MenuTuneData[i].empty()) << i;
        EXPECT_NE(MenuTuneData[i], "*") << i;
    }
    EXPECT_EQ(MenuTuneData[581], "*");
    EXPECT_EQ(MenuTuneData[582], "*");
}

TEST(MenuTune, StringsAroundTheBodyAreTheGivenOnes) {
    const std::vector<std::string>& tune = menuTune();
    // Index 0 is empty, 1-145 are the pass played below, and 146 is a lone rest.
    ASSERT_EQ(tune.size(), 147u);
    EXPECT_EQ(tune[0], "");
    // String 1 sets the state the others keep: octave 3, thirty-second notes, legato, tempo 150.
    const char* opening[] = {"MBO3L32MLT150", "DDDD",     "GGGG",          "DDDD",
                             "B<G>B<G>",      "G<D>G<D>", ">D<<B>>E<<B>>", "D<<G>>C<<G>"};
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(tune[k], opening[k - 1]) << k;
    for (int k = 139; k <= 144; ++k)
        EXPECT_EQ(tune[k], "G>>G<<G>>G<<") << k;
    EXPECT_EQ(tune[145], "G>>P8P8P8");
    EXPECT_EQ(tune[146], "P8");
}

TEST(MenuTune, OnePassHasItsNotesPausesLengthAndEndsInOctave3) {
    Listener l;
    for (std::size_t k = 1; k <= 145; ++k)
        l.play(menuTune()[k]);
    EXPECT_EQ(l.notes(), 572);
    int pauses = 0;
    // At tempo 150 a quarter lasts 0.4 s, so each P8 rests 0.2 s. Shorter silences, such as the
    // gaps after detached notes, stay under 0.15 s and are not counted, which leaves the three P8s
    // of string 145.
    for (const ToneEntry& e : l.entries)
        pauses += e.frequency == 0 && e.seconds > 0.15;
    EXPECT_EQ(pauses, 3);
    // 572 thirty-second notes at 0.05 s make 28.6 s, and the three 0.2 s rests add 0.6 s; the gaps
    // after detached notes fall inside their notes' lengths.
    EXPECT_NEAR(l.seconds(), 29.2, 1e-6);
    // The octave steps of the whole pass cancel out, back to string 1's octave 3.
    EXPECT_EQ(l.player.state().octave, 3);
    // Octaves 1-4 only: G in octave 1 (196 Hz) up to B in octave 4 (1976 Hz).
    for (const ToneEntry& e : l.entries) {
        if (e.frequency == 0) continue;
        EXPECT_GE(e.frequency, noteFrequency(1, 0));
        EXPECT_LE(e.frequency, noteFrequency(4, 11));
    }
}

// Walks the text of strings 2-145: no sharps, no numbers after notes, the octave kept in 1-4,
// and the articulation changed only where the tune means it to.
TEST(MenuTune, BodyKeepsItsForm) {
    const std::vector<std::string>& tune = menuTune();
    // The octave carries from string to string, as it does in the player, starting from string 1's
    // 3.
    int octave = 3;
    for (std::size_t k = 2; k <= 145; ++k) {
        const std::string& s = tune[k];
        std::string plain = s; // without the articulation commands
        for (const char* cmd : {"ML", "MN", "MS"}) {
            // Searching from the start after each erase also catches a pair that the erase has
            // brought together.
            for (std::size_t at; (at = plain.find(cmd)) != std::string::npos;)
                plain.erase(at, 2);
        }
        // With ML, MN and MS gone, no sharp, dot, tempo, octave, length, N or other M command may
        // remain.
        EXPECT_EQ(plain.find_first_of("+#.TOLNM"), std::string::npos) << k << ": " << s;
        for (std::size_t i = 0; i < s.size(); ++i) {
            const char c = s[i];
            if (c == '<') --octave;
            if (c == '>') ++octave;
            // A letter right after M is part of a command, not a note.
            if (c >= 'A' && c <= 'G' && (i == 0 || s[i - 1] != 'M')) {
                EXPECT_TRUE(octave >= 1 && octave <= 4) << k << ": " << s;
                // Only P takes a number.
                EXPECT_FALSE(i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))
                    << k << ": " << s;
            }
        }
        const bool hasCommand = s.find('M') != std::string::npos;
        // These six strings are the only ones allowed an articulation command.
        const bool allowed = k == 30 || k == 31 || k == 48 || k == 49 || k == 90 || k == 91;
        EXPECT_EQ(hasCommand, allowed) << k << ": " << s;
        // Only string 145, G>>P8P8P8, holds a P, at index 3.
        EXPECT_EQ(s.find('P'), k == 145 ? 3u : std::string::npos) << k;
    }
    EXPECT_EQ(octave, 3);

    auto endsWith = [](const std::string& s, const char* end) {
        return s.size() >= 2 && s.compare(s.size() - 2, 2, end) == 0;
    };
    // String 30 switches to staccato for string 31, which returns to legato at its end; 48 and 49
    // do the same with normal.
    EXPECT_TRUE(endsWith(tune[30], "MS")) << tune[30];
    EXPECT_TRUE(endsWith(tune[31], "ML")) << tune[31];
    EXPECT_TRUE(endsWith(tune[48], "MN")) << tune[48];
    EXPECT_TRUE(endsWith(tune[49], "ML")) << tune[49];
    // Strings 90 and 91 change after their first note (with its octave steps, if any).
    for (auto [k, cmd] : {std::pair{90, "MS"}, std::pair{91, "ML"}}) {
        const std::string& s = tune[k];
        const std::size_t note = s.find_first_of("ABCDEFG");
        std::size_t after = note + 1;
        // A '-' after the letter makes it flat and belongs to the note.
        if (after < s.size() && s[after] == '-') ++after;
        EXPECT_EQ(s.compare(after, 2, cmd), 0) << s;
        // No M comes before the command.
        EXPECT_EQ(s.find('M'), after) << s;
    }
}

TEST(MenuTune, ArticulationHoldsBetweenTheChanges) {
    Listener l;
    // Normal and staccato notes leave a silent gap after them; count the notes that do.
    std::vector<int> detached;
    for (std::size_t k = 1; k <= 145; ++k) {
        const std::size_t before = l.entries.size();
        l.play(menuTune()[k]);
        int gaps = 0;
        // Starting at before + 1 pairs only entries of this one string. String 145 is left out
        // because its P8 rests follow a note.
        for (std::size_t i = before + 1; i < l.entries.size(); ++i)
            gaps += l.entries[i].frequency == 0 && l.entries[i - 1].frequency > 0 && k != 145;
        if (gaps) detached.push_back(static_cast<int>(k));
    }
    // Strings 31 and 49 play after MS or MN, while 90 and 91 each hold detached notes around their
    // switch.
    EXPECT_EQ(detached, (std::vector<int>{31, 49, 90, 91}));
}

TEST(CompletionTune, PlaysItsNotesAndEndsInOctave4AtLength64) {
    const auto& tune = completionTune();
    Listener l;
    l.play(tune[0]);
    // The first string queues nothing.
    EXPECT_TRUE(l.entries.empty());
    for (std::size_t k = 1; k < tune.size(); ++k)
        l.play(tune[k]);
    EXPECT_EQ(l.notes(), 88);
    EXPECT_EQ(l.player.state().octave, 4);
    // These come from the L64 in string 3, since the player's state outlives each string.
    EXPECT_EQ(l.player.state().length, 64);
    // A '+' marks a sharp, which is allowed here, unlike in the menu tune's body.
    EXPECT_EQ(tune[1], "<GEAF+BG>C<A>D<BBG>D<BBG>C<AAF+");
    EXPECT_EQ(tune[3], "BBG>C<AAF+BGGEAF+F+DMLL64G>G>G>G");
}

} // namespace
} // namespace quadrillo
