#pragma once

#include "packer/xml.h"

namespace packer {

// Red, green, blue and straight alpha, in rows from the top.
struct Picture {
  using Pixel = std::array<uint8_t, 4>;

  Picture(int width, int height) : width(width), height(height), pixels(size_t(width) * height) {}
  Pixel& at(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Pixel& at(int x, int y) const { return pixels[size_t(y) * width + x]; }

  int width;
  int height;
  std::vector<Pixel> pixels;
};

// Draws an <svg> element at its width and height times `scale`.
Picture drawSvg(Node svg, float scale = 1);
std::string encodePng(const Picture& picture);

}  // namespace packer
