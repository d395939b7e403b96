/*
 * Draws each SVG at its own `scale`, 1 by default, as a PNG.
 */
#include "packer/picture.h"

namespace packer {
namespace {

const Converter kSvg(".svg", [](Job& job) {
  forEachMember(job, [&](const std::string& path, Node svg) {
    job.write(path + ".png", encodePng(drawSvg(svg, number(svg, "scale", 1))));
  });
});

}  // namespace
}  // namespace packer
