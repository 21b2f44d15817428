// Keys and checks on cue for a game on the headless platform, taken as the game waits for keys.
#pragma once

#include "device/headless/HeadlessPlatform.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <variant>

namespace quadrillo::test {

// Thrown from the keyboard when the cues have run out, to stop a screen that never ends.
struct OutOfCues {};

class KeyCues {
  public:
    // Takes one cue at each empty poll once `platform` has been polled empty twice since the
    // last key (the game is waiting for one): a key is typed, or a check is run. So the game
    // goes on between two checks, and keys that a check types itself are taken before the next
    // cue. When none is left, the next such poll throws OutOfCues.
    void attach(HeadlessPlatform& platform) {
        platform.setIdleHook([this, &platform] {
            if (platform.emptyPollsSinceKey() < 2) return;
            if (cues_.empty()) throw OutOfCues{};
            Cue cue = std::move(cues_.front());
            cues_.pop_front();
            if (auto* key = std::get_if<KeyValue>(&cue))
                platform.typeKey(*key);
            else
                std::get<std::function<void()>>(cue)();
        });
    }

    KeyCues& key(const KeyValue& k) {
        cues_.emplace_back(k);
        return *this;
    }
    KeyCues& keys(std::initializer_list<KeyValue> ks) {
        for (const KeyValue& k : ks)
            cues_.emplace_back(k);
        return *this;
    }
    // One key for each character of `text`.
    KeyCues& type(const std::string& text) {
        for (char c : text)
            cues_.emplace_back(KeyValue(1, c));
        return *this;
    }
    KeyCues& then(std::function<void()> check) {
        cues_.emplace_back(std::move(check));
        return *this;
    }
    bool empty() const { return cues_.empty(); }

  private:
    using Cue = std::variant<KeyValue, std::function<void()>>;
    std::deque<Cue> cues_;
};

} // namespace quadrillo::test
