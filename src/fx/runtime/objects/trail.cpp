/*
 * Lays points behind a moving source and joins them into a strip of quads. In each step ApplyFrame
 * ages the points, drops expired ones and may emit a new one, with smoothing points on a spline
 * before it; AddPkt then has StripBuilder turn neighbouring points into quads. Points are kept
 * oldest first, and expiry, smoothing and the strip rely on that order. The same ribbon serves a
 * plug's trail and the trails of single particles.
 */
#include "fx/runtime/objects/trail.h"

#include "fx/runtime/plug.h"
#include "fx/runtime/zob_fx.h"
#include "fx/runtime/zob_fx_manager.h"

namespace zorbe {
namespace {

// The most points between two real ones that are spaced by distance.
constexpr float kMaxSpacedPoints = 20;

// A particle's own ribbon, drawn into the quad list of the trail that made it, so that list must
// outlive it. zobFXTrail::Update clears the list, so CA has to come after it in a step.
class TrailInstance : public zobFXInstance {
 public:
  TrailInstance(const zobFXParticle2ChildParam& child_param, const zobFXTrailParam& trail_param,
                zobFXQuads& quads)
      : zobFXInstance(child_param), m_ribbon(trail_param), m_quads(quads) {}

  void CUD(const zobFXPass& pass, float elapsed_frame) override {
    m_ribbon.ApplyFrame(pass, SourceIn(pass), elapsed_frame);
  }

  // Lets the trail run out: each call switches emission off and only ages the points, and the
  // first call that finds none left returns false.
  bool CUI(const zobFXPass& pass, float elapsed_frame) override {
    if (!IsActive()) return false;
    enable = false;
    CUD(pass, elapsed_frame);
    return true;
  }

  void CA(const zobFXPass& pass, Detached&) override {
    m_ribbon.AddPkt(pass, SourceIn(pass), m_quads);
  }

  bool IsActive() const override { return m_ribbon.size() > 0; }

 private:
  zobFXRibbon::Source SourceIn(const zobFXPass& pass) const {
    const float scale =
        HasOwnScale() ? (pose.scale.x + pose.scale.y) * 0.5f : zobUtil::Average(pass.pose.scale);
    return {pose, scale, enable, pass.pose.pos};
  }

