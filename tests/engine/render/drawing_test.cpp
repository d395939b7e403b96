#include <zlib.h>

#include <thread>

#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "support/world_test.h"

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr int32_t kSide = 16;

MATCHER_P(Shows, color, "") { return glm::distance(toColor(arg), Color(color)) < 0.03f; }

// A square as large as the screen.
class Tile : public Drawable {
 public:
  QuadStyle style;

  void draw(DrawList& list) override {
    const QuadVertex corners[] = {
        {{-1, -1}, {0, 0}}, {{-1, 1}, {0, 1}}, {{1, 1}, {1, 1}}, {{1, -1}, {1, 0}}};
    list.addQuads(corners, object()->worldMatrix(), style);
  }
};

class Drawing : public WorldTest {
 protected:
  Drawing() {
    Screen::setSize(kSide, kSide);
    Texture::set_arePreparedAside(true);
  }
  ~Drawing() override { Texture::set_arePreparedAside(false); }

  static Ref<Camera> addCamera() {
    const Ref<Camera> camera = SceneObject::create("Camera")->addComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 1;
    camera->nearClip = -10;
    return camera;
  }

  static Ref<Tile> addTile(Color tint, float z = 0) {
    const Ref<Tile> tile = SceneObject::create("Tile")->addComponent<Tile>();
    tile->style.tint = tint;
    tile->object()->setLocalZ(z);
    return tile;
  }

  static Ref<MeshRenderer> addCube(std::string_view shader) {
    const Ref<SceneObject> cube = SceneObject::create("Cube");
    cube->addComponent<MeshFilter>()->mesh = Mesh::cube();
    const Ref<MeshRenderer> renderer = cube->addComponent<MeshRenderer>();
    renderer->set_sharedMaterial(makePtr<Material>(shader));
    return renderer;
  }

  // Red above green.
  static Image flag() { return {1, 2, {toColor32(kRed), toColor32(kGreen)}}; }
  // Black and white pixels in turn, in both directions.
  static Image checks(int32_t side) {
    Image image = Image::filled(side, side, kWhite);
    for (int32_t y = 0; y < side; ++y) {
      for (int32_t x = (y + 1) % 2; x < side; x += 2) image.at(x, y) = toColor32(kBlack);
    }
    return image;
  }
  // A picture as it comes from a file, and so as one that it can be decoded from again.
  Ptr<Texture> fromFile(const Image& image) {
    const std::string path = fmt::format("art/picture{}.png", ++m_files);
    image.savePng(m_folder / "picture.png");
    return Texture::decode(readFile(m_folder / "picture.png"), path);
  }
  static Color32 middle() { return Graphics::capture().at(kSide / 2, kSide / 2); }
  // Every channel differs from its neighbours, and the alpha runs through all of its values.
  static Image varied(int32_t width, int32_t height) {
    Image art = Image::filled(width, height, kClear);
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        const auto level = [](int32_t value) { return static_cast<uint8_t>(value * 37 % 256); };
        art.at(x, y) = {level(x + y), level(3 * x), level(5 * y + x), level((x * y + 3) * 11)};
      }
    }
    return art;
  }

  Ref<Camera> camera = addCamera();

 private:
  TemporaryFolder m_folder;
  int32_t m_files = 0;
};

TEST_F(Drawing, QueueThenDistanceThenOrderThenTheTreeDecideWhatIsOnTop) {
  const Ref<Tile> red = addTile(kRed);
  const Ref<Tile> green = addTile(kGreen);
  EXPECT_THAT(middle(), Shows(kGreen));
  EXPECT_EQ(Graphics::drawCallCount(), 1);

  red->style.order = 1;
  EXPECT_THAT(middle(), Shows(kRed));
  green->object()->setLocalZ(-1);
  EXPECT_THAT(middle(), Shows(kGreen));

  Material later;
  later.set_renderQueue(RenderQueue::kTransparent + 1);
  red->style.material = &later;
  EXPECT_THAT(middle(), Shows(kRed));

  // Back in the order of adding, and then with one more than before.
  red->style.material = nullptr;
  EXPECT_THAT(middle(), Shows(kGreen));
  addTile(kBlue, -1);
  EXPECT_THAT(middle(), Shows(kBlue));
}

