/*
 * Turns a binary glTF file into a template. Importer::build makes an object for each node of the
 * scene, then the materials, then renderers and components, and last the clips; this order
 * matters, since skins and clips look objects up by node and renderers look materials up by index.
 * All geometry and motion is mirrored along x on the way, and points, rotations, bind poses and
 * triangle corners must agree on that. Any failure throws, and decodeGltf puts the file's path in
 * front of the message.
 */
#include "engine/anim/gltf.h"

#include <tiny_gltf.h>

#include "engine/anim/animation.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/core/component_type.h"
#include "engine/io/asset_store.h"
#include "engine/io/files.h"

namespace engine {
namespace {

// Bounds the recursion of addNode, which a long chain of nodes could otherwise drive through the
// stack.
constexpr int kMaxNodeDepth = 100;
constexpr Vec3 kMirror{-1, 1, 1};
// For x, y, z and w. Mirroring along x keeps turns about x and reverses those about y and z: 0
// 0.71 0 0.71 becomes 0 -0.71 0 0.71.
constexpr Vec4 kMirrorRotation{1, -1, -1, 1};

// Copies the bytes out because nothing aligns them for T. A normalized integer is divided by its
// type's maximum, so an unsigned byte of 51 becomes 0.2.
template <class T>
float componentAt(const unsigned char* bytes, bool isNormalized) {
  T value;
  std::memcpy(&value, bytes, sizeof(T));
  const auto number = static_cast<float>(value);
  return isNormalized ? number / static_cast<float>(std::numeric_limits<T>::max()) : number;
}

float componentAt(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
  switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return componentAt<int8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return componentAt<uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return componentAt<int16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return componentAt<uint16_t>(bytes, accessor.normalized);
    // Normalizing is meant for the 8 and 16 bit types, so the flag is ignored here.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return componentAt<uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return componentAt<float>(bytes, false);
    default: fail("unknown component type {}", accessor.componentType);
  }
}

// Overwrites as many numbers as the file gives and keeps the rest of `value` as defaults. Surplus
// numbers are dropped.
template <class T>
T filled(T value, const std::vector<double>& numbers) {
  for (int i = 0; i < T::length() && i < std::ssize(numbers); ++i) value[i] = float(numbers[i]);
  return value;
}

uint32_t indexBelow(float number, size_t count) {
  // Written as a negation so that NaN, which fails every comparison, is refused too. The check
  // must precede the cast, which is undefined for a float that does not fit.
  if (!(number >= 0 && number < static_cast<float>(count))) fail("an index is out of range");
  return static_cast<uint32_t>(number);
}

tinygltf::Model parse(std::string_view bytes) {
  tinygltf::TinyGLTF loader;
  // Accepts each image without decoding it. readMaterial decodes from the buffer those images that
  // a material uses.
  loader.SetImageLoader([](auto...) { return true; }, nullptr);
  tinygltf::FsCallbacks noFiles{};
  loader.SetFsCallbacks(noFiles);

  tinygltf::Model model;
  std::string error;
  std::string warning;
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, data, unsigned(bytes.size()))) {
    fail("not a glTF file: {}", error.substr(0, error.find('\n')));
  }
  return model;
}

// The fields that a file may give a component hold numbers, colours and words: nothing that
// names an object or an asset.
class PlainValues final : public FieldScope {
 public:
  Ref<SceneObject> findObject(std::string_view id) override {
    fail("a component's field cannot name the object \"{}\"", id);
  }
  Ptr<Asset> findAsset(std::string_view path) override {
    fail("a component's field cannot name the asset \"{}\"", path);
  }
  std::string_view resolveColor(std::string_view text) override { return text; }
};

// Every index and extent in the file is checked, as the library checks few.
class Importer {
 public:
  // Keeps only a view of `path`, which must outlive the importer.
  Importer(std::string_view bytes, std::string_view path)
      : m_model(parse(bytes)), m_path(path), m_objects(m_model.nodes.size()) {}

