// The music macro string interpreter: notes, pauses, tempo, octave, length, articulation.
#pragma once

#include "device/ToneQueue.h"

#include <string_view>

namespace quadrillo {

enum class Articulation { Legato, Normal, Staccato };

struct MusicState {
    int tempo = 120;
    int octave = 4;
    int length = 4;
    Articulation articulation = Articulation::Normal;
    bool background = false;
};

// Frequency in hertz of semitone 0-11 (C .. B) in octave 0-6.
int noteFrequency(int octave, int semitone);
// Seconds that a note or pause of length n lasts at the tempo.
double noteSeconds(int tempo, int length);

class MusicPlayer {
public:
    explicit MusicPlayer(ToneQueue& queue) : queue_(queue) {}
    // Interprets the string, queueing tones; in foreground mode waits until the queue is empty.
    void playMusic(std::string_view music);
    const MusicState& state() const { return state_; }

private:
    ToneQueue& queue_;
    MusicState state_;
};

} // namespace quadrillo
