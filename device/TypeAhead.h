// Keys typed ahead, in order, and the rule for held keys: their repeats answer no later wait.
#pragma once

#include "device/Keys.h"

#include <cstddef>
#include <deque>
#include <set>

namespace quadrillo {

class TypeAhead {
  public:
    // Beyond this many waiting keys a press is dropped, as a full keyboard buffer drops it.
    static constexpr std::size_t Limit = 64;

    // A key went down (`repeat` false) or repeats while held (`repeat` true). `code` names the
    // physical key; `value` is what the game sees, or empty for a key that gives nothing.
    // Returns true when the key was queued.
    bool press(int code, bool repeat, KeyValue value);
    void release(int code);
    // The keys held now give no repeats until they are let go (a fresh press of another key,
    // or of the same key after letting it go, is kept), and repeats already queued are dropped.
    void ignoreHeld();

    bool empty() const { return keys_.empty(); }
    // The next key, or the empty value.
    KeyValue take();

  private:
    struct Entry {
        KeyValue value;
        bool repeat;
    };
    std::deque<Entry> keys_;
    std::set<int> held_;
    std::set<int> ignored_;
};

} // namespace quadrillo
