#pragma once

#include "engine/render/draw_list.h"

namespace engine {

// The quads of one widget, kept from frame to frame. Clearing it keeps its memory.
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

  std::vector<QuadVertex> m_vertices;
  std::vector<Run> m_runs;
};

}  // namespace engine
