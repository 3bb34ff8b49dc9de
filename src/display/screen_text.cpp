// SPDX-License-Identifier: GPL-2.0-or-later
#include "display/screen_text.h"

#include <algorithm>
#include <array>
#include <vector>

namespace nb {
namespace {

// One piece of text on the screen: a cell's character or a font text, in
// its box of pixel edges, in code page 437.
struct Piece {
  int left, top, right, bottom;
  std::string text;
  bool gone = false;
  int middleX() const { return (left + right) / 2; }
  int middleY() const { return (top + bottom) / 2; }
};

// The pieces still showing, in the order drawn.
std::vector<Piece> piecesOf(const DisplayList& list) {
  std::vector<Piece> pieces;
  // The piece each cell shows now (index into pieces, or -1): a cell
  // written again replaces it.
  std::array<int, kTextRows * kTextColumns> cellPiece;
  cellPiece.fill(-1);
  for (const ListedItem& item : list.items) {
    switch (item.kind) {
      case ListedKind::cell: {
        const ListedCell& cell = list.cells[item.index];
        if (cell.row < 1 || cell.row > kTextRows || cell.column < 1 || cell.column > kTextColumns) {
          break;
        }
        int& shown = cellPiece[(cell.row - 1) * kTextColumns + (cell.column - 1)];
        if (shown >= 0) pieces[static_cast<std::size_t>(shown)].gone = true;
        shown = static_cast<int>(pieces.size());
        pieces.push_back(Piece{cell.left, cell.top, cell.right, cell.bottom,
                               std::string(1, static_cast<char>(cell.code))});
        break;
      }
      case ListedKind::fontText: {
        const ListedFontText& text = list.texts[item.index];
        if (text.left >= text.right) break;  // nothing of it reached the screen
        // The same text drawn again at its place (a mark blinking, or drawn
        // in the ground's colour to erase it) replaces the one before.
        for (Piece& piece : pieces) {
          if (!piece.gone && piece.left == text.left && piece.top == text.top &&
              piece.text == text.text) {
            piece.gone = true;
          }
        }
        pieces.push_back(Piece{text.left, text.top, text.right, text.bottom, text.text});
        break;
      }
      case ListedKind::fill: {
        const ListedFill& fill = list.fills[item.index];
        for (Piece& piece : pieces) {
          if (piece.middleX() >= fill.left && piece.middleX() < fill.right &&
              piece.middleY() >= fill.top && piece.middleY() < fill.bottom) {
            piece.gone = true;
          }
        }
        break;
      }
      default:
        break;
    }
  }
  std::erase_if(pieces, [](const Piece& piece) { return piece.gone; });
  return pieces;
}

// Box-drawing and block glyphs, and the control codes' glyphs: pictures,
// not words.
bool isWordCharacter(unsigned char code) { return code >= 32 && !(code >= 0xB0 && code <= 0xDF); }

// The pieces of one text row, left to right, as one line of text.
std::string lineOf(std::vector<const Piece*> row) {
  std::sort(row.begin(), row.end(), [](const Piece* a, const Piece* b) { return a->left < b->left; });
  std::string line;
  int lastRight = -1;
  for (const Piece* piece : row) {
    // Pieces apart by more than a narrow glyph's gap read as words apart.
    if (lastRight >= 0 && piece->left > lastRight + 2) line += ' ';
    for (char c : piece->text) line += isWordCharacter(static_cast<unsigned char>(c)) ? c : ' ';
    lastRight = std::max(lastRight, piece->right);
  }
  std::string collapsed;
  for (char c : line) {
    if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
    collapsed += c;
  }
  while (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
  return utf8FromCp437(collapsed);
}

// The lines of the rows top..bottom whose pieces' middles lie in columns
// left..right, top to bottom; rows without text left out.
std::vector<std::string> linesIn(const Frame& frame, const TextArea& area) {
  std::vector<std::string> lines;
  if (area.blank() || area.right < area.left || area.bottom < area.top) return lines;
  const std::vector<Piece> pieces = piecesOf(frame.list);
  const int left = 8 * (area.left - 1), right = 8 * area.right;
  for (int row = area.top; row <= area.bottom; ++row) {
    const int top = 16 * (row - 1), bottom = 16 * row;
    std::vector<const Piece*> inRow;
    for (const Piece& piece : pieces) {
      if (piece.middleX() >= left && piece.middleX() < right && piece.middleY() >= top &&
          piece.middleY() < bottom) {
        inRow.push_back(&piece);
      }
    }
    std::string line = lineOf(std::move(inRow));
    if (!line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines, char between) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += between;
    text += line;
  }
  return text;
}

}  // namespace

std::string textInArea(const Frame& frame, const TextArea& area) {
  return joined(linesIn(frame, area), ' ');
}

std::string screenText(const Frame& frame) {
  return joined(linesIn(frame, TextArea{1, 1, kTextRows, kTextColumns}), '\n');
}

}  // namespace nb
