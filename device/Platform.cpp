// The key waits that every back end shares, built on pollKey and pass.
#include "device/Platform.h"

namespace quadrillo {

int Platform::waitKey() {
    for (;;) {
        KeyValue key = pollKey();
        if (!key.empty()) return static_cast<unsigned char>(key[0]);
        pass(1000);
    }
}

void Platform::drainKeys() {
    while (!pollKey().empty()) {
    }
}

void Platform::waitAnyKey() { (void)waitKey(); }

} // namespace quadrillo
