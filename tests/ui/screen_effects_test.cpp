/*
 * Checks the effects that cover the screen or block touches: fades, filters, walls, holes, side
 * belts, the loading and connecting indicators, and scaling to the screen. Most go through the one
 * ScreenEffectMgr and are judged from outside, by the colour of captured pixels and by the name of
 * the object that a ray hits. Names matter because the manager finds its effects by them, so
 * requests with the same name share one object. Several tests also pin down which effects are
 * counted, and so need as many calls to end as to begin.
 */
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "engine/widgets/ui_root.h"
#include "shared/log/dbg.h"
#include "support/window_test.h"
#include "ui/effects/gui_fade.h"
#include "ui/effects/loading_ui_mgr.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/effects/screen_scale.h"

using LAYER = Global::LAYER;

namespace {

constexpr Color kRed{1, 0, 0, 1};

class ScreenEffects : public WindowTest {
 protected:
  // Names the collider that would take a touch at this point, or gives an empty string where
  // nothing blocks.
  static std::string hitAt(Vec2 point) {
    const Ref<BoxCollider> hit = Pointer::raycast(point);
    return hit ? hit->object()->name() : "";
  }
  // The order counts: the step lets the UI lay itself out for the new size before calcScreen()
  // works out the shared measures from it.
  static void resize(int32_t width, int32_t height) {
    Screen::setSize(width, height);
    step();
    Global::calcScreen();
  }
  static void expectCornersCovered() {
    const Image picture = Graphics::capture();
    // The last pixel is one less than the size: in a 400 by 300 window the far corner is (399,
    // 299).
    const glm::ivec2 last = Screen::size() - 1.0f;
    // A cover that is too small or off centre shows first in the corners, so both the colour and
    // the blocking are tested there.
    for (const glm::ivec2& corner : {glm::ivec2(), last, {last.x, 0}, {0, last.y}}) {
      EXPECT_EQ(toColor(picture.at(corner.x, corner.y)), kRed) << Screen::width();
      EXPECT_NE(hitAt(corner), "") << Screen::width();
    }
  }

  Color fadeColor() const {
    Color shown;
    effects->getFadeColor(shown);
    return shown;
  }

