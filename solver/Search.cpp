// The push-level search: compact hashed positions, walks between pushes, deadlocks, a bound.
#include "solver/Search.h"

#include "core/CellFacts.h"
#include "core/Moves.h"
#include "core/RuleTables.h"
#include "solver/Matching.h"
#include "solver/PositionTable.h"
#include "solver/Replay.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <queue>
#include <random>

namespace quadrillo::solver {

namespace {

constexpr std::array<Direction, 4> Directions = {Direction::Up, Direction::Down, Direction::Left,
                                                 Direction::Right};
constexpr char StepLetters[4] = {'u', 'd', 'l', 'r'};
constexpr std::uint32_t NoNode = 0xffffffff;
// Player's regions up to this many cells are put in normal form as soon as a position is made.
constexpr std::size_t SmallRegion = 64;
// Past this share of its memory limit a search puts every new position in normal form at once:
// a walk per push (about half as fast again on open rooms), but a position reached from several
// cells of one region is kept once instead of once per cell (about half the memory).
constexpr std::size_t CrowdedShare = 8;

// One position reached. Its compact state (blocks, crumbled floors, the player's region) lives
// in the state arena at index * stateWords. Sixteen bytes: most positions made on an open board
// are never expanded, so what each one costs is what a search holds.
struct Node {
    std::uint32_t parent = NoNode;
    std::uint32_t moves = 0;
    std::uint16_t pushes = 0;
    std::uint16_t bound = 0;  // the matching bound on the pushes still needed
    std::uint16_t player = 0; // where the player really stands, one step (dir) from where the
    std::uint8_t dir = 0;     // last step was made
    bool closed = false;
};
static_assert(sizeof(Node) == 16);

// The queue's key in two halves, so that an entry takes twelve bytes, not sixteen.
struct QueueEntry {
    std::uint32_t high, low;
    std::uint32_t node;
    QueueEntry(std::uint64_t key, std::uint32_t n)
        : high(static_cast<std::uint32_t>(key >> 32)), low(static_cast<std::uint32_t>(key)),
          node(n) {}
    std::uint64_t key() const { return std::uint64_t{high} << 32 | low; }
    bool operator>(const QueueEntry& o) const { return key() > o.key(); }
};
static_assert(sizeof(QueueEntry) == 12);

class Search {
  public:
    Search(const LevelFacts& facts, SearchMode mode, const SearchLimits& limits)
        : f_(facts), mode_(mode), limits_(limits), matching_(facts),
          blockWords_(static_cast<int>(facts.startBlocks.size())),
          crumbleWords_((facts.crumbleCount + 15) / 16),
          stateWords_(blockWords_ + crumbleWords_ + 1),
          positions_(stateWords_, 1u << 16, [this](const std::uint16_t* s) { return hashOf(s); }),
          expandedPositions_(stateWords_, 1u << 14,
                             [this](const std::uint16_t* s) { return hashOf(s); }) {
        std::mt19937_64 random(20261212);
        for (auto& z : blockKeys_)
            z = random();
        for (auto& z : playerKeys_)
            z = random();
        crumbleKeys_.resize(static_cast<std::size_t>(facts.crumbleCount));
        for (auto& z : crumbleKeys_)
            z = random();
        scratch_ = facts.start;
        for (int x = 0; x < CellCount; ++x) {
            const Cell c = cellAt(x);
            const BlockCode code = facts.base.at(c.row, c.col);
            crumbling_[x] = code == CrumblingFloor;
            oneWay_[x] = code == CrumblingFloor || isArrow(code);
            for (int d = 0; d < 4; ++d) {
                const Direction dir = Directions[d];
                nextCell_[x * 4 + d] = static_cast<std::uint16_t>(cellIndex(stepFrom(c, dir)));
                walkable_[x * 4 + d] = stepKind(facts.base, c, dir) == StepKind::Walk &&
                                       !(facts.refuseWrap && crossesEdge(c, dir));
            }
        }
        seen_.assign(CellCount, 0);
        reaches_.assign(CellCount, 0);
        dist_.assign(CellCount, 0);
        from_.assign(CellCount, -1);
    }

