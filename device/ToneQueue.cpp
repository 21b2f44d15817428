// The 38-entry tone queue: the game's thread appends, the tone player takes from the head.
#include "device/ToneQueue.h"

#include <utility>

namespace quadrillo {

// While the queue is full, push first lets the push handler run and stops waiting as soon as that
// makes room; otherwise it calls the full handler or, with none set, sleeps on room_ until pop or
// clear signals it. The loop checks the size again after every step, because another pusher may
// have filled the freed slot meanwhile.
void ToneQueue::push(const ToneEntry& entry) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (entries_.size() >= Capacity) {
        // The handlers run unlocked: they may drive the player, which pops.
        std::function<void()> onPush = pushHandler_;
        std::function<void()> onFull = fullHandler_;
        if (onPush) {
            lock.unlock();
            onPush();
            lock.lock();
            if (entries_.size() < Capacity) break;
        }
        if (onFull) {
            lock.unlock();
            onFull();
            lock.lock();
        } else {
            // Woken by the notify_all in pop and clear; the predicate also covers spurious
            // wakeups.
            room_.wait(lock, [this] { return entries_.size() < Capacity; });
        }
    }
    append(lock, entry);
}

void ToneQueue::pushOver(const ToneEntry& entry) {
    std::unique_lock<std::mutex> lock(mutex_);
    append(lock, entry);
}

// The caller must hold the lock on entry. The lock is released before the handler runs and stays
// released on return.
void ToneQueue::append(std::unique_lock<std::mutex>& lock, const ToneEntry& entry) {
    entries_.push_back(entry);
    std::function<void()> onPush = pushHandler_;
    lock.unlock();
    if (onPush) onPush();
}

bool ToneQueue::pop(ToneEntry& out) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entries_.empty()) return false;
        out = entries_.front();
        entries_.pop_front();
    }
    // Notified after the lock is dropped, so a woken pusher can take the mutex at once.
    room_.notify_all();
    return true;
}

std::size_t ToneQueue::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void ToneQueue::clear() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        entries_.clear();
    }
    // Emptying the queue also frees every pusher that is waiting for room.
    room_.notify_all();
}

void ToneQueue::setFullHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    fullHandler_ = std::move(handler);
}

void ToneQueue::setPushHandler(std::function<void()> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    pushHandler_ = std::move(handler);
}

} // namespace quadrillo
