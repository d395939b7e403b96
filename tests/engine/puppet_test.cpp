/*
 * Exercises the puppet engine on one small inline model: motions and expressions go through a
 * shared manager, while blinking, physics and poses update the model directly. The fixture lets
 * time pass, updates the manager, and the tests read parameters, bounds or opacities back. The
 * last test feeds broken text to the model and motion constructors.
 */
#include "engine/puppet/puppet_life.h"
#include "engine/puppet/puppet_model.h"
#include "engine/puppet/puppet_motion.h"
#include "support/world_test.h"

namespace {

constexpr std::string_view kModel = R"(
  <puppet size="200 200">
    <parameter id="TURN" range="-1 1"/>
    <parameter id="HAIR" range="-5 5"/>
    <parameter id="PARAM_EYE_OPEN" range="0 1" rest="1"/>
    <group pivot="100 100">
      <drive by="TURN" at="0 1" turn="0 90"/>
      <layer id="arm" area="100 100 40 20"><drive by="TURN" at="0 1" x="0 10"/></layer>
      <layer id="hand" area="0 0 1 1"/>
    </group>
  </puppet>)";

class Puppet : public WorldTest {
 protected:
  static Ptr<PuppetMotion> motion(std::string_view tracks, int32_t fade = 0) {
    // The tracks become attributes of the motion element, one per parameter, each a list of
    // time:value keys.
    const auto made = makePtr<PuppetMotion>(fmt::format("<motion {}/>", tracks), "test.mtn");
    // With no fade by default, a track's value reaches the parameter at full strength.
    made->fadeInMilliseconds = made->fadeOutMilliseconds = fade;
    return made;
  }
  void playFor(double seconds) {
    // The manager updates just once, after all the time has passed.
    stepSeconds(seconds);
    manager.update(model);
  }

  PuppetModel model{kModel, "test.moc"};
  PuppetMotionManager manager;
};

TEST_F(Puppet, ALayerMovesByItsOwnDriveAndThenWithItsGroup) {
  model.setParameter("TURN", 7);
  EXPECT_EQ(model.parameter("TURN"), 1);
  model.update();
  // TURN is held at 1, so the drive shifts the arm 10 right to x 110..150, y 100..120. The group's
  // 90 degree turn about (100, 100) then maps it to x 80..100, y 110..150.
  const Rect arm = model.boundsOf("arm").value();
  EXPECT_LT(glm::distance(arm.min(), Vec2(80, 110)), 0.01f);
  EXPECT_LT(glm::distance(arm.size(), Vec2(20, 40)), 0.01f);
  EXPECT_FALSE(model.boundsOf("tail"));
}

TEST_F(Puppet, OnlyAHigherPriorityIsGrantedUntilTheMotionEnds) {
  ASSERT_TRUE(manager.reserve(2));
  EXPECT_FALSE(manager.reserve(2));
  manager.start(motion(R"(TURN="0:0 2:1")"), 2);
  EXPECT_EQ(manager.reservedPriority(), 0);
  playFor(1);
  EXPECT_NEAR(model.parameter("TURN"), 0.5, 0.03);
  // Starting cleared the reservation, yet the running motion still blocks an equal priority.
  EXPECT_FALSE(manager.reserve(2));
  playFor(1.1);
  EXPECT_TRUE(manager.isFinished());
  EXPECT_TRUE(manager.reserve(1));
}

TEST_F(Puppet, ANewExpressionFadesTheOldOneOut) {
  manager.start(makePtr<PuppetExpression>(R"(<expression PARAM_EYE_OPEN="*0.5"/>)", "a"));
  playFor(60);
  EXPECT_EQ(model.parameter("PARAM_EYE_OPEN"), 0.5f);

  // Without this the eye would stay at the halved 0.5, and the check for 1 below would fail.
  model.restoreParameters();
  manager.start(makePtr<PuppetExpression>(R"(<expression TURN="0.8"/>)", "b"));
  playFor(0.12);
  // The wide tolerance only asks that the fade is partway, between 0.2 and 0.6 of the final 0.8.
  EXPECT_NEAR(model.parameter("TURN"), 0.4, 0.2);
  model.restoreParameters();
  playFor(1);
  EXPECT_EQ(model.parameter("PARAM_EYE_OPEN"), 1);
  EXPECT_FLOAT_EQ(model.parameter("TURN"), 0.8f);
}

TEST_F(Puppet, EyesBlinkHairSwingsPastAndOnePartOfAPoseShows) {
  PuppetEyeBlink blink;
  PuppetPhysics physics(
      R"(<physics><spring id="HAIR"><pull by="TURN" weight="2"/></spring></physics>)", "p");
  PuppetPose pose(R"(<pose><choice by="TURN" parts="arm hand"/></pose>)", "q");
  float narrowest = 1, farthest = 0;
  for (int frame = 0; frame < 180; ++frame) {
    step();
    model.restoreParameters();
    // Set after the restore and before the updates, since physics and pose both read TURN.
    model.setParameter("TURN", 1);
    blink.update(model);
    physics.update(model);
    pose.update(model);
    // Extremes are gathered per frame because the closed eye and the overshoot are brief; HAIR
    // ends at its pull, 1 * 2 = 2.
    narrowest = std::min(narrowest, model.parameter("PARAM_EYE_OPEN"));
    farthest = std::max(farthest, model.parameter("HAIR"));
  }
  EXPECT_EQ(narrowest, 0);
  EXPECT_GT(farthest, 2.3);
  EXPECT_NEAR(model.parameter("HAIR"), 2, 0.01);
  EXPECT_EQ(model.partOpacity("arm"), 0);
  EXPECT_EQ(model.partOpacity("hand"), 1);
}

TEST_F(Puppet, DamagedFilesAreRefusedByName) {
  const auto refusal = testing::ThrowsMessage<Error>(testing::HasSubstr("bad.file"));
  for (const char* text :
       {"", "<puppet size='9 9'><layer", "<motion/>", "<puppet size='0 9'/>",
        "<puppet size='nan 9'/>", "<puppet size='9 9'><layer area='1 2 3'/></puppet>",
        "<puppet size='9 9'><group><drive by='X' at='0 1'/></group></puppet>",
        "<puppet size='9 9'><parameter id='X' range='0 1'/><group><drive by='X' at='0 1' "
        "x='1'/></group></puppet>"}) {
    EXPECT_THAT([&] { PuppetModel(text, "bad.file"); }, refusal) << text;
  }
  // In turn: no keys, a key without a time, a repeated time, and a huge value.
  for (const char* text :
       {"<motion X=''/>", "<motion X='1'/>", "<motion X='1:0 1:1'/>", "<motion X='0:1e30'/>"}) {
    EXPECT_THAT([&] { PuppetMotion(text, "bad.file"); }, refusal) << text;
  }
}

}  // namespace
