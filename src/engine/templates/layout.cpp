/*
 * Places boxes in a grid with y pointing up, and turns names of sides into fractions of a box.
 * Each column is as wide as its widest box and each line as high as its tallest, so everything is
 * measured before the first position is given.
 */
#include "engine/templates/layout.h"

#include "engine/core/error.h"

namespace engine {
namespace {

// Needs at least one cell, as the unsigned count less one would wrap; `place` returns early
// without boxes.
float extentOf(const std::vector<float>& cells, float gap) {
  return std::accumulate(cells.begin(), cells.end(), gap * (cells.size() - 1));
}

}  // namespace

Rect Layout::place(std::span<const Rect> boxes, std::vector<Vec2>& positions) const {
  if (boxes.empty()) return {};
  const size_t perLine = clampTo<size_t>(columns, 1, boxes.size());
  std::vector<float> widths(perLine);
  // Rounded up: 5 boxes at 2 a line take 3 lines.
  std::vector<float> heights((boxes.size() + perLine - 1) / perLine);
  for (size_t i = 0; i < boxes.size(); ++i) {
    widths[i % perLine] = std::max(widths[i % perLine], boxes[i].width);
    heights[i / perLine] = std::max(heights[i / perLine], boxes[i].height);
  }

  const Rect whole = boxAround({extentOf(widths, gap.x), extentOf(heights, gap.y)}, pivot);
  // Starts one gap above the top, which the first line takes off again: with the top at 15, a gap
  // of 5 and a cell 10 high, 20 - 5 - 10 = 5 is its bottom.
  Vec2 corner(whole.x, whole.max().y + gap.y);
  for (size_t i = 0; i < boxes.size(); ++i) {
    const Vec2 cell(widths[i % perLine], heights[i / perLine]);
    if (i % perLine == 0) corner = {whole.x, corner.y - gap.y - cell.y};
    positions.push_back(corner + (cell - boxes[i].size()) * align - boxes[i].min());
    corner.x += cell.x + gap.x;
  }
  return whole;
}

Vec2 parseSide(std::string_view name) {
  std::string rest;
  for (const unsigned char letter : name) rest += static_cast<char>(std::tolower(letter));
  const auto takes = [&](std::string_view word) {
    if (!rest.starts_with(word)) return false;
    rest.erase(0, word.size());
    return true;
  };
  Vec2 side;
  // The vertical word comes first: "topRight" gives (1, 1), but "rightTop" leaves "top" over and
  // throws.
  side.y = takes("top") ? 1 : takes("bottom") ? 0 : 0.5f;
  side.x = takes("right") ? 1 : takes("left") ? 0 : 0.5f;
  if (!rest.empty() && rest != "center") fail("\"{}\" is no side", name);
  return side;
}

Rect boxAround(Vec2 size, Vec2 pivot) {
  return {-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
}

}  // namespace engine
