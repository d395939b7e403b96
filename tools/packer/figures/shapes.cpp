// Every shape is a grid of points, which is then placed, coloured and bound to bones alike.

#include <charconv>

#include "packer/figures/figure.h"

namespace packer {
namespace {

using Grid = std::vector<std::vector<Vec3>>;

// Points made from each stretch between two given ones: four given points make 3 * 3 + 1 = 10.
constexpr int kCurveSteps = 3;
// How far a lining lies beneath its shape, so that the two do not fill the same place.
constexpr float kLiningGap = 0.006f;

// "a b, c d, ..." with up to four numbers to a point.
std::vector<Vec4> pointsOf(Node node) {
  // Numbers left out stay zero, so "1 2, 3 4" has no depth and no radius. A comma at the very end
  // opens one more point, at zero.
  std::vector<Vec4> points(1);
  int filled = 0;
  for (const std::string& word : words(text(node, "points"))) {
    // The number must reach right up to the comma or the end of the word. "1,2" fails, because
    // reading stops at its comma.
    const char* end = word.data() + word.size() - word.ends_with(',');
    if (filled == 4 || std::from_chars(word.data(), end, points.back()[filled++]).ptr != end) {
      fail("<{}>: \"{}\" does not fit in its points", node.name(), word);
    }
    if (word.ends_with(',')) points.emplace_back(), filled = 0;
  }
  if (points.size() < 2) fail("<{}> needs more points", node.name());
  return points;
}

// A Catmull-Rom curve through the points, unless the shape is `sharp`.
std::vector<Vec4> curveOf(Node node) {
  const std::vector<Vec4> points = pointsOf(node);
  if (node.attribute("sharp").as_bool()) return points;
  const int last = static_cast<int>(points.size()) - 1;
  std::vector<Vec4> curve;
  for (int i = 0; i < last; ++i) {
    const Vec4 from = points[i];
    const Vec4 to = points[i + 1];
    // The slope at a point is half the way from its predecessor to its successor. The two ends
    // lack a neighbour and use their own stretch instead, so a curve of just two points is a
    // straight, evenly divided line. The fourth number, a tube's radius, is smoothed along with
    // the place.
    const Vec4 leaving = i > 0 ? (to - points[i - 1]) / 2.0f : to - from;
    const Vec4 arriving = i + 1 < last ? (points[i + 2] - from) / 2.0f : to - from;
    for (int step = 0; step < kCurveSteps; ++step) {
      const float t = static_cast<float>(step) / kCurveSteps;
      curve.push_back(glm::mix(from, to, t * t * (3 - 2 * t)) +
                      (leaving * (1 - t) - arriving * t) * t * (1 - t));
    }
  }
  // Each stretch adds its start but not its end, so the last point is still due.
  curve.push_back(points.back());
  return curve;
}

// A missing attribute gives the fallback. One that is there needs two numbers, or `at` throws.
Vec2 rangeOf(Node node, const char* attribute, Vec2 fallback) {
  const std::vector<float> values = numbers(node, attribute);
  return values.empty() ? fallback : Vec2(values.at(0), values.at(1));
}

// A point of a unit circle, which an exponent below 1 draws out towards a square.
Vec2 roundPoint(float degrees, float exponent = 1) {
  // Sine comes first, so 0 degrees is (0, 1) and 90 degrees is (1, 0).
  const Vec2 point(std::sin(glm::radians(degrees)), std::cos(glm::radians(degrees)));
  // Sine and cosine miss zero by about 1e-7 at the quarter turns, and a small exponent would blow
  // that up. Taking off 1e-6 makes it exactly zero, so that poles and seams close. With exponent
  // 0.5, the 0.71 of 45 degrees becomes 0.84.
  return glm::sign(point) * glm::pow(glm::max(glm::abs(point) - 1e-6f, 0.0f), Vec2(exponent));
}

// Turns a profile of radius and height about Y. The arc counts from the front towards +X.
Grid spun(Node node, const std::vector<Vec4>& profile, int defaultSides) {
  const Vec2 arc = rangeOf(node, "arc", {-180, 180});
  const int sides = static_cast<int>(number(node, "sides", float(defaultSides)));
  const float exponent = number(node, "round", 1);
  const float pleats = number(node, "pleats", 0);
  Grid grid;
  for (const Vec4& point : profile) {
    // Read before the row is added, so it runs from 0 at the first point of the profile to 1 at
    // the last. The profile needs at least two points.
    const float along = float(grid.size()) / float(profile.size() - 1);
    std::vector<Vec3>& row = grid.emplace_back();
    // One point more than there are sides: on a full turn the last falls on the first, at the
    // back.
    for (int side = 0; side <= sides; ++side) {
      // Pleats push odd sides out and even ones in, more so towards the end of the profile: 0.1
      // gives 1.1 and 0.9 times the radius there. On a full turn the number of sides must be even
      // for the seam to meet.
      const float radius = point.x * (1 + pleats * along * (side % 2 ? 1 : -1));
      const Vec2 around =
          roundPoint(glm::mix(arc.x, arc.y, float(side) / sides), exponent) * radius;
      row.emplace_back(around.x, point.y, around.y);
    }
  }
  return grid;
}

Grid ball(Node node) {
  const Vec3 size = vectorOf(node, "size", Vec3(1));
  // Larger balls get more rows: a greatest size of 0.2 gives 12, and 24 sides below. The size
  // counts from the middle, so it is a radius on each axis.
  const int rows = glm::clamp(static_cast<int>(std::max({size.x, size.y, size.z}) * 60), 6, 14);
  const Vec2 band = rangeOf(node, "band", {-90, 90});
  std::vector<Vec4> profile;
  for (int row = 0; row <= rows; ++row) {
    const Vec2 point =
        roundPoint(glm::mix(band.x, band.y, float(row) / rows), number(node, "round", 1));
    // The band is in degrees of latitude, so sine is the height and cosine the radius, and the two
    // swap places here. A band of 0 to 90 leaves the upper half.
    profile.emplace_back(point.y, point.x, 0, 0);
  }
  Grid grid = spun(node, profile, rows / 2 * 4);
  for (auto& row : grid) {
    for (Vec3& point : row) point *= size;
  }
  return grid;
}

Grid ring(Node node) {
  std::vector<Vec4> profile;
  const Vec2 thick = Vec2(number(node, "thick"), number(node, "high", number(node, "thick")));
  // Seven points, the last on the first, close the ring's cross-section. `thick` and `high` reach
  // from its middle, so the ring is twice as thick as the number says.
  for (float degrees = 0; degrees <= 360; degrees += 60) {
    profile.emplace_back(Vec2(number(node, "radius"), 0) + roundPoint(degrees) * thick, 0, 0);
  }
  return spun(node, profile, 18);
}

// Along points of x, y, z and radius, with rounded ends. It is thinned by `flat` along `facing`,
// which by default points away from the origin, so that a lock of hair lies against the head.
Grid tube(Node node) {
  const std::vector<Vec4> curve = curveOf(node);
  const int sides = static_cast<int>(number(node, "sides", 8));
  const float flat = number(node, "flat", 1);
  // The small addition gives a direction even when the curve's middle is at the origin, and a
  // sideways one if the tube stands upright there.
  const Vec3 outwards = Vec3(curve[curve.size() / 2]) + Vec3(1e-4f, 0, 2e-4f);
  Vec3 normal = vectorOf(node, "facing", outwards);

  Grid grid;
  for (size_t i = 0; i < curve.size(); ++i) {
    // The direction comes from both neighbours, or from the single one at an end. Consecutive
    // points must differ.
    const Vec3 along =
        glm::normalize(Vec3(curve[std::min(i + 1, curve.size() - 1)] - curve[i - (i > 0)]));
    const Vec3 across = glm::normalize(glm::cross(along, normal));
    // Each point starts from the normal of the one before and straightens it against the new
    // direction, so the cross-section follows the bend without sudden twists. It must not run
    // along the curve, or there is no `across`.
    normal = glm::cross(across, along);
    const auto addRow = [&](float capDegrees) {
      // The angle walks over a half ball: at -90 the row shrinks to a tip one radius behind the
      // point, at 0 it is a full ring on it. The least radius of 0.001 keeps a pointed end from
      // collapsing.
      const Vec2 cap = roundPoint(capDegrees) * std::max(curve[i].w, 1e-3f);
      std::vector<Vec3>& row = grid.emplace_back();
      for (int side = 0; side <= sides; ++side) {
        const Vec2 around = roundPoint(360.0f * side / sides) * cap.y;
        row.push_back(Vec3(curve[i]) + along * cap.x + across * around.x +
                      normal * around.y * flat);
      }
    };
    // A rounded end adds two rows, so ten curve points make 14 rows, and the tube reaches a radius
    // beyond its end points.
    if (i == 0) addRow(-90), addRow(-45);
    addRow(0);
    if (i + 1 == curve.size()) addRow(45), addRow(90);
  }
  return grid;
}

// An outline in X and Y with bevelled edges. Every corner must be in sight of the middle.
Grid plate(Node node) {
  std::vector<Vec4> outline = pointsOf(node);
  const Vec2 middle =
      std::accumulate(outline.begin(), outline.end(), Vec4()) / float(outline.size());
  // Repeating the first corner closes the outline, after the middle was averaged without it.
  outline.push_back(outline.front());
  const float thick = number(node, "thick");
  const float inner = 1 - number(node, "bevel", 0.3f);
  Grid grid;
  // Each layer holds a share of the way from the middle to the corners, and a side. The rows run
  // from the middle of the front over its bevelled edge and the full outline to the middle of the
  // back, so the plate is 2 * thick deep.
  for (const Vec2& layer : {Vec2(0, 1), Vec2(inner, 1), Vec2(1, 0), Vec2(inner, -1), Vec2(0, -1)}) {
    std::vector<Vec3>& row = grid.emplace_back();
    for (const Vec4& corner : outline) {
      row.emplace_back(glm::mix(middle, Vec2(corner), layer.x), layer.y * thick);
    }
  }
  return grid;
}

// The rows of a grid must be equally long, since addShape takes the length of the first for all of
// them.
Grid gridOf(Node node) {
  const std::string_view tag = node.name();
  if (tag == "ball") return ball(node);
  if (tag == "lathe") return spun(node, curveOf(node), 20);
  if (tag == "ring") return ring(node);
  if (tag == "tube") return tube(node);
  if (tag == "plate") return plate(node);
  fail("<{}> is no shape", tag);
}

Color colorOf(Node node, const char* attribute, Color fallback) {
  if (!node.attribute(attribute)) return fallback;
  const auto color = engine::parseHexColor(text(node, attribute));
  if (!color) fail("<{}>: \"{}\" is no colour", node.name(), text(node, attribute));
  return *color;
}

// Triangles that face away from the middle of the points, whichever way the grid runs.
std::vector<uint32_t> outwardTriangles(const std::vector<Vec3>& points, uint32_t columns) {
  const Vec3 middle = std::accumulate(points.begin(), points.end(), Vec3()) / float(points.size());
  std::vector<uint32_t> corners;
  float volume = 0;
  const auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 normal = glm::cross(points[b] - points[a], points[c] - points[a]);
    // Where a row shrinks to a point, as at a ball's poles, half of each cell has no area and is
    // left out.
    if (glm::length(normal) < 1e-9f) return;
    // Adds a signed volume, positive for a triangle that faces away from the middle. The sum
    // decides for the whole shape, so single triangles in a hollow may face the middle.
    volume += glm::dot(normal, points[a] - middle);
    corners.insert(corners.end(), {a, b, c});
  };
  for (uint32_t i = 0; i + columns + 1 < points.size(); ++i) {
    // The last point of a row has no neighbour to its right, since the next index starts a new
    // row. With 3 columns and 9 points, cells start at 0, 1, 3 and 4.
    if (i % columns == columns - 1) continue;
    add(i, i + 1, i + columns + 1);
    add(i, i + columns + 1, i + columns);
  }
  // Turning the whole list round turns every triangle, as its length is a multiple of three. This
  // also rights mirrored shapes, whose points arrive already reflected.
  if (volume < 0) std::ranges::reverse(corners);
  return corners;
}

// Points that coincide share a normal, or the outline would split along seams.
std::vector<Vec3> smoothNormals(const std::vector<Vec3>& points,
                                const std::vector<uint32_t>& corners) {
  const auto keyOf = [](Vec3 point) {
    // Points are matched by cells of 0.0002. The odd offset keeps round coordinates away from the
    // border between two cells, where tiny errors would part them.
    const glm::ivec3 cell = glm::round(point * 5000.0f + 0.137f);
    return std::array{cell.x, cell.y, cell.z};
  };
  std::map<std::array<int, 3>, Vec3> sums;
  for (size_t i = 0; i < corners.size(); ++i) {
    const size_t first = i - i % 3;
    const Vec3 corner = points[corners[i]];
    const Vec3 next = engine::normalized(points[corners[first + (i + 1) % 3]] - corner);
    const Vec3 last = engine::normalized(points[corners[first + (i + 2) % 3]] - corner);
    // Weighting by the angle at the corner keeps the way a cell is cut into triangles from tilting
    // the normal.
    const float angle = std::acos(glm::clamp(glm::dot(next, last), -1.0f, 1.0f));
    sums[keyOf(corner)] += engine::normalized(glm::cross(next, last)) * angle;
  }
  std::vector<Vec3> normals;
  for (const Vec3& point : points) {
    // A point that no triangle uses has a sum of zero, and the small addition then gives it a
    // normal straight up.
    normals.push_back(glm::normalize(sums[keyOf(point)] + Vec3(0, 1e-6f, 0)));
  }
  return normals;
}

// Walks the elements depth first and gathers finished shapes into `surfaces`, in the figure's own
// space.
class SurfaceBuilder {
 public:
  explicit SurfaceBuilder(const Skeleton& skeleton) : m_skeleton(skeleton) {}

