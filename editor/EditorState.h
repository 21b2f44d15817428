// The construction editor's state: cursor, chosen item, slot.
#pragma once

namespace quadrillo {

struct EditorState {
    // (filled in with the editor)
};

} // namespace quadrillo
