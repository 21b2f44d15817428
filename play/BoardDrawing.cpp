// The board in play: a cell drawn anew, the screen after a push or a collapse, the player.
#include "play/BoardDrawing.h"

#include "core/Counting.h"
#include "core/RuleTables.h"
#include "game/LevelScreen.h"
#include "presentation/CellDrawing.h"
#include "presentation/StatusLine.h"

namespace quadrillo {

namespace {

constexpr int Black = 0;

void clearCell(Screen& s, int row, int col) {
    s.fillBox(cellX(col), cellY(row), cellX(col) + 11, cellY(row) + 11, Black);
}

} // namespace

const Sprite& playerSprite(const Game& game) {
    return game.session.blinkPhase > 0 ? game.sprites.playerA : game.sprites.playerB;
}

void xorPlayer(Game& game) {
    game.screen.putSprite(game.position.player.x(), game.position.player.y(), playerSprite(game),
                          PutRule::PutXor);
}

void drawCell(Game& game, int row, int col) {
    const Board& board = game.position.board;
    drawCodePicture(game.screen, boardLook(game), board.at(row, col), cellX(col), cellY(row),
                    &board, row, col);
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
    if (!game.edition.fourColour()) {
        clearCell(game.screen, from.row, from.col);
        drawCell(game, from.row, from.col);
        clearCell(game.screen, to.row, to.col);
        drawCell(game, to.row, to.col);
        drawStatusLine(game.screen, game.position);
        if (ontoPlayer)
            game.screen.putSprite(cellX(to.col), cellY(to.row), playerSprite(game),
                                  PutRule::PutXor);
        return;
    }
    // Four-colour edition: the block is taken off and put on with XOR, which leaves what lay
    // under it (and the player's picture) as it was.
    Screen& s = game.screen;
    const SpriteSet& sp = game.sprites;
    const HistorySlot& slot = p.history.slots[p.history.pos];
    const BlockCode left = slot.fromCode;
    const BlockCode bare = lift(left).bare;
    if (isCorrectBlock(left)) {
        s.putSprite(cellX(from.col), cellY(from.row), sp.correctMark, PutRule::PutXor);
        drawStatusLine(game.screen, game.position);
    }
    // The bare block's picture is put with XOR alone: taken off where it was, put on where it is.
    const CellLook look = boardLook(game);
    drawCodePicture(s, look, bare, cellX(from.col), cellY(from.row));
    drawCodePicture(s, look, bare, cellX(to.col), cellY(to.row));
    if (isCorrectBlock(p.board.at(to.row, to.col))) {
        s.putSprite(cellX(to.col), cellY(to.row), sp.correctMark, PutRule::PutXor);
        drawStatusLine(game.screen, game.position);
    }
}

void drawCollapse(Game& game, Cell cell) {
    Screen& s = game.screen;
    const int x = cellX(cell.col), y = cellY(cell.row);
    s.putSprite(x, y, game.sprites.studs, PutRule::PutXor);
    s.putSprite(x, y, game.sprites.wallSprite(game.session.wallStyle), PutRule::PutXor);
}

} // namespace quadrillo