    SearchOutcome run();

  private:
    using State = std::vector<std::uint16_t>;

    const std::uint16_t* stateOf(std::uint32_t n) const { return positions_.at(n); }
    void placeBoard(const std::uint16_t* s, Board& board) const;
    bool solvedState(const std::uint16_t* s) const;
    std::uint64_t hashOf(const std::uint16_t* s) const;
    // Both read the scratch board through codes_; canonicalAfterWalk uses the last walk.
    int canonicalAfterWalk(int player);
    void walk(int player);
    // True when a position with the same blocks and the same player's region was expanded
    // before; otherwise it is remembered as expanded now.
    bool expandedBefore(const std::uint16_t* s) {
        return expandedPositions_.findOrAdd(s, hashOf(s));
    }
    // Keeps a new position: its node and its state, under the same number.
    std::uint32_t keep(const Node& n, const std::uint16_t* s, std::uint64_t h) {
        nodes_.push_back(n);
        return positions_.add(s, h);
    }
    // Puts a state on the scratch board (and codes_).
    void loadScratch(const std::uint16_t* s);
    void syncCode(Cell c) { codes_[cellIndex(c)] = scratch_.board.at(c.row, c.col); }
    bool frozen(const Board& board, int cell, std::vector<int>& group, int depth);
    bool deadAfterPush(const Board& board, int to, int kind);
    std::uint64_t queueKey(const Node& n) const;
    void consider(std::uint32_t parent, State& next, int player, std::uint32_t moves, int pushes,
                  int dir, int movedTo, int movedKind);
    std::string stepsTo(std::uint32_t n);
    // Null while the search may go on, else what stopped it: "time", "memory" or "stopped".
    const char* overBudget();
    // Nodes, states, the table and the queue (which may hold a node more than once).
    std::size_t heldBytes() const {
        return nodes_.capacity() * sizeof(Node) + positions_.arenaBytes() +
               expandedPositions_.arenaBytes() + positions_.slotBytes() +
               expandedPositions_.slotBytes() + open_.size() * sizeof(QueueEntry) * 2;
    }

    const LevelFacts& f_;
    SearchMode mode_;
    SearchLimits limits_;
    Matching matching_;
    int blockWords_, crumbleWords_, stateWords_;
    std::array<std::uint64_t, CellCount * 4> blockKeys_{};
    std::vector<std::uint64_t> crumbleKeys_;
    std::array<std::uint64_t, CellCount> playerKeys_{};

    // Every position reached, its state numbered as its node.
    std::vector<Node> nodes_;
    PositionTable positions_;
    std::priority_queue<QueueEntry, std::vector<QueueEntry>, std::greater<>> open_;
    // Positions expanded, the player's cell in normal form.
    PositionTable expandedPositions_;
    bool normaliseNow_ = true; // the region of the position being expanded is small, or the
                               // search is crowded

