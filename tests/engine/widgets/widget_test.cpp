/*
 * Shows widgets from markup and checks what reaches the screen, mostly by capturing it and reading
 * single pixels. The drawing tests use flat, strong colours, so that one pixel tells which widget
 * won, where a clip ends or how far a fade went. The remaining tests cover art that fails to load,
 * anchors that follow the window, native dialogs and overlay buttons, through errors, positions
 * and recorded answers.
 */
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/widgets/gui.h"
#include "engine/widgets/native_dialog.h"
#include "engine/widgets/sprite.h"
#include "support/ui_test.h"

namespace {

class Widgets : public UiTest {
 protected:
  // In UI units from the middle of the screen.
  static Color32 pixelAt(const Image& image, int x, int y) {
    // Image rows count downwards while UI y points up, hence the minus. This holds while one pixel
    // is one UI unit.
    return image.at(image.width / 2 + x, image.height / 2 - y);
  }
  static constexpr Color32 kRed{255, 0, 0, 255};
  static constexpr Color32 kBlue{0, 0, 255, 255};
};

TEST_F(Widgets, DrawByZThenDepthThenTreeOrder) {
  // Red should win in each pair: a smaller z beats a depth of 5, a higher depth beats a later
  // place in the tree, and with both equal the later widget is on top.
  show(R"(<Row gap="0">
            <Object><TextureWidget size="100" color="#ff0000" z="-1"/><TextureWidget size="100" color="#0000ff" depth="5"/></Object>
            <Object><TextureWidget size="100" color="#ff0000" depth="1"/><TextureWidget size="100" color="#0000ff"/></Object>
            <Object><TextureWidget size="100" color="#0000ff"/><TextureWidget size="100" color="#ff0000"/></Object>
          </Row>)");
  const Image image = Graphics::capture();
  for (const int x : {-100, 0, 100}) EXPECT_EQ(pixelAt(image, x, 0), kRed) << x;
}

TEST_F(Widgets, NestedPanelsClipAndFadeTogether) {
  // The outer region spans x from -100 to 50 and the inner one from -50 to 150, so red is left
  // only between -50 and 50. The alphas multiply: 255 * 0.5 * 0.5 is about 64.
  show(R"(<Object>
            <TextureWidget size="400" color="#0000ff"/>
            <Panel clipping="Hard" region="-100 -100 150 200" alpha="0.5">
              <Panel clipping="Hard" region="-50 -100 200 200" alpha="0.5"><TextureWidget size="400" color="#ff0000"/></Panel>
            </Panel>
          </Object>)");
  const Image image = Graphics::capture();
  EXPECT_EQ(pixelAt(image, -60, 0), kBlue);
  EXPECT_EQ(pixelAt(image, 60, 0), kBlue);
  EXPECT_NEAR(pixelAt(image, 0, 0).r, 64, 2);
}

TEST_F(Widgets, ASlicedSpriteKeepsItsBordersAndFollowsItsAtlas) {
  Image art = Image::filled(30, 30, {1, 0, 0, 1});
  // Paints the middle 10 by 10 pixels blue and leaves a red border of 10 all round, the same 10
  // that the atlas entry gives as its borders.
  for (int i = 0; i < 100; ++i) art.at(10 + i % 10, 10 + i / 10) = kBlue;
  const auto texture = makePtr<Texture>(art);
  // Point filtering keeps red and blue from blending where the art is stretched, so exact colours
  // can be compared.
  texture->set_filter(Texture::Filter::Point);
  const auto atlas = makePtr<Atlas>(
      texture, std::vector<AtlasSprite>{{"Frame", {0, 0, 30, 30}, {10, 10, 10, 10}}});
  const auto sprite = show<Sprite>(R"(<Sprite sprite="Frame" lateAtlas="true" size="200"/>)");
  sprite->set_atlas(atlas);
  // At a size of 200 the right border covers x from 90 to 100. Plain stretching would end the blue
  // near 33, a sixth of 200.
  EXPECT_EQ(pixelAt(Graphics::capture(), 85, 0), kBlue);
  EXPECT_EQ(pixelAt(Graphics::capture(), 95, 0), kRed);

  sprite->set_size({400, 200});
  EXPECT_EQ(pixelAt(Graphics::capture(), 185, 0), kBlue);
  // Cuts the entry down to the red corner without touching the sprite, which must pick up the
  // change from the atlas.
  atlas->setRects(0, {0, 0, 10, 10}, {0, 0, 10, 10});
  EXPECT_EQ(pixelAt(Graphics::capture(), 0, 0), kRed);
  // A name that the atlas lacks is kept but draws nothing.
  sprite->set_spriteName("Frame_99");
  EXPECT_EQ(sprite->spriteName(), "Frame_99");
  EXPECT_NE(pixelAt(Graphics::capture(), 0, 0), kRed);
}

// A sheet packed at two pixels to a UI unit shows its sprites at half its size on a screen of one
// pixel to a unit, and keeps a quarter of its pixels on the GPU there, to the same picture. On a
// screen twice as large it keeps them all; a sprite off the even pixels keeps them all anywhere.
TEST_F(Widgets, ASheetKeepsOnTheGpuOnlyThePixelsThatTheScreenShows) {
  const TemporaryFolder folder;
  Image art = Image::filled(64, 32, kClear);
  for (int32_t y = 0; y < art.height; ++y) {
    for (int32_t x = 0; x < art.width; ++x) {
      // Multiplying by 53 and wrapping at 256 makes neighbouring pixels differ strongly, so a
      // shifted or badly reduced copy would show. For example, 5 gives 265 % 256 = 9.
      const auto level = [](int32_t value) { return static_cast<uint8_t>(value * 53 % 256); };
      art.at(x, y) = {level(x), level(y * 7), level(x * y), level(x + 2 * y + 128)};
    }
  }
  art.savePng(folder / "sheet.png");
  const std::string png = readFile(folder / "sheet.png");
  Resources::add("sheets/even.png", png);
  Resources::add("sheets/even.atlas", "atlas 64 32 2\nMark 0 0 32 32 8 8 8 8\n");
  Resources::add("sheets/odd.png", png);
  Resources::add("sheets/odd.atlas",
                 "atlas 64 32 2\nMark 0 0 32 32 8 8 8 8\nNook 33 0 8 8 0 0 0 0\n");

  const auto even = Resources::require<Atlas>("sheets/even");
  const Ptr<Texture> page = even->texture();
  EXPECT_EQ(page->gpuReduction(), 2);
  const auto sprite = show<Sprite>(R"(<Sprite sprite="Mark" lateAtlas="true" size="16"/>)");
  sprite->set_atlas(even);
  const Image reduced = Graphics::capture();
  const std::vector<GpuCopy> copies = Graphics::gpuCopies();
  const auto copy = std::ranges::find(copies, "even", &GpuCopy::name);
  ASSERT_NE(copy, copies.end());
  // Half the width times half the height leaves a quarter of the bytes.
  EXPECT_EQ(copy->bytes, page->memorySize() / 4);
  page->set_gpuReduction(1);
  const Image whole = Graphics::capture();
  // The y range is shifted by one because pixelAt subtracts y: 8 to -7 are the 16 rows from 8
  // above the middle row to 7 below it.
  for (int32_t y = -7; y <= 8; ++y) {
    for (int32_t x = -8; x < 8; ++x) {
      const Color32 a = pixelAt(reduced, x, y);
      const Color32 b = pixelAt(whole, x, y);
      EXPECT_LE(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b), 6)
          << x << ", " << y;
    }
  }