TEST_F(Drawing, BlendsAsTheShaderSays) {
  const std::pair<std::string_view, Color> cases[] = {
      {Shader::kTransparent, {0.75f, 0.25f, 0.25f, 1}}, {Shader::kAdditive, {1, 0.5f, 0.5f, 1}},
      {Shader::kMultiply, {0.5f, 0.25f, 0.25f, 1}},     {"Effect/Sub", {0, 0.5f, 0.5f, 1}},
      {"Effect/Screen", {0.75f, 0.5f, 0.5f, 1}},        {Shader::kCutout, kRed},
      {"Custom/Picture", {0.75f, 0.25f, 0.25f, 1}},     {"project/ColorOne", {0.5f, 0.5f, 0.5f, 1}},
      {"Custom/CrossFade", {0.75f, 0.25f, 0.25f, 1}},   {"ConvAspect_BlackBelt", {0.5f, 0, 0, 1}}};
  camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
  const Ref<Tile> tile = addTile({1, 0, 0, 0.5f});
  for (const auto& [shader, expected] : cases) {
    const Material material(shader);
    tile->style.material = &material;
    EXPECT_THAT(middle(), Shows(expected)) << shader;
  }
}

TEST_F(Drawing, TexturesStandUprightAndTakeLaterChanges) {
  Texture texture(flag());
  texture.set_filter(Texture::Filter::Point);
  addTile(kWhite)->style.texture = &texture;
  EXPECT_THAT(Graphics::capture().at(0, 0), Shows(kRed));

  texture.setPixel(0, 1, kBlue);
  const Image picture = Graphics::capture();
  EXPECT_THAT(picture.at(0, 0), Shows(kRed));
  EXPECT_THAT(picture.at(0, kSide - 1), Shows(kBlue));
  EXPECT_THROW(texture.setPixel(1, 0, kBlue), Error);
}

TEST_F(Drawing, MasksAndClipAreasHideAPart) {
  const auto mask = makePtr<Texture>(2, 1, Texture::Format::Alpha);
  mask->setPixel(0, 0, kWhite);
  Material masked(Shader::kMask);
  masked.setTexture("_AlphaTex", mask);
  addTile(kWhite)->style = {.material = &masked, .clip = ClipArea{{-2, 0, 4, 4}, {0, 0.625f}}};

  const Image picture = Graphics::capture();
  EXPECT_THAT(picture.at(1, 1), Shows(kWhite));
  EXPECT_THAT(picture.at(1, 5), Shows(Color(0.5f, 0.5f, 0.5f, 1)));
  EXPECT_THAT(picture.at(1, 9), Shows(kBlack));
  EXPECT_THAT(picture.at(14, 1), Shows(kBlack));
}

// Quads drawn white throughout take a shader that only copies their picture.
TEST_F(Drawing, WhiteQuadsDrawAsTintedOnesAndATintOrColourInTheirCallStillShows) {
  Texture texture(varied(kSide, kSide));
  texture.set_filter(Texture::Filter::Point);
  const Ref<Tile> tile = addTile(kWhite);
  tile->style.texture = &texture;
  const Image white = Graphics::capture();

  // Off the screen, in the same call, so that the call is no longer white throughout.
  const Ref<Tile> tinted = addTile({1, 0.5f, 0.5f, 1});
  tinted->style.texture = &texture;
  tinted->object()->setLocalX(4);
  EXPECT_TRUE(Graphics::capture().pixels == white.pixels);
  EXPECT_EQ(Graphics::drawCallCount(), 1);

  tile->style.texture = nullptr;
  tinted->style.texture = nullptr;
  tinted->object()->setLocalX(1.5f);
  const Image both = Graphics::capture();
  EXPECT_THAT(both.at(1, kSide / 2), Shows(kWhite));
  EXPECT_THAT(both.at(kSide - 1, kSide / 2), Shows(Color(1, 0.5f, 0.5f, 1)));
  EXPECT_EQ(Graphics::drawCallCount(), 1);

  Material colored;
  colored.set_color(kBlue);
  const Ref<Tile> plain = addTile(kWhite, -1);
  plain->style.material = &colored;
  EXPECT_THAT(middle(), Shows(kBlue));
}

TEST_F(Drawing, ACameraDrawsItsLayersIntoATextureThatAnotherShows) {
  Texture texture(flag());
  const Ref<Tile> hidden = addTile(kWhite, -1);
  hidden->style.texture = &texture;
  hidden->object()->set_layer(3);
  const Ref<Camera> painter = addCamera();
  painter->cullingMask = 1 << 3;
  painter->targetTexture = makePtr<RenderTexture>(kSide, kSide);
  addTile(kWhite)->style.texture = painter->targetTexture.get();
  camera->cullingMask = 1;
  camera->viewport = {0, 0, 0.5f, 1};

  const Image picture = Graphics::capture();
  EXPECT_THAT(picture.at(2, 0), Shows(kRed));
  EXPECT_THAT(picture.at(2, kSide - 1), Shows(kGreen));
  EXPECT_THAT(picture.at(12, 0), Shows(kBlack));
}

