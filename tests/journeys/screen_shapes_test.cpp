/*
 * Checks how the picture fits windows of other shapes: the home scene is resized through four
 * sizes and its corners probed by raycast and captured pixel, while a 3D scene has its main
 * camera's viewport measured.
 */
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/screen.h"
#include "support/app_test.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

using ScreenShapes = AppTest;

TEST_F(ScreenShapes, OnlyAWindowWiderThanTheDesignHasSideBelts) {
  launchInto(SCENE_HOME);
  const auto effects = ScreenEffectMgr::Instance();
  const std::pair<glm::ivec2, bool> shapes[] = {
      {{1260, 540}, true}, {{960, 720}, false}, {{1680, 720}, true}, {{960, 540}, false}};
  for (const auto& [size, has_belts] : shapes) {
    Screen::setSize(size.x, size.y);
    player.wait(0.5);
    const Image picture = Graphics::capture();
    const glm::ivec2 last = size - 1;
    for (const glm::ivec2& corner : {glm::ivec2(), last, {last.x, 0}, {0, last.y}}) {
      // The half moves the ray to the pixel's centre. A ray that hits nothing counts as no belt.
      const Ref<BoxCollider> hit = Pointer::raycast(Vec2(corner) + 0.5f);
      EXPECT_EQ(hit && hit->object()->name().starts_with("BlackBelt"), has_belts) << size.x;
      // Where no belts are expected, this also requires the scene to paint something other than
      // black in all four corners.
      EXPECT_EQ(toColor(picture.at(corner.x, corner.y)) == kBlack, has_belts) << size.x;
    }

    effects->hole(Global::ANCHOR::C, {0, 0, 0, 0.6f}, {400, 300}, {-200, 150},
                  Global::LAYER::N_TOP);
    DialogMgr::Instance()->openBeltDialog("The reward was sent to your present box.");
    player.wait(0.6);
    player.screenshot(fmt::format("shape_{}x{}", size.x, size.y));
    effects->clearHole();
    // Nothing here closes the dialog, so it must go by itself before the next size.
    player.doesNotSee("present box");
  }
}

// A 3D scene keeps the design's shape, so that its figures stand where the screen's panels are.
TEST_F(ScreenShapes, AThreeDSceneIsLetterBoxedOnATallerWindow) {
  Screen::setSize(1024, 768);
  launchInto(SCENE_AVATAR);
  const Rect view = Camera::main()->viewport;
  // Equal bars: 0.1244 + 0.7512 + 0.1244 = 1. The view is 1024 by about 577 pixels, roughly 1.775
  // to 1.
  EXPECT_NEAR(view.y, 0.1244, 0.0001);
  EXPECT_NEAR(view.height, 0.7512, 0.0001);
  EXPECT_EQ(view.width, 1);
}

}  // namespace
