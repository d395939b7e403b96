/*
 * Turns an SVG element into pixels, and pixels into the bytes of a PNG. The drawing goes through
 * Cairo straight into the Picture's own memory and is then corrected in place. straighten has to
 * run before bleedColors, which would otherwise spread premultiplied colours into clear pixels.
 */
#include "packer/picture.h"

#include <librsvg/rsvg.h>
#include <png.h>

namespace packer {
namespace {

constexpr int kMaxSide = 4096;

// Takes ownership of the error, so the message is copied before it is freed. Null means success.
void check(GError* error) {
  if (!error) return;
  const std::string message = error->message;
  g_error_free(error);
  fail("{}", message);
}

void render(const std::string& svg, Picture& picture) {
  GError* error = nullptr;
  const std::unique_ptr<RsvgHandle, void (*)(gpointer)> handle(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
      g_object_unref);
  check(error);

  // The surface borrows the vector's memory, so the pixels must stay where they are until it is
  // destroyed. They start as zeros, which is a clear canvas.
  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(picture.pixels.data()->data(), CAIRO_FORMAT_ARGB32,
                                          picture.width, picture.height, picture.width * 4);
  cairo_t* context = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, double(picture.width), double(picture.height)};
  rsvg_handle_render_document(handle.get(), context, &viewport, &error);
  // Both are released before check, which does not return on an error.
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  check(error);
}

// Cairo's pixels are premultiplied, with blue first.
void straighten(Picture& picture) {
  for (Picture::Pixel& pixel : picture.pixels) {
    std::swap(pixel[0], pixel[2]);
    const int alpha = pixel[3];
    if (alpha == 0 || alpha == 255) continue;
    for (int channel = 0; channel < 3; ++channel) {
      // Half of alpha is added to round to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
      // 128.
      pixel[channel] = uint8_t(std::min(255, (pixel[channel] * 255 + alpha / 2) / alpha));
    }
  }
}

// Filtering mixes in the colour of clear pixels; left black, they would darken every outline.
void bleedColors(Picture& picture) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      Picture::Pixel& pixel = picture.at(x, y);
      if (pixel[3] != 0) continue;
      Picture::Pixel strongest{};
      for (int v = std::max(y - 1, 0); v <= std::min(y + 1, picture.height - 1); ++v) {
        for (int u = std::max(x - 1, 0); u <= std::min(x + 1, picture.width - 1); ++u) {
          if (picture.at(u, v)[3] > strongest[3]) strongest = picture.at(u, v);
        }
      }
      // Alpha stays 0, so a filled pixel is never picked as a neighbour's strongest and colour
      // spreads by one pixel only.
      pixel = {strongest[0], strongest[1], strongest[2], 0};
    }
  }
}

}  // namespace

Picture drawSvg(Node svg, float scale) {
  const float width = number(svg, "width");
  const float height = number(svg, "height");
  // A 100 by 3 picture at scale 0.25 fails, as 3 * 0.25 is below 1.
  if (!(std::min(width, height) * scale >= 1 && std::max(width, height) * scale <= kMaxSide)) {
    fail("a picture's sides must be 1 to {} pixels", kMaxSide);
  }
  if (!svg.attribute("xmlns")) svg.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
  if (!svg.attribute("viewBox")) {
    svg.append_attribute("viewBox") = fmt::format("0 0 {} {}", width, height).c_str();
  }

  Picture picture(int(std::lround(width * scale)), int(std::lround(height * scale)));
  render(toString(svg), picture);
  straighten(picture);
  bleedColors(picture);
  return picture;
}

std::string encodePng(const Picture& picture) {
  png_image image{.version = PNG_IMAGE_VERSION,
                  .width = png_uint_32(picture.width),
                  .height = png_uint_32(picture.height),
                  .format = PNG_FORMAT_RGBA,
                  .flags = PNG_IMAGE_FLAG_FAST};
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(image);
  std::string bytes(size, '\0');
  // size goes in as the upper bound and comes back as the length written, to which the string is
  // then cut.
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, picture.pixels.data(), 0,
                                 nullptr)) {
    fail("{}", image.message);
  }
  bytes.resize(size);
  return bytes;
}

}  // namespace packer