TEST_F(Drawing, SolidMeshesHideWhatIsBehindThemAlsoWhenMirrored) {
  addTile(kGreen, 0.25f);
  for (const auto shader : {Shader::kOpaque, Shader::kStage, Shader::kCharacter}) {
    const Ref<MeshRenderer> cube = addCube(shader);
    cube->properties.setColor("_Color", kBlue);
    cube->object()->set_localScale({-1, 1, 1});
    EXPECT_GT(middle().b, 200) << shader;
    EXPECT_LT(middle().g, 30) << shader;
    destroyNow(cube->object());
  }
}

// What is drawn is gathered once and kept while the tree stays as it was.
TEST_F(Drawing, WhatIsAddedHiddenOrMovedAfterAFrameShowsSoInTheNext) {
  const Ref<Tile> tile = addTile(kRed);
  EXPECT_THAT(middle(), Shows(kRed));
  tile->object()->setActive(false);
  EXPECT_THAT(middle(), Shows(kBlack));
  tile->object()->setActive(true);
  const Ref<Tile> nearer = addTile(kGreen, -1);
  EXPECT_THAT(middle(), Shows(kGreen));
  destroyNow(nearer);
  EXPECT_THAT(middle(), Shows(kRed));

  const Ref<SceneObject> hidden = SceneObject::create("Hidden");
  hidden->setActive(false);
  EXPECT_THAT(middle(), Shows(kRed));
  tile->object()->setParent(hidden);
  EXPECT_THAT(middle(), Shows(kBlack));
  hidden->setActive(true);
  EXPECT_THAT(middle(), Shows(kRed));
}

// Of two things at one distance the later in the tree draws on top, also once they swap places.
TEST_F(Drawing, AChangeOfSiblingOrderShowsInTheNextFrame) {
  const Ref<Tile> red = addTile(kRed);
  addTile(kGreen);
  EXPECT_THAT(middle(), Shows(kGreen));
  red->object()->set_siblingIndex(red->object()->siblingIndex() + 1);
  EXPECT_THAT(middle(), Shows(kRed));
}

// The clear of a depth buffer waits for a draw that uses it; a later camera that keeps the depth
// must still find it cleared, not holding the last frame's.
TEST_F(Drawing, ACameraThatKeepsTheDepthFindsItClearedByTheOneBefore) {
  constexpr int32_t kLaterLayer = 8;
  const Ref<Camera> later = addCamera();
  later->clear = Camera::Clear::Nothing;
  later->depth = 1;
  later->cullingMask = 1 << kLaterLayer;
  camera->cullingMask = 1;

  const Ref<MeshRenderer> near = addCube(Shader::kOpaque);
  near->properties.setColor("_Color", kBlue);
  EXPECT_GT(middle().b, 200);
  destroyNow(near->object());

  const Ref<MeshRenderer> far = addCube(Shader::kOpaque);
  far->properties.setColor("_Color", kGreen);
  far->object()->setLocalZ(2);
  far->object()->set_layer(kLaterLayer);
  EXPECT_GT(middle().g, 200);
}

// A camera with a smaller viewport clears its own part of the screen, and one drawn after it in
// another part leaves it as it was.
TEST_F(Drawing, ACameraClearsOnlyItsViewport) {
  camera->backgroundColor = kRed;
  camera->viewport = {0, 0, 0.5f, 1};
  const Image left = Graphics::capture();
  EXPECT_THAT(left.at(kSide / 4, kSide / 2), Shows(kRed));
  EXPECT_THAT(left.at(kSide * 3 / 4, kSide / 2), Shows(kBlack));

  const Ref<Camera> right = addCamera();
  right->backgroundColor = kGreen;
  right->viewport = {0.5f, 0, 0.5f, 1};
  right->depth = 1;
  const Image both = Graphics::capture();
  EXPECT_THAT(both.at(kSide / 4, kSide / 2), Shows(kRed));
  EXPECT_THAT(both.at(kSide * 3 / 4, kSide / 2), Shows(kGreen));
}

TEST_F(Drawing, AMeshDrawnOnceShowsForItsCameraAndFrameOnly) {
  const auto red = makePtr<Material>();
  red->set_color(kRed);
  Graphics::drawMesh({Mesh::quad(), Mat4(1), red, 0, camera});
  EXPECT_THAT(middle(), Shows(kRed));
  step();
  EXPECT_THAT(middle(), Shows(kBlack));

  const Ref<Camera> gone = addCamera();
  Graphics::drawMesh({Mesh::quad(), Mat4(1), red, 0, gone});
  destroyNow(gone->object());
  EXPECT_THAT(middle(), Shows(kBlack));
}

