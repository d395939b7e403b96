/*
 * Holds a widget's quads and draws them. Widget::draw asks the panels for alpha and clip, lets
 * prepare mark the widget changed, runs build only if it is marked, and submits the mesh. The
 * vertices thus last from draw to draw, while the matrix, tint, clip and depth are handed over
 * afresh each time.
 */
#include "engine/widgets/widget.h"

#include "engine/widgets/panel.h"
#include "engine/widgets/widget_mesh.h"

namespace engine {
namespace {

constexpr float kFaintestAlpha = 0.001f;

}  // namespace

void WidgetMesh::clear() {
  m_isOneQuad = false;
  m_quadTexture = nullptr;
  m_vertices.clear();
  m_runs.clear();
}

void WidgetMesh::add(const Ptr<Texture>& texture, Rect area, Rect uv, Color color) {
  const Color32 bytes = toColor32(color);
  const std::array<Vec2, 4> corners{Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
  // The first quad stays in m_quad; the vectors are filled only once a second one comes.
  if (!m_isOneQuad && m_runs.empty()) {
    for (size_t i = 0; i < corners.size(); ++i) {
      m_quad[i] = {area.min() + area.size() * corners[i], uv.min() + uv.size() * corners[i], bytes};
    }
    m_quadTexture = texture;
    m_isOneQuad = true;
    return;
  }
  if (std::exchange(m_isOneQuad, false)) {
    m_vertices.assign(m_quad.begin(), m_quad.end());
    m_runs.push_back({std::move(m_quadTexture), m_vertices.size()});
    m_quadTexture = nullptr;
  }
  for (const Vec2& corner : corners) {
    m_vertices.push_back({area.min() + area.size() * corner, uv.min() + uv.size() * corner, bytes});
  }
  // Neighbours with the same texture share a run, whose end is exclusive: quads with textures A, A
  // and B give runs that end at vertices 8 and 12.
  if (m_runs.back().texture != texture) m_runs.push_back({texture, 0});
  m_runs.back().end = m_vertices.size();
}

void WidgetMesh::submit(DrawList& list, const Mat4& toWorld, QuadStyle style) const {
  if (m_isOneQuad) {
    style.texture = m_quadTexture.get();
    list.addQuads(m_quad, toWorld, style);
    return;
  }
  size_t first = 0;
  for (const Run& run : m_runs) {
    style.texture = run.texture.get();
    list.addQuads({m_vertices.data() + first, run.end - first}, toWorld, style);
    first = run.end;
  }
}

Widget::Widget() = default;
Widget::~Widget() = default;

float Widget::finalAlpha() const { return m_color.a * Panel::effectOn(*object()).alpha; }

void Widget::set_pivot(Pivot pivot) {
  if (std::exchange(m_pivot, pivot) != pivot) markChanged();
}

Rect Widget::localBounds() const { return boxAround(relativeSize(), pivotFraction(m_pivot)); }

// A negative size takes up the same room as a positive one.
Rect Widget::layoutBox() { return boxAround(glm::abs(size()), pivotFraction(m_pivot)); }

void Widget::draw(DrawList& list) {
  const SceneObject& carrier = *object();
  const Panel::Effect panels = Panel::effectOn(carrier);
  // A widget too faint to draw leaves with m_isChanged untouched, so its rebuild waits until it
  // can be seen.
  if (m_color.a * panels.alpha <= kFaintestAlpha) return;

  Mat4 toWorld = carrier.worldMatrix();
  // Has to come before the flag is read, or a change that prepare finds would show one draw late.
  prepare(list.camera(), toWorld);
  if (std::exchange(m_isChanged, false)) {
    m_mesh.clear();
    build(m_mesh);
  }
  m_mesh.submit(list, toWorld,
                {.material = m_material.get(),
                 .clip = panels.clip,
                 .tint = tint() * Color(1, 1, 1, panels.alpha),
                 .order = m_depth});
}

void Widget::onCloned(const Component& original) {
  // Sprite's override calls this first, which gives its clone the material too.
  m_material = static_cast<const Widget&>(original).m_material;
}

}  // namespace engine
