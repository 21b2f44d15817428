// Named level files: one board as 384 decimal lines (plus the four-colour tag line) on a drive.
#pragma once

#include "core/Board.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace quadrillo {

inline constexpr int NamedFileCells = PlayRows * PlayCols; // 384, column 1 rows 1-16 first
inline constexpr int FileTagLength = 8;
// Added to every tag character when the tag line is written and taken off when it is read, so
// the eight spaces of a fresh tag are kept as eight letters A.
inline constexpr int FileTagOffset = 33;
inline constexpr const char* NamedFileExtension = ".QDR";

// Where the file of a dialog's FileSpec lives: "B:NAME" is NAME.QDR in the folder drive-b of
// the data folder (the current directory), a FileSpec without a drive is NAME.QDR in the data
// folder itself. The dialog lets through only letters and digits, so no name can leave it.
struct NamedFilePlace {
    std::filesystem::path folder;
    std::string fileName;
    // A drive's folder is made on its first use, a load included; any other folder (a tool's
    // path) is only ever read from by a load.
    bool madeOnLoad = false;
    std::filesystem::path path() const { return folder / fileName; }
};
NamedFilePlace namedFilePlace(std::string_view fileSpec);

// The whole file for a board; with a tag, the four-colour edition's tag line follows.
std::string namedFileText(const Board& board, const std::string* fileTag);
// The tag line without its line end: a quote, the eight characters plus the offset, a quote.
std::string encodeFileTag(std::string_view fileTag);
// Takes the tag from a tag line; false (tag untouched) when it holds fewer than eight
// characters or a byte below the offset.
bool decodeFileTag(std::string_view line, std::string& fileTag);
// One cell line (without its line end): a whole number in the signed 16-bit range, blanks
// around it allowed. Anything else is refused, never guessed at.
bool parseCellLine(std::string_view line, BlockCode& code);

// Replaces the named file whole through a fresh temporary beside it (replaceFile), so that a
// failed save leaves the old file as it was. An existing file whose name differs only in case is
// the one replaced; a write-protected one, or a link or anything else that is no regular file,
// is refused. False, with the reason in `error`, when anything fails.
bool saveNamedFile(const NamedFilePlace& place, const Board& board, const std::string* fileTag,
                   std::string& error);

// Loading, in attempts that the disk-error dialog can repeat: each attempt opens the file again
// and goes on at the cell where the previous one failed. Cells read stay in the board.
class NamedFileLoader {
  public:
    NamedFileLoader(NamedFilePlace place, bool readTag)
        : place_(std::move(place)), readTag_(readTag) {}

    // True when every cell (and the tag line, if asked for) has been read; false with the
    // reason in `error` at the first failure.
    bool load(Board& board, std::string& fileTag, std::string& error);
    int cellsRead() const { return next_; }

  private:
    NamedFilePlace place_;
    bool readTag_;
    int next_ = 0;
};

} // namespace quadrillo