TEST_F(Drawing, AMeshWithABadIndexIsReportedAndTheRestDrawn) {
  addTile(kGreen);
  const auto broken = makePtr<Mesh>(*Mesh::quad());
  broken->edit().triangles[1] = 4;
  Graphics::drawMesh({broken});
  expectError("lacks vertices");
  EXPECT_THAT(middle(), Shows(kGreen));
}

TEST_F(Drawing, MotionBlurKeepsAShareOfTheLastFrame) {
  camera->object()->addComponent<MotionBlur>()->blurAmount = 0.75f;
  const Ref<Tile> tile = addTile(kRed);
  EXPECT_THAT(middle(), Shows(kRed));
  tile->style.tint = kBlue;
  EXPECT_THAT(middle(), Shows(Color(0.75f, 0, 0.25f, 1)));
}

TEST_F(Drawing, ARendererCopiesASharedMaterialOnce) {
  const Ref<MeshRenderer> first = addCube(Shader::kOpaque);
  const auto second = instantiate(first->object())->getComponent<MeshRenderer>();
  EXPECT_EQ(first->sharedMaterial(), second->sharedMaterial());

  const Ptr<Material> own = second->material();
  own->set_color(kRed);
  EXPECT_EQ(second->material(), own);
  EXPECT_EQ(first->sharedMaterial()->color(), kWhite);
}

TEST(Materials, AValueBehindAKeywordDrawsOnlyWhileTheMaterialHasItOn) {
  const PropertyId outline = "_OutlineColor";
  Material material(Shader::kCharacter);
  const Color standard = material.getColor(outline);
  material.setColor(outline, kRed);
  PropertyBlock over;
  over.setColor(outline, kBlue);
  EXPECT_EQ(material.findDrawn(outline)->value, Vec4(standard));
  EXPECT_EQ(material.findDrawn(outline, &over)->value, Vec4(standard));

  material.enableKeyword("_OutlineColor");
  EXPECT_EQ(material.findDrawn(outline)->value, Vec4(kRed));
  EXPECT_EQ(material.findDrawn(outline, &over)->value, Vec4(kBlue));
  EXPECT_TRUE(Material(material).isKeywordEnabled("_OutlineColor")) << "copies keep it";

  material.disableKeyword("_OutlineColor");
  EXPECT_EQ(material.findDrawn(outline)->value, Vec4(standard));
  Material plain(Shader::kTransparent);
  plain.setColor(outline, kRed);
  EXPECT_EQ(plain.findDrawn(outline)->value, Vec4(kRed)) << "only where the shader keeps it";
}

TEST_F(Drawing, PicturesAndMaterialsLoadAndDamagedOnesNameTheirFile) {
  const TemporaryFolder folder;
  flag().savePng(folder / "flag.png");
  std::string png = readFile(folder / "flag.png");
  Resources::add("art/flag.png", png);
  Resources::add("art/cloth.material", R"(<Material shader="Custom/Stage" queue="2005">
      <Texture name="_MainTex" file="flag" scale="2 3"/> <Color name="_Color" value="#0000ff"/>
    </Material>)");

  const auto cloth = Resources::require<Material>("art/cloth");
  EXPECT_EQ(cloth->renderQueue(), 2005);
  EXPECT_EQ(cloth->color(), kBlue);
  EXPECT_EQ(cloth->mainTextureScale(), Vec2(2, 3));
  EXPECT_EQ(cloth->mainTexture()->name(), "flag");
  EXPECT_EQ(cloth->mainTexture()->pixel(0, 1), kGreen);

  const std::string cutShort = png.substr(0, png.size() - 5);
  png[png.size() - 20] ^= 1;
  for (const std::string& bytes :
       {png, cutShort, std::string("\xff\xd8\xff junk"), std::string()}) {
    EXPECT_THAT([&] { Texture::decode(bytes, "art/bad.png"); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("art/bad.png")));
  }
}

// A picture that came from a file gives up its copy on the GPU and is drawn from the file again; a
// picture that exists only in memory keeps it.
TEST_F(Drawing, APictureFromAFileLetsGoOfItsGpuCopyAndDrawsTheSameAgain) {
  const TemporaryFolder folder;
  flag().savePng(folder / "flag.png");
  const Ptr<Texture> decoded = Texture::decode(readFile(folder / "flag.png"), "art/flag.png");
  decoded->set_filter(Texture::Filter::Point);
  const Ref<Tile> tile = addTile(kWhite);
  tile->style.texture = decoded.get();
  EXPECT_THAT(Graphics::capture().at(0, kSide - 1), Shows(kGreen));
  EXPECT_TRUE(Graphics::releaseGpuCopy(*decoded));
  const Image again = Graphics::capture();
  EXPECT_THAT(again.at(0, 0), Shows(kRed));
  EXPECT_THAT(again.at(0, kSide - 1), Shows(kGreen));

  Texture painted(flag());
  painted.set_filter(Texture::Filter::Point);
  tile->style.texture = &painted;
  Graphics::capture();
  EXPECT_FALSE(Graphics::releaseGpuCopy(painted));
  EXPECT_THAT(Graphics::capture().at(0, 0), Shows(kRed));
}

