// The key waits that every back end shares, built on pollKey and idlePasses.
#include "device/Platform.h"

namespace quadrillo {

namespace {
// A key wait polls once a millisecond where a back end has to count passes.
constexpr std::int64_t WaitPassMicros = 1000;
} // namespace

std::int64_t Platform::idlePasses(std::int64_t maxPasses, std::int64_t micros, KeyValue& key,
                                  const std::function<void()>& eachQuiet) {
    for (std::int64_t done = 0; done < maxPasses; ++done) {
        pass(micros);
        key = pollKey();
        if (!key.empty()) return done;
        if (eachQuiet) eachQuiet();
    }
    return maxPasses;
}

KeyValue Platform::waitKeyValue() {
    ignoreHeldKeys();
    KeyValue key = pollKey();
    while (key.empty())
        idlePasses(UntilKey, WaitPassMicros, key);
    return key;
}

int Platform::waitKey() {
    return static_cast<unsigned char>(waitKeyValue()[0]);
}

void Platform::drainKeys() {
    ignoreHeldKeys();
    while (!pollKey().empty()) {
    }
}

void Platform::waitAnyKey() {
    (void)waitKey();
}

} // namespace quadrillo
