/*
 * Checks on a live home scene that the diagram's two slide clips exclude each other: a repeated
 * call in the same direction leaves the running clip going from where it was, and a call in the
 * other direction stops it and starts the opposite clip.
 */
#include "battle/hud/panels/diagram.h"
#include "engine/anim/animation.h"
#include "support/app_test.h"
#include "ui/factory/ui_mgr.h"

namespace {

using ui::battle::Diagram;

class DiagramSlide : public AppTest {
 protected:
  DiagramSlide() { launchInto(SCENE_HOME); }

  Ref<Diagram> make() {
    Ref<Diagram> made;
    UIMgr::create2DAsync("Battle_Diagram", {Global::ANCHOR::C, Global::LAYER::N},
                         [&](Ref<SceneObject> obj) { made = obj->getComponent<Diagram>(); });
    player.waitFor([&] { return bool(made); }, "the diagram");
    return made;
  }
  static float timeOf(const Ref<Diagram>& diagram, std::string_view clip) {
    return diagram->object()->getComponent<Animation>()->state(clip)->time;
  }
};

TEST_F(DiagramSlide, ASlideUnderWayGoesOnAndTheOtherWayStopsIt) {
  const Ref<Diagram> diagram = make();
  const Ref<Animation> clips = diagram->object()->getComponent<Animation>();
  diagram->inout(true);
  player.wait(0.1);
  const float halfway = timeOf(diagram, Diagram::IN_ANIM_NAME);
  // A time of zero would let the comparison below pass even if the second call had rewound the
  // clip.
  ASSERT_GT(halfway, 0);
  diagram->inout(true);
  EXPECT_GE(timeOf(diagram, Diagram::IN_ANIM_NAME), halfway);
  EXPECT_TRUE(clips->isPlaying(Diagram::IN_ANIM_NAME));
  diagram->inout(false);
  EXPECT_FALSE(clips->isPlaying(Diagram::IN_ANIM_NAME));
  EXPECT_TRUE(clips->isPlaying(Diagram::OUT_ANIM_NAME));
}

}  // namespace
