/*
 * Assembles a tiny binary glTF file in memory from a JSON text and an array of floats, then
 * decodes it. One test follows a skinned vertex through the clip and onto the bones of another
 * object; the other spoils the file in one place at a time and expects an error that names it. The
 * offsets and counts in the JSON describe the float array, so the two must change together.
 */
#include "engine/anim/gltf.h"

#include "engine/anim/animation.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/core/text.h"
#include "support/world_test.h"

namespace {

// A triangle on one bone, which a clip lifts.
constexpr std::string_view kJson = R"({"asset":{"version":"2.0"},"scenes":[{"nodes":[0,1]}],
  "nodes":[{"name":"bone","translation":[1,0,0]},{"name":"skin","mesh":0,"skin":0}],
  "skins":[{"joints":[0]}],"meshes":[{"primitives":[{"attributes":{"POSITION":0}}]}],
  "animations":[{"name":"lift","channels":[{"sampler":0,"target":{"node":0,"path":"translation"}}],
                 "samplers":[{"input":1,"output":2}]}],
  "buffers":[{"byteLength":68}],"bufferViews":[{"buffer":0,"byteLength":68}],
  "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
               {"bufferView":0,"byteOffset":36,"componentType":5126,"count":2,"type":"SCALAR"},
               {"bufferView":0,"byteOffset":44,"componentType":5126,"count":2,"type":"VEC3"}]})";
// 17 floats make the 68 bytes the JSON declares: nine for the corners of the triangle, from byte
// 36 the key times 0 and 1, and from byte 44 the bone's places (1, 0, 0) and (1, 5, 0).
constexpr std::array<float, 17> kNumbers{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 1, 1, 0, 0, 1, 5, 0};

// Takes the low four bytes of the value, which relies on a little-endian machine, as glTF stores
// its words in that order.
std::string word(size_t value) { return {reinterpret_cast<const char*>(&value), 4}; }

std::string makeFile(std::string json) {
  // Chunks must fill whole groups of four bytes, and JSON is padded with spaces. The floats need
  // no padding.
  json.resize((json.size() + 3) / 4 * 4, ' ');
  const std::string numbers(reinterpret_cast<const char*>(kNumbers.data()), sizeof(kNumbers));
  // The length 4 is given because the name of the chunk ends in a zero byte, which a plain C
  // string would drop.
  const std::string chunks =
      word(json.size()) + "JSON" + json + word(numbers.size()) + std::string("BIN\0", 4) + numbers;
  // The total length counts the header of 12 bytes as well.
  return "glTF" + word(2) + word(12 + chunks.size()) + chunks;
}

using Gltf = WorldTest;

TEST_F(Gltf, AMirroredSkinFollowsItsOwnBonesOrOthersOfTheirNames) {
  const Ref<SceneObject> figure = decodeGltf(makeFile(std::string(kJson)), "a.glb")->instantiate();
  const auto skin = figure->getComponentInChildren<SkinnedMeshRenderer>();
  // Decoding mirrors x, which would turn the triangle inside out, so two of its corners change
  // places.
  EXPECT_THAT(skin->sharedMesh()->data().triangles, testing::ElementsAre(0, 2, 1));
  EXPECT_TRUE(figure->getComponent<Animation>()->play("lift"));
  stepSeconds(1.5);
  // The clip has ended with the bone at (1, 5, 0). The corner (2, 0, 0) is carried to (3, 5, 0),
  // and mirroring makes that -3.
  EXPECT_EQ(skin->posedMesh().data().vertices[1], Vec3(-3, 5, 0));

  const Ref<SceneObject> other = SceneObject::create("other");
  // Returns the name of a bone it cannot find, or nothing when all are found.
  EXPECT_EQ(skin->rebindBones(*other), "bone");
  SceneObject::create("bone", other)->setLocalZ(7);
  EXPECT_EQ(skin->rebindBones(*other), std::nullopt);
  // The skin now follows the other bone at (0, 0, 7), so the lift of the clip no longer shows.
  EXPECT_EQ(skin->posedMesh().data().vertices[1], Vec3(-2, 0, 7));
}

TEST_F(Gltf, ADamagedFileIsAnErrorThatNamesIt) {
  // The damages are, in order: more items than there are bytes, keys that run past the end, a
  // joint that does not exist, a node that is its own child, a missing mesh, a view past the
  // buffer, and a buffer kept outside the file.
  const std::pair<std::string_view, std::string_view> damages[] = {
      {R"("count":3)", R"("count":300)"},
      {R"("byteOffset":44)", R"("byteOffset":64)"},
      {R"("joints":[0])", R"("joints":[9])"},
      {R"("name":"bone",)", R"("children":[0],)"},
      {R"("mesh":0)", R"("mesh":4)"},
      {R"("buffer":0,)", R"("buffer":0,"byteOffset":60,)"},
      {R"([{"byteLength":68}])", R"([{"byteLength":68,"uri":"/etc/passwd"}])"}};
  std::vector<std::string> files{"", makeFile(std::string(kJson)).substr(0, 90)};
  // The text is damaged before makeFile measures it, so the chunk lengths stay right and only the
  // content is wrong.
  for (const auto& [from, to] : damages) files.push_back(makeFile(replaceAll(kJson, from, to)));
  for (const std::string& file : files) {
    EXPECT_THAT([&] { decodeGltf(file, "a.glb"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("a.glb")));
  }
}

}  // namespace
