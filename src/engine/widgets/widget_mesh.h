#pragma once

#include "engine/render/draw_list.h"

namespace engine {

// The quads of one widget, kept from frame to frame. Clearing it keeps its memory. A mesh of one
// quad, as most are, lies within the widget itself, so that drawing it reads nothing further.
class WidgetMesh {
 public:
  void clear();
  // No texture is the material's, or else white.
  void add(const Ptr<Texture>& texture, Rect area, Rect uv, Color color = kWhite);
  void submit(DrawList& list, const Mat4& toWorld, QuadStyle style) const;

 private:
  // The vertices up to `end` that share a texture.
  struct Run {
    Ptr<Texture> texture;
    size_t end;
  };

  // Holds the mesh while it is a single quad; the lists then are empty.
  std::array<QuadVertex, 4> m_quad;
  Ptr<Texture> m_quadTexture;
  bool m_isOneQuad = false;
  std::vector<QuadVertex> m_vertices;
  std::vector<Run> m_runs;
};

}  // namespace engine
