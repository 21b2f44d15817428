// Keys typed ahead, in order, and the rule for held keys: their repeats answer no later wait.
#include "device/TypeAhead.h"

#include <utility>

namespace quadrillo {

bool TypeAhead::press(int code, bool repeat, KeyValue value) {
    if (repeat) {
        if (ignored_.count(code) != 0) return false;
    } else {
        ignored_.erase(code);
    }
    held_.insert(code);
    if (value.empty() || keys_.size() >= Limit) return false;
    keys_.push_back({std::move(value), repeat});
    return true;
}

void TypeAhead::release(int code) {
    held_.erase(code);
    ignored_.erase(code);
}

void TypeAhead::ignoreHeld() {
    ignored_ = held_;
    std::deque<Entry> fresh;
    for (Entry& e : keys_)
        if (!e.repeat) fresh.push_back(std::move(e));
    keys_ = std::move(fresh);
}

KeyValue TypeAhead::take() {
    if (keys_.empty()) return keys::None;
    KeyValue key = std::move(keys_.front().value);
    keys_.pop_front();
    return key;
}

} // namespace quadrillo
