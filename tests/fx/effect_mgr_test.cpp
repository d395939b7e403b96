/*
 * Drives the effect manager and the components around effects through a stepped test world, from
 * turning a name into an asset path to destroying the finished object. Many tests create an
 * effect, advance time and then test its Ref, which is false once the object has been destroyed.
 * Some use the shipped content, while others put small assets into Resources, which has to happen
 * before the lookup that needs them. The last tests feed timed events to a component that records
 * them instead of acting on them.
 */
#include "fx/game/effect_mgr.h"

#include "engine/anim/particle_system.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/render/graphics.h"
#include "engine/templates/template.h"
#include "fx/game/effect_path.h"
#include "fx/game/key_event_inspector.h"
#include "fx/game/lifetime_inspectors.h"
#include "fx/game/modifiers.h"
#include "fx/game/particle_components.h"
#include "fx/game/zob_fx_child_color_change.h"
#include "fx/runtime/zob_fx_binary.h"
#include "support/effect_bytes.h"
#include "support/ui_test.h"

namespace {

using testing::ElementsAre;
using zorbe::zobFX;

// run() updates the manager and then steps the world. The manager gets the scaled delta and the
// fixed frame length as separate values, so it has a time that goes on while the time scale is 0.
class Effects : public UiTest {
 protected:
  Effects() { effects->initialize(); }

  void run(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      effects->update(Time::delta(), kFrameSeconds);
      step();
    }
  }

  Ref<EffectMgr> effects = EffectMgr::Instance();
};

// The first and the last word are dropped and the rest become folders; a number at the end takes
// the word before it along, so ef_Btl_BurstCutin_02 leaves only Btl. Empty words count too:
// ef_A__B gives A//. An empty name gives an empty path, not the bare prefix.
TEST(EffectPaths, FollowTheWordsOfTheName) {
  const std::pair<std::string, std::string> cases[] = {{"ef_Cmn_LoginBonus01", "Cmn/"},
                                                       {"ef_Btl_BurstCutin_02", "Btl/"},
                                                       {"ef_Btl_2D_Hit", "Btl/2D/"},
                                                       {"ef_12", ""},
                                                       {"ef", ""},
                                                       {"ef_A_B_", "A/B/"},
                                                       {"ef_A__B", "A//"}};
  for (const auto& [name, folders] : cases) {
    EXPECT_EQ(EffectMgr::getAssetPath(name), "04_Effect_Assets/Prefab/" + folders + name);
  }
  EXPECT_EQ(EffectMgr::getAssetPath(""), "");
}

TEST_F(Effects, EveryShippedEffectShowsSomethingAndEndsByItself) {
  std::set<std::string> names;
  for (const std::string& path : listFiles(Paths::content(), Depth::All)) {
    if (path.find(EFFECT_ASSETS_PATH) != path.npos) names.emplace(stemOf(path));
  }
  // Without this lower bound an empty listing would let the loop over the names pass with nothing
  // checked.
  ASSERT_GT(names.size(), 100u);
  for (const auto& [name, row] : effects->keyeventdata_list())
    EXPECT_TRUE(names.contains(name)) << name;

  for (const std::string& name : names) {
    const Ref<SceneObject> effect = effects->create2D(name, center);
    const Ref<zobFX> fx = effect->getComponent<zobFX>();
    // Called by hand so that the textures and shader names are there to inspect before the first
    // update.
    fx->InitFx();
    EXPECT_EQ(std::ranges::count(fx->GetResourceLoadWork()->textures, nullptr), 0) << name;
    for (const std::string& shader : fx->GetShaderNames())
      EXPECT_TRUE(Shader::find(shader)) << name;

    const size_t draws = Graphics::meshDrawCount();
    // Six steps of 0.12 s, 0.72 s in all, run with looping allowed; from the seventh on LoopEnd is
    // set and the effect has the rest of 4.8 s to finish. The fx test stops the loop once the
    // effect has destroyed itself, as the Ref is then null.
    for (int steps = 0; fx && steps < 40; ++steps) {
      fx->LoopEnd = steps > 5;
      fx->UpdateFx(0.12f);
    }
    EXPECT_GT(Graphics::meshDrawCount(), draws) << name;
    EXPECT_FALSE(effect) << name;
  }
}

