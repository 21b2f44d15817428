// The positions a search keeps: runs of 16-bit words in one arena, found again by their hash.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace quadrillo::solver {

// Positions of `words` words each, numbered from 0 in the order they were added, in an
// open-addressing table (linear probing) that doubles before it is half full. The hash of a
// position is given with it; `rehash` works it out again when the table grows.
class PositionTable {
  public:
    static constexpr std::uint32_t None = 0xffffffff;
    using Hash = std::function<std::uint64_t(const std::uint16_t*)>;

    PositionTable(int words, std::size_t slots, Hash rehash)
        : words_(static_cast<std::size_t>(words)), slots_(slots, None), rehash_(std::move(rehash)) {
    }

    std::size_t size() const { return count_; }
    const std::uint16_t* at(std::uint32_t n) const { return &arena_[n * words_]; }
    // The number of the position equal to `s`, or None.
    std::uint32_t find(const std::uint16_t* s, std::uint64_t h) const {
        for (std::size_t i = h & mask();; i = (i + 1) & mask()) {
            const std::uint32_t n = slots_[i];
            if (n == None || std::equal(s, s + words_, at(n))) return n;
        }
    }
    // Adds `s`, which the table does not hold, and returns its number.
    std::uint32_t add(const std::uint16_t* s, std::uint64_t h) {
        growBeforeHalfFull();
        return put(s, emptySlot(h));
    }
    // True when the table holds `s`; otherwise adds it and returns false.
    bool findOrAdd(const std::uint16_t* s, std::uint64_t h) {
        growBeforeHalfFull();
        std::size_t i = h & mask();
        for (; slots_[i] != None; i = (i + 1) & mask())
            if (std::equal(s, s + words_, at(slots_[i]))) return true;
        put(s, i);
        return false;
    }

    std::size_t arenaBytes() const { return arena_.capacity() * sizeof(std::uint16_t); }
    std::size_t slotBytes() const { return slots_.size() * sizeof(std::uint32_t); }

  private:
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t emptySlot(std::uint64_t h) const {
        std::size_t i = h & mask();
        while (slots_[i] != None)
            i = (i + 1) & mask();
        return i;
    }
    std::uint32_t put(const std::uint16_t* s, std::size_t slot) {
        const auto n = static_cast<std::uint32_t>(count_++);
        slots_[slot] = n;
        arena_.insert(arena_.end(), s, s + words_);
        return n;
    }
    void growBeforeHalfFull() {
        if ((count_ + 1) * 2 <= slots_.size()) return;
        std::vector<std::uint32_t> old(slots_.size() * 2, None);
        old.swap(slots_);
        for (std::uint32_t n : old)
            if (n != None) slots_[emptySlot(rehash_(at(n)))] = n;
    }

    std::size_t words_;
    std::vector<std::uint16_t> arena_;
    std::vector<std::uint32_t> slots_;
    std::size_t count_ = 0;
    Hash rehash_;
};

} // namespace quadrillo::solver