  Ptr<Template> build() {
    std::unique_ptr<SceneObject> root = SceneObject::createPrototype(stemOf(m_path));
    m_root = root.get();
    // The library gives -1 when the file names no default scene; the first one is then used. A
    // file without scenes makes `at` throw, which decodeGltf reports.
    for (const int node : m_model.scenes.at(std::max(m_model.defaultScene, 0)).nodes) {
      addNode(node, m_root, 0);
    }
    for (const tinygltf::Material& material : m_model.materials) {
      m_materials.push_back(readMaterial(material));
    }
    // A second pass, because a skin may name any node as a joint, including one that comes after
    // its own. Nodes outside the scene have no object and are skipped.
    for (size_t i = 0; i < m_objects.size(); ++i) {
      if (m_objects[i] && m_model.nodes[i].mesh >= 0) addRenderer(m_model.nodes[i], *m_objects[i]);
      if (m_objects[i]) addComponents(m_model.nodes[i].extras, *m_objects[i]);
    }
    for (const tinygltf::Animation& animation : m_model.animations) {
      // The component is created with the first clip, so a model without animations gets none.
      m_root->getOrAddComponent<Animation>()->addClip(readClip(animation));
    }
    return makePtr<Template>(std::move(root));
  }

 private:
  // The bytes of a buffer view, which stay owned by the model. An index of -1, the library's mark
  // for none, turns into a huge number in `at` and throws like any other bad index.
  std::span<const unsigned char> viewAt(int index) const {
    const tinygltf::BufferView& view = m_model.bufferViews.at(index);
    const std::span<const unsigned char> all = m_model.buffers.at(view.buffer).data;
    // Compares by subtraction, as the sum of offset and length could wrap around and pass.
    if (view.byteOffset > all.size() || view.byteLength > all.size() - view.byteOffset) {
      fail("a view lies outside its buffer");
    }
    return all.subspan(view.byteOffset, view.byteLength);
  }

  // Numbers that an element lacks are those of `blank`.
  template <class T>
  std::vector<T> read(int index, T blank = {}) const {
    const tinygltf::Accessor& accessor = m_model.accessors.at(index);
    const std::span<const unsigned char> bytes = viewAt(accessor.bufferView);
    // The view can be indexed without a check here, because viewAt has already tested the index.
    const int stride = accessor.ByteStride(m_model.bufferViews[accessor.bufferView]);
    const int width = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const int count = tinygltf::GetNumComponentsInType(accessor.type);
    // The last element needs only its own width, not a full stride. Ten elements of 12 bytes at
    // offset 12 and stride 32 end at 12 + 288 + 12 = 312 and fit a view of 320. The count is held
    // against the view's size before it is multiplied or used to allocate.
    if (stride <= 0 || width <= 0 || count <= 0 || accessor.count == 0 ||
        accessor.count > bytes.size() || accessor.byteOffset > bytes.size() ||
        accessor.byteOffset + (accessor.count - 1) * stride + size_t(count * width) >
            bytes.size()) {
      fail("an accessor lies outside its view");
    }

    std::vector<T> values(accessor.count, blank);
    for (size_t i = 0; i < values.size(); ++i) {
      const unsigned char* element = &bytes[accessor.byteOffset + i * stride];
      auto* numbers = reinterpret_cast<float*>(&values[i]);
      for (int k = 0; k < std::min<int>(count, sizeof(T) / sizeof(float)); ++k) {
        numbers[k] = componentAt(element + k * width, accessor);
        if (!std::isfinite(numbers[k])) fail("a number is not finite");
      }
    }
    return values;
  }

  // A missing attribute yields `count` blanks, so every vertex list of the mesh keeps the same
  // length across primitives.
  template <class T>
  std::vector<T> attribute(const tinygltf::Primitive& primitive, const char* name, size_t count,
                           T blank = {}) const {
    const auto found = primitive.attributes.find(name);
    if (found == primitive.attributes.end()) return std::vector<T>(count, blank);
    std::vector<T> values = read(found->second, blank);
    if (values.size() != count) fail("{} has the wrong length", name);
    return values;
  }

