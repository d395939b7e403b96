/*
 * Packs a skeleton and finished surfaces into one binary glTF file in memory. Bones must go in
 * first, so that a bone's number is also that of its node and its joint; the mesh with its
 * materials and skin follows, and the bytes are taken last. Vertex data, bind matrices and
 * pictures pass through one aligned buffer, while the parts of the model refer to one another by
 * the index that append returns. Positions, normals and bones have X negated on the way out, and
 * the triangles are reversed to suit.
 */
#include <tiny_gltf.h>

#include <sstream>

#include "packer/figures/figure.h"
#include "packer/picture.h"

namespace packer {
namespace {

// glTF is right-handed.
constexpr Vec3 kMirror{-1, 1, 1};

// Returns the index of the new item, which is how glTF refers to it.
template <class T>
int append(std::vector<T>& list, T item) {
  list.push_back(std::move(item));
  return static_cast<int>(list.size()) - 1;
}

std::vector<Vec3> mirrored(std::vector<Vec3> vectors) {
  for (Vec3& vector : vectors) vector *= kMirror;
  return vectors;
}

std::vector<double> doublesOf(Vec3 vector) { return {vector.x, vector.y, vector.z}; }

class Writer {
 public:
  explicit Writer(std::string_view shader) : m_shader(shader) {
    m_model.asset.version = "2.0";
    // The other methods write to buffer 0 and scene 0 without checking that they exist.
    m_model.buffers.resize(1);
    m_model.scenes.resize(1);
  }

  void addBones(const Skeleton& skeleton) {
    for (int i = 0; i < std::ssize(skeleton.bones); ++i) {
      tinygltf::Node node;
      node.name = nodeName(skeleton.bones[i].name);
      node.translation = doublesOf(skeleton.localPosition(i) * kMirror);
      m_model.nodes.push_back(node);
      // The parent's node has to exist by now, so a skeleton lists parents before their children.
      // A negative parent hangs the bone on the scene itself.
      const int parent = skeleton.bones[i].parent;
      (parent < 0 ? m_model.scenes[0].nodes : m_model.nodes[parent].children).push_back(i);
    }
  }

  void addMesh(std::string_view name, const std::vector<Surface>& surfaces,
               const Skeleton& skeleton, Node controls) {
    tinygltf::Mesh mesh;
    for (const Surface& surface : surfaces) mesh.primitives.push_back(primitiveOf(surface));
    tinygltf::Node node;
    node.name = name;
    if (controls.child("control")) node.extras = componentsOf(controls);
    node.mesh = append(m_model.meshes, mesh);
    if (!skeleton.bones.empty()) node.skin = addSkin(skeleton);
    // The mesh's node comes after those of the bones and stands beside them in the scene, so it
    // does not disturb their numbering.
    m_model.scenes[0].nodes.push_back(append(m_model.nodes, node));
  }

  std::string bytes() {
    // A skeleton alone stores no data, and glTF forbids an empty buffer. Nothing may be added
    // after this, as addView needs buffer 0.
    if (m_model.bufferViews.empty()) m_model.buffers.clear();
    tinygltf::TinyGLTF writer;
    // The pictures already lie in the buffer as PNG, so the library has none to write.
    writer.SetImageWriter(nullptr, nullptr);
    std::ostringstream stream;
    if (!writer.WriteGltfSceneToStream(&m_model, stream, false, true)) fail("cannot write glTF");
    return stream.str();
  }

 private:
  int addView(std::span<const std::byte> bytes) {
    std::vector<unsigned char>& data = m_model.buffers[0].data;
    tinygltf::BufferView view;
    view.buffer = 0;
    // Rounds up to a multiple of four, which glTF asks of floats and 32-bit indices: after 10
    // bytes the next view starts at 12.
    view.byteOffset = (data.size() + 3) / 4 * 4;
    view.byteLength = bytes.size();
    data.resize(view.byteOffset + bytes.size());
    std::memcpy(&data[view.byteOffset], bytes.data(), bytes.size());
    return append(m_model.bufferViews, view);
  }

  // The element type must be laid out just as `type` and `component` say, for its bytes are copied
  // as they are. The count is in elements: three Vec3 are 36 bytes but count as 3.
  template <class T>
  int addAccessor(const std::vector<T>& values, int type,
                  int component = TINYGLTF_COMPONENT_TYPE_FLOAT) {
    tinygltf::Accessor accessor;
    accessor.bufferView = addView(std::as_bytes(std::span(values)));
    accessor.count = values.size();
    accessor.type = type;
    accessor.componentType = component;
    return append(m_model.accessors, accessor);
  }

  // glTF requires the bounds of positions. They are taken from points that are already mirrored,
  // and there must be at least one.
  int addPositions(const std::vector<Vec3>& points) {
    Vec3 low = points.at(0);
    Vec3 high = low;
    for (const Vec3& point : points) low = glm::min(low, point), high = glm::max(high, point);
    const int index = addAccessor(points, TINYGLTF_TYPE_VEC3);
    m_model.accessors[index].minValues = doublesOf(low);
    m_model.accessors[index].maxValues = doublesOf(high);
    return index;
  }

