// The 100 level passwords, shown at each level start and typed to begin at a level.
#include "game/PasswordTable.h"

namespace quadrillo {

// Built on first use and kept. Index i is level i, and entry 0 only fills its place so that levels
// index the array directly.
const std::array<const char*, 101>& passwordTable() {
    static const std::array<const char*, 101> table = {
        "",                                                         // there is no level 0
        "tavolini", "merozabu", "pikasoru", "lunidave", "gorabeni", // 1-5
        "sutamilo", "fenirato", "bolakume", "zuripesa", "nadovika", // 6-10
        "kelumato", "ramizone", "vesolari", "tibunaro", "molivesa", // 11-15
        "parudeno", "sekolima", "dunavero", "lakitumo", "firozane", // 16-20
        "bemirota", "gonulesa", "ravitumo", "zelokani", "mutarevi", // 21-25
        "nilopasu", "kobirena", "tesavolu", "dimarose", "lupekati", // 26-30
        "sorivane", "vakumile", "peronadi", "gilabuto", "mazeloni", // 31-35
        "tunivero", "basolimu", "kerivado", "nuvalope", "ridasome", // 36-40
        "folimato", "zapinure", "mekarolu", "selunavi", "dorabime", // 41-45
        "kiluvesa", "panorite", "lemisaku", "vodarune", "tirakelo", // 46-50
        "gamurosi", "nobelika", "rezimatu", "sulokavi", "bidunero", // 51-55
        "kavolume", "mirasodu", "telunoka", "fazirome", "lokivena", // 56-60
        "purasime", "nedovila", "zumakero", "sivolane", "ramubeko", // 61-65
        "dekalinu", "movilezu", "tabirona", "kunesalo", "velomira", // 66-70
        "gosinupa", "lirakote", "bamuvesi", "nokaridu", "sefilumo", // 71-75
        "durovane", "pimalosu", "kezunari", "vanotibe", "rolemaku", // 76-80
        "fisaruno", "tomikela", "zebarunu", "mulonavi", "darekosi", // 81-85
        "bilomure", "nusavito", "kelabimo", "porivesu", "sanulade", // 86-90
        "gavimoro", "tulekani", "mesodiru", "rivanulo", "kopimena", // 91-95
        "ladorusi", "zinomave", "bevurika", "natilome", "fomarize", // 96-100
    };
    return table;
}

// Compares the whole entry with each password in turn, byte for byte: "tavolini" gives 1, while
// "Tavolini", "tavolin" or "tavolini " give 0. The search starts at 1, so the empty entry 0 is
// never matched and an empty entry gives 0. The first match wins, counting up from level 1.
int levelForPassword(std::string_view entry) {
    const auto& table = passwordTable();
    for (int level = 1; level <= 100; ++level)
        if (entry == table[level]) return level;
    // 0 is not a level, so callers can test the result for "no match".
    return 0;
}

} // namespace quadrillo