// A picture drawn at half its size draws the same from a copy on the GPU of one pixel in two on
// a side, which holds a quarter of the memory: clear pixels lend their block no colour, and rows
// painted later reach the copy. A size that the reduction does not divide keeps every pixel.
TEST_F(Drawing, APictureShownAtHalfItsSizeDrawsTheSameFromAQuarterOfItsPixels) {
  Image art = varied(2 * kSide, 2 * kSide);
  art.at(4, 6) = toColor32(Color{1, 0, 0, 0});
  art.at(5, 6) = toColor32(kGreen);
  const Ref<Tile> tile = addTile(kWhite);
  const auto drawn = [&](Texture& texture, int32_t reduction) {
    texture.set_gpuReduction(reduction);
    tile->style.texture = &texture;
    const Image image = Graphics::capture();
    EXPECT_EQ(texture.gpuReduction(), reduction);
    return image;
  };
  const auto expectSame = [](const Image& reduced, const Image& whole) {
    for (int32_t y = 0; y < kSide; ++y) {
      for (int32_t x = 0; x < kSide; ++x) {
        EXPECT_THAT(reduced.at(x, y), Shows(toColor(whole.at(x, y)))) << x << ", " << y;
      }
    }
  };

  const Ptr<Texture> fromAFile = fromFile(art);
  const Image whole = drawn(*fromAFile, 1);
  const size_t held = Texture::gpuMemory();
  const Image reduced = drawn(*fromAFile, 2);
  EXPECT_EQ(Texture::gpuMemory(), held - fromAFile->memorySize() * 3 / 4);
  expectSame(reduced, whole);

  Texture painted(art);
  drawn(painted, 2);
  const std::vector<uint8_t> blue(3 * 3 * 4, 0);
  painted.setPixels(3, 5, 3, 3, blue);
  const Image repainted = Graphics::capture();
  expectSame(repainted, drawn(painted, 1));

  Texture odd(Image::filled(2 * kSide + 1, 2 * kSide, kWhite));
  odd.set_gpuReduction(2);
  EXPECT_EQ(odd.gpuReduction(), 1);
  EXPECT_THAT([&] { odd.set_gpuReduction(3); }, testing::Throws<Error>());
}

// A built-in picture keeps neither its pixels nor its file's bytes once it is on the GPU: drawn
// again after letting go of its copy, it is read from its file, as it lies there then. Its pixels
// decode as a picture's do.
TEST_F(Drawing, ABuiltInPictureIsReadFromItsFileAgainWhenItIsNextDrawn) {
  const std::string original = Resources::folder();
  const TemporaryFolder folder;
  flag().savePng(folder / "art/flag.png");
  Resources::setFolder(folder.path());
  const Ptr<Texture> picture = Resources::require<Texture>("art/flag");
  picture->set_filter(Texture::Filter::Point);
  addTile(kWhite)->style.texture = picture.get();
  EXPECT_THAT(Graphics::capture().at(0, 0), Shows(kRed));
  EXPECT_TRUE(Graphics::releaseGpuCopy(*picture));

  Image blue = flag();
  blue.at(0, 0) = toColor32(kBlue);
  blue.savePng(folder / "art/flag.png");
  const Image again = Graphics::capture();
  EXPECT_THAT(again.at(0, 0), Shows(kBlue));
  EXPECT_THAT(again.at(0, kSide - 1), Shows(kGreen));
  Resources::setFolder(original);

  const Image checked = checks(4);
  checked.savePng(folder / "checks.png");
  const std::string png = readFile(folder / "checks.png");
  for (const Image& picture : {checks(4), varied(301, 67)}) {
    picture.savePng(folder / "picture.png");
    const std::string png = readFile(folder / "picture.png");
    const PixelBytes rgba = Image::decodeRgba(png, "picture.png");
    const Image decoded = Image::decode(png, "picture.png");
    ASSERT_EQ(rgba.size(), picture.pixels.size() * sizeof(Color32));
    EXPECT_EQ(std::memcmp(rgba.data(), decoded.pixels.data(), rgba.size()), 0);
    EXPECT_EQ(std::memcmp(rgba.data(), picture.pixels.data(), rgba.size()), 0);
  }
}

