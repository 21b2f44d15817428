// What the type-ahead holds, taken out in order.
#pragma once

#include "device/TypeAhead.h"

#include <vector>

namespace quadrillo {

inline std::vector<KeyValue> takeAll(TypeAhead& keys) {
    std::vector<KeyValue> out;
    for (KeyValue k = keys.take(); !k.empty(); k = keys.take())
        out.push_back(k);
    return out;
}

} // namespace quadrillo