TEST_F(Effects, AMissingOneIsReportedToTheCallback) {
  // Becomes true only when the callback receives a null Ref, so a missing call and a call with a
  // live object both fail.
  bool heard = false;
  EXPECT_FALSE(
      effects->create3D("ef_Cmn_None", nullptr, 0, [&](Ref<SceneObject> fx) { heard = !fx; }));
  EXPECT_TRUE(heard);
}

TEST_F(Effects, TouchEffectsRunInAPauseAndTheTrailWaitsToBeLetGo) {
  Time::set_scale(0);
  const auto tap = effects->create2D("ef_Cmn_Tap", Global::ANCHOR::LT, Global::LAYER::TOP);
  const auto slide = effects->create2D("ef_Cmn_Slide", Global::ANCHOR::LT, Global::LAYER::TOP);
  effects->registProxyUpdate(tap);
  effects->registProxyUpdate(slide);
  run(90);
  EXPECT_FALSE(tap);

  // The slide effect has to be alive still, as its component is reached through it. Switching that
  // component on is what lets it go within 15 frames.
  slide->getComponent<AutoDestroyInspector>()->set_enabled(true);
  run(15);
  EXPECT_FALSE(slide);
}

TEST_F(Effects, ALifetimeOrTheEndOfItsParticlesDestroysOne) {
  // Stored under the path built from the name, so create2D finds it by name like other effects.
  Resources::add(EffectMgr::getAssetPath("ef_Puff") + ".xml",
                 "<ParticleSystem burst='3' duration='0.1' lifetime='1 1'/>");
  const auto timed = effects->create2D("ef_Puff", center, 0.5f);
  const auto untimed = effects->create2D("ef_Puff", center);
  const auto by_hand = effects->create2D("ef_Puff", center);
  effects->registProxyUpdate(by_hand);
  int ends = 0;
  show<ParticleEndCallback>(
      "<ParticleSystem burst='1' duration='0.1' component='ParticleEndCallback'/>")
      ->set_end_callback([&] { ++ends; });
  // This object has the callback component but no particle system, so there is no end to report
  // and the count has to stay 0.
  int bare_ends = 0;
  show<ParticleEndCallback>("<Object component='ParticleEndCallback'/>")->set_end_callback([&] {
    ++bare_ends;
  });
  step();
  EXPECT_EQ(bare_ends, 0);
  // Twenty frames pass the limit of 0.5 s but not the one-second life of the particles, so only
  // the timed effect is gone. Twenty more outlast the particles as well.
  run(20);
  EXPECT_FALSE(timed);
  EXPECT_TRUE(untimed && by_hand && ends == 0);
  run(20);
  EXPECT_FALSE(untimed || by_hand);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(bare_ends, 0);
}

// The first particle's travel, in world units, is undone along the chosen axes in UI units.
TEST_F(Effects, AnOffsetEmitterKeepsItsFirstParticleInPlace) {
  const auto offset = show<ParticleMoveOffset>(
      "<ParticleSystem burst='1' duration='5' lifetime='9 9' speed='0 0' "
      "component='ParticleMoveOffset'/>");
  const Ref<SceneObject> emitter = offset->object();
  const Vec3 start = emitter->localPosition();
  const Vec3 scale = Global::getUIRoot()->localScale();
  // At a scale of 1, UI units and world units would be the same and a missing conversion would go
  // unnoticed.
  ASSERT_NE(scale.x, 1.0f);
  // Takes the travel in UI units and multiplies by the root's scale, because particle positions
  // are in world units.
  const auto travel = [&](Vec3 units) {
    emitter->getComponent<ParticleSystem>()->particles().front().position = units * scale;
    step();
  };
  // The particle has to be emitted before travel() can take the front of the list.
  step();
  travel({30, 20, 0});
  EXPECT_EQ(emitter->localPosition(), start);

  offset->offset_x = true;
  travel({30, 20, 0});
  EXPECT_NEAR(emitter->localPosition().x, start.x - 30, 1e-3f);
  EXPECT_EQ(emitter->localPosition().y, start.y);
  // Disabling puts the emitter back where it started, although its particle is still displaced.
  offset->set_enabled(false);
  step();
  EXPECT_EQ(emitter->localPosition(), start);
}