  tinygltf::Primitive primitiveOf(const Surface& surface) {
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.material = addMaterial(surface.material);
    // Negating X goes with the change of handedness, so the triangles still run clockwise, but a
    // glTF front runs the other way. Reading the list backwards turns each one: 0 1 2, 3 4 5
    // becomes 5 4 3, 2 1 0.
    const std::vector<uint32_t> corners(surface.triangles.rbegin(), surface.triangles.rend());
    primitive.indices =
        addAccessor(corners, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);

    auto& attributes = primitive.attributes;
    attributes["POSITION"] = addPositions(mirrored(surface.positions));
    attributes["NORMAL"] = addAccessor(mirrored(surface.normals), TINYGLTF_TYPE_VEC3);
    attributes["TEXCOORD_0"] = addAccessor(surface.uvs, TINYGLTF_TYPE_VEC2);
    attributes["COLOR_0"] = addAccessor(surface.colors, TINYGLTF_TYPE_VEC4);
    if (!surface.joints.empty()) {
      attributes["JOINTS_0"] =
          addAccessor(surface.joints, TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
      attributes["WEIGHTS_0"] = addAccessor(surface.weights, TINYGLTF_TYPE_VEC4);
    }
    return primitive;
  }

  // {"components": {type: {field: text}}}, which the loader adds to the mesh's object.
  static tinygltf::Value componentsOf(Node controls) {
    tinygltf::Value::Object components;
    for (const Node control : controls.children("control")) {
      tinygltf::Value::Object fields;
      for (const auto attribute : control.attributes()) {
        if (std::string_view(attribute.name()) == "type") continue;
        fields[attribute.name()] = tinygltf::Value(std::string(attribute.as_string()));
      }
      // Fields stay text, even numbers. Of two controls with the same type, the later replaces the
      // earlier.
      components[text(control, "type")] = tinygltf::Value(fields);
    }
    tinygltf::Value::Object extras;
    extras["components"] = tinygltf::Value(components);
    return tinygltf::Value(extras);
  }

  // The attributes that start with "_" are properties of its shader.
  int addMaterial(Node source) {
    // A surface without a material passes an empty node here, which yields the name "toon", the
    // writer's shader and no properties or texture.
    tinygltf::Material material;
    material.name = source.attribute("name").as_string("toon");
    tinygltf::Value::Object extras;
    extras["shader"] =
        tinygltf::Value(std::string(source.attribute("shader").as_string(m_shader.c_str())));
    for (const auto attribute : source.attributes()) {
      if (attribute.name()[0] != '_') continue;
      tinygltf::Value::Array values;
      // A single number becomes a list too, so "0.5" is stored as [0.5].
      for (const double value : numbers(source, attribute.name())) values.emplace_back(value);
      extras[attribute.name()] = tinygltf::Value(values);
    }
    material.extras = tinygltf::Value(extras);
    if (const Node svg = source.child("svg")) {
      material.pbrMetallicRoughness.baseColorTexture.index = addTexture(encodePng(drawSvg(svg)));
    }
    return append(m_model.materials, material);
  }

  int addTexture(const std::string& png) {
    tinygltf::Image image;
    image.mimeType = "image/png";
    image.bufferView = addView(std::as_bytes(std::span(png)));
    tinygltf::Texture texture;
    texture.source = append(m_model.images, image);
    return append(m_model.textures, texture);
  }

  int addSkin(const Skeleton& skeleton) {
    tinygltf::Skin skin;
    std::vector<Mat4> bindPoses;
    for (const Skeleton::Bone& bone : skeleton.bones) {
      // As bones are unrotated, undoing one is just a move by its negated position in the figure,
      // not the one relative to its parent. A bone at (0.2, 1, 0) is mirrored to (-0.2, 1, 0) and
      // gets the move (0.2, -1, 0). The index in this list doubles as the node's.
      skin.joints.push_back(
          append(bindPoses, engine::composeMatrix(-bone.position * kMirror, {}, Vec3(1))));
    }
    skin.inverseBindMatrices = addAccessor(bindPoses, TINYGLTF_TYPE_MAT4);
    return append(m_model.skins, skin);
  }

  // A copy, since addMaterial needs a terminated string and a view need not be one.
  std::string m_shader;
  tinygltf::Model m_model;
};

}  // namespace

std::string encodeGlb(const Skeleton& skeleton, std::string_view meshName,
                      const std::vector<Surface>& surfaces, std::string_view shader,
                      Node controls) {
  Writer writer(shader);
  writer.addBones(skeleton);
  // Without surfaces the controls are dropped as well, having no mesh object to sit on.
  if (!surfaces.empty()) writer.addMesh(meshName, surfaces, skeleton, controls);
  return writer.bytes();
}

}  // namespace packer
