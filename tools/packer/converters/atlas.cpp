// A folder NAME.atlas of SVG sheets becomes NAME.png and the text NAME.atlas.

#include "packer/picture.h"

namespace packer {
namespace {

// Sheets are measured in units and the page in pixels. Borders and pictures are scaled by this,
// and the index states it in its first line.
constexpr int kPixelsPerUnit = 2;
// Each sprite's edge pixels are repeated this far, so that filtering never reaches a neighbour.
constexpr int kMargin = 2;
// The page's width starts here and doubles up to kMaxSide until the sprites fit.
constexpr int kMinSide = 128;
constexpr int kMaxSide = 4096;

// Filled in stages: readSprite sets the name, sheet, drawing and border, draw() the picture, and
// arrange() the place on the page.
struct Sprite {
  std::string name;
  std::string sheet;
  pugi::xml_document svg;
  // Left, top, right, bottom.
  std::array<int, 4> border{};
  Picture picture{0, 0};
  int x = 0;
  int y = 0;
};

// One number is all four borders; two are the horizontal and the vertical ones.
std::array<int, 4> readBorder(Node node) {
  const std::vector<float> given = numbers(node, "border");
  std::array<int, 4> border{};
  // An empty list must leave here, since the next line divides by its size.
  if (given.empty()) return border;
  // Refuses three numbers, and more than four as well, since 4 % 5 is 4.
  if (border.size() % given.size() != 0) fail("a border is 1, 2 or 4 numbers");
  for (size_t side = 0; side < border.size(); ++side) {
    // The given numbers repeat around the sides: "3 5" becomes 6, 10, 6, 10 in pixels.
    border[side] = int(given[side % given.size()] * kPixelsPerUnit);
  }
  return border;
}

// A sprite is a picture of its own, which also gets the <defs> of its sheet.
Sprite readSprite(Node node, const std::string& sheet) {
  Sprite sprite{.name = text(node, "name"), .sheet = sheet, .border = readBorder(node)};
  const std::vector<float> size = numbers(node, "size");
  if (size.size() != 2) fail("{} in {} needs size=\"WIDTH HEIGHT\"", sprite.name, sheet);
  Node svg = sprite.svg.append_child("svg");
  svg.append_attribute("width") = size[0];
  svg.append_attribute("height") = size[1];
  // The shapes may refer to definitions of their sheet, and such a reference resolves only within
  // the sprite's own document. Copying also lets the sheet be freed once it is read.
  for (const Node defs : node.parent().children("defs")) svg.append_copy(defs);
  for (const Node shape : node.children()) svg.append_copy(shape);
  return sprite;
}

std::vector<Sprite> readSheets(Job& job) {
  std::vector<Sprite> sprites;
  std::map<std::string, std::string> sheetOf;
  for (const std::string& sheet : job.list(job.name())) {
    // A name that begins with an underscore, of a sheet or of a folder below the atlas, keeps it
    // out.
    if (!sheet.ends_with(".svg") || sheet.find("/_") != sheet.npos) continue;
    const pugi::xml_document document = loadXml(job, sheet);
    for (const Node node : document.document_element().children("sprite")) {
      const Sprite& sprite = sprites.emplace_back(readSprite(node, sheet));
      // Names must be unique over all sheets, not just within one, because the index has nothing
      // but the name to tell sprites apart.
      const auto [first, isNew] = sheetOf.emplace(sprite.name, sheet);
      if (!isNew) fail("{} is in both {} and {}", sprite.name, first->second, sheet);
    }
  }
  return sprites;
}

// Runs in parallel, which works because each sprite has a document and a picture of its own. An
// error is raised again with the sprite and its sheet in front.
void draw(Sprite& sprite) try {
  sprite.picture = drawSvg(sprite.svg.document_element(), kPixelsPerUnit);
} catch (const engine::Error& error) {
  fail("{} in {}: {}", sprite.name, sprite.sheet, error.what());
}

// Sets the sprites, which are sorted by height, in rows. Returns the height that they need.
int arrange(std::vector<Sprite>& sprites, int width) {
  // The bottom starts at 1, so that an atlas without sprites still gets a page one pixel high.
  int x = 0, rowTop = 0, bottom = 1;
  for (Sprite& sprite : sprites) {
    const int cell = sprite.picture.width + 2 * kMargin;
    // No height helps a sprite that is too wide; the huge result makes allocatePage try the next
    // width.
    if (cell > width) return std::numeric_limits<int>::max();
    // A cell that ends exactly at the edge still fits. On a width of 128, sprites 60 wide have
    // cells of 64, so two share a row and the third starts the next.
    if (x + cell > width) x = 0, rowTop = bottom;
    sprite.x = x + kMargin;
    sprite.y = rowTop + kMargin;
    x += cell;
    bottom = std::max(bottom, sprite.y + sprite.picture.height + kMargin);
  }
  return bottom;
}

Picture allocatePage(std::vector<Sprite>& sprites) {
  // The tallest come first, so that a row holds sprites of similar height and wastes little. The
  // sort is stable, so equal heights keep their reading order and the layout is repeatable.
  std::ranges::stable_sort(sprites, std::greater(), [](auto& s) { return s.picture.height; });
  for (int width = kMinSide; width <= kMaxSide; width *= 2) {
    const int height = arrange(sprites, width);
    // Each width sets all places anew, so the last attempt is the one that counts. The page is
    // only as high as needed, never higher than wide.
    if (height <= width) return Picture(width, height);
  }
  fail("the sprites do not fit in {0} x {0} pixels", kMaxSide);
}

void paste(const Sprite& sprite, Picture& page) {
  const Picture& picture = sprite.picture;
  // Runs over the margin too. Clamping turns a place outside the picture into its nearest edge
  // pixel, and arrange() has left kMargin free on every side for it.
  for (int y = -kMargin; y < picture.height + kMargin; ++y) {
    for (int x = -kMargin; x < picture.width + kMargin; ++x) {
      page.at(sprite.x + x, sprite.y + y) =
          picture.at(std::clamp(x, 0, picture.width - 1), std::clamp(y, 0, picture.height - 1));
    }
  }
}

const Converter kAtlas(".atlas", [](Job& job) {
  std::vector<Sprite> sprites = readSheets(job);
  parallelFor(sprites.size(), [&](size_t index) { draw(sprites[index]); });
  Picture page = allocatePage(sprites);

  // The order by height was only for the packing. Each sprite carries its place with it, so
  // sorting by name now changes just the order of the index.
  std::ranges::sort(sprites, {}, &Sprite::name);
  std::string index = fmt::format("atlas {} {} {}\n", page.width, page.height, kPixelsPerUnit);
  for (const Sprite& sprite : sprites) {
    paste(sprite, page);
    index +=
        fmt::format("{} {} {} {} {} {}\n", sprite.name, sprite.x, sprite.y, sprite.picture.width,
                    sprite.picture.height, fmt::join(sprite.border, " "));
  }
  job.write(job.output(".atlas"), index);
  job.write(job.output(".png"), encodePng(page));
});

}  // namespace
}  // namespace packer