// Switched off for want of an emitter, it has placed nothing and so puts nothing back.
TEST_F(Effects, AnOffsetWithoutAnEmitterSwitchesOffAndLeavesItsObjectWhereItIs) {
  const auto offset =
      show<ParticleMoveOffset>("<Object pos='30 20 0' component='ParticleMoveOffset'/>");
  const Vec3 start = offset->object()->localPosition();
  step();
  EXPECT_FALSE(offset->enabled());
  // At the origin, an object wrongly reset to zero could not be told from one left alone.
  EXPECT_NE(start, Vec3(0));
  EXPECT_EQ(offset->object()->localPosition(), start);
}

TEST_F(Effects, MarkedOnesAreDestroyedByTheirWholeName) {
  const auto first = effects->create2D("ef_Btl_Target_00", center);
  const auto second = effects->create2D("ef_Btl_Target_01", center);
  effects->registDestory(first);
  effects->registDestory(second);
  // A mere beginning of a name matches neither effect. The next call names the second one in full
  // but passes false, which leaves it alive and still marked, so the call without arguments
  // further down can destroy it.
  effects->execDestroy("ef_Btl_Target_0", true);
  effects->execDestroy("ef_Btl_Target_01", false);
  effects->execDestroy("ef_Btl_Target_00", true);
  step();
  EXPECT_TRUE(!first && second);
  effects->execDestroy();
  step();
  EXPECT_FALSE(second);
}

TEST_F(Effects, AStoppedLoopPlaysOutBeforeItsHolderGoes) {
  const auto holder = show<ParticleStopToDestroy>("<ParticleStopToDestroy/>");
  effects->create2D("ef_Btl_Target_00", holder->object());
  run(70);
  holder->is_stop = true;
  run(5);
  EXPECT_TRUE(holder);
  run(60);
  EXPECT_FALSE(holder);
}

// Told to stop before its first frame, it does not fall back to waiting for the stop request.
TEST_F(Effects, AHolderToldToStopGoesOnceItsEffectHasEnded) {
  const auto waiting = show<ParticleStopToDestroy>("<ParticleStopToDestroy/>");
  const auto stopping = show<ParticleStopToDestroy>("<ParticleStopToDestroy/>");
  effects->create2D("ef_Btl_Target_00", waiting->object());
  // Nothing hangs under this holder, so once told to stop it has no effect to wait for. The other
  // one has an effect but gets no stop request, and stays for all 205 frames.
  stopping->ChangeUpdate(ParticleStopToDestroy::UPDATE_TYPE::Stop);
  run(5);
  EXPECT_TRUE(waiting);
  EXPECT_FALSE(stopping);
  run(200);
  EXPECT_TRUE(waiting);
}

TEST_F(Effects, ATintMultipliesEachEffectsOwnColour) {
  const auto tint = show<ZobFxChildColorChange>("<ZobFxChildColorChange color='0.5 0.5 0.5 1'/>");
  const auto fx = effects->create2D("ef_Btl_Target_00", tint->object())->getComponent<zobFX>();
  fx->BaseColor = {1, 0.5f, 0, 1};
  step(2);
  // The tint is applied to the effect's own colour, not to the last result: 1 becomes 0.5 and 0.5
  // becomes 0.25, however many steps have run.
  tint->updateFxList(true, false);
  EXPECT_EQ(fx->BaseColor, Color(0.5f, 0.25f, 0, 1));

  // With true as the second argument the tinted colour stays as it is: a white tint afterwards
  // does not bring back 1, 0.5, 0.
  tint->updateFxList(true, true);
  tint->color = kWhite;
  step();
  EXPECT_EQ(fx->BaseColor, Color(0.5f, 0.25f, 0, 1));
}