// How the rows of a copy on the GPU were made before they were made in one pass.
PixelBytes reducedAsBefore(std::span<const uint8_t> rows, int32_t width, size_t channels,
                           int32_t reduction) {
  const size_t rowSize = width * channels;
  const int32_t height = static_cast<int32_t>(rows.size() / rowSize);
  const int32_t outWidth = width / reduction;
  const uint32_t count = reduction * reduction;
  PixelBytes result(static_cast<size_t>(outWidth) * (height / reduction) * channels);
  std::vector<uint32_t> sums(static_cast<size_t>(outWidth) * channels);
  uint8_t* out = result.data();
  for (int32_t top = 0; top + reduction <= height; top += reduction) {
    std::ranges::fill(sums, 0);
    for (int32_t y = top; y < top + reduction; ++y) {
      const uint8_t* in = &rows[y * rowSize];
      for (int32_t x = 0; x < outWidth * reduction; ++x, in += channels) {
        uint32_t* sum = &sums[(x / reduction) * channels];
        if (channels == 1) {
          sum[0] += in[0];
          continue;
        }
        const uint32_t alpha = in[3];
        for (size_t c = 0; c < 3; ++c) sum[c] += (in[c] * alpha + 127) / 255;
        sum[3] += alpha;
      }
    }
    for (const uint32_t sum : sums) *out++ = static_cast<uint8_t>((sum + count / 2) / count);
  }
  return result;
}

TEST_F(Drawing, RowsForTheGpuAreReducedAndPremultipliedAsBefore) {
  const Image art = varied(24, 14);
  const auto* first = reinterpret_cast<const uint8_t*>(art.pixels.data());
  const std::span<const uint8_t> colours(first, art.pixels.size() * 4);
  PixelBytes glyphs(art.pixels.size());
  for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = colours[4 * i + 3];
  for (const size_t channels : {1, 4}) {
    for (const int32_t reduction : {1, 2, 4}) {
      const auto rows = channels == 1 ? std::span<const uint8_t>(glyphs) : colours;
      PixelBytes expected = reducedAsBefore(rows, art.width, channels, reduction);
      EXPECT_EQ(reducedRows(rows, art.width, channels, reduction), expected)
          << channels << " " << reduction;
    }
  }
  PixelBytes premultiplied(colours.begin(), colours.end());
  premultiply(premultiplied);
  EXPECT_EQ(premultiplied, reducedAsBefore(colours, art.width, 4, 1));
}

// A picture from a file is decoded and reduced on a worker from when it is made; the first draw
// waits for those rows and shows what the same picture made in memory shows, even when its
// reduction changed after the worker had read it.
TEST_F(Drawing, APictureFromAFileIsPreparedAsideAndDrawsAsOneMadeHere) {
  const Ref<Tile> tile = addTile(kWhite);
  const auto drawn = [&](Texture& texture) {
    texture.set_filter(Texture::Filter::Point);
    tile->style.texture = &texture;
    return Graphics::capture().pixels;
  };
  for (const int32_t side : {2 * kSide, 1024}) {
    const Image art = varied(side, side);
    for (const int32_t reduction : {1, 2}) {
      Texture inMemory(art);
      inMemory.set_gpuReduction(reduction);
      const Ptr<Texture> prepared = fromFile(art);
      prepared->set_gpuReduction(reduction);
      EXPECT_TRUE(prepared->isPrepared());
      EXPECT_EQ(drawn(*prepared), drawn(inMemory)) << side << " " << reduction;
      EXPECT_FALSE(prepared->isPrepared());
    }
  }

  const Image art = varied(2 * kSide, 2 * kSide);
  Texture inMemory(art);
  inMemory.set_gpuReduction(2);
  const Ptr<Texture> late = fromFile(art);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  late->set_gpuReduction(2);
  EXPECT_EQ(drawn(*late), drawn(inMemory));
}

// While a worker prepares a picture, it gives its own pixels, takes paint, which its first copy on
// the GPU shows, and can go without waiting.
TEST_F(Drawing, APictureBeingPreparedCanBeReadPaintedAndDestroyed) {
  const Image art = varied(1024, 1024);
  const Ptr<Texture> read = fromFile(art);
  EXPECT_EQ(read->pixel(3, 5), toColor(art.at(3, 5)));
  EXPECT_TRUE(read->isPrepared());

  const Ptr<Texture> painted = fromFile(art);
  painted->set_gpuReduction(2);
  painted->fill(kBlue);
  EXPECT_FALSE(painted->isPrepared());
  addTile(kWhite)->style.texture = painted.get();
  EXPECT_THAT(middle(), Shows(kBlue));

  for (int32_t i = 0; i < 4; ++i) fromFile(art);
  EXPECT_THAT(middle(), Shows(kBlue));
}

