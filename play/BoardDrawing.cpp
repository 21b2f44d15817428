// The board's cell pictures with the wall joins of styles 2, 5 and 6, and the status line.
#include "play/BoardDrawing.h"

#include "core/Counting.h"
#include "core/LevelStart.h"
#include "core/RuleTables.h"

#include <string>

namespace quadrillo {

namespace {

constexpr int Black = 0;
constexpr int Brown = 6;
constexpr int LightGrey = 7;
constexpr int DarkGrey = 8;
constexpr int White = 15;

bool fourColour(const Game& game) {
    return game.edition.fourColour;
}

// Style 2: a lighter edge where two walls meet.
void drawJoinsStyle2(Screen& s, const Board& b, int r, int c, int x, int y) {
    if (b.at(r, c + 1) == Wall) {
        s.drawLine(x + 11, y, x + 11, y + 11, White);
        s.drawLine(x + 11, y + 1, x + 11, y + 10, LightGrey);
    }
    if (b.at(r, c - 1) == Wall) {
        s.drawLine(x, y, x, y + 11, White);
        s.drawLine(x, y + 1, x, y + 10, LightGrey);
    }
    if (b.at(r + 1, c) == Wall) {
        s.drawLine(x, y + 11, x + 11, y + 11, White);
        s.drawLine(x + 1, y + 11, x + 10, y + 11, LightGrey);
    }
    if (b.at(r - 1, c) == Wall) {
        s.drawLine(x, y, x + 11, y, White);
        s.drawLine(x + 1, y, x + 10, y, LightGrey);
    }
}

// Style 5: the pipe continues into the neighbouring walls.
void drawJoinsStyle5(Screen& s, const Board& b, int r, int c, int x, int y) {
    if (b.at(r + 1, c) == Wall) {
        s.fillBox(x, y + 8, x + 11, y + 11, Black);
        s.drawLine(x, y + 8, x, y + 11, White);
        s.drawLine(x + 9, y + 8, x + 9, y + 11, White);
        s.fillBox(x + 1, y + 8, x + 8, y + 11, DarkGrey);
    }
    if (b.at(r - 1, c) == Wall) {
        s.fillBox(x, y, x + 11, y + 3, Black);
        s.drawLine(x, y, x, y + 3, White);
        s.drawLine(x + 9, y, x + 9, y + 3, White);
        s.fillBox(x + 1, y, x + 8, y + 3, DarkGrey);
    }
    if (b.at(r, c + 1) == Wall) {
        Sprite strip = s.captureSprite(x + 8, y, x + 8, y + 11);
        for (int dx = 9; dx <= 11; ++dx)
            s.putSprite(x + dx, y, strip, PutRule::PutCopy);
    }
    if (b.at(r, c - 1) == Wall) {
        Sprite strip = s.captureSprite(x + 4, y, x + 4, y + 11);
        for (int dx = 0; dx <= 3; ++dx)
            s.putSprite(x + dx, y, strip, PutRule::PutCopy);
    }
}

// Style 6: a brown outline on every side that does not meet another wall.
void drawOutlineStyle6(Screen& s, const Board& b, int r, int c, int x, int y) {
    auto open = [&](int rr, int cc) {
        BlockCode n = b.at(rr, cc);
        return n != Wall && n != WallAlt;
    };
    if (open(r, c + 1)) s.drawLine(x + 11, y, x + 11, y + 11, Brown);
    if (open(r, c - 1)) s.drawLine(x, y, x, y + 11, Brown);
    if (open(r + 1, c)) s.drawLine(x, y + 11, x + 11, y + 11, Brown);
    if (open(r - 1, c)) s.drawLine(x, y, x + 11, y, Brown);
}

const Sprite* arrowSprite(const SpriteSet& sprites, BlockCode code) {
    switch (code) {
    case ArrowUp:
        return &sprites.arrowUp;
    case ArrowDown:
        return &sprites.arrowDown;
    case ArrowLeft:
        return &sprites.arrowLeft;
    case ArrowRight:
        return &sprites.arrowRight;
    default:
        return nullptr;
    }
}

const Sprite& blockSprite(const SpriteSet& sprites, BlockCode bare) {
    switch (bare) {
    case Block1:
        return sprites.block1;
    case Block2:
        return sprites.block2;
    case Block3:
        return sprites.block3;
    default:
        return sprites.blockAny;
    }
}

void clearCell(Screen& s, int row, int col) {
    s.fillBox(cellX(col), cellY(row), cellX(col) + 11, cellY(row) + 11, Black);
}

} // namespace

void drawWallAt(Game& game, const Board& board, BlockCode code, int row, int col, int x, int y) {
    Screen& s = game.screen;
    const SpriteSet& sp = game.sprites;
    const int style = game.session.wallStyle;
    if (code == WallAlt) {
        s.putSprite(x, y, sp.wallAltSprite(style), PutRule::PutXor);
        if (!fourColour(game) && style == 6) drawOutlineStyle6(s, board, row, col, x, y);
        return;
    }
    s.putSprite(x, y, sp.wallSprite(style), PutRule::PutXor);
    if (fourColour(game)) return;
    if (style == 2) drawJoinsStyle2(s, board, row, col, x, y);
    if (style == 5) drawJoinsStyle5(s, board, row, col, x, y);
    if (style == 6) drawOutlineStyle6(s, board, row, col, x, y);
}

const Sprite& playerSprite(const Game& game) {
    return game.session.blinkPhase > 0 ? game.sprites.playerA : game.sprites.playerB;
}

void xorPlayer(Game& game) {
    game.screen.putSprite(game.position.player.x(), game.position.player.y(), playerSprite(game),
                          PutRule::PutXor);
}

namespace {

// The picture of `code` at cell (row, col); a wall's joins are read from `around`.
void drawCode(Game& game, const Board& around, BlockCode code, int row, int col) {
    Screen& s = game.screen;
    const SpriteSet& sp = game.sprites;
    const int x = cellX(col), y = cellY(row);
    if (code >= 1 && code <= 24) { // blocks, targets and blocks on targets
        drawCellPicture(s, sp, game.edition.colourMode, code, x, y);
        return;
    }
    switch (code) {
    case Wall:
    case WallAlt:
        drawWallAt(game, around, code, row, col, x, y);
        break;
    case Start:
        s.putSprite(x, y, sp.playerA, PutRule::PutXor);
        break;
    case CrumblingFloor:
    case PlayerOnlyFloor:
        s.putSprite(x, y, sp.studs, PutRule::PutXor);
        break;
    default:
        if (const Sprite* arrow = arrowSprite(sp, code)) s.putSprite(x, y, *arrow, PutRule::PutXor);
        break; // every other code has no picture
    }
}

} // namespace

void drawCell(Game& game, int row, int col) {
    const Board& board = game.position.board;
    drawCode(game, board, board.at(row, col), row, col);
}

void drawBoardAsRead(Game& game, const Board& asRead) {
    // The board has always been drawn while each cell was being resolved in reading order, so
    // a wall sees the cells before it as played and the cells after it as read.
    Board around = asRead;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            drawCode(game, around, asRead.at(r, c), r, c);
            around.set(r, c, playedCode(asRead.at(r, c)));
        }
}

