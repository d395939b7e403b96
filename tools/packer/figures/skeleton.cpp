/*
 * Turns a tree of bone nodes into a flat list, and a motion's keys into the text tracks of a Clip
 * node. The Skeleton constructor lists parents before their children and copies right-hand bones
 * to the left. encodeMotion walks that list and looks up a value for each bone and key along the
 * chain of poses.
 */
#include "packer/figures/figure.h"

namespace packer {
namespace {

constexpr std::string_view kRight = "Right";
constexpr std::string_view kLeft = "Left";
// The attributes of a pose that shift a bone instead of turning it.
constexpr std::pair<const char*, std::string_view> kShifts[] = {{"travel", "root"},
                                                                {"move", "Hips"}};

// The value nearest to the key along its chain of poses. "Arm" stands for both arms.
Vec3 posed(Node key, Node figure, const std::string& name) {
  // Poses that lead back to themselves would loop for ever. After 16 links without a value the
  // search gives up, so a longer chain without a loop fails too.
  constexpr int kMaxChain = 16;
  std::string both = name;
  for (const std::string_view side : {kRight, kLeft}) {
    if (both.starts_with(side)) both.erase(0, side.size());
  }
  for (int depth = 0; depth < kMaxChain; ++depth) {
    // The nearest pose wins, and within one pose the bone's own name beats the shared one: "Arm"
    // on the key hides "RightArm" on its base.
    if (key.attribute(name.c_str())) return vectorOf(key, name.c_str());
    if (key.attribute(both.c_str())) return vectorOf(key, both.c_str());
    if (!key.attribute("pose")) return {};
    const std::string base = text(key, "pose");
    key = figure.find_child_by_attribute("pose", "name", base.c_str());
    if (!key) fail("there is no pose \"{}\"", base);
  }
  fail("a pose builds on itself");
}

// A key at 0.5 with no ease and the value (0, 90, 0) becomes "0.5 smooth: 0 90 0". Keys stay in
// document order.
template <class Value>
std::string keysOf(Node motion, Value valueAt) {
  std::vector<std::string> keys;
  for (const Node key : motion.children("key")) {
    const Vec3 value = valueAt(key);
    keys.push_back(fmt::format("{} {}: {:.4g} {:.4g} {:.4g}", number(key, "at"),
                               key.attribute("ease").as_string("smooth"), value.x, value.y,
                               value.z));
  }
  return fmt::format("{}", fmt::join(keys, ", "));
}

}  // namespace

Vec3 vectorOf(Node node, const char* attribute, Vec3 fallback) {
  const std::vector<float> values = numbers(node, attribute);
  if (values.empty()) return fallback;
  if (values.size() == 1) return Vec3(values[0]);
  if (values.size() != 3) fail("<{}>: {} wants one number or three", node.name(), attribute);
  return {values[0], values[1], values[2]};
}

std::string mirroredName(std::string_view bone) {
  if (bone.starts_with(kRight)) return fmt::format("{}{}", kLeft, bone.substr(kRight.size()));
  if (bone.starts_with(kLeft)) return fmt::format("{}{}", kRight, bone.substr(kLeft.size()));
  return std::string(bone);
}

Skeleton::Skeleton(Node node) {
  for (const Node bone : node.children("bone")) add(bone, -1, false);
}

void Skeleton::add(Node node, int parent, bool isMirrored) {
  const std::string name = text(node, "name");
  // An index outlives the recursion below, where a reference into the vector could be left
  // dangling by its growth.
  const int index = static_cast<int>(bones.size());
  bones.push_back({isMirrored ? mirroredName(name) : name, parent,
                   vectorOf(node, "at") * Vec3(isMirrored ? -1 : 1, 1, 1)});
  for (const Node child : node.children("bone")) add(child, index, isMirrored);

  // The copy starts at the topmost right-hand bone and hangs from the same parent. In the mirrored
  // pass the parents are already named "Left...", so startsSide holds at each level, and without
  // the isMirrored test the copying would not end.
  const bool startsSide = name.starts_with(kRight) && !bones.at(parent).name.starts_with(kRight);
  if (startsSide && !isMirrored) add(node, parent, true);
}

int Skeleton::indexOf(std::string_view name) const {
  const auto found = std::ranges::find(bones, name, &Bone::name);
  if (found == bones.end()) fail("there is no bone \"{}\"", name);
  return static_cast<int>(found - bones.begin());
}

// Positions are stored in the figure's space, so a bone at height 1.5 under a parent at 1.0 gives
// 0.5.
Vec3 Skeleton::localPosition(int bone) const {
  const int parent = bones[bone].parent;
  return bones[bone].position - (parent < 0 ? Vec3() : bones[parent].position);
}

// Every clip sets every bone, so that none inherits a pose from the one before.
std::string encodeMotion(Node motion, Node figure, const Skeleton& skeleton) {
  pugi::xml_document document;
  Node clip = document.append_child("Clip");
  clip.append_attribute("wrap") = motion.attribute("wrap").as_string("once");

  for (int bone = 0; bone < std::ssize(skeleton.bones); ++bone) {
    const std::string& name = skeleton.bones[bone].name;
    // Mirroring across x keeps turns about x and reverses the other two: (10, 20, 30) becomes (10,
    // -20, -30). This also applies to values given under a "Left" name.
    const Vec3 side = name.starts_with(kLeft) ? Vec3(1, -1, -1) : Vec3(1);
    Node track = clip.append_child("Track");
    track.append_attribute("path") = nodeName(name).c_str();
    track.append_attribute("rotation") =
        keysOf(motion, [&](Node key) { return posed(key, figure, name) * side; }).c_str();
    for (const auto& shift : kShifts) {
      if (name != shift.second) continue;
      const Vec3 rest = skeleton.localPosition(bone);
      track.append_attribute("pos") =
          keysOf(motion, [&](Node key) { return rest + posed(key, figure, shift.first); }).c_str();
    }
  }
  for (const Node event : motion.children("event")) clip.append_copy(event).set_name("Event");
  return toString(clip);
}

}  // namespace packer
