// The music macro string interpreter: turns note strings into timed entries of the tone queue.
#include "device/Music.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace quadrillo {

namespace {

// The pitches of octave 6, C to B; lower octaves halve them.
constexpr std::array<int, 12> TopOctave = {4186, 4435, 4699, 4978, 5274, 5588,
                                           5920, 6272, 6645, 7040, 7459, 7902};

// Semitone of each letter A-G within its octave (C = 0).
constexpr std::array<int, 7> LetterSemitone = {9, 11, 0, 2, 4, 5, 7};

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal number at `pos`, or returns -1 (and leaves `pos`) when there is none.
int readNumber(std::string_view s, std::size_t& pos) {
    if (pos >= s.size() || !isDigit(s[pos])) return -1;
    int value = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        if (value < 100000) value = value * 10 + (s[pos] - '0');
        ++pos;
    }
    return value;
}

// Counts the dots after a note or pause; each adds half of what the previous one added.
double readDots(std::string_view s, std::size_t& pos) {
    double factor = 1.0, add = 0.5;
    while (pos < s.size() && s[pos] == '.') {
        factor += add;
        add /= 2;
        ++pos;
    }
    return factor;
}

// Foreground music returns once the player has taken every note. The queue's own wait does
// this: behind a full queue's worth of silent entries of no length, the last push finds room
// only when everything queued before them has been taken.
void waitUntilTaken(ToneQueue& queue) {
    for (std::size_t i = 0; i < ToneQueue::Capacity; ++i)
        queue.push({0, 0.0});
}

} // namespace

int noteFrequency(int octave, int semitone) {
    semitone = std::clamp(semitone, 0, 11);
    const int shift = 6 - std::clamp(octave, 0, 6);
    const int top = TopOctave[semitone];
    if (shift <= 0) return top;
    // Halving with a half rounded up: 4186 / 4 = 1046.5 gives 1047.
    return (top + (1 << (shift - 1))) >> shift;
}

double noteSeconds(int tempo, int length) {
    return 240.0 / (static_cast<double>(tempo) * length);
}

void MusicPlayer::playMusic(std::string_view music, QueueRoom room) {
    interpret(music, state_, [this, room](const ToneEntry& entry) {
        if (room == QueueRoom::Over)
            queue_.pushOver(entry);
        else
            queue_.push(entry);
    });
    if (!state_.background) waitUntilTaken(queue_);
}

std::size_t MusicPlayer::entriesFor(std::string_view music) const {
    MusicState state = state_;
    std::size_t count = 0;
    interpret(music, state, [&count](const ToneEntry&) { ++count; });
    return count;
}

void MusicPlayer::interpret(std::string_view music, MusicState& state,
                            const std::function<void(const ToneEntry&)>& queue) {
    std::size_t pos = 0;
    // Queues one note (frequency > 0) or pause (0) of the given length with the articulation.
    auto queueSound = [&](int frequency, int length, double dots) {
        const double seconds = noteSeconds(state.tempo, length) * dots;
        if (frequency == 0 || state.articulation == Articulation::Legato) {
            queue({frequency, seconds});
            return;
        }
        const double sounding = state.articulation == Articulation::Normal ? 7.0 / 8.0 : 3.0 / 4.0;
        queue({frequency, seconds * sounding});
        queue({0, seconds * (1.0 - sounding)});
    };

    while (pos < music.size()) {
        const char c = upper(music[pos++]);
        if (c >= 'A' && c <= 'G') {
            int octave = state.octave;
            int semitone = LetterSemitone[c - 'A'];
            if (pos < music.size() && (music[pos] == '+' || music[pos] == '#')) {
                ++semitone;
                ++pos;
            } else if (pos < music.size() && music[pos] == '-') {
                --semitone;
                ++pos;
            }
            // B+ and C- are not notes of the language; they take the neighbouring octave's
            // pitch, held within the range of octaves.
            if (semitone > 11) {
                semitone = octave < 6 ? 0 : 11;
                if (octave < 6) ++octave;
            } else if (semitone < 0) {
                semitone = octave > 0 ? 11 : 0;
                if (octave > 0) --octave;
            }
            int length = readNumber(music, pos);
            if (length < 1 || length > 64) length = state.length;
            const double dots = readDots(music, pos);
            queueSound(noteFrequency(octave, semitone), length, dots);
        } else if (c == 'P') {
            int length = readNumber(music, pos);
            if (length < 1 || length > 64) length = state.length;
            const double dots = readDots(music, pos);
            queueSound(0, length, dots);
        } else if (c == 'T') {
            const int n = readNumber(music, pos);
            if (n >= 32 && n <= 255) state.tempo = n;
        } else if (c == 'O') {
            const int n = readNumber(music, pos);
            if (n >= 0 && n <= 6) state.octave = n;
        } else if (c == 'L') {
            const int n = readNumber(music, pos);
            if (n >= 1 && n <= 64) state.length = n;
        } else if (c == '<') {
            if (state.octave > 0) --state.octave;
        } else if (c == '>') {
            if (state.octave < 6) ++state.octave;
        } else if (c == 'M' && pos < music.size()) {
            switch (upper(music[pos])) {
            case 'L':
                state.articulation = Articulation::Legato;
                ++pos;
                break;
            case 'N':
                state.articulation = Articulation::Normal;
                ++pos;
                break;
            case 'S':
                state.articulation = Articulation::Staccato;
                ++pos;
                break;
            case 'B':
                state.background = true;
                ++pos;
                break;
            case 'F':
                state.background = false;
                ++pos;
                break;
            default:
                break;
            }
        }
        // Anything else (blanks, unknown letters, stray digits) is passed over.
    }
}

} // namespace quadrillo