  void addNode(int index, Ref<SceneObject> parent, int depth) {
    // An object already there means that two parents share the node or that it is its own
    // ancestor. The entry is filled before the children are visited, so a loop is caught on its
    // first return.
    if (m_objects.at(index) || depth > kMaxNodeDepth) fail("its nodes are no tree");
    const tinygltf::Node& node = m_model.nodes[index];
    // Only separate translation, rotation and scale are read, so a matrix would be lost without a
    // word.
    if (!node.matrix.empty()) fail("node \"{}\" is placed by a matrix", node.name);
    const Ref<SceneObject> object = m_objects[index] = SceneObject::create(node.name, parent);
    const Vec4 turn = filled(Vec4(0, 0, 0, 1), node.rotation) * kMirrorRotation;
    object->set_localPosition(filled(Vec3(0), node.translation) * kMirror);
    // The file stores x y z w, while the quaternion is built with w first.
    object->set_localRotation({turn.w, turn.x, turn.y, turn.z});
    // Not mirrored: a scale along the axes is the same on both sides of the mirror.
    object->set_localScale(filled(Vec3(1), node.scale));
    for (const int child : node.children) addNode(child, object, depth + 1);
  }

  Ptr<Material> readMaterial(const tinygltf::Material& source) const {
    std::string shader(source.alphaMode == "BLEND" ? Shader::kTransparent : Shader::kOpaque);
    const tinygltf::Value& extras = source.extras;
    // An explicit shader name in the extras wins over the choice made by alpha mode.
    if (extras.Has("shader")) shader = extras.Get("shader").Get<std::string>();
    const auto material = makePtr<Material>(std::string_view(shader));
    material->set_name(source.name);
    material->set_color(filled(kWhite, source.pbrMetallicRoughness.baseColorFactor));

    if (const int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
      const auto bytes = viewAt(m_model.images.at(m_model.textures.at(texture).source).bufferView);
      material->set_mainTexture(Texture::decode({bytes.begin(), bytes.end()}, m_path));
      material->mainTexture()->set_filter(Texture::Filter::Mipmapped);
    }
    // The remaining extras become shader properties: a number fills the first component, an array
    // up to four, so [1, 2] gives 1 2 0 0. Strings are passed over, "shader" among them.
    for (const std::string& name : extras.Keys()) {
      const tinygltf::Value& given = extras.Get(name);
      Vec4 value(given.GetNumberAsDouble(), 0, 0, 0);
      for (int i = 0; i < std::min<int>(4, int(given.ArrayLen())); ++i) {
        value[i] = static_cast<float>(given.Get(i).GetNumberAsDouble());
      }
      if (!given.IsString()) material->setColor(name, value);
    }
    return material;
  }

  // Appends one primitive to a mesh that may already hold others. `first` is the number of
  // vertices before it, by which its indices must be shifted.
  void appendPrimitive(const tinygltf::Primitive& primitive, MeshData& mesh) const {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) fail("a mesh is not made of triangles");
    const std::vector<Vec3> points = read<Vec3>(primitive.attributes.at("POSITION"));
    const size_t count = points.size();
    const auto first = static_cast<uint32_t>(mesh.vertices.size());

    for (const Vec3& point : points) mesh.vertices.push_back(point * kMirror);
    for (const Vec3& normal : attribute(primitive, "NORMAL", count, Vec3(0, 1, 0))) {
      mesh.normals.push_back(normal * kMirror);
    }
    for (const Vec2& uv : attribute<Vec2>(primitive, "TEXCOORD_0", count)) {
      // Flips the vertical texture coordinate, so 0.25 becomes 0.75.
      mesh.uvs.emplace_back(uv.x, 1 - uv.y);
    }
    for (const Color& color : attribute(primitive, "COLOR_0", count, kWhite)) {
      mesh.colors.push_back(color);
    }
    // addRenderer fills the bind poses beforehand for a node with a skin, so their presence tells
    // a skinned mesh from a rigid one.
    if (!mesh.bindPoses.empty()) appendWeights(primitive, count, mesh);

