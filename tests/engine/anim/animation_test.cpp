/*
 * Parses small objects with clips from template text, steps the world frame by frame and checks
 * the pose, the fields and the marks that clip events leave. A frame is a thirtieth of a second
 * and the usual clip moves x by 30 in a second, so x reads as the number of frames played. The
 * clip tests share a fixture whose make() replaces the object and its player. The particle tests
 * at the end build their systems from text in the same way.
 */
#include "engine/anim/animation.h"

#include "engine/anim/particle_system.h"
#include "engine/io/resources.h"
#include "engine/templates/element.h"
#include "engine/templates/template.h"
#include "engine/widgets/panel.h"
#include "support/world_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Receives what clips do to a component: events call its handlers by name, and a "field.level"
// track drives m_level. The order of the marks tells what ran and when.
class ClipListener : public Component {
 public:
  void OnMark(int32_t mark) { marks.push_back(mark); }
  // Marks -2 for an event that gives no value.
  void OnMaybe(std::optional<int32_t> mark) { marks.push_back(mark.value_or(-2)); }
  // Destroys the object that carries the Animation while that Animation is still firing its
  // events.
  void OnLeave() { destroyNow(object()); }
  // Marks -1 once the clip is over, a value that no event in these tests gives.
  Routine markWhenStill() {
    co_await animationEnded(getComponent<Animation>());
    marks.push_back(-1);
  }

  std::vector<int32_t> marks;
  float m_level = 0;
  COMPONENT(ClipListener, Component, BIND(m_level), HANDLERS(OnMark, OnMaybe, OnLeave));
};
REGISTER_COMPONENT(ClipListener);

class Clips : public WorldTest {
 protected:
  void make(std::string_view clips, std::string_view attributes = {}) {
    const std::string xml =
        fmt::format(R"(<Object component="ClipListener" {}>{}</Object>)", attributes, clips);
    object = Template::parse(xml)->instantiate();
    player = object->getComponent<Animation>();
  }
  float x() const { return object->localPosition().x; }
  const std::vector<int32_t>& marks() const { return object->getComponent<ClipListener>()->marks; }

  // "Right" goes from 0 to 30 in one second, while "Far" stands at 100 throughout, so x alone
  // tells which clip is being applied.
  static constexpr std::string_view kSlides =
      R"(<Clip name="Right" x="0, 1: 30"/><Clip name="Far" x="100, 1: 100"/>)";
  Ref<SceneObject> object;
  Ref<Animation> player;
};

TEST_F(Clips, PlaysToItsEndAndLeavesThePose) {
  expectError("no clip \"Unknown\"");
  make(kSlides);
  EXPECT_FALSE(player->play("Unknown"));
  EXPECT_TRUE(player->play());
  EXPECT_TRUE(player->isPlaying("Right"));
  // 29 frames give x = 29 with the clip still running. The 30th ends it: the pose stays at 30
  // while the state's time goes back to 0.
  step(29);
  EXPECT_NEAR(x(), 29, 1e-3);
  step();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(x(), 30);
  EXPECT_EQ(player->state("Right")->time, 0);
}

TEST_F(Clips, ARoutineWaitsForTheEndOfTheClip) {
  make(kSlides);
  player->play();
  const Ref<ClipListener> listener = object->getComponent<ClipListener>();
  listener->startRoutine(listener->markWhenStill());
  step(29);
  EXPECT_TRUE(marks().empty());
  // The clip ends on the 30th frame; the 31st leaves the waiting routine a frame in which to
  // resume.
  step(2);
  EXPECT_THAT(marks(), ElementsAre(-1));
}

TEST_F(Clips, WrapsAsTold) {
  // After 40 frames the time is 1.33 s in a clip of 1 s. Loop is 0.33 into its second lap, at 10;
  // PingPong has come back to 0.67, at 20; Hold stays at the end, at 30.
  const std::pair<Wrap, float> cases[] = {{Wrap::Loop, 10}, {Wrap::PingPong, 20}, {Wrap::Hold, 30}};
  for (const auto& [wrap, expected] : cases) {
    make(kSlides);
    player->state("Right")->wrap = wrap;
    player->play();
    step(40);
    EXPECT_NEAR(x(), expected, 1e-3) << enumName(wrap);
    EXPECT_TRUE(player->isPlaying());
  }
}

TEST_F(Clips, APlayOnAnInactiveObjectWaitsForActivation) {
  make(kSlides, R"(active="false" autoplay="true")");
  // This request is held while the object is inactive, however many frames pass, and on activation
  // it wins over autoplay, which would start "Right".
  player->play("Far");
  step(60);
  EXPECT_TRUE(player->isPlaying());
  object->setActive(true);
  step();
  EXPECT_EQ(x(), 100);

  // Deactivation ends the playing for good, so the next activation starts afresh with the autoplay
  // clip.
  object->setActive(false);
  EXPECT_FALSE(player->isPlaying());
  object->setActive(true);
  EXPECT_TRUE(player->isPlaying("Right"));
}

