// The 38-entry tone queue shared by the game's thread and the tone player.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace quadrillo {

struct ToneEntry {
    int frequency = 0;  // hertz; 0 is silence
    double seconds = 0; // nominal duration
};

class ToneQueue {
  public:
    static constexpr std::size_t Capacity = 38;

    // Appends an entry; while the queue is full it waits until the player has taken one.
    void push(const ToneEntry& entry);
    // Appends an entry at once, even beyond the capacity; a loop that queues this way waits
    // for room itself (and can go on reading the keyboard meanwhile).
    void pushOver(const ToneEntry& entry);
    // The player's side: takes the entry at the head, if any.
    bool pop(ToneEntry& out);
    std::size_t size() const;
    void clear();

    // A back end whose player runs on a virtual clock (the headless one) sets this: push calls
    // it instead of blocking, and it must advance the clock until the player takes an entry.
    void setFullHandler(std::function<void()> handler);
    // Called after every push and before push waits for room (outside the lock): the SDL back
    // end wakes its paused audio device here, so a full queue is always being emptied.
    void setPushHandler(std::function<void()> handler);

  private:
    // Appends under the held lock, then tells the push handler with the lock let go.
    void append(std::unique_lock<std::mutex>& lock, const ToneEntry& entry);

    mutable std::mutex mutex_;
    std::condition_variable room_;
    std::deque<ToneEntry> entries_;
    std::function<void()> fullHandler_;
    std::function<void()> pushHandler_;
};

} // namespace quadrillo