    Position scratch_;
    // Steps as the move rules take them on the board without blocks: the cell one step on, and
    // whether the player walks there. Blocks and crumbled floors are looked up as the walk goes.
    std::array<std::uint16_t, CellCount * 4> nextCell_{};
    std::array<bool, CellCount * 4> walkable_{};
    std::array<bool, CellCount> crumbling_{};  // walking off it changes the board
    std::array<bool, CellCount> oneWay_{};     // arrows and crumbling floors
    std::array<BlockCode, CellCount> codes_{}; // the scratch board's cells, in reading order
    bool walkStep(int x, int d) const {
        if (!walkable_[x * 4 + d]) return false;
        const BlockCode code = codes_[nextCell_[x * 4 + d]];
        return code != Wall && !isBlock(code);
    }
    std::vector<std::uint32_t> seen_; // walk marks, compared with walkMark_
    std::uint32_t walkMark_ = 0;
    std::vector<std::uint32_t> dist_;
    std::vector<std::uint32_t> reaches_; // marks of the walk back, compared with walkMark_
    std::vector<int> back_;
    std::vector<int> from_;
    std::vector<int> region_;
    bool regionOneWay_ = false;
    std::uint32_t goal_ = NoNode;
    std::uint64_t expanded_ = 0;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

void Search::placeBoard(const std::uint16_t* s, Board& board) const {
    board.copyPlayArea(f_.base);
    for (int i = 0; i < blockWords_; ++i) {
        const Cell c = cellAt(s[i] / 4);
        board.set(c.row, c.col, place(board.at(c.row, c.col), s[i] % 4));
    }
    if (crumbleWords_ == 0) return;
    for (int cell = 0; cell < CellCount; ++cell) {
        const int bit = f_.crumbleBit[cell];
        if (bit >= 0 && (s[blockWords_ + bit / 16] >> (bit % 16) & 1) != 0) {
            const Cell c = cellAt(cell);
            board.set(c.row, c.col, Wall);
        }
    }
}

void Search::loadScratch(const std::uint16_t* s) {
    placeBoard(s, scratch_.board);
    for (int i = 0; i < CellCount; ++i) {
        const Cell c = cellAt(i);
        codes_[i] = scratch_.board.at(c.row, c.col);
    }
}

bool Search::solvedState(const std::uint16_t* s) const {
    for (int i = 0; i < blockWords_; ++i) {
        const Cell c = cellAt(s[i] / 4);
        if (!fits(f_.base.at(c.row, c.col), s[i] % 4)) return false;
    }
    return true;
}

std::uint64_t Search::hashOf(const std::uint16_t* s) const {
    std::uint64_t h = playerKeys_[s[stateWords_ - 1]];
    for (int i = 0; i < blockWords_; ++i)
        h ^= blockKeys_[s[i]];
    for (int w = 0; w < crumbleWords_; ++w)
        for (int b = 0; b < 16; ++b)
            if ((s[blockWords_ + w] >> b & 1) != 0) h ^= crumbleKeys_[w * 16 + b];
    return h;
}

// Every cell the player can walk to from `player` without pushing and without leaving a
// crumbling floor (which would change the board), with the distance and the way back.
void Search::walk(int player) {
    ++walkMark_;
    region_.clear();
    region_.push_back(player);
    seen_[player] = walkMark_;
    dist_[player] = 0;
    from_[player] = -1;
    regionOneWay_ = false;
    for (std::size_t i = 0; i < region_.size(); ++i) {
        const int x = region_[i];
        if (oneWay_[x]) regionOneWay_ = true;
        if (crumbling_[x]) continue;
        for (int d = 0; d < 4; ++d) {
            if (!walkStep(x, d)) continue;
            const int y = nextCell_[x * 4 + d];
            if (seen_[y] == walkMark_) continue;
            seen_[y] = walkMark_;
            dist_[y] = dist_[x] + 1;
            from_[y] = x * 4 + d;
            region_.push_back(y);
        }
    }
}

// The player's cells are one position when each can walk to the other; the first such cell in
// reading order stands for them all. Arrows and crumbling floors make walks one-way, so there
// the cells that can walk back to the player are worked out as well.
int Search::canonicalAfterWalk(int player) {
    if (!regionOneWay_) return *std::min_element(region_.begin(), region_.end());
    const std::uint32_t mark = walkMark_;
    back_.assign(1, player);
    reaches_[player] = mark;
    int best = player;
    for (std::size_t i = 0; i < back_.size(); ++i) {
        const int w = back_[i];
        for (int d = 0; d < 4; ++d) {
            // z steps in direction d onto w: z lies one step the other way (d ^ 1 is the
            // opposite direction: up/down and left/right are neighbours in Directions).
            const int z = nextCell_[w * 4 + (d ^ 1)];
            if (seen_[z] != mark || reaches_[z] == mark) continue;
            if (crumbling_[z] || !walkStep(z, d) || nextCell_[z * 4 + d] != w) continue;
            reaches_[z] = mark;
            back_.push_back(z);
            best = std::min(best, z);
        }
    }
    return best;
}

// A block that can be pushed along neither line (a wall, or a block that is itself stuck, on
// each line) never moves again. Blocks found stuck are gathered in `group`.
bool Search::frozen(const Board& board, int cell, std::vector<int>& group, int depth) {
    if (std::find(group.begin(), group.end(), cell) != group.end()) return true;
    if (depth > 24) return false;
    group.push_back(cell);
    const Cell c = cellAt(cell);
    auto stuckLine = [&](Direction a, Direction b) {
        const Cell na = stepFrom(c, a), nb = stepFrom(c, b);
        const BlockCode ua = board.at(na.row, na.col), ub = board.at(nb.row, nb.col);
        if (stopsPlayer(ua) || stopsPlayer(ub)) return true;
        const std::size_t mark = group.size();
        if (isBlock(ua) && frozen(board, cellIndex(na), group, depth + 1)) return true;
        group.resize(mark);
        if (isBlock(ub) && frozen(board, cellIndex(nb), group, depth + 1)) return true;
        group.resize(mark);
        return false;
    };
    if (stuckLine(Direction::Left, Direction::Right) && stuckLine(Direction::Up, Direction::Down))
        return true;
    group.pop_back();
    return false;
}

bool Search::deadAfterPush(const Board& board, int to, int kind) {
    if (f_.nearest[kind][to] == Unreachable) return true;
    std::vector<int> group;
    if (!frozen(board, to, group, 0)) return false;
    for (int cell : group) {
        const Cell c = cellAt(cell);
        if (!isCorrectBlock(board.at(c.row, c.col))) return true;
    }
    return false;
}

std::uint64_t Search::queueKey(const Node& n) const {
    const std::uint64_t moves = std::min<std::uint64_t>(n.moves, 0xffffff);
    switch (mode_) {
    case SearchMode::Optimal:
        // Fewest pushes first, then fewest moves, then the deepest.
        return (std::uint64_t{n.pushes} + n.bound) << 40 |
               static_cast<std::uint64_t>(0xffff - n.pushes) << 24 | moves;
    case SearchMode::Weighted:
        return (std::uint64_t{n.pushes} + 3u * n.bound) << 40 | std::uint64_t{n.bound} << 24 |
               moves;
    case SearchMode::Greedy:
        return std::uint64_t{n.bound} << 40 | std::uint64_t{n.pushes} << 24 | moves;
    }
    return 0;
}

void Search::consider(std::uint32_t parent, State& next, int player, std::uint32_t moves,
                      int pushes, int dir, int movedTo, int movedKind) {
    Board& board = scratch_.board;
    if (movedTo >= 0 && deadAfterPush(board, movedTo, movedKind)) return;
    std::sort(next.begin(), next.begin() + blockWords_);
    // Where the player's region is small, its normal form is cheap and spares storing the same
    // position once for every cell the player could stand on; where it is large, the normal
    // form waits for the position's expansion, which walks the region anyway.
    int key = player;
    if (normaliseNow_) {
        walk(player);
        key = canonicalAfterWalk(player);
    }
    next[stateWords_ - 1] = static_cast<std::uint16_t>(key);
    const std::uint64_t h = hashOf(next.data());
    const std::uint32_t known = positions_.find(next.data(), h);
    if (known != PositionTable::None) {
        Node& k = nodes_[known];
        const bool better = pushes < k.pushes || (pushes == k.pushes && moves < k.moves);
        // The bound never overstates, so a closed position already has its fewest pushes;
        // fewer moves alone do not open it again.
        if (!better || mode_ != SearchMode::Optimal || k.closed) return;
        k.parent = parent;
        k.pushes = static_cast<std::uint16_t>(pushes);
        k.moves = moves;
        k.player = static_cast<std::uint16_t>(player);
        k.dir = static_cast<std::uint8_t>(dir);
        open_.push({queueKey(k), known});
        return;
    }
    const int bound = matching_.bound(next.data(), blockWords_, player);
    if (bound < 0) return; // the blocks cannot all reach fitting targets
    Node n;
    n.parent = parent;
    n.pushes = static_cast<std::uint16_t>(pushes);
    n.moves = moves;
    n.bound = static_cast<std::uint16_t>(bound);
    n.player = static_cast<std::uint16_t>(player);
    n.dir = static_cast<std::uint8_t>(dir);
    const std::uint32_t index = keep(n, next.data(), h);
    if (mode_ != SearchMode::Optimal && bound == 0 && solvedState(next.data())) {
        goal_ = index;
        return;
    }
    open_.push({queueKey(n), index});
}

const char* Search::overBudget() {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    if (seconds > limits_.seconds) return "time";
    if (limits_.stop != nullptr && limits_.stop->load(std::memory_order_relaxed)) return "stopped";
    // The next growth of the largest store doubles it while the old copy is still held.
    const std::size_t growth = std::max({nodes_.capacity() * sizeof(Node), positions_.arenaBytes(),
                                         expandedPositions_.arenaBytes(), positions_.slotBytes()});
    return heldBytes() + growth > limits_.memoryBytes ? "memory" : nullptr;
}

SearchOutcome Search::run() {
    SearchOutcome out;
    // The root: the level's start.
    State root(f_.startBlocks.begin(), f_.startBlocks.end());
    root.resize(static_cast<std::size_t>(stateWords_), 0);
    std::sort(root.begin(), root.begin() + blockWords_);
    loadScratch(root.data());
    const int startCell = cellIndex({f_.start.player.row, f_.start.player.col});
    root[stateWords_ - 1] = static_cast<std::uint16_t>(startCell);
    const int rootBound = matching_.bound(root.data(), blockWords_, startCell);
    if (rootBound < 0) {
        out.status = SolveStatus::Unsolvable;
        return out;
    }
    Node first;
    first.player = static_cast<std::uint16_t>(startCell);
    first.bound = static_cast<std::uint16_t>(rootBound);
    open_.push({queueKey(first), keep(first, root.data(), hashOf(root.data()))});

    State next(static_cast<std::size_t>(stateWords_));
    while (!open_.empty() && goal_ == NoNode) {
        const QueueEntry top = open_.top();
        open_.pop();
        const std::uint32_t current = top.node;
        if (nodes_[current].closed || top.key() != queueKey(nodes_[current])) continue; // stale
        nodes_[current].closed = true;
        if (solvedState(stateOf(current))) {
            goal_ = current;
            break;
        }
        // Copied: the arena grows while the successors are added.
        State currentState(stateOf(current), stateOf(current) + stateWords_);
        loadScratch(currentState.data());
        walk(nodes_[current].player);
        // Positions are stored with the player's own cell; one whose player could walk to and
        // from the cell of a position expanded before (with no more pushes, as the queue is
        // ordered) has nothing new to give.
        currentState.back() =
            static_cast<std::uint16_t>(canonicalAfterWalk(nodes_[current].player));
        if (expandedBefore(currentState.data())) continue;
        currentState.back() = static_cast<std::uint16_t>(nodes_[current].player);
        ++expanded_;
        // Checked at every expansion: one expansion of a board with hundreds of blocks is slow.
        if (const char* why = overBudget()) {
            out.stoppedBy = why;
            out.nodes = expanded_;
            out.memoryBytes = heldBytes();
            return out;
        }
        const std::uint16_t* state = currentState.data();
        const std::uint32_t baseMoves = nodes_[current].moves;
        const int basePushes = nodes_[current].pushes;
        const std::vector<int> region = region_;
        normaliseNow_ =
            region.size() <= SmallRegion || heldBytes() > limits_.memoryBytes / CrowdedShare;
        std::vector<std::uint32_t> dist(region.size());
        for (std::size_t i = 0; i < region.size(); ++i)
            dist[i] = dist_[region[i]];

        for (std::size_t i = 0; i < region.size(); ++i) {
            const int x = region[i];
            const Cell xc = cellAt(x);
            const bool crumbles = crumbling_[x];
            for (int d = 0; d < 4; ++d) {
                const Direction dir = Directions[d];
                // Walks stay inside the region; only pushes and steps off a crumbling floor
                // lead to new positions.
                if (!crumbles && !isBlock(codes_[nextCell_[x * 4 + d]])) continue;
                // Without the wrap, neither the player nor the block's first step crosses an edge.
                if (f_.refuseWrap) {
                    const int ahead = nextCell_[x * 4 + d];
                    if (crossesEdge(xc, dir) ||
                        (isBlock(codes_[ahead]) && crossesEdge(cellAt(ahead), dir)))
                        continue;
                }
                // The game's own move decides what the step does.
                scratch_.player = {xc.row, xc.col};
                const MoveResult move = movePlayer(scratch_, dir);
                if (move.kind == MoveResult::Kind::Nothing) continue;
                if (move.kind == MoveResult::Kind::Pushed) {
                    syncCode(move.blockFrom);
                    syncCode(move.blockTo);
                }
                syncCode(xc);
                std::copy(state, state + stateWords_, next.begin());
                int movedTo = -1, movedKind = 0;
                if (move.kind == MoveResult::Kind::Pushed) {
                    const int fromCell = cellIndex(move.blockFrom);
                    movedTo = cellIndex(move.blockTo);
                    for (int b = 0; b < blockWords_; ++b)
                        if (next[b] / 4 == fromCell) {
                            movedKind = next[b] % 4;
                            next[b] = static_cast<std::uint16_t>(movedTo * 4 + movedKind);
                        }
                }
                if (move.crumbled) {
                    const int bit = f_.crumbleBit[x];
                    next[blockWords_ + bit / 16] |= static_cast<std::uint16_t>(1u << (bit % 16));
                }
                const int pushesNow = basePushes + (movedTo >= 0 ? 1 : 0);
                consider(current, next, cellIndex(move.newCell), baseMoves + dist[i] + 1, pushesNow,
                         d, movedTo, movedKind);
                takeBack(scratch_, move); // the board as it was before the step
                if (move.kind == MoveResult::Kind::Pushed) {
                    syncCode(move.blockFrom);
                    syncCode(move.blockTo);
                }
                syncCode(xc);
                if (goal_ != NoNode) break;
            }
            if (goal_ != NoNode) break;
        }
    }
    out.nodes = expanded_;
    out.memoryBytes = heldBytes();
    if (goal_ == NoNode) {
        out.status = SolveStatus::Unsolvable;
        return out;
    }
    out.status = SolveStatus::Solved;
    out.steps = stepsTo(goal_);
    return out;
}

// The player's steps from the start to node n: each node's walk worked out again on its
// parent's board, then its step.
std::string Search::stepsTo(std::uint32_t n) {
    std::vector<std::uint32_t> chain;
    for (std::uint32_t m = n; m != NoNode; m = nodes_[m].parent)
        chain.push_back(m);
    std::reverse(chain.begin(), chain.end());
    std::string steps;
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const Node& parent = nodes_[chain[i - 1]];
        const Node& child = nodes_[chain[i]];
        loadScratch(stateOf(chain[i - 1]));
        walk(parent.player);
        std::string path;
        // The cell the child's step was made from: one step back from where it took the player
        // (d ^ 1 is the opposite direction).
        const int stepFromCell = nextCell_[child.player * 4 + (child.dir ^ 1)];
        for (int at = stepFromCell; at != parent.player;) {
            const int back = from_[at];
            path.push_back(StepLetters[back % 4]);
            at = back / 4;
        }
        std::reverse(path.begin(), path.end());
        steps += path;
        steps.push_back(StepLetters[child.dir]);
    }
    return steps;
}

} // namespace

SearchOutcome runSearch(const LevelFacts& facts, SearchMode mode, const SearchLimits& limits) {
    Search search(facts, mode, limits);
    return search.run();
}

} // namespace quadrillo::solver
