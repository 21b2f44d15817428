// The music macro string interpreter: notes, pauses, tempo, octave, length, articulation.
#pragma once

#include "device/ToneQueue.h"

#include <cstddef>
#include <functional>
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

// How a string goes into a full tone queue: waiting for room entry by entry, or all at once
// beyond the bound (the caller has waited for room itself).
enum class QueueRoom { Wait, Over };

class MusicPlayer {
  public:
    explicit MusicPlayer(ToneQueue& queue) : queue_(queue) {}
    // Interprets the string, queueing tones; in foreground mode waits until the queue is empty.
    void playMusic(std::string_view music, QueueRoom room = QueueRoom::Wait);
    // How many queue entries the string would add, played now (the state is left alone).
    std::size_t entriesFor(std::string_view music) const;
    const MusicState& state() const { return state_; }

  private:
    static void interpret(std::string_view music, MusicState& state,
                          const std::function<void(const ToneEntry&)>& queue);

    ToneQueue& queue_;
    MusicState state_;
};

} // namespace quadrillo