TEST_F(Clips, ATimeSetByHandIsSampled) {
  make(kSlides);
  const Ref<AnimationState> state = player->state("Right");
  // At speed 0 the time stays where it is put: 0.5 of the second gives x = 15 in each frame. A
  // time past the end, as 1.2 below, still ends the clip.
  state->speed = 0;
  state->time = 0.5f;
  player->play();
  step(3);
  EXPECT_EQ(x(), 15);
  state->time = 1.2f;
  step();
  EXPECT_FALSE(player->isPlaying());

  // Playing backwards has to begin at the end, because play() keeps the time it finds. At speed -1
  // the clip is over when it reaches 0.
  state->time = state->length();
  state->speed = -1;
  player->play();
  step(31);
  EXPECT_EQ(x(), 0);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(Clips, CrossFadesAndQueues) {
  make(kSlides);
  player->play("Right");
  // The fade lasts 10 frames. After 5 both clips weigh the same, so x is halfway between 5 and
  // 100; after 11 "Right" is gone. "Far" ends on frame 30, and the queued "Right" then runs for
  // the last 3 frames, to x = 3.
  player->crossFade("Far", 1.0f / 3);
  player->playQueued("Right");
  step(5);
  EXPECT_NEAR(x(), (5 + 100) / 2.0, 1e-3);
  step(6);
  EXPECT_FALSE(player->isPlaying("Right"));
  step(19 + 3);
  EXPECT_NEAR(x(), 3, 1e-3);
}

TEST_F(Clips, OnlyRealTimeClipsRunWhileTheGameIsPaused) {
  make(R"(<Clip name="Game" x="0, 1: 30"/><Clip name="Real" realTime="true" x="0, 1: 30"/>)");
  // Scale 0 stops game time but not real time, so ten frames move only the clip marked realTime.
  Time::set_scale(0);
  player->play("Game");
  step(10);
  EXPECT_EQ(x(), 0);
  player->play("Real");
  step(10);
  EXPECT_NEAR(x(), 10, 1e-3);
}

TEST_F(Clips, RelativeTracksNeverDrift) {
  make(R"(<Clip name="Out" move="0 0, 1: 30 0" grow="1, 1: 0" fade="1, 1: 0"/>)",
       R"(pos="200 7 -5" scale="4" clips="Rest=Cmn_Rest_00")");
  // Each replay measures from the rest position and not from where the last one was cut off: three
  // runs of 10 frames end at 200 + 10, not at 230.
  for (int interruption = 0; interruption < 3; ++interruption) {
    player->replay("Out");
    step(10);
  }
  EXPECT_NEAR(x(), 210, 1e-3);
  // A position set from outside while the clip runs becomes part of the rest pose, so y is 50 in
  // the checks below.
  object->setLocalY(50);
  step(20);
  EXPECT_EQ(object->getComponent<Panel>()->alpha(), 0);

  // The object is copied while "Out" has it at scale 0 and alpha 0. The copy must know the rest
  // pose as well, or "Rest" could not bring it back to scale 4 and alpha 1.
  for (const auto each : {object, instantiate(object)}) {
    each->getComponent<Animation>()->play("Rest");
    step();
    EXPECT_EQ(each->localPosition(), Vec3(200, 50, -5));
    EXPECT_EQ(each->localScale(), Vec3(4));
    EXPECT_EQ(each->getComponent<Panel>()->alpha(), 1);
  }
}

TEST_F(Clips, ReachesChildrenAndFields) {
  make(R"(<Clip name="A" field.level="0, 1 in: 8">
            <Track path="One Two" stagger="0.4" active="false, 0.2: true" rotation="0, 1: 180"/>
          </Clip>
          <Object name="One"><Object name="Two"/></Object>)");
  player->play();
  // Half a second in, the eased level is 8 * 0.5^3 = 1. "One" has made half its turn and is active
  // since 0.2 s. "Two" starts 0.4 s later, so it is only 0.1 s into its track and still inactive.
  step(15);
  EXPECT_NEAR(object->getComponent<ClipListener>()->m_level, 1, 1e-3);
  EXPECT_NEAR(object->child(0)->localEulerAngles().z, 90, 1e-2);
  EXPECT_TRUE(object->child(0)->activeSelf());
  EXPECT_FALSE(object->findChild("One/Two")->activeSelf());
}

TEST_F(Clips, EventsFireOnceALapAndMayDestroyThePlayer) {
  make(
      R"(<Clip name="A"><Event at="0" call="OnMark" int="1"/><Event at="0.5" call="OnMark" int="2"/>
            <Event at="0.2" call="Nobody"/></Clip>
          <Clip name="B"><Event call="OnLeave"/><Event call="OnMark"/></Clip>)");
  player->play("A");
  step(30);
  EXPECT_THAT(marks(), ElementsAre(1, 2));
  player->state("A")->wrap = Wrap::Loop;
  player->play("A");
  // With no tracks, the clip is as long as its last event, 0.5 s or 15 frames. Twenty frames
  // therefore hold one whole lap and the start of the next, which adds 1, 2, 1.
  step(20);
  EXPECT_THAT(marks(), ElementsAre(1, 2, 1, 2, 1));
  player->play("B");
  // The first event of "B" destroys the object, so the second has no one left to call and the
  // player must not touch itself any more.
  step(2);
  EXPECT_FALSE(object);
}

TEST_F(Clips, AnOptionalParameterTellsAValueLeftOut) {
  // An int of 0 is a value and arrives as 0. An event with no int, or with only a text, arrives as
  // an empty optional and marks -2, while a plain int32_t parameter gets 0.
  make(R"(<Clip name="A"><Event at="0" call="OnMaybe" int="0"/><Event at="0.2" call="OnMaybe"/>
            <Event at="0.4" call="OnMaybe" text="3"/><Event at="0.6" call="OnMark"/></Clip>)");
  player->play("A");
  step(60);
  EXPECT_THAT(marks(), ElementsAre(0, -2, -2, 0));
}

TEST_F(Clips, MistakesNameTheirLine) {
  const std::pair<std::string, std::string> cases[] = {
      {R"(<Object clips="Nowhere"/>)", "no clip \"Nowhere\""},
      {R"(<Object><Clip name="A" wobble="1"/></Object>)", "cannot move \"wobble\""},
      {R"(<Object><Clip name="A" x="1: 0, 0.5: 1"/></Object>)", "out of order"},
      {R"(<Object><Clip name="A"><Track path="Gone" x="1"/></Clip></Object>)", "\"Gone\""}};
  for (const auto& mistake : cases) {
    const auto parse = [&] {
      Template::parse("<Object>\n" + mistake.first + "</Object>", "a.xml");
    };
    EXPECT_THAT(parse,
                ThrowsMessage<Error>(AllOf(HasSubstr("a.xml:2"), HasSubstr(mistake.second))));
  }
}

TEST_F(Clips, EveryBuiltInClipReads) {
  ASSERT_FALSE(Resources::list("clips").empty());
  for (const std::string& path : Resources::list("clips")) {
    for (const Element& clip : Element::parse(*Resources::read(path), path).children) {
      EXPECT_TRUE(AnimationClip::find(clip.require("name")));
    }
  }
}

using Particles = WorldTest;

// Both ends of the lifetime range are 0.5, so each particle lives for exactly 15 frames.
Ref<ParticleSystem> makeParticles(std::string_view attributes) {
  const auto xml = fmt::format(R"(<ParticleSystem lifetime="0.5 0.5" {}/>)", attributes);
  return Template::parse(xml)->instantiate()->getComponent<ParticleSystem>();
}

TEST_F(Particles, PlayUntilTheLastOneHasDied) {
  const auto once = makeParticles(R"(burst="5" rate="30" duration="0.2")");
  const auto looping = makeParticles(R"(rate="30" loop="true")");
  step(10);
  // The burst gives 5 and 0.2 s at 30 a second gives 6 more. None has died yet after a third of a
  // second.
  EXPECT_NEAR(once->particleCount(), 11, 1);
  once->pause();
  step(60);
  EXPECT_TRUE(once->isPaused());
  once->play();
  looping->stop();
  EXPECT_TRUE(looping->isPlaying());
  // The last particle of "once" is born at 0.2 s and dies at 0.7 s, frame 21 of its own time; the
  // pause did not count, so this is frame 27. The stopped loop emits no more but goes on playing
  // until its particles die, within 15 frames.
  step(17);
  EXPECT_FALSE(once->isPlaying() || once->isPaused() || looping->isPlaying());
}

TEST_F(Particles, SimulatingAgainGivesTheSameParticles) {
  const auto system = makeParticles(R"(burst="3" speed="1 9")");
  system->simulate(0.2f);
  const Vec3 first = system->particles()[2].position;
  // simulate() starts over from 0 with the same random choices. Twice the time thus gives twice
  // the way for the same particle, where going on from 0.2 s would give three times.
  system->simulate(0.4f);
  EXPECT_NEAR(glm::distance(system->particles()[2].position, first * 2.0f), 0, 1e-4);
}

}  // namespace