    // Without indices the vertices form triangles in the order they come: 0 1 2, then 3 4 5.
    std::vector<float> corners(count);
    std::iota(corners.begin(), corners.end(), 0.0f);
    if (primitive.indices >= 0) corners = read<float>(primitive.indices);
    if (corners.size() % 3 != 0) fail("a triangle is incomplete");
    // The range starts where the list ends now, so this has to come before the corners are added.
    // One range per primitive keeps them in step with addRenderer's list of materials.
    mesh.subMeshes.push_back({uint32_t(mesh.triangles.size()), uint32_t(corners.size())});
    for (size_t i = 0; i < corners.size(); i += 3) {
      // Mirroring turns each triangle's winding around, and swapping two corners turns it back.
      // With `first` at 100, corners 4 5 6 become 104 106 105.
      for (const size_t k : {0, 2, 1})
        mesh.triangles.push_back(first + indexBelow(corners[i + k], count));
    }
  }

  // Joint numbers count within the skin's own list, not among the nodes. All four are checked,
  // even those of zero weight. A primitive without either attribute hangs wholly on the skin's
  // first joint.
  void appendWeights(const tinygltf::Primitive& primitive, size_t count, MeshData& mesh) const {
    const std::vector<Vec4> joints = attribute<Vec4>(primitive, "JOINTS_0", count);
    const std::vector<Vec4> weights = attribute(primitive, "WEIGHTS_0", count, Vec4(1, 0, 0, 0));
    for (size_t i = 0; i < count; ++i) {
      BoneWeight& skin = mesh.boneWeights.emplace_back(BoneWeight{.weights = weights[i]});
      for (int k = 0; k < 4; ++k) {
        skin.bones[k] = static_cast<uint16_t>(indexBelow(joints[i][k], mesh.bindPoses.size()));
      }
    }
  }

  std::vector<Mat4> readBindPoses(const tinygltf::Skin& skin) const {
    // A skin without matrices gets identities, one for each joint.
    std::vector<Mat4> poses(skin.joints.size(), Mat4(1));
    if (skin.inverseBindMatrices >= 0) poses = read<Mat4>(skin.inverseBindMatrices);
    if (poses.size() != skin.joints.size()) fail("a skin has the wrong number of matrices");
    const Mat4 mirror = composeMatrix({}, {}, kMirror);
    // The mirror is its own inverse: the right one takes a point back to the file's space, and the
    // left one returns the result. A move by 2 3 4 becomes one by -2 3 4.
    for (Mat4& pose : poses) pose = mirror * pose * mirror;
    return poses;
  }

  // A node may exist in the file and still have no object, if the scene does not reach it.
  Ref<SceneObject> objectAt(int index) const {
    if (!m_objects.at(index)) fail("node {} is not in the scene", index);
    return m_objects[index];
  }

  void addRenderer(const tinygltf::Node& node, SceneObject& object) const {
    MeshData data;
    // Must come before the primitives, whose weights are read and checked against these poses.
    if (node.skin >= 0) data.bindPoses = readBindPoses(m_model.skins.at(node.skin));
    std::vector<Ptr<Material>> materials;
    for (const tinygltf::Primitive& primitive : m_model.meshes.at(node.mesh).primitives) {
      appendPrimitive(primitive, data);
      // A primitive without a material gets a fresh opaque one, so the list stays as long as the
      // mesh's list of ranges.
      materials.push_back(primitive.material < 0 ? makePtr<Material>(Shader::kOpaque)
                                                 : m_materials.at(primitive.material));
    }
    const auto mesh = makePtr<Mesh>(std::move(data));
    mesh->set_name(node.name);

    if (node.skin < 0) {
      object.addComponent<MeshFilter>()->mesh = mesh;
      return object.addComponent<MeshRenderer>()->set_sharedMaterials(materials);
    }
    std::vector<Ref<SceneObject>> bones;
    // In the order of the skin's joints, which the vertices' bone numbers and the bind poses
    // share.
    for (const int joint : m_model.skins[node.skin].joints) bones.push_back(objectAt(joint));
    const auto renderer = object.addComponent<SkinnedMeshRenderer>();
    renderer->set_sharedMesh(mesh);
    renderer->set_bones(bones);
    renderer->set_sharedMaterials(materials);
  }

  // {"components": {type: {field: text}}} in a node's extras, after its renderer.
  void addComponents(const tinygltf::Value& extras, SceneObject& object) const {
    if (!extras.IsObject() || !extras.Has("components")) return;
    const tinygltf::Value& components = extras.Get("components");
    for (const std::string& name : components.Keys()) {
      const ComponentType* type = ComponentType::find(name);
      if (!type) fail("there is no component \"{}\"", name);
      const Ref<Component> component = object.addComponent(*type);
      const tinygltf::Value& fields = components.Get(name);
      for (const std::string& field_name : fields.Keys()) {
        const ComponentType::Field* field = type->findField(field_name);
        const tinygltf::Value& given = fields.Get(field_name);
        if (!field || !given.IsString()) fail("{} has no field \"{}\"", name, field_name);
        // Refuses any text that asks for an object or an asset, so a field of such a type makes
        // the import fail.
        PlainValues scope;
        field->read(*component, {.name = field_name, .text = given.Get<std::string>()}, scope);
      }
    }
  }

  ClipTrack readTrack(const tinygltf::AnimationChannel& channel,
                      const tinygltf::AnimationSampler& sampler) const {
    // Cuts off the root's path and the separator after it, as a track's path starts below the
    // animated object: with a root "ship", "ship/mast/sail" becomes "mast/sail".
    ClipTrack track{.path =
                        objectAt(channel.target_node)->path().substr(m_root->path().size() + 1)};
    // Fits a translation, which is the default; the trailing 1 leaves the fourth number alone.
    // Rotation and scale replace it below, in line with what addNode does to a node at rest.
    Vec4 mirror(kMirror, 1);
    if (channel.target_path == "rotation") {
      track.property = Property::Rotation;
      track.hasQuaternions = true;
      mirror = kMirrorRotation;
    } else if (channel.target_path == "scale") {
      track.property = Property::Scale;
      mirror = Vec4(1);
    }

    const std::vector<float> times = read<float>(sampler.input);
    const std::vector<Vec4> values = read<Vec4>(sampler.output);
    // Cubic splines carry three values for each time and fail here. Unsorted times would break the
    // search in ClipTrack::sample. `read` refuses an empty accessor, so the track has at least one
    // key.
    if (values.size() != times.size() || !std::ranges::is_sorted(times)) fail("unusable keys");
    // An ease describes the way to its key, so Step holds the previous value until that key's
    // time.
    const Ease ease = sampler.interpolation == "STEP" ? Ease::Step : Ease::Linear;
    for (size_t i = 0; i < times.size(); ++i)
      track.keys.push_back({times[i], values[i] * mirror, ease});
    return track;
  }

  Ptr<AnimationClip> readClip(const tinygltf::Animation& animation) const {
    const auto clip = makePtr<AnimationClip>();
    clip->set_name(animation.name);
    if (animation.extras.Has("loop")) clip->wrap = Wrap::Loop;
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
      // Morph weights have no matching property, and readTrack would take them for positions.
      if (channel.target_path == "weights") continue;
      clip->tracks.push_back(readTrack(channel, animation.samplers.at(channel.sampler)));
      // The times are sorted, so the last key is the track's latest.
      clip->length = std::max(clip->length, clip->tracks.back().keys.back().time);
    }
    return clip;
  }

  // Has to be declared before `m_objects`, whose size the constructor takes from it.
  tinygltf::Model m_model;
  std::string_view m_path;
  // Owned by `build` until it is handed to the template.
  Ref<SceneObject> m_root;
  // By node; nothing for one that is not in the scene.
  std::vector<Ref<SceneObject>> m_objects;
  // By the file's material index. Primitives with the same index share one material.
  std::vector<Ptr<Material>> m_materials;
};

const AssetDecoder kModels(".glb", [](AssetFile& file) -> Ptr<Asset> {
  return decodeGltf(file.bytes, file.path);
});

}  // namespace

Ptr<Template> decodeGltf(std::string_view bytes, std::string_view path) {
  try {
    return Importer(bytes, path).build();
  } catch (const std::out_of_range&) {
    fail("{}: refers to something that it lacks", path);
  } catch (const std::exception& error) {
    fail("{}: {}", path, error.what());
  }
}

}  // namespace engine