  // What a shape inherits from the groups around it.
  struct Context {
    Mat4 placement{1};
    Color color = engine::kWhite;
    std::vector<std::string> bones;
  };

  void addChildren(Node group, const Context& context) {
    for (const Node child : group.children()) {
      add(child, context, false);
      // The twin is a second full pass over the child, so a mirrored shape within a mirrored group
      // appears four times.
      if (child.attribute("mirror").as_bool()) add(child, context, true);
    }
  }

  std::vector<Surface> surfaces;

 private:
  // The context is a copy, so what a node changes reaches its descendants but not its siblings.
  // Bones replace the inherited ones and do not add to them.
  void add(Node node, Context context, bool isMirrored) {
    if (node.attribute("bones")) context.bones = words(text(node, "bones"));
    // Multiplied in ahead of the node's own placement, so it reflects in the space of the parent:
    // a shape at x 0.1 has its twin at -0.1.
    if (isMirrored) context.placement *= engine::composeMatrix({}, {}, {-1, 1, 1});
    context.placement *=
        engine::composeMatrix(vectorOf(node, "at"), engine::fromEuler(vectorOf(node, "turn")),
                              vectorOf(node, "scale", Vec3(1)));
    context.color = colorOf(node, "color", context.color);
    if (node.name() == std::string_view("g")) return addChildren(node, context);
    addShape(node, context);
  }

