/*
 * Composes a movie from layers of vector pictures and hands it to the encoder. Each Layer draws
 * its SVG once, when built. The encoder then asks for pictures by time through a callback, which
 * repaints one shared screen surface with the layers in document order, later ones on top.
 */
#include "packer/media/film.h"

#include <cairo.h>

#include "packer/media/encoder.h"
#include "packer/picture.h"

namespace packer {
namespace {

// Layers are drawn and moved in the units of the game's screen.
constexpr float kPixelsPerUnit = Film::kHeight / 640.0f;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface newSurface(cairo_format_t format, int width, int height) {
  return {cairo_image_surface_create(format, width, height), &cairo_surface_destroy};
}

Surface toSurface(const Picture& picture) {
  Surface surface = newSurface(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  uint8_t* out = cairo_image_surface_get_data(surface.get());
  // Cairo wants colours multiplied by alpha, in the byte order blue, green, red, alpha on
  // little-endian machines. Red 200 at alpha 128 is stored as 100, and the 255 yields alpha
  // itself. Rows of four-byte pixels have no padding, so one running pointer suffices.
  for (const auto& [red, green, blue, alpha] : picture.pixels) {
    for (const int channel : {int(blue), int(green), int(red), 255})
      *out++ = uint8_t(channel * alpha / 255);
  }
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

// An attribute of one number, or of two: at the layer's start and at its end.
glm::vec2 range(Node node, const char* attribute, float fallback) {
  const std::vector<float> values = numbers(node, attribute);
  return values.empty() ? glm::vec2(fallback) : glm::vec2(values.front(), values.back());
}

// A picture that fades in, drifts, and fades out.
class Layer {
 public:
  Layer(Job& job, Node node)
      : m_during(range(node, "during", 0)),
        m_fade(range(node, "fade", 0)),
        m_x(range(node, "x", 0)),
        m_y(range(node, "y", 0)),
        m_zoom(range(node, "zoom", 1)),
        m_turn(range(node, "turn", 0)) {
    const bool isInline = !node.attribute("picture");
    // The document must outlive the drawing, since svg is just a handle into it.
    const auto file = isInline ? pugi::xml_document() : loadXml(job, text(node, "picture"));
    const Node svg = isInline ? node.child("svg") : file.document_element();
    // Drawn at the largest zoom the layer reaches, so that it is later shrunk but not enlarged.
    // This relies on m_zoom being initialised already.
    m_surface = toSurface(drawSvg(svg, kPixelsPerUnit * largestZoom()));
  }

  void draw(cairo_t* context, float time) const {
    // The end is exclusive, so a layer gives way exactly when the next begins. An empty span
    // always returns here, which keeps the division below from being by zero.
    if (time < m_during.x || time >= m_during.y) return;
    const float progress = (time - m_during.x) / (m_during.y - m_during.x);
    const auto now = [&](glm::vec2 value) { return glm::mix(value.x, value.y, progress); };
    // A span of 0 gives 1 at once, without dividing. With a fade of 0.5, a quarter of a second in
    // gives 0.5.
    const auto ramp = [](float elapsed, float span) { return elapsed < span ? elapsed / span : 1; };

    // The layers share one context, so the last one's transform has to go. Cairo applies the calls
    // below to the picture in reverse: it is scaled, turned about its centre, then moved, so x and
    // y count from the middle of the screen.
    cairo_identity_matrix(context);
    cairo_translate(context, Film::kWidth / 2 + now(m_x) * kPixelsPerUnit,
                    Film::kHeight / 2 + now(m_y) * kPixelsPerUnit);
    cairo_rotate(context, glm::radians(now(m_turn)));
    cairo_scale(context, now(m_zoom) / largestZoom(), now(m_zoom) / largestZoom());
    cairo_set_source_surface(context, m_surface.get(),
                             cairo_image_surface_get_width(m_surface.get()) / -2.0,
                             cairo_image_surface_get_height(m_surface.get()) / -2.0);
    cairo_pattern_set_filter(cairo_get_source(context), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(context,
                           ramp(time - m_during.x, m_fade.x) * ramp(m_during.y - time, m_fade.y));
  }

 private:
  float largestZoom() const { return std::max(m_zoom.x, m_zoom.y); }

  glm::vec2 m_during, m_fade, m_x, m_y, m_zoom, m_turn;
  Surface m_surface{nullptr, &cairo_surface_destroy};
};

}  // namespace

std::string shootMovie(Job& job, Node movie) {
  std::vector<Layer> layers;
  for (const Node layer : movie.children("layer")) layers.emplace_back(job, layer);

  const Surface screen = newSurface(CAIRO_FORMAT_RGB24, Film::kWidth, Film::kHeight);
  const auto pictureAt = [&](double time) {
    cairo_t* context = cairo_create(screen.get());
    // A new context paints opaque black, which wipes the previous picture.
    cairo_paint(context);
    for (const Layer& layer : layers) layer.draw(context, float(time));
    cairo_destroy(context);
    cairo_surface_flush(screen.get());
    // The memory is reused, so the pointer's content holds until the next call.
    return cairo_image_surface_get_data(screen.get());
  };
  const Node cue = movie.child("cue");
  return encodeMovie({number(movie, "seconds"), pictureAt}, cue ? synthesise(cue) : Sound());
}

}  // namespace packer