  Ref<ScreenEffectMgr> effects = ScreenEffectMgr::Instance();
};

TEST_F(ScreenEffects, CoverWindowsOfEveryShape) {
  // As in the game, where the anchors keep to the design's shape.
  SceneObject::findComponent<UIRoot>()->maxAspect = 16.0f / 9;
  // One window narrower than 16:9 (4:3), one exactly 16:9, and one wider (21:9).
  for (const glm::ivec2& size : {glm::ivec2(400, 300), {480, 270}, {630, 270}}) {
    // The fade is raised before the resize and must stretch with the window; the filter and the
    // hole are made at the new size.
    effects->fade(kRed, kRed, 0);
    resize(size.x, size.y);
    expectCornersCovered();
    effects->clear();

    effects->filterOn(kRed, LAYER::FX);
    expectCornersCovered();
    effects->clear();

    // The hole is given by size and top left corner: 200 by 100 from (-100, 50) reaches to (100,
    // -50), which puts it over the middle of the screen.
    effects->hole(Global::ANCHOR::C, kRed, {200, 100}, {-100, 50}, LAYER::FX);
    expectCornersCovered();
    EXPECT_TRUE(isScreenFree());
    effects->clear();
  }
}

TEST_F(ScreenEffects, BeltsFillTheSidesOfAWindowWiderThanTheDesign) {
  for (const glm::ivec2& size : {glm::ivec2(400, 300), {480, 270}, {630, 270}}) {
    resize(size.x, size.y);
    EXPECT_EQ(Global::isConvUICamearaAspect(), size.x == 630) << size.x;
  }
  // As in the game, where the anchors keep to the design's shape.
  SceneObject::findComponent<UIRoot>()->maxAspect = 16.0f / 9;
  resize(630, 270);
  effects->filterOn(kRed, LAYER::N);
  // At a height of 270 the design takes 270 * 16 / 9 = 480 pixels of the 630. The remaining 150
  // are split into two belts of 75.
  effects->blackBelt(Screen::width() - Global::getConvUICamearaWidth());
  step();
  const Image picture = Graphics::capture();
  const int32_t middle = Screen::height() / 2;
  // Belts cover 0 to 74 and 555 to 629, with the filter between them. The samples stop just short
  // of the seams, at 76 and 553, to allow for rounding.
  for (const int32_t x : {0, 40, 74, 555, 590, 629}) {
    EXPECT_EQ(toColor(picture.at(x, middle)), kBlack) << x;
    EXPECT_EQ(hitAt(Vec2(x, middle)).substr(0, 9), "BlackBelt") << x;
  }
  for (const int32_t x : {76, 315, 553}) {
    EXPECT_EQ(toColor(picture.at(x, middle)), kRed) << x;
    EXPECT_EQ(hitAt(Vec2(x, middle)).substr(0, 6), "filter") << x;
  }
  effects->clear();
  // The belts outlive clear(), which ends the other effects: they belong to the window's shape and
  // not to a scene.
  EXPECT_TRUE(effects->findEvent("BlackBelt_R_LAYER_TOP_ANCHOR_RT")) << "lasts";
}

TEST_F(ScreenEffects, AWallAndAHoleFollowAWindowThatIsResized) {
  effects->wall();
  resize(400, 300);
  // The width stays 1136 units, so a 4:3 window is 1136 * 3 / 4 = 852 units high. The point next
  // to the edge is blocked only if the wall has grown with it.
  EXPECT_NEAR(Global::UISCREEN_H(), 852, 1);
  EXPECT_NE(hitAt({200, 1}), "");
  effects->deleteWall();
  EXPECT_TRUE(isScreenFree());

  effects->hole(Global::ANCHOR::C, kRed, {200, 100}, {-100, 50}, LAYER::FX);
  resize(630, 270);
  expectCornersCovered();
  EXPECT_TRUE(isScreenFree());
}

TEST_F(ScreenEffects, AFadeToClearGoesAndAFadeToBlackStays) {
  effects->fade(kBlack, kClear, 1);
  // Steps are a thirtieth of a second, so 15 of them are half of the one-second fade. It blocks
  // touches while it runs.
  step(15);
  EXPECT_NEAR(fadeColor().a, 0.5f, 1e-4);
  EXPECT_FALSE(isScreenFree());
  stepSeconds(0.6);
  EXPECT_FALSE(effects->isExistFade());
  Color gone = kRed;
  // With no fade left the call returns false but still writes its argument, replacing the red with
  // clear.
  EXPECT_FALSE(effects->getFadeColor(gone));
  EXPECT_EQ(gone, kClear);

  effects->fade(kClear, kBlack, 0.2f);
  stepSeconds(1);
  // A fade that ends opaque stops running but stays in place, so the screen remains black until
  // someone clears it.
  EXPECT_FALSE(effects->isFade());
  EXPECT_EQ(fadeColor(), kBlack);
}

TEST_F(ScreenEffects, AFadeRunsItsWholeTimeAndOneToClearGoesOnTheFrameAfter) {
  effects->fade(kBlack, kClear, 0.5f);
  // Time is fed in by hand. Three updates of 0.125 make 0.375, and 0.124 more makes 0.499, just
  // under the 0.5 of the fade.
  for (int32_t i = 0; i < 3; ++i) effects->update(0, 0.125f);
  // A hair short of its time it still runs.
  effects->update(0, 0.124f);
  EXPECT_TRUE(effects->isFade());
  EXPECT_GT(fadeColor().a, 0);
  effects->update(0, 0.125f);
  EXPECT_FALSE(effects->isFade());
  // On the frame where time runs out, the fade still exists with its final colour; the next update
  // removes it.
  EXPECT_TRUE(effects->isExistFade());
  EXPECT_EQ(fadeColor(), kClear);
  effects->update(0, 0.125f);
  EXPECT_FALSE(effects->isExistFade());
}

TEST_F(ScreenEffects, FiltersAndPlainWallsAreCountedAndTheOthersAreNot) {
  const Color half{0, 0, 0, 0.5f};
  effects->filterOn(half, LAYER::FADE);
  // Alpha becomes a whole byte in the name: 0.5 gives 127.5 and 0.501 gives 127.755, both cut to
  // 127, or 7f. The two are therefore one filter with a count of two, and it takes two calls to
  // remove it.
  effects->filterOn({0, 0, 0, 0.501f}, LAYER::FADE);
  effects->filterOff(half, LAYER::FADE);
  EXPECT_EQ(hitAt({5, 5}), "filter_LAYER_FADE_COLOR_0000007f");
  effects->filterOff(half, LAYER::FADE);

  effects->wall();
  effects->wall();
  effects->deleteWall();
  EXPECT_FALSE(isScreenFree());
  effects->deleteWall();

  // The waiting wall is not counted: a single clear ends both requests, and its indicator must not
  // turn up later.
  effects->waitWall();
  effects->waitWall();
  effects->clearWaitWall();
  stepSeconds(1);
  EXPECT_TRUE(isScreenFree());
  EXPECT_FALSE(player.canSee("Connecting"));
}

TEST_F(ScreenEffects, APartialWallSpansFromItsCornerAndIsNamedInWholeUnits) {
  const auto hitAtUi = [](Vec2 at) {
    return hitAt(Vec2(Global::convWidgetsScreenToEngineScreen({at, 0}, Global::ANCHOR::LT)));
  };
  // Sizes and places are cut to whole units for the name, so this wall and the next are the same
  // one, counted twice. That is why it survives the first deleteWall().
  effects->wall({100.7f, 50.2f}, {10.9f, -20.5f});
  effects->wall({100, 50}, {10, -20});
  // From its corner at (10, -20) the wall runs right to 110 and down to -70. The free points lie
  // just left of it, below it and above it.
  const std::pair<Vec2, bool> cases[] = {{{60, -40}, true},
                                         {{105, -65}, true},
                                         {{5, -40}, false},
                                         {{60, -80}, false},
                                         {{60, -10}, false}};
  for (const auto& [point, is_blocked] : cases)
    EXPECT_EQ(hitAtUi(point) == "Wall_100x50_10_-20", is_blocked) << point.x << "," << point.y;
  effects->deleteWall({100, 50}, {10, -20});
  EXPECT_EQ(hitAtUi({60, -40}), "Wall_100x50_10_-20");
  effects->deleteWall({100.7f, 50.2f}, {10.9f, -20.5f});
  EXPECT_EQ(hitAtUi({60, -40}), "");
}

TEST_F(ScreenEffects, APlainWallSparesWindowsAndTheCreationWallDoesNot) {
  show(R"(<Window><Button text="Inside"/></Window>)");
  effects->wall();
  EXPECT_TRUE(player.canTap("Inside"));
  // The creation wall lies above windows too, so the button that could still be tapped behind the
  // plain wall is now out of reach.
  effects->createWall();
  EXPECT_FALSE(player.canTap("Inside"));
}

TEST_F(ScreenEffects, TheCreationWallLogsTheCallsThatRaisedItOnce) {
  using testing::AllOf, testing::Contains, testing::EndsWith, testing::Not, testing::StartsWith;
  Dbg::set_enabled(true);
  effects->createWall();
  effects->createWall();
  Dbg::set_enabled(false);
  // The entry is the wall's name, a line break and then the calls. It must not end at the name,
  // and the second createWall() must add no entry, as the wall is already up.
  EXPECT_THAT(
      logLines(),
      Contains(AllOf(StartsWith("_createWall\n"), Not(EndsWith("_createWall\n")))).Times(1));
}

TEST_F(ScreenEffects, TheWebWallLeavesItsMarginsFree) {
  // Read from the points below, the margins leave 50 to 1016 across (1136 - 120) and 100 to 580
  // the other way (640 - 60). Each side has a point a few pixels beyond its limit.
  effects->webWall({50, 60, 100, 120});
  const std::pair<Vec2, bool> cases[] = {{{55, 105}, true},  {{1010, 575}, true},
                                         {{45, 300}, false}, {{1020, 300}, false},
                                         {{500, 95}, false}, {{500, 585}, false}};
  for (const auto& [point, is_blocked] : cases)
    EXPECT_EQ(hitAt(point) == "WebWall", is_blocked) << point.x;
  effects->clearWebWall();

  // Wider than the design: the right margin lies inside the right anchor, and what stands at the
  // right top stays tappable.
  SceneObject::findComponent<UIRoot>()->maxAspect = 16.0f / 9;
  resize(2436, 1125);
  effects->webWall({0, 0, 100, 120});
  const auto pixel = [](Vec2 at, Global::ANCHOR anchor) {
    return Vec2(Global::convWidgetsScreenToEngineScreen({at, 0}, anchor));
  };
  const float middle = Screen::height() / 2.0f;
  // The right margin is measured in UI units from the right anchor, so its pixel position has to
  // be converted; points 10 pixels to either side then test the limit.
  const float edge = pixel({-120, 0}, Global::ANCHOR::R).x;
  const std::pair<Vec2, bool> wide_cases[] = {{{edge - 10, middle}, true},
                                              {{edge + 10, middle}, false},
                                              {pixel({-94, -42}, Global::ANCHOR::RT), false},
                                              {{pixel({5, 0}, Global::ANCHOR::L).x, middle}, true}};
  for (const auto& [point, is_blocked] : wide_cases)
    EXPECT_EQ(hitAt(point) == "WebWall", is_blocked) << point.x;
}

TEST_F(ScreenEffects, ASceneChangeSparesWhatIsMeantToSurvive) {
  // The last argument marks this fade to outlive a scene change. The red one below lacks it and
  // has to go, along with the filter and the plain wall.
  effects->fade(kBlack, kBlack, 0, LAYER::FADE, true);
  effects->fade(kRed, kRed, 0, LAYER::FX);
  effects->filterOn(kRed, LAYER::N);
  effects->wall();
  effects->connectWall();
  effects->notifyChangeScene();
  EXPECT_TRUE(effects->isExistFade(LAYER::FADE));
  EXPECT_TRUE(effects->findEvent("ConnectWall"));
  // Once the two survivors are cleared, a free screen proves that the change did remove the
  // others.
  effects->clearFade({LAYER::FADE});
  effects->clearConnectWall();
  EXPECT_TRUE(isScreenFree());
}

TEST_F(ScreenEffects, TheIndicatorsStayUntilTheirLastRequestEnds) {
  show(R"(<Backdrop picture="backdrops/Bg_Night_00"/>)");
  effects->connectWall();
  LoadingUIMgr::show();
  LoadingUIMgr::show();
  // Two shows and one hide leave one request open, so the loading indicator must still appear.
  LoadingUIMgr::hide();
  player.sees("Connecting");
  player.wait(1.2);
  player.sees("Loading");
  player.screenshot("indicators");

  LoadingUIMgr::hide();
  // A show and a hide within one frame must cancel out, even right after the last request ended.
  LoadingUIMgr::show();
  LoadingUIMgr::hide();
  player.wait(1);
  EXPECT_FALSE(player.canSee("Loading"));
}

TEST_F(ScreenEffects, AConnectionWallClearedBeforeItsIndicatorCameMakesNone) {
  effects->connectWall();
  // Connection walls are not counted, so one clear undoes both calls. The long wait gives a late
  // indicator its chance to appear.
  effects->connectWall();
  effects->clearConnectWall();
  player.wait(1.5);
  EXPECT_FALSE(player.canSee("Connecting"));
  EXPECT_EQ(hitAt(Screen::size() / 2.0f), "");
  EXPECT_FALSE(SceneObject::find("ConnectWall"));
}

TEST_F(ScreenEffects, AGuiFadeWithoutTimeEndsOnTheNextFrame) {
  const Ref<GUIFade> fade = SceneObject::create("Fade")->addComponent<GUIFade>();
  // A fade of no length ends on the next frame and calls back, and the callback starts one of a
  // second. So 16 steps are 1 for the first fade and 15 for half of the second.
  fade->SetEndColor(kRed, 0, [fade] { fade->SetEndAlpha(1, 1); });
  step(16);
  EXPECT_NEAR(fade->currentColor().a, 0.5f, 1e-4);
}

TEST_F(ScreenEffects, AGuiFadeCoversTheScreenWithItsColourUntilItsAlphaIsZero) {
  const Ref<GUIFade> fade = SceneObject::create("Fade")->addComponent<GUIFade>();
  const glm::ivec2 middle = Screen::size() / 2.0f;
  fade->SetEndColor(kRed, 0);
  step(2);
  EXPECT_EQ(toColor(Graphics::capture().at(middle.x, middle.y)), kRed);
  // The colour is still red but fully transparent, so the screen must show through.
  fade->SetColor(Color(1, 0, 0, 0));
  step(2);
  EXPECT_NE(toColor(Graphics::capture().at(middle.x, middle.y)), kRed);
}

TEST_F(ScreenEffects, AFittedObjectIsScaledOnceByTheUiCamerasSize) {
  Global::getUICamera()->orthographicSize = 2;
  const Ref<SceneObject> fitted = SceneObject::create("Fitted");
  // Width and height are multiplied by the camera's size of 2, giving 6 and 8; the depth of 5 is
  // left alone.
  fitted->set_localScale({3, 4, 5});
  fitted->addComponent<FitScreenScale>();
  step(2);
  EXPECT_EQ(fitted->localScale(), Vec3(6, 8, 5));
  // A later change of the camera must not scale the object again, or repeated changes would pile
  // up.
  Global::getUICamera()->orthographicSize = 4;
  step(2);
  EXPECT_EQ(fitted->localScale(), Vec3(6, 8, 5));
}

}  // namespace