  Surface& surfaceFor(Node shape) {
    Node material;
    if (const auto id = shape.attribute("material")) {
      material = shape.root().first_child().find_child_by_attribute("material", "id", id.value());
      if (!material) fail("there is no material \"{}\"", id.value());
    }
    const auto found = std::ranges::find(surfaces, material, &Surface::material);
    // The reference holds until another surface is added, so addShape asks again for the lining.
    return found != surfaces.end() ? *found : surfaces.emplace_back(Surface{material});
  }

  void addShape(Node node, const Context& context) {
    const Grid grid = gridOf(node);
    Surface shape;
    for (const std::vector<Vec3>& row : grid) {
      for (const Vec3& point : row) {
        // Points are placed before triangles and normals are made, so uneven scales and mirrors
        // need no correction there. The texture place uses the point as it was before placement.
        shape.positions.emplace_back(context.placement * Vec4(point, 1));
        shape.uvs.push_back(projected(node, point));
      }
    }
    shape.triangles = outwardTriangles(shape.positions, uint32_t(grid[0].size()));
    shape.normals = smoothNormals(shape.positions, shape.triangles);
    paint(shape, context.color, colorOf(node, "below", context.color));
    append(surfaceFor(node), shape, context);
    if (!node.attribute("lining")) return;

    for (size_t i = 0; i < shape.positions.size(); ++i) {
      // The lining is the same shape turned inside out. Its normals flip first, so that moving
      // along them goes inwards, and its triangles are reversed to be seen from within.
      shape.normals[i] = -shape.normals[i];
      shape.positions[i] += shape.normals[i] * kLiningGap;
    }
    std::ranges::reverse(shape.triangles);
    std::ranges::fill(shape.colors, colorOf(node, "lining", {}));
    append(surfaceFor(node), shape, context);
  }

