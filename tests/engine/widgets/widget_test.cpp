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
    return image.at(image.width / 2 + x, image.height / 2 - y);
  }
  static constexpr Color32 kRed{255, 0, 0, 255};
  static constexpr Color32 kBlue{0, 0, 255, 255};
};

TEST_F(Widgets, DrawByZThenDepthThenTreeOrder) {
  show(R"(<Row gap="0">
            <Object><TextureWidget size="100" color="#ff0000" z="-1"/><TextureWidget size="100" color="#0000ff" depth="5"/></Object>
            <Object><TextureWidget size="100" color="#ff0000" depth="1"/><TextureWidget size="100" color="#0000ff"/></Object>
            <Object><TextureWidget size="100" color="#0000ff"/><TextureWidget size="100" color="#ff0000"/></Object>
          </Row>)");
  const Image image = Graphics::capture();
  for (const int x : {-100, 0, 100}) EXPECT_EQ(pixelAt(image, x, 0), kRed) << x;
}

TEST_F(Widgets, NestedPanelsClipAndFadeTogether) {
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
  for (int i = 0; i < 100; ++i) art.at(10 + i % 10, 10 + i / 10) = kBlue;
  const auto texture = makePtr<Texture>(art);
  texture->set_filter(Texture::Filter::Point);
  const auto atlas = makePtr<Atlas>(
      texture, std::vector<AtlasSprite>{{"Frame", {0, 0, 30, 30}, {10, 10, 10, 10}}});
  const auto sprite = show<Sprite>(R"(<Sprite sprite="Frame" lateAtlas="true" size="200"/>)");
  sprite->set_atlas(atlas);
  EXPECT_EQ(pixelAt(Graphics::capture(), 85, 0), kBlue);
  EXPECT_EQ(pixelAt(Graphics::capture(), 95, 0), kRed);

  sprite->set_size({400, 200});
  EXPECT_EQ(pixelAt(Graphics::capture(), 185, 0), kBlue);
  atlas->setRects(0, {0, 0, 10, 10}, {0, 0, 10, 10});
  EXPECT_EQ(pixelAt(Graphics::capture(), 0, 0), kRed);
  sprite->set_spriteName("Frame_99");
  EXPECT_EQ(sprite->spriteName(), "Frame_99");
  EXPECT_NE(pixelAt(Graphics::capture(), 0, 0), kRed);
}

TEST_F(Widgets, BadArtIsAnErrorThatNamesIt) {
  using testing::HasSubstr, testing::ThrowsMessage;
  EXPECT_THAT([&] { show(R"(<Sprite sprite="Nope_00"/>)"); },
              ThrowsMessage<Error>(HasSubstr("Nope_00")));
  Resources::add("broken.atlas", "atlas 8 8 2\nHalf 0 0 4");
  EXPECT_THAT([] { Resources::load<Atlas>("broken"); },
              ThrowsMessage<Error>(HasSubstr("broken.atlas")));
}

TEST_F(Widgets, AnchorsAndStretchFollowTheWindow) {
  const auto shade = show<Widget>(R"(<TextureWidget component="Stretch"/>)");
  const Ref<SceneObject> corner = SceneObject::find("Right Top Anchor");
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
  void onGui() override { clicks += Gui::button({10, 10, 200, 60}, "Run"); }
};

TEST_F(Widgets, AGuiButtonCountsFromTheTopLeft) {
  const auto button = center->addComponent<GuiButton>();
  for (const Vec2& point : {Vec2(50, 40), Vec2(50, 600)}) {
    player.press(point);
    player.release();
  }
  step(2);
  EXPECT_EQ(button->clicks, 1);
}

}  // namespace
