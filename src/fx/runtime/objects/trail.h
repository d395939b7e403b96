#pragma once

#include "fx/runtime/objects/object.h"

namespace zorbe {

struct zobFXTrailParam {
  explicit zobFXTrailParam(zobMemReader& reader);

  TRAIL trail_type = TRAIL::DEFAULT;
  UV_TYPE uv_type = UV_TYPE::DEFAULT;
  COMPLEMENT_TYPE complement = COMPLEMENT_TYPE::NONE;
  uint32_t flags = 0;
  // In frames: from one point to the next, and how long a point lasts.
  float cycle = 0;
  float life = 0;
  float min_dist = 0;
  // Where the second and third colour lie, from the newest point (0) to the oldest (1).
  float fade_in = 0;
  float fade_out = 0;
  // The spacing, or the number, of the points inserted between two real ones.
  float complement_param = 0;
  float width = 0;
  float last_width = 0;
  std::array<Color, 4> color;
  Rect src_uv;
  // Per second.
  Vec2 uv_scroll;

  size_t PointLimit() const;
  Color ColorAt(float t) const;
};

// The points that one moving thing has left behind, and the strip along them.
class zobFXRibbon {
 public:
  // What drops the points.
  struct Source {
    const zobFXPose& pose;
    float average_scale;
    bool can_emit;
    // What a `TARGET` trail spans to.
    Vec3 target;
  };

  explicit zobFXRibbon(const zobFXTrailParam& param) : m_param(param) {}

  size_t size() const { return m_points.size(); }
  void Clear() { m_points.clear(); }
  void ApplyFrame(const zobFXPass& pass, const Source& source, float frame);
  void AddPkt(const zobFXPass& pass, const Source& source, zobFXQuads& quads) const;

 private:
  struct Point {
    Vec3 pos;
    // The side that the strip extends to, and how far.
    Vec3 dir;
    float len = 0;
    float elapsed = 0;
    bool is_complement = false;
  };
  class StripBuilder;

  float ScaleOf(const Source& source) const;
  Point NewPoint(const Source& source) const;
  bool Emit(const zobFXPass& pass, const Source& source);
  void Complement(const zobFXPass& pass, const std::array<Point, 3>& curve, float ave, size_t half);
  // False when the point finds no room.
  bool Append(const zobFXPass& pass, const Point& point, std::string_view label);

  const zobFXTrailParam& m_param;
  // Oldest first.
  std::vector<Point> m_points;
  float m_elapsed_time = 0;
  Vec2 m_scroll;
};

// A ribbon behind its plug, or as a sample, behind every particle of an emitter.
class zobFXTrail : public zobFXObject {
 public:
  explicit zobFXTrail(zobMemReader& reader) : zobFXObject(reader.popUInt()), m_param(reader) {}

  void Init(zobFX& fx) override;
  void Update(const zobFXPass& pass, float elapsed_frame) override;
  void Draw(const zobFXPass& pass) override;
  bool IsActive() const override { return m_ribbon.size() > 0; }
  std::unique_ptr<zobFXInstance> CI(const zobFXParticle2ChildParam& param, float) override;

 private:
  zobFXTrailParam m_param;
  zobFXRibbon m_ribbon{m_param};
};

}  // namespace zorbe