TEST_F(Effects, ModifiersTurnShiftAndDelayTheirObjects) {
  Template::parse("<Camera tag='MainCamera' pos='10 0 0'/>")->instantiate();
  const auto turned = Template::parse("<TransformBillboard lookAtTarget='Camera'/>")->instantiate();
  const auto shifted = Template::parse("<TransformZShift/>")->instantiate();
  const auto late = show("<DelayInspector time='0.5'><Object/></DelayInspector>")->child(0);
  // The camera lies along x, so the billboard's forward turns to x and the shift moves its object
  // 0.25 units that way. Ten steps are still short of the 0.5 s delay.
  step(10);
  EXPECT_NEAR(turned->forward().x, 1, 0.001);
  EXPECT_EQ(shifted->position(), Vec3(0.25f, 0, 0));
  EXPECT_FALSE(late->activeSelf());

  // Deactivating the shifted object takes its shift back, and it returns to the origin.
  shifted->setActive(false);
  step(10);
  EXPECT_EQ(shifted->position(), Vec3(0));
  EXPECT_TRUE(late->activeSelf());
}

TEST_F(Effects, TheKeyEventTableTakesShortAndOddLines) {
  // After the name, the loop time and one more field come triples of time, type and id. The first
  // ef_A line holds 0,SE_STOP,7 then 0.5,other,8 and a lone 1, which makes three events; an
  // unknown type counts as SE_PLAY. The second ef_A line does not replace the first, and the event
  // of ef_B is dropped for its empty time.
  Resources::add("effect/effect_keyevent.csv",
                 "# note\n,1\nef_A,2,0.5,0,SE_STOP,7,0.5,other,8,1\r\nef_A,9\nef_B,,,,SE_PLAY,3\n");
  // The fixture's manager is already initialized, so a new world and instance are needed to read
  // this table. Loading may take several steps, hence the wait.
  World::reset();
  effects = EffectMgr::Instance();
  effects->initialize();
  ASSERT_TRUE(stepUntil([&] { return effects->is_initialize(); }));

  const EffectMgr::KeyEventData& row = effects->keyeventdata_list().at("ef_A");
  EXPECT_EQ(row.loop_time, 2);
  ASSERT_EQ(row.keyevent_list.size(), 3u);
  EXPECT_EQ(row.keyevent_list[0].type, KeyEvent::TYPE::SE_STOP);
  EXPECT_EQ(row.keyevent_list[1].type, KeyEvent::TYPE::SE_PLAY);
  EXPECT_EQ(row.keyevent_list[1].se_id, 8);
  EXPECT_TRUE(effects->keyeventdata_list().at("ef_B").keyevent_list.empty());
}

class Listener : public KeyEventInspector {
 public:
  std::vector<int32_t> heard;

  // Each event's id is its time in hundredths of a second.
  void expect(std::initializer_list<int32_t> ids) {
    for (const int32_t id : ids) addKeyEvent({.time = id / 100.0f, .se_id = id});
  }
  void execKeyEvent(const KeyEvent& event) override { heard.push_back(event.se_id); }
};

TEST_F(Effects, KeyEventsFireOnceInEachPeriodOfTheTable) {
  for (const float period : {1.0f, -1.0f}) {
    const auto listener = SceneObject::create("Effect")->addComponent<Listener>();
    listener->expect({0, 50, 90});
    listener->setLoopTime(period);
    // Six steps reach 1.8 s. With a period of 1 the second round gives id 0 at 1.0 s and 50 at 1.5
    // s, while 90 would need 1.9 s. A negative period means no repeat.
    for (int i = 0; i < 6; ++i) listener->update(0.3f);
    EXPECT_EQ(listener->heard,
              (period > 0 ? std::vector{0, 50, 90, 0, 50} : std::vector{0, 50, 90}));
  }
}

TEST_F(Effects, KeyEventsFollowTheEffectsOwnLoop) {
  const auto fx = SceneObject::create("Effect", center)->addComponent<zorbe::zobFXBinary>();
  fx->BinaryData = makePtr<TextAsset>(
      effect_bytes::File{.frames = 90, .loop_top = 30, .loop_last = 60, .play_flags = 1});
  const auto listener = fx->object()->addComponent<Listener>();
  // The loop jumps from frame 60 back to 30, that is from 1.0 s to 0.5 s. Id 20 lies before the
  // loop and fires once; 60 and 95 fire at 0.6 and 0.95 s, again at 1.1 and 1.45 s, and 60 once
  // more at 1.6 s.
  listener->expect({20, 60, 95});
  stepSeconds(1.8);
  EXPECT_THAT(listener->heard, ElementsAre(20, 60, 95, 60, 95, 60));
}

}  // namespace
