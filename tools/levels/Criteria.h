// The figures the level set is judged by, in one place: the report's criteria, the trim, the
// tests and (through `quadrillo-levels thresholds`) the scripts of data/generate read them here.
#pragma once

namespace quadrillo::criteria {

// A kind binds hard when every replacement changes the optimum by at least this many pushes
// (or decides the solvability) and the proven solution uses it.
inline constexpr int StrongBinding = 4;
// A start from which the player walks to at most this many cells before the first push is
// boxed in.
inline constexpr int BoxedInStart = 3;
// Every two rooms differ in more than this many wall cells (mirrors and wrap shifts included).
inline constexpr int WallsApart = 20;
// The old density rule: touched at least this share (per cent) of the reachable cells, or a
// room of at most SmallRoom reachable cells.
inline constexpr int TouchedShare = 40;
inline constexpr int SmallRoom = 120;
// After this level the stricter rules of the middle and late levels hold.
inline constexpr int EarlyLevels = 20;
// Density: after EarlyLevels each solution touches at least DenseShare per cent of the
// reachable cells; the median of reachable cells per block at most MedianPerBlock, none above
// MostPerBlock.
inline constexpr int DenseShare = 75;
inline constexpr int MedianPerBlock = 12;
inline constexpr int MostPerBlock = 20;
// Depth: slack and walk slack at least LeastSlack after EarlyLevels; over the late levels
// (LateFrom-100) the median walk slack at least LateMedianWalkSlack and at least DeepLevels
// of them with walk slack DeepWalkSlack or more; the old median slack at least LateMedianSlack.
inline constexpr int LeastSlack = 2;
inline constexpr int LateFrom = 61;
inline constexpr int LateMedianWalkSlack = 6;
inline constexpr int DeepWalkSlack = 8;
inline constexpr int DeepLevels = 15;
inline constexpr int LateMedianSlack = 4;
// The greedy fails on every level after GreedyFrom.
inline constexpr int GreedyFrom = 30;
// Variety: at most MostBoxedIn starts boxed in, MostBetween starts between two blocks,
// MostLongRuns levels with a run of LongRun identical pushes or more, and no more than
// MostInARow levels in a row built on one kind.
inline constexpr int MostBoxedIn = 10;
inline constexpr int MostBetween = 3;
inline constexpr int LongRun = 8;
inline constexpr int MostLongRuns = 5;
inline constexpr int MostInARow = 2;
// The wrap in more shapes than one tunnel: the levels that cross an edge show at least
// WrapShapes shapes of opening, and the one-wide tunnel on at most MostTunnelShare per cent
// of them.
inline constexpr int WrapShapes = 3;
inline constexpr int MostTunnelShare = 50;
// Ramp: after RampFrom at least RampPushes pushes and RampBlocks blocks; the last level among
// the top ShowpieceRank by walk slack and by block changes.
inline constexpr int RampFrom = 50;
inline constexpr int RampPushes = 20;
inline constexpr int RampBlocks = 3;
inline constexpr int ShowpieceRank = 5;
// Time: each proof within LevelSeconds, all within SetSeconds.
inline constexpr int LevelSeconds = 10;
inline constexpr int SetSeconds = 60;

// Levels where each mechanic binds hard.
struct MechanicCount {
    const char* kind;
    int least;
};
inline constexpr MechanicCount MechanicCounts[] = {
    {"crumbling", 12}, {"player-only", 12}, {"arrow", 15}, {"hidden", 8}, {"wrap", 20}};

// Every figure above by name, for `quadrillo-levels thresholds` (NAME=VALUE lines).
struct NamedFigure {
    const char* name;
    int value;
};
inline constexpr NamedFigure Figures[] = {
    {"StrongBinding", StrongBinding},
    {"BoxedInStart", BoxedInStart},
    {"WallsApart", WallsApart},
    {"TouchedShare", TouchedShare},
    {"SmallRoom", SmallRoom},
    {"EarlyLevels", EarlyLevels},
    {"DenseShare", DenseShare},
    {"MedianPerBlock", MedianPerBlock},
    {"MostPerBlock", MostPerBlock},
    {"LeastSlack", LeastSlack},
    {"LateFrom", LateFrom},
    {"LateMedianWalkSlack", LateMedianWalkSlack},
    {"DeepWalkSlack", DeepWalkSlack},
    {"DeepLevels", DeepLevels},
    {"LateMedianSlack", LateMedianSlack},
    {"GreedyFrom", GreedyFrom},
    {"MostBoxedIn", MostBoxedIn},
    {"MostBetween", MostBetween},
    {"LongRun", LongRun},
    {"MostLongRuns", MostLongRuns},
    {"MostInARow", MostInARow},
    {"WrapShapes", WrapShapes},
    {"MostTunnelShare", MostTunnelShare},
    {"RampFrom", RampFrom},
    {"RampPushes", RampPushes},
    {"RampBlocks", RampBlocks},
    {"ShowpieceRank", ShowpieceRank},
    {"LevelSeconds", LevelSeconds},
    {"SetSeconds", SetSeconds},
};

} // namespace quadrillo::criteria