  Screen::setSize(2272, 1280);
  // The request for 2 is overruled on the large screen but remembered: it applies again once the
  // screen shrinks, without another call.
  page->set_gpuReduction(2);
  step();
  EXPECT_EQ(page->gpuReduction(), 1);
  Screen::setSize(1136, 640);
  step();
  EXPECT_EQ(page->gpuReduction(), 2);
  EXPECT_EQ(Resources::require<Atlas>("sheets/odd")->texture()->gpuReduction(), 1);
}

TEST_F(Widgets, BadArtIsAnErrorThatNamesIt) {
  using testing::HasSubstr, testing::ThrowsMessage;
  EXPECT_THAT([&] { show(R"(<Sprite sprite="Nope_00"/>)"); },
              ThrowsMessage<Error>(HasSubstr("Nope_00")));
  // The entry breaks off after three numbers, and the error has to name the file.
  Resources::add("broken.atlas", "atlas 8 8 2\nHalf 0 0 4");
  EXPECT_THAT([] { Resources::load<Atlas>("broken"); },
              ThrowsMessage<Error>(HasSubstr("broken.atlas")));
}

TEST_F(Widgets, AnchorsAndStretchFollowTheWindow) {
  const auto shade = show<Widget>(R"(<TextureWidget component="Stretch"/>)");
  const Ref<SceneObject> corner = SceneObject::find("Right Top Anchor");
  // At least 1136 by 640 units stay visible, and the tighter side sets the scale: 1024 pixels show
  // 1136 units across, so 768 show 852; 1280 pixels show 640 units down, so 2560 show 1280.
  for (const auto& [window, units] : {std::pair{Vec2(1024, 768), Vec2(1136, 852)},
                                      std::pair{Vec2(2560, 1280), Vec2(1280, 640)}}) {
    Screen::setSize(window.x, window.y);
    step();
    EXPECT_EQ(shade->size(), units);
    const Vec2 onScreen(Camera::forLayer(corner->layer())->worldToScreen(corner->position()));
    EXPECT_LT(glm::distance(onScreen, window), 0.1f);
  }
}

TEST_F(Widgets, ANativeDialogTakesTheTouchesAndAnswersOnce) {
  show(R"(<Button text="Behind" y="-250"/>)");
  std::vector<bool> answers;
  const auto note = [&](bool decided) { answers.push_back(decided); };
  NativeDialog::setCaptions("Quit", "Stay", "Close");
  // A dismissed dialog never calls back, so the answers hold just false from Stay and true from
  // Close.
  NativeDialog::dismiss(NativeDialog::ask("Replaced", note));
  NativeDialog::ask("Leave the game?", note);
  player.sees("Leave the game?");
  EXPECT_FALSE(player.canTap("Behind"));
  player.tap("Stay");
  NativeDialog::notify("", "The server is resting.", note);
  player.tap("Close");
  player.tap("Behind");
  EXPECT_THAT(answers, testing::ElementsAre(false, true));
}

class GuiButton : public Component {
 public:
  int clicks = 0;
  void onOverlayGui() override { clicks += Gui::button({10, 10, 200, 60}, "Run"); }
};

TEST_F(Widgets, AGuiButtonCountsFromTheTopLeft) {
  const auto button = center->addComponent<GuiButton>();
  // On a screen 640 high the two points mirror each other, as 640 - 600 = 40, so just one falls
  // inside the button, which spans 10 to 70 from the top.
  for (const Vec2& point : {Vec2(50, 40), Vec2(50, 600)}) {
    player.press(point);
    player.release();
  }
  step(2);
  EXPECT_EQ(button->clicks, 1);
}

}  // namespace