  zobFXRibbon m_ribbon;
  zobFXQuads& m_quads;
};

}  // namespace

zobFXTrailParam::zobFXTrailParam(zobMemReader& reader) {
  reader.read(trail_type, uv_type, complement);
  // The blend and address modes, which belong to the material, and two reserved bytes.
  reader.Skip(5);
  reader.read(flags, cycle, life, min_dist, fade_in, fade_out, complement_param, width, last_width,
              color, src_uv, uv_scroll);
  // Zero would add no points, or be a zero spacing for DISTANCE. As NONE, the trail may also be
  // drawn with just two points.
  if (complement_param == 0) complement = COMPLEMENT_TYPE::NONE;
}

// Room for the points alive at once and half as many again. Life 30 and cycle 2 give 15; with
// DIV_NUM and 3 that becomes 60, and the result is 90 unless kMaxQuads is lower. The outer max
// keeps a negative product from turning into a huge size_t.
size_t zobFXTrailParam::PointLimit() const {
  float points = std::max(zobUtil::Ratio(life, cycle), 2.0f);
  if (complement == COMPLEMENT_TYPE::DIV_NUM) points *= complement_param + 1;
  if (complement == COMPLEMENT_TYPE::DISTANCE) points *= kMaxSpacedPoints;
  return std::max(truncateToInt(std::min<float>(points * 1.5f, zobFXQuads::kMaxQuads)), 0);
}

// `t` runs from 0 at the newest point to 1 at the oldest, and the four keys sit at 0, fade_in,
// fade_out and 1. With fades at 0.2 and 0.8, t = 0.5 is halfway from key 1 to key 2.
Color zobFXTrailParam::ColorAt(float t) const {
  const auto between = [&](size_t key, float from, float to) {
    return color[key] + (color[key + 1] - color[key]) * zobUtil::Ratio(t - from, to - from);
  };
  if (t <= fade_in) return between(0, 0, fade_in);
  return t <= fade_out ? between(1, fade_in, fade_out) : between(2, fade_out, 1);
}

void zobFXRibbon::ApplyFrame(const zobFXPass& pass, const Source& source, float frame) {
  for (int axis = 0; axis < 2; ++axis) {
    const float step = m_param.uv_scroll[axis] / kFramesPerSecond * frame;
    m_scroll[axis] = zobUtil::Wrap(m_scroll[axis] + step, 1);
  }

  // Tests the age a point is about to reach. The oldest come first, so the search can stop at the
  // first survivor.
  const auto lives_on = [&](const Point& point) { return point.elapsed < m_param.life - frame; };
  m_points.erase(m_points.begin(), std::ranges::find_if(m_points, lives_on));
  for (Point& point : m_points) point.elapsed += frame;

  // Comes after the ageing, so a trail that may not emit still runs out.
  if (!source.can_emit || m_param.cycle <= 0) return;
  m_elapsed_time += frame;
  // At most one point per call: 5 frames on a cycle of 2 lay one and leave 1 on the timer. If Emit
  // refuses, the timer keeps its value and the next step tries again.
  if (m_elapsed_time >= m_param.cycle && Emit(pass, source)) {
    m_elapsed_time = zobUtil::Wrap(m_elapsed_time, m_param.cycle);
  }
}

float zobFXRibbon::ScaleOf(const Source& source) const {
  return m_param.flags & TrailFlag::kScaled ? source.average_scale : 1;
}

// The new point's age is the timer's value, not zero. The point before it has aged at least as
// much, so ages never rise from front to back.
zobFXRibbon::Point zobFXRibbon::NewPoint(const Source& source) const {
  const Vec3 pos = source.pose.pos;
  if (m_param.trail_type == TRAIL::TARGET) {
    const Vec3 span = source.target - pos;
    return {pos, normalized(span), glm::length(span) * ScaleOf(source), m_elapsed_time};
  }
  // A centred strip reaches out this far on both sides, so a width of 10 is stored as 5.
  const float share = m_param.flags & TrailFlag::kCentered ? 0.5f : 1;
  return {pos, zobUtil::QuaternionUp(source.pose.rot), m_param.width * ScaleOf(source) * share,
          m_elapsed_time};
}

bool zobFXRibbon::Emit(const zobFXPass& pass, const Source& source) {
  if (size() >= m_param.PointLimit() || m_param.trail_type > TRAIL::TARGET) return false;
  const Point point = NewPoint(source);
  if (size() >= 2) {
    // The last two real points and the new one make the curve, and points added by smoothing are
    // passed over. Without two real ones nothing is laid.
    const auto is_real = [](const Point& other) { return !other.is_complement; };
    const auto mid = std::find_if(m_points.rbegin(), m_points.rend(), is_real);
    if (mid == m_points.rend()) return false;
    const auto begin = std::find_if(mid + 1, m_points.rend(), is_real);
    if (begin == m_points.rend()) return false;
    const float ave = ScaleOf(source);
    if (zobUtil::NearEqual(mid->pos, point.pos, m_param.min_dist * ave)) return false;

    // Copies, because the appends below may move the vector's storage.
    const std::array curve{*begin, *mid, point};
    // The first stretch can be smoothed only now that a third point gives it a curve.
    if (size() == 2) {
      // The second point steps aside so that the added ones land before it. It returns without
      // Append, which would spend allowance on it twice.
      m_points.pop_back();
      Complement(pass, curve, ave, 0);
      m_points.push_back(curve[1]);
    }
    Complement(pass, curve, ave, 1);
  }
  Append(pass, point, "add");
  return true;
}

// Appends points along the first (0) or second (1) half of the curve through three points.
void zobFXRibbon::Complement(const zobFXPass& pass, const std::array<Point, 3>& curve, float ave,
                             size_t half) {
  if (m_param.complement == COMPLEMENT_TYPE::NONE) return;
  const auto& [begin, mid, end] = curve;
  // A distance of 5 at a spacing of 1 gives 5 points; the cap holds a fast source to 20.
  const float spaced =
      zobUtil::Ratio(glm::distance(mid.pos, end.pos), m_param.complement_param * ave);
  const int32_t count = truncateToInt(m_param.complement == COMPLEMENT_TYPE::DISTANCE
                                          ? std::min(spaced, kMaxSpacedPoints)
                                          : m_param.complement_param);

  const Vec3 way = zobUtil::CalcWayOfSpline(begin.pos, mid.pos, end.pos);
  const Vec3 dir_way = zobUtil::CalcWayOfSpline(begin.dir, mid.dir, end.dir);
  for (int32_t i = 1; i <= count; ++i) {
    // Leaves out both ends, where real points lie. For three points share is 0.25, 0.5 and 0.75,
    // and on the second half t is 0.625, 0.75 and 0.875. Ages use share, as they are blended
    // within one half.
    const float share = static_cast<float>(i) / (static_cast<float>(count) + 1);
    const float t = 0.5f * (share + static_cast<float>(half));
    const bool has_room =
        Append(pass,
               {zobUtil::CalcSpline(begin.pos, way, end.pos, t),
                normalized(zobUtil::CalcSpline(begin.dir, dir_way, end.dir, t)), end.len,
                std::lerp(curve[half].elapsed, curve[half + 1].elapsed, share), true},
               "div");
    // Once one point is refused, so is every further one.
    if (!has_room) return;
  }
}

// `label` names the caller in the line that a full trail logs: "add" or "div".
bool zobFXRibbon::Append(const zobFXPass& pass, const Point& point, std::string_view label) {
  if (size() >= m_param.PointLimit()) {
    zobFXManager::get().LogError(
        fmt::format("FXTrail:{}:{}/{}", label, size(), m_param.PointLimit()));
    return false;
  }
  if (!pass.fx.GetAllowance().spend()) return false;
  m_points.push_back(point);
  return true;
}

// Works out the two edges of the strip at each point.
class zobFXRibbon::StripBuilder {
 public:
  // Needs at least two points, which AddPkt checks: the tail width reads the oldest, and SideAt
  // the second.
  StripBuilder(const zobFXRibbon& ribbon, const zobFXPass& pass, const Source& source)
      : m_param(ribbon.m_param),
        m_points(ribbon.m_points),
        m_pass(pass),
        m_tint(source.pose.color) {
    m_tail_width = TailWidth() * ribbon.ScaleOf(source);
    m_uv_size = m_param.src_uv.size();
    for (const auto& [axis, flag] : {std::pair(0, TrailFlag::kMirrorU), {1, TrailFlag::kMirrorV}}) {
      m_uv[axis] = zobUtil::Wrap(ribbon.m_scroll[axis] + m_param.src_uv.min()[axis], 2);
      if (m_param.flags & flag) m_uv[axis] += std::exchange(m_uv_size[axis], -m_uv_size[axis]);
    }
  }