  // A shape with a `picture` width shows that share of its texture's top left on its front.
  static Vec2 projected(Node node, Vec3 point) {
    if (!node.attribute("picture")) return {};
    Vec2 place = Vec2(point) / Vec2(vectorOf(node, "size", Vec3(1)));
    // Points at the back are pushed out to the rim, so that they repeat the picture's edge and not
    // its front. The exact middle has no direction and stays.
    if (point.z < 0 && place != Vec2()) place = glm::normalize(place);
    // A place of 0 is the centre, and 1 comes to 0.01 and -1 to 0.99, just inside the edge. Both
    // axes are reversed: +Y is up but the picture counts down, and +X is on the left when facing
    // the figure. With a picture width of 0.5, the centre is at 0.25.
    return (0.5f - place * 0.49f) * number(node, "picture");
  }

  static void paint(Surface& shape, Color top, Color bottom) {
    const auto [low, high] =
        std::ranges::minmax(shape.positions, {}, [](const Vec3& p) { return p.y; });
    for (const Vec3& point : shape.positions) {
      // The blend follows height after placement, so a turned shape is still darker or lighter
      // from its lowest to its highest point. A level one takes the bottom colour, and the small
      // addition avoids dividing by zero.
      shape.colors.push_back(glm::mix(bottom, top, (point.y - low.y) / (high.y - low.y + 1e-6f)));
    }
  }