void redrawBoard(Game& game, bool skipWalls) {
    const Position& p = game.position;
    for (int r = 1; r <= PlayRows; ++r)
        for (int c = 1; c <= PlayCols; ++c) {
            if (skipWalls && p.board.at(r, c) == Wall) continue;
            clearCell(game.screen, r, c);
            drawCell(game, r, c);
        }
}

void redrawAfterPush(Game& game, const MoveResult& move) {
    Position& p = game.position;
    const Cell from = move.blockFrom, to = move.blockTo;
    // A block carried round by arrows can come to rest on the cell the player is leaving; that
    // cell still carries the player's picture, which the play loop takes away with XOR. A push
    // that solves the level leaves the loop before that, so the block then shows alone.
    const bool ontoPlayer = to == move.oldCell && !isSolved(p);
    if (!fourColour(game)) {
        clearCell(game.screen, from.row, from.col);
        drawCell(game, from.row, from.col);
        clearCell(game.screen, to.row, to.col);
        drawCell(game, to.row, to.col);
        drawStatusLine(game);
        if (ontoPlayer)
            game.screen.putSprite(cellX(to.col), cellY(to.row), playerSprite(game),
                                  PutRule::PutXor);
        return;
    }
    // Four-colour edition: the block is taken off and put on with XOR, which leaves what lay
    // under it (and the player's picture) as it was.
    Screen& s = game.screen;
    const SpriteSet& sp = game.sprites;
    const HistorySlot& slot = p.history.slots[static_cast<std::size_t>(p.history.pos)];
    const BlockCode left = slot.fromCode;
    const BlockCode bare = lift(left).bare;
    if (isCorrectBlock(left)) {
        s.putSprite(cellX(from.col), cellY(from.row), sp.correctMark, PutRule::PutXor);
        drawStatusLine(game);
    }
    s.putSprite(cellX(from.col), cellY(from.row), blockSprite(sp, bare), PutRule::PutXor);
    s.putSprite(cellX(to.col), cellY(to.row), blockSprite(sp, bare), PutRule::PutXor);
    if (isCorrectBlock(p.board.at(to.row, to.col))) {
        s.putSprite(cellX(to.col), cellY(to.row), sp.correctMark, PutRule::PutXor);
        drawStatusLine(game);
    }
}

void drawCollapse(Game& game, Cell cell) {
    Screen& s = game.screen;
    const int x = cellX(cell.col), y = cellY(cell.row);
    s.putSprite(x, y, game.sprites.studs, PutRule::PutXor);
    s.putSprite(x, y, game.sprites.wallSprite(game.session.wallStyle), PutRule::PutXor);
}

void drawStatusLine(Game& game) {
    const Position& p = game.position;
    // The last two characters of the level number with a leading blank: 7 gives " 7", 100 "00".
    std::string level = (p.level >= 0 ? " " : "") + std::to_string(p.level);
    level = level.substr(level.size() - 2);
    game.screen.locateText(25, 4);
    game.screen.printFormatted(" Level \\\\,### blocks,###% correct",
                               {level, static_cast<int>(p.blockCount),
                                static_cast<int>(percentCorrect(p.blockCount, p.correctCount))});
}

void printRow25(Game& game, int col, const char* text, int padTo) {
    game.screen.locateText(25, col);
    game.screen.printText(text);
    game.screen.tabTo(padTo);
}

} // namespace quadrillo