  // Makes one quad per pair of neighbours, starting from the oldest, so a full list leaves out the
  // newest stretch.
  void Build(zobFXQuads& quads) const {
    Section older = SectionAt(0);
    for (size_t i = 1; i < m_points.size(); ++i) {
      const std::optional<zobFXQuads::Quad> quad = quads.Add();
      if (!quad) return;
      const Section newer = SectionAt(i);
      Write(*quad, 0, newer);
      Write(*quad, 1, std::exchange(older, newer));
    }
  }

 private:
  struct Section {
    Vec3 outer;
    Vec3 path;
    float u;
    Color color;
  };

  float TailWidth() const {
    if (m_param.trail_type == TRAIL::DEFAULT) return m_param.last_width * (IsCentered() ? 0.5f : 1);
    // Scales the oldest point's length by last_width over width, so 5 over 10 halves it. A width
    // of zero counts as 1 to avoid dividing by it.
    return m_points.front().len * m_param.last_width / (m_param.width == 0 ? 1 : m_param.width);
  }

  bool IsCentered() const {
    return (m_param.flags & TrailFlag::kCentered) && m_param.trail_type == TRAIL::DEFAULT;
  }

  Vec3 SideAt(size_t index) const {
    if (!(m_param.flags & TrailFlag::kFacesCamera)) return m_points[index].dir;
    // The first point has none before it and borrows the direction of the stretch to the second.
    const size_t ahead = std::max<size_t>(index, 1);
    const Vec3 along = normalized(m_points[ahead].pos - m_points[ahead - 1].pos);
    return normalized(glm::cross(along, m_pass.view.forward));
  }