  void append(Surface& into, const Surface& shape, const Context& context) const {
    // The shape's corners count from its own first point, so they shift by the points already
    // there. This must be read before the positions are joined.
    const auto first = static_cast<uint32_t>(into.positions.size());
    for (const uint32_t corner : shape.triangles) into.triangles.push_back(first + corner);
    const auto join = [](auto& list, const auto& more) {
      list.insert(list.end(), more.begin(), more.end());
    };
    join(into.positions, shape.positions);
    join(into.normals, shape.normals);
    join(into.uvs, shape.uvs);
    join(into.colors, shape.colors);
    if (m_skeleton.bones.empty()) return;

    if (context.bones.empty() || context.bones.size() > 4) fail("a shape wants one to four bones");
    // A negative determinant means an odd number of reflections, so the shape sits on the other
    // side and takes the opposite bones. Mirrored twice, it keeps those it names.
    const bool isMirrored = glm::determinant(context.placement) < 0;
    glm::u8vec4 joints(0);
    for (int i = 0; i < std::ssize(context.bones); ++i) {
      joints[i] = uint8_t(
          m_skeleton.indexOf(isMirrored ? mirroredName(context.bones[i]) : context.bones[i]));
    }
    for (const Vec3& point : shape.positions) {
      Vec4 pulls;
      for (int i = 0; i < std::ssize(context.bones); ++i) pulls[i] = pullOf(joints[i], point);
      into.joints.push_back(joints);
      // Divided by their sum, the weights of a point add up to one.
      into.weights.push_back(pulls / glm::dot(pulls, Vec4(1)));
    }
  }

  // Falls steeply with the distance from the line between the bone and its first child.
  float pullOf(int bone, Vec3 point) const {
    const Vec3 start = m_skeleton.bones[bone].position;
    // Finds the first bone whose parent is this one. A bone without children pulls from its own
    // position alone.
    const auto child = std::ranges::find(m_skeleton.bones, bone, &Skeleton::Bone::parent);
    const Vec3 line = child == m_skeleton.bones.end() ? Vec3() : child->position - start;
    const float along =
        engine::clamp01(glm::dot(point - start, line) / (glm::dot(line, line) + 1e-9f));
    // At distances of 0.1 and 0.2 the nearer bone pulls 32 times as hard, for weights of about
    // 0.97 and 0.03. The small addition bounds the pull of a point that lies on the bone.
    return 1 / (std::pow(glm::distance(point, start + line * along), 5.0f) + 1e-9f);
  }

  const Skeleton& m_skeleton;
};

}  // namespace

std::vector<Surface> buildSurfaces(Node node, const Skeleton& skeleton) {
  SurfaceBuilder builder(skeleton);
  // Starts unplaced, white and without bones. Attributes of `node` itself are not read, just those
  // of its children.
  builder.addChildren(node, {});
  return std::move(builder.surfaces);
}

}  // namespace packer