// A screen that loads pictures it never shows does not keep what was made for their copies on the
// GPU; drawn later, such a picture is decoded then.
TEST_F(Drawing, APreparedPictureThatIsNotDrawnLetsGoOfItsRows) {
  const Image art = flag();
  const Ptr<Texture> unseen = fromFile(art);
  unseen->set_filter(Texture::Filter::Point);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int32_t i = 0; i < 100; ++i) Graphics::capture();
  EXPECT_TRUE(unseen->isPrepared());
  for (int32_t i = 0; i < 30; ++i) Graphics::capture();
  EXPECT_FALSE(unseen->isPrepared());
  addTile(kWhite)->style.texture = unseen.get();
  EXPECT_THAT(Graphics::capture().at(0, 0), Shows(kRed));
}

// Between two scenes frames come faster than the game's rate; a picture waits as long all the same.
TEST_F(Drawing, PicturesWaitTheSameTimeForADrawWhileFramesComeFaster) {
  Time::set_coveredFrameRate(Time::targetFrameRate() * 8);
  const Ptr<Texture> unseen = fromFile(flag());
  const Ptr<Texture> closing = fromFile(flag());
  const Ref<Tile> tile = addTile(kWhite);
  tile->style.texture = closing.get();
  Graphics::drawOffscreen();
  ASSERT_TRUE(closing->isOnGpu());
  tile->object()->setActive(false);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Twice what a picture waits at the game's rate, in frames, is a quarter of its time here.
  for (int32_t i = 0; i < 300; ++i) Graphics::drawOffscreen();
  EXPECT_TRUE(unseen->isPrepared());
  EXPECT_TRUE(closing->isOnGpu());

  Time::set_coveredFrameRate(0);
  int32_t frames = 0;
  for (; frames < 1000 && closing->isOnGpu(); ++frames) Graphics::drawOffscreen();
  EXPECT_LT(frames, 300);
  for (int32_t i = 0; i < 10; ++i) Graphics::drawOffscreen();
  EXPECT_FALSE(unseen->isPrepared());
}