  Section SectionAt(size_t index) const {
    const Point& point = m_points[index];
    // Ages 2, 6 and 10 give t = 0, 0.5 and 1. Measuring against the points that exist lets the
    // strip reach its tail width and last colour before any point nears the end of its life.
    const float youngest = m_points.back().elapsed;
    const float t =
        clamp01(zobUtil::Ratio(point.elapsed - youngest, m_points.front().elapsed - youngest));
    const bool tapers = m_points.front().len != m_tail_width;
    const Vec3 side = SideAt(index) * (tapers ? std::lerp(point.len, m_tail_width, t) : point.len);
    const Vec3 pos = point.pos - m_pass.pose.pos;
    // With a life of 20, those ages give 0.1, 0.3 and 0.5 unless the type is FIT. Write ignores
    // this for TILE and puts the whole texture rectangle on each quad.
    const float u =
        m_param.uv_type == UV_TYPE::FIT ? t : zobUtil::Ratio(point.elapsed, m_param.life);
    return {pos + side, IsCentered() ? pos - side : pos, u, m_param.ColorAt(t) * m_tint};
  }

  // Column 0 is the quad's newer end.
  void Write(const zobFXQuads::Quad& quad, size_t column, const Section& section) const {
    const float share = m_param.uv_type == UV_TYPE::TILE ? static_cast<float>(column) : section.u;
    const float u = m_uv.x + m_uv_size.x * share;
    quad.verts[column] = section.outer;
    quad.verts[column + 2] = section.path;
    // v is flipped only here, so the scroll and mirroring in the constructor work on a v counted
    // from the top.
    quad.uvs[column] = {u, 1 - m_uv.y};
    quad.uvs[column + 2] = {u, 1 - (m_uv.y + m_uv_size.y)};
    quad.colors[column] = quad.colors[column + 2] = section.color;
  }

  const zobFXTrailParam& m_param;
  const std::vector<Point>& m_points;
  const zobFXPass& m_pass;
  Color m_tint;
  float m_tail_width = 0;
  Vec2 m_uv;
  Vec2 m_uv_size;
};

void zobFXRibbon::AddPkt(const zobFXPass& pass, const Source& source, zobFXQuads& quads) const {
  pass.fx.GetAllowance().countAlive(size());
  if (size() >= 2) StripBuilder(*this, pass, source).Build(quads);
}

void zobFXTrail::Init(zobFX& fx) {
  zobFXObject::Init(fx);
  if (m_param.uv_scroll != Vec2()) RepeatTexture();
  m_ribbon.Clear();
}

void zobFXTrail::Update(const zobFXPass& pass, float elapsed_frame) {
  const zobFXRibbon::Source source{pass.pose, zobUtil::Average(pass.pose.scale),
                                   pass.plug.enable && pass.fx.CanEmit(),
                                   pass.fx.object()->position()};
  // A step of zero neither ages nor emits, but the quads are still rebuilt, as they depend on the
  // plug's position and may face the camera.
  if (elapsed_frame > 0) m_ribbon.ApplyFrame(pass, source, elapsed_frame);
  m_quads.Clear();
  m_ribbon.AddPkt(pass, source, m_quads);
}

// A smoothed trail has no curve before its third point.
void zobFXTrail::Draw(const zobFXPass& pass) {
  if (m_param.complement == COMPLEMENT_TYPE::NONE || m_ribbon.size() >= 3) zobFXObject::Draw(pass);
}

std::unique_ptr<zobFXInstance> zobFXTrail::CI(const zobFXParticle2ChildParam& param, float) {
  return std::make_unique<TrailInstance>(param, m_param, m_quads);
}

}  // namespace zorbe
