#pragma once

#include "engine/core/math.h"
#include "packer/xml.h"

// The pieces of the figure converter. docs/models.md describes its source. All is in the engine's
// axes: a figure faces +Z, and its right hand is at +X.
namespace packer {

using engine::Color;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// "x y z", or one number for all three.
Vec3 vectorOf(Node node, const char* attribute, Vec3 fallback = {});

// Bones stand unrotated, so a pose's angles are about the figure's own axes.
struct Skeleton {
  struct Bone {
    std::string name;
    int parent;
    Vec3 position;
  };

  // Nested <bone name at>. One whose name starts with "Right" gets a "Left" twin.
  explicit Skeleton(Node node = {});
  int indexOf(std::string_view name) const;
  Vec3 localPosition(int bone) const;

  std::vector<Bone> bones;

 private:
  void add(Node node, int parent, bool isMirrored);
};

// What the scene object of a bone is called.
inline std::string nodeName(std::string_view bone) { return "chr_" + std::string(bone); }
std::string mirroredName(std::string_view bone);

// The triangles of one material, clockwise when seen from outside.
struct Surface {
  // The <material> that it names, or nothing for the plain toon one.
  Node material;
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  // From the top left.
  std::vector<Vec2> uvs;
  std::vector<Color> colors;
  // Empty on a rigid mesh.
  std::vector<glm::u8vec4> joints;
  std::vector<Vec4> weights;
  std::vector<uint32_t> triangles;
};

// The shapes below `node`, a surface for each material. Without bones the mesh is rigid.
std::vector<Surface> buildSurfaces(Node node, const Skeleton& skeleton);

// The shader of a figure's materials that name none: lit as a character, with an outline.
inline constexpr std::string_view kToonShader = "Custom/Character";
// The one of a stage map's: solid and softly lit, in one pass.
inline constexpr std::string_view kSceneryShader = "Custom/Stage";

// A binary glTF file with the skeleton's nodes and, given surfaces, a mesh of that name whose
// materials without a shader of their own take `shader`. Each <control type> child of `controls`
// becomes a component of the mesh's object, its other attributes the texts of its fields.
std::string encodeGlb(const Skeleton& skeleton, std::string_view meshName,
                      const std::vector<Surface>& surfaces, std::string_view shader = kToonShader,
                      Node controls = {});

// The clip of a <motion>, whose keys name the <pose> elements of `figure`.
std::string encodeMotion(Node motion, Node figure, const Skeleton& skeleton);

}  // namespace packer