// Intact chunks around damaged pixels: the worker's failure comes, naming the picture, where the
// picture is first needed.
TEST_F(Drawing, DamagedPixelsFailWhereThePictureIsNeeded) {
  const TemporaryFolder folder;
  varied(64, 64).savePng(folder / "art.png");
  const std::string png = readFile(folder / "art.png");
  const size_t idat = png.find("IDAT") - 4;
  uint32_t length = 0;
  for (size_t i = idat; i < idat + 4; ++i) length = length << 8 | static_cast<uint8_t>(png[i]);
  const auto bigEndian = [](size_t word) {
    std::string bytes;
    for (int32_t shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(word >> shift);
    return bytes;
  };
  // A chunk of `data` in the place of the first one of pixels.
  const auto withPixels = [&](const std::string& data) {
    const std::string chunk = "IDAT" + data;
    const size_t checksum = crc32_z(0, reinterpret_cast<const Bytef*>(chunk.data()), chunk.size());
    return png.substr(0, idat) + bigEndian(data.size()) + chunk + bigEndian(checksum) +
           png.substr(idat + 12 + length);
  };
  std::string scrambled = png.substr(idat + 8, length);
  for (size_t i = 2; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5a;
  const std::string cases[] = {withPixels(scrambled), withPixels(png.substr(idat + 8, length / 2))};
  const Ref<Tile> tile = addTile(kWhite);
  expectError("art/damaged.png");
  for (const std::string& bytes : cases) {
    const Ptr<Texture> damaged = Texture::decode(bytes, "art/damaged.png");
    tile->style.texture = damaged.get();
    Graphics::capture();
    EXPECT_THAT([&] { damaged->pixel(0, 0); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("art/damaged.png")));
  }
}

// In the interface a picture shows at about its own size and has no smaller copies, so shown at a
// third of it for a moment, as a window grows into place, each pixel is one of its own. Shown that
// small for a while, or on a mesh, or in a perspective camera's world, it is drawn from the smaller
// copies and its fine checks blend to grey. At half its size, as a sheet packed at twice the
// interface's scale, it needs none.
TEST_F(Drawing, PicturesGainSmallerCopiesOnlyWhereTheyShowSmallOrIn3d) {
  constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
  const auto isBlackOrWhite = testing::AnyOf(Shows(kBlack), Shows(kWhite));
  const Ptr<Texture> inInterface = fromFile(checks(3 * kSide));
  const Ref<Tile> tile = addTile(kWhite);
  tile->style.texture = inInterface.get();
  const Image flat = Graphics::capture();
  for (const int32_t x : {0, 1, kSide / 2}) {
    EXPECT_THAT(flat.at(x, kSide / 2), isBlackOrWhite) << x;
  }
  EXPECT_NE(flat.at(0, 0).r, flat.at(1, 0).r);
  EXPECT_NE(flat.at(0, 0).r, flat.at(0, 1).r);
  for (int32_t frame = 0; frame < 40; ++frame) Graphics::drawOffscreen();
  EXPECT_THAT(middle(), Shows(kGrey));

  const Ptr<Texture> sheet = fromFile(checks(2 * kSide));
  const size_t held = Texture::gpuMemory();
  tile->style.texture = sheet.get();
  for (int32_t frame = 0; frame < 40; ++frame) Graphics::drawOffscreen();
  EXPECT_EQ(Texture::gpuMemory(), held + sheet->memorySize());

  const Ptr<Texture> onMesh = fromFile(checks(3 * kSide));
  const auto material = makePtr<Material>();
  material->set_mainTexture(onMesh);
  tile->object()->setActive(false);
  Graphics::drawMesh({Mesh::quad(), Mat4(1), material, 0, camera});
  EXPECT_THAT(middle(), Shows(kGrey));

  const Ptr<Texture> inWorld = fromFile(checks(3 * kSide));
  tile->style.texture = inWorld.get();
  tile->object()->setActive(true);
  tile->object()->setLocalZ(4);
  camera->orthographic = false;
  camera->nearClip = 0.3f;
  EXPECT_THAT(middle(), Shows(kGrey));

  // Those that were asked for have them anywhere, and a pixelated picture never does.
  camera->orthographic = true;
  const Ptr<Texture> asked = fromFile(checks(3 * kSide));
  asked->set_filter(Texture::Filter::Mipmapped);
  tile->style.texture = asked.get();
  EXPECT_THAT(middle(), Shows(kGrey));
  const Ptr<Texture> pixelated = fromFile(checks(3 * kSide));
  pixelated->set_filter(Texture::Filter::Point);
  material->set_mainTexture(pixelated);
  tile->object()->setActive(false);
  Graphics::drawMesh({Mesh::quad(), Mat4(1), material, 0, camera});
  EXPECT_THAT(middle(), isBlackOrWhite);
}

// When something stops showing, as a window that closes, the pictures from files that only it drew
// let go of their copies on the GPU a little later, and show the same when they are drawn again.
// What is drawn in every frame, and a picture that exists only in memory, keep theirs.
TEST_F(Drawing, PicturesThatNoLongerShowLetGoOfTheirGpuCopies) {
  const Ptr<Texture> always = fromFile(flag());
  addTile(kWhite)->style.texture = always.get();
  const Ptr<Texture> closing = fromFile(flag());
  closing->set_filter(Texture::Filter::Point);
  Texture painted(flag());
  const Ref<SceneObject> window = SceneObject::create("Window");
  const Ref<Tile> tile = addTile(kWhite);
  tile->object()->setParent(window);
  tile->style.texture = closing.get();
  const Ref<Tile> paintedTile = addTile(kWhite);
  paintedTile->object()->setParent(window);
  paintedTile->style.texture = &painted;
  Graphics::drawOffscreen();
  ASSERT_TRUE(always->isOnGpu() && closing->isOnGpu() && painted.isOnGpu());

  window->setActive(false);
  Graphics::drawOffscreen();
  EXPECT_TRUE(closing->isOnGpu()) << "at once";
  int32_t frames = 1;
  for (; frames < 1000 && closing->isOnGpu(); ++frames) Graphics::drawOffscreen();
  EXPECT_FALSE(closing->isOnGpu());
  EXPECT_LT(frames, 300);
  EXPECT_TRUE(always->isOnGpu());
  EXPECT_TRUE(painted.isOnGpu());

  paintedTile->object()->setActive(false);
  window->setActive(true);
  const Image again = Graphics::capture();
  EXPECT_TRUE(closing->isOnGpu());
  EXPECT_THAT(again.at(0, 0), Shows(kRed));
  EXPECT_THAT(again.at(0, kSide - 1), Shows(kGreen));

  // Hidden while the look for unused pictures is already waiting, it goes at a later one, also
  // when nothing changes after that.
  for (int32_t i = 0; i < 30; ++i) Graphics::drawOffscreen();
  tile->object()->setActive(false);
  for (frames = 0; frames < 1000 && closing->isOnGpu(); ++frames) Graphics::drawOffscreen();
  EXPECT_FALSE(closing->isOnGpu());
}

}  // namespace
