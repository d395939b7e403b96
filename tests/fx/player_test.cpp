/*
 * Tests how an effect file is read and how the effect then plays: names, sounds, plugs and
 * sprites, the clock with its loops and end, and the choice between a named file and built-in
 * data. Bytes are assembled in memory, turned into a component and either stepped by hand with
 * play or left to the world's own step. Reading happens on InitFx or with the first update, so
 * anything that should influence it has to be set before. Delegates on the shared manager let a
 * test take over sounds and texture loading.
 */
#include "engine/io/digest.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/media/archive_binder.h"
#include "engine/media/cue_sheet.h"
#include "engine/media/decoder.h"
#include "engine/render/graphics.h"
#include "engine/templates/template.h"
#include "fx/effect_test.h"
#include "fx/game/vog.h"
#include "fx/runtime/objects/sprite.h"

namespace {

using namespace effect_bytes;
using testing::ElementsAre;
using zorbe::zobFXManager;

// One sound entry: the id, a type byte, the point in the effect where it starts as a share of its
// length, and the distances 5 and 50 between which it fades.
Bytes sound(uint32_t id, uint8_t type, float ratio) {
  return u32({id}) + u8({type, 0, 0, 0}) + f32({ratio, 1, 5, 50}) + text("clip");
}

using EffectFile = EffectTest;

TEST_F(EffectFile, NamesAndSoundsAreReadAndReplaced) {
  // A byte above 0x7F is the character of that code.
  const Bytes padded = u16({12, 3}) + "on\xE9" + zeros(5);
  // For an empty name the stated size is ignored, so the next name is read right behind the header
  // and not 99 bytes on.
  const Bytes empty_with_odd_size = u16({99, 0});
  const Ref<zobFX> fx =
      make(File{.data = record(20100, 3) + padded + empty_with_odd_size + text("two") +
                        record(20200, 3) + text("a") + text("b") + text("c") + record(20400, 2) +
                        sound(7, 1, 0) + sound(8, 2, 0)});
  // The list holds pairs of object name and new shader. The object named two is the third, so the
  // third shader changes from c to new; the last entry has no partner and changes nothing.
  fx->ReplaceShaderNames = {"two", "new", "on\u00E9"};
  fx->InitFx();

  EXPECT_THAT(fx->GetObjectNames(), ElementsAre("on\u00E9", "", "two"));
  EXPECT_THAT(fx->GetShaderNames(), ElementsAre("a", "b", "new"));
  // Type 1 does not use the stored distance of 50 and gets the largest float instead, while type 2
  // keeps it.
  EXPECT_EQ(fx->GetSoundInfos()[0].distance_max, 3.4028235e38f);
  EXPECT_EQ(fx->GetSoundInfos()[1].distance_max, 50);
}

TEST_F(EffectFile, AGivenUpChildPlugIsSkippedAndBadDataKeepsTheTree) {
  // The plug announces two children, but this one breaks off right after its header. It is left
  // out of the tree and reading goes on with the second, so one child remains.
  const Bytes given_up = record(10000) + zeros(16) + record(30000);
  expectError("Binary Error:ParseData:sample:");
  const Ref<zobFX> fx =
      make(File{.plugs = {Plug{.children = 2, .contents = given_up + Bytes(Plug{})}},
                .data = record(20100, 1) + text("kept") + record(777)});
  play(fx);

  EXPECT_THAT(fx->GetObjectNames(), ElementsAre("kept"));
  EXPECT_EQ(topPlug(fx).content().plugs.size(), 1u);
}

TEST_F(EffectFile, AMalformedOneIsReportedOnceAndEnds) {
  Bytes deep = Plug{};
  // Plugs nested a hundred levels deep have to be refused as malformed and not exhaust the stack.
  for (int level = 0; level < 100; ++level) deep = Plug{.children = 1, .contents = deep};
  const Bytes contents[] = {
      record(30000),
      record(777),
      record(11100) + f32({0, 0, 0}),
      Plug{},
      record(11000, 1) + record(11200) + u32({0x7FFFFFFF}),
      record(11000, 1) + record(11200) + u32({0}),
      record(13000, 1) + record(13100) + u32({0, 2}),
      holding(12200, Emitter{.life = {.datas = {1}, .keys = 5}}),
      holding(12200, Emitter{.life = {.datas = {1}, .keys = 2}}),
      holding(12200, Emitter{.forces = {force(4, 0, 0, 1, {0, 0, 0})}}),
      holding(12200, Emitter{.children = {child(0, 0, 12100, sprite(0))}}),
  };
  std::vector<Bytes> files{"", "VoX", File{.plugs = {deep}}};
  for (const Bytes& content : contents) {
    // The file holds a single sound, so the content that asks for two from index 0 reaches past
    // the end.
    files.push_back(
        File{.plugs = {Plug{.contents = content}}, .data = record(20400, 1) + sound(1, 1, 0)});
  }

  expectError("sample");
  for (size_t i = 0; i < files.size(); ++i) {
    const size_t lines = logLines().size();
    const Ref<zobFX> fx = make(files[i]);
    play(fx, 3);
    EXPECT_TRUE(fx->IsLoadFailed() && fx->IsEnd()) << i;
    // Three frames are played but only one line may be added to the log: a failed load is not
    // tried again or reported on each update.
    EXPECT_EQ(logLines().size(), lines + 1) << i;
  }
}

TEST_F(EffectFile, ACutOrDamagedOneIsRefusedOrPlays) {
  const Bytes whole = everything();
  expectError("sample");
  // Every third position is tried twice, once with that byte replaced and once with the file cut
  // there. Nothing is asserted about the outcome, as a changed byte may still give a playable
  // effect; what counts is that loading, updating and destroying survive it.
  for (size_t at = 0; at < whole.size(); at += 3) {
    Bytes damaged = whole;
    damaged[at] = static_cast<char>(Random::range(0, 256));
    for (const Bytes& bytes : {damaged, whole.substr(0, at)}) {
      const Ref<zobFX> fx = make(bytes);
      for (int i = 0; i < 3; ++i) fx->UpdateFx(0.06f);
      fx->DestroyImmediate();
    }
    step();
  }
  // Shows that the undamaged bytes do load and draw, without which the loop above would prove
  // little.
  const Ref<zobFX> intact = make(whole);
  play(intact, 3);
  step();
  EXPECT_EQ(Graphics::meshDrawCount(), 5u);
}

TEST_F(EffectFile, APlayerFindsItsFileByName) {
  // The coin class plays the crystal's binary, so the file is stored under that name; 77 frames
  // can only come from it.
  Resources::add("vogBinary/bin_VoG_Exp_EventSymbolCrystal00.bytes", File{.frames = 77});
  Resources::add("coin.xml", "<VoG_Exp_EventSymbolCoin/>");
  const auto fx = Resources::require<Template>("coin")->instantiate()->getComponent<vog::VoG>();
  step();
  EXPECT_EQ(fx->GetEndFrame(), 77);
  EXPECT_EQ(zobFXManager::get().FxNum, 1);
}

TEST_F(EffectFile, EveryEffectIsAComponentThatPlaysItsOwnBinary) {
  const auto names = vog::VoG::effectNames();
  EXPECT_EQ(names.size(), 373u);
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
  const auto nameOf = [](std::string_view tag) {
    return SceneObject::create("Effect")
        ->addComponent(*engine::ComponentType::find(tag))
        .as<zobFX>()
        ->GetName();
  };
  for (const std::string_view name : names) {
    ASSERT_TRUE(engine::ComponentType::find(name)) << name;
    // Names with this beginning may borrow another effect's binary, so their own name need not
    // come back. The cases below check some of them.
    if (!name.starts_with("VoG_Exp_EventSymbolC")) {
      EXPECT_EQ(nameOf(name), name);
    }
  }
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"vog::VoG_BTl_3D_Ems01501Skill0_00", "VoG_BTl_3D_Ems01501Skill0_00"},
      {"VoG_Exp_EventSymbolCard01", "VoG_Exp_EventSymbolCard00"},
      {"VoG_Exp_EventSymbolCard03", "VoG_Exp_EventSymbolCard02"},
      {"VoG_Exp_EventSymbolCoin", "VoG_Exp_EventSymbolCrystal00"},
      {"VoG_Exp_EventSymbolBp", "VoG_Exp_EventSymbolBp"},
  };
  for (const auto& [tag, binary] : cases) EXPECT_EQ(nameOf(tag), binary) << tag;
  // Lookup depends on case: the type is registered with BTl, and the tidier spelling finds
  // nothing.
  EXPECT_FALSE(engine::ComponentType::find("VoG_Btl_3D_Ems01501Skill0_00"));
}

TEST_F(EffectFile, ABinaryNamedOnTheTemplateWinsOverTheClass) {
  Resources::add("vogBinary/bin_VoG_Cmn_Slide.bytes", File{.frames = 12});
  Resources::add("vogBinary/other.bytes", File{.frames = 34});
  Resources::add("slide.xml", "<Object component=\"vog::VoG_Cmn_Slide\"/>");
  // Both files exist, so 34 frames show that the name on the template is used and not the class's
  // own.
  Resources::add("other.xml", "<VoG_Cmn_Slide BinaryName=\"vogBinary/other\"/>");
  const auto slide = Resources::require<Template>("slide")->instantiate()->getComponent<zobFX>();
  const auto other = Resources::require<Template>("other")->instantiate()->getComponent<zobFX>();
  step();
  EXPECT_EQ(slide->GetEndFrame(), 12);
  EXPECT_EQ(other->GetEndFrame(), 34);
}

class BuiltIn : public zorbe::zobFXScript {
  std::string GetName() const override { return "BuiltIn"; }
  uint32_t GetStamp() const override { return 5; }
  void IS() override {
    // A byte above 0x7F is the character of that code.
    const Bytes names = u8({2}) + u8({4}) + "1" + u8({0xE9}) + zeros(1) + u8({0}) +
                        u8({2, 0, 128}) + u8({7}) + "a" + zeros(1) + u8({1, 0});
    _init(toBase64(names + File{.frames = 11}.body() + record(30000)));
  }
};

TEST_F(EffectFile, BuiltInDataGivesWayOnlyToANewerFile) {
  const auto load = [](uint32_t stamp) {
    const auto fx = SceneObject::create("Effect")->addComponent<BuiltIn>();
    fx->BinaryData = makePtr<TextAsset>(File{.stamp = stamp, .frames = 22});
    fx->InitFx();
    return fx;
  };
  // The built-in stamp is 5. A file with stamp 6 replaces the built-in data, while an equal stamp
  // does not.
  EXPECT_EQ(load(6)->GetEndFrame(), 22);

  const Ref<zobFX> fx = load(5);
  EXPECT_EQ(fx->GetEndFrame(), 11);
  EXPECT_THAT(fx->GetObjectNames(), ElementsAre("Sprite1\u00E9", ""));
  EXPECT_THAT(fx->GetShaderNames(), ElementsAre("VoG/blend", "VoG/blend"));
  EXPECT_THAT(fx->GetTextureNames(), ElementsAre("Textures/a", ""));
}

using EffectPlayer = EffectTest;

TEST_F(EffectPlayer, WaitsAndStopsBeforeItsClockRuns) {
  const Ref<zobFX> fx = make(File{});
  fx->Wait = 0.5f;
  fx->StopFlags = 1;
  // While stopped, even 9 seconds neither move the clock nor use up the wait.
  fx->UpdateFx(9);
  fx->StopFlags = 0;
  // Four steps of 0.125 s spend exactly the wait of 0.5 s, so the clock is still at 0. The next
  // step at double rate gives 0.125 * 60 * 2 = 15 frames.
  for (int i = 0; i < 4; ++i) fx->UpdateFx(0.125f);
  EXPECT_EQ(fx->GetCurFrame(), 0);
  fx->PlayRate = 2;
  fx->UpdateFx(0.125f);
  EXPECT_EQ(fx->GetCurFrame(), 15);
}

TEST_F(EffectPlayer, LoopsUntilToldToEnd) {
  // After 101 frames the first case has reached 100, gone back to 20 and moved on by 1. Where top
  // and last are equal the clock stays on that frame.
  const std::array<uint32_t, 3> cases[] = {{20, 100, 21}, {0, 100, 1}, {0, 0, 0}, {100, 100, 100}};
  for (const auto& [top, last, expected] : cases) {
    const Ref<zobFX> fx =
        make(File{.frames = 120, .loop_top = top, .loop_last = last, .play_flags = 1});
    fx->AutoDelete = true;
    play(fx, 101);
    EXPECT_EQ(fx->GetCurFrame(), expected);
    fx->LoopEnd = true;
    // Once the loop is released, 120 frames are enough to reach the end from any of these
    // positions, and AutoDelete then turns the Ref null.
    play(fx, 120);
    EXPECT_FALSE(fx);
  }
}

TEST_F(EffectPlayer, TheEndWaitsForTheLastParticleAndResetStartsOver) {
  const Ref<zobFX> fx = make(
      File{.frames = 10, .play_flags = 2, .plugs = {Plug{.contents = holding(12200, Emitter{})}}});
  play(fx, 50);
  // The clock stops at its last frame, but the effect has not ended while a particle is still
  // alive.
  EXPECT_EQ(fx->GetCurFrame(), 10);
  EXPECT_FALSE(fx->IsEnd());
  play(fx, 52);
  EXPECT_TRUE(fx->IsEnd());

  // Reset takes effect with the next update, which starts the clock over and emits a new particle.
  fx->Reset = true;
  play(fx);
  EXPECT_FALSE(fx->IsEnd());
  EXPECT_EQ(quadCount(fx), 1u);
}

TEST_F(EffectPlayer, RealTimeGoesOnInAPause) {
  Time::set_scale(0);
  const Ref<zobFX> fx = make(File{});
  fx->UseRealTime = true;
  step(4);
  // Scaled time stands still here, so any progress has to come from real time.
  EXPECT_NEAR(fx->GetCurFrame(), 6, 0.001);
}

TEST_F(EffectPlayer, DrawsOnceForEachCameraThatSeesItAndAgesOnce) {
  const Ref<zobFX> fx = makeObject(12200, Emitter{.speed = constant({1})});
  const auto far_off = SceneObject::create("Camera")->addComponent<Camera>();
  far_off->object()->setLocalZ(5000);
  // The null entry is skipped and the far camera does not see the effect, which leaves the two
  // entries of the same camera and so two draws.
  fx->Cameras = {camera, nullptr, camera, far_off};
  play(fx);

  EXPECT_EQ(Graphics::meshDrawCount(), 2u);
  EXPECT_TRUE(fx->IsCull());
  // Drawing for several cameras must not advance the particles again: one frame at speed 1 moves
  // them by 1.
  EXPECT_THAT(quadCenter(fx), IsAbout(Vec3(0, 1, 0)));
}

TEST_F(EffectPlayer, KeepsWhatItDoesNotTakeFromItsParent) {
  const Ref<SceneObject> parent = SceneObject::create("Parent");
  parent->set_position({1, 0, 0});
  const Ref<SceneObject> still = make(File{.extend_flags = 1}, parent)->object();
  const Ref<SceneObject> carried = make(File{.extend_flags = 2}, parent)->object();
  // Both effects get a step at the parent's first position before it changes.
  step();
  parent->set_position({5, 0, 0});
  parent->set_eulerAngles({0, 90, 0});
  parent->set_localScale({2, 2, 2});
  step();

  // With flag 1 the effect stays where it was in the world; with flag 2 it follows the parent's
  // position but neither its turn nor its scale.
  EXPECT_THAT(still->position(), IsAbout(Vec3(1, 0, 0)));
  EXPECT_THAT(carried->position(), IsAbout(Vec3(5, 0, 0)));
  EXPECT_THAT(carried->forward(), IsAbout(Vec3(0, 0, 1)));
  EXPECT_THAT(carried->worldScale(), IsAbout(Vec3(1)));
}

TEST_F(EffectPlayer, MaterialsAreSharedUntilOneChangesItsQueue) {
  const Ref<zobFX> first = makeObject(12100, sprite(0));
  const Ref<zobFX> second = makeObject(12100, sprite(0));
  step();
  EXPECT_EQ(objectOf(first).material(), objectOf(second).material());
  // Changing the queue gives this effect a material of its own; altering the shared one would move
  // the first effect to 3100 as well.
  second->SetRenderQueue(3100);
  EXPECT_EQ(objectOf(first).material()->renderQueue(), 3000);
  EXPECT_EQ(objectOf(second).material()->renderQueue(), 3100);
}

TEST_F(EffectPlayer, StandsStillUntilTheGameHasLoadedItsTextures) {
  // Holds on to the request so that the test can answer it later, as a game that loads in the
  // background would.
  Ptr<zobFX::ResourceLoadWork> pending;
  zobFXManager::get().ResourceLoadDelegate = [&](const auto& work) { pending = work; };
  const Ref<zobFX> fx = makeObject(12100, sprite(0));
  step(3);
  EXPECT_EQ(fx->GetCurFrame(), 0);

  // The texture has to be in the work before completion is signalled, since the material takes it
  // from there.
  pending->textures.at(0) = Texture::white();
  pending->fx->ResourceLoadComplete();
  step();
  EXPECT_EQ(objectOf(fx).material()->mainTexture(), Texture::white());
  EXPECT_GT(fx->GetCurFrame(), 0);
}

using Plugs = EffectTest;

TEST_F(Plugs, AChildRunsWithinItsParentsWindowAndColour) {
  // Two keys at 0.2 and 0.8 of the plug's time move it from 0 to 6 along x.
  const Bytes moves =
      record(11000, 1) + record(11200) + u32({2}) + f32({0.2f, 0.8f, 0, 0, 0, 6, 0, 0});
  const Bytes inner = Plug{.start = 0.5f, .loops = true, .contents = moves};
  const Bytes red = record(11000, 1) + record(11130) + f32({1, 0, 0, 1});
  const Ref<zobFX> fx = make(
      File{.frames = 100,
           .plugs = {Plug{.start = 0.2f, .end = 0.6f, .children = 1, .contents = red + inner}}});
  fx->BaseColor = {0.5f, 1, 1, 0.5f};
  // The parent runs from frame 20 to 60 and the child starts halfway through that, at frame 40, so
  // at 39 it is still off.
  play(fx, 39);
  const zorbe::zobFXPlug& plug = *topPlug(fx).content().plugs.at(0);
  EXPECT_FALSE(plug.enable);

  // At frame 70 the parent is over but the looping child goes on. Its round lasts 20 frames, so it
  // is at the middle of the second one, halfway between the keys, at x = 3.
  play(fx, 31);
  EXPECT_FALSE(topPlug(fx).enable);
  EXPECT_THAT(plug.transform->position(), IsAbout(Vec3(3, 0, 0)));
  // The colours multiply down the tree: the base 0.5, 1, 1, 0.5 times the parent's red leaves 0.5,
  // 0, 0, 0.5.
  EXPECT_EQ(plug.real_color, Color(0.5f, 0, 0, 0.5f));
}

TEST_F(Plugs, AFixedRotationDrawsItsJitterInTheOrderZXY) {
  const Bytes turns = record(11000, 1) + record(11111) + f32({0, 0, 0, 0, 0, 1});
  const Ref<zobFX> fx = make(File{.plugs = {Plug{.contents = turns}}});
  play(fx);
  // Only z has a jitter. Its angle equals the very first draw of a fresh generator, which holds
  // only if z is drawn before x and y.
  const float angle = zorbe::zobXorShift().GetFloatSymmetry();
  EXPECT_THAT(topPlug(fx).transform->right(), IsAbout(Vec3(std::cos(angle), std::sin(angle), 0)));
}

TEST_F(Plugs, SoundsPlayOnceInEveryLoop) {
  std::vector<int32_t> played;
  zobFXManager::get().PlaySoundDelegate = [&](Ref<zobFX>, zorbe::zobFXSoundInfo& info) {
    played.push_back(info.id);
  };
  const Ref<zobFX> fx =
      make(File{.frames = 10,
                .loop_last = 10,
                .play_flags = 1,
                .plugs = {Plug{.contents = record(13000, 1) + record(13100) + u32({1, 2})}},
                .data = record(20400, 3) + sound(1, 1, 0) + sound(2, 1, 0) + sound(3, 1, 0.6f)});
  play(fx, 15);
  EXPECT_THAT(played, ElementsAre(2, 3, 2));
}

TEST_F(Plugs, ASoundLoopsAndFadesWithDistanceAsItsInfoSays) {
  AudioOutput::openCapture();
  ArchiveBinder binder;
  binder.bind(ArchiveBinder::packagedFolder() + "/CueSheet_First.cpk");
  CueSheet::add("click", "1001000.cues", "1001000.bank", binder);
  // Of its first two seconds and of the next two, with the range 5 to 20.
  const auto peaks = [&](uint8_t loops, float distance) {
    const Bytes info = u32({1}) + u8({2, loops, 0, 0}) + f32({0, 1, 5, 20}) + text("1001000");
    const Ref<zobFX> fx =
        make(File{.plugs = {Plug{.contents = record(13000, 1) + record(13100) + u32({0, 1})}},
                  .data = record(20400, 1) + info});
    fx->object()->setLocalZ(distance);
    play(fx);
    const auto peak = [] { return std::ranges::max(AudioOutput::capture(2).samples); };
    // Each call captures the next two seconds, and braces evaluate from left to right, so the
    // first entry is the earlier stretch.
    const std::array heard{peak(), peak()};
    // The effect must be gone before the next measurement, or its sound would be heard there too.
    destroyNow(fx->object());
    step();
    return heard;
  };
  const auto [full, silence] = peaks(false, 5);
  EXPECT_GT(full, 1000);
  EXPECT_LE(silence, 2);
  // Volume falls as near distance over distance: 5 / 10 is a half. Past the far distance of 20 it
  // falls no further, so at 80 a looping sound still has 5 / 20, a quarter.
  EXPECT_NEAR(peaks(false, 10)[0], full / 2, full / 20);
  EXPECT_NEAR(peaks(true, 80)[1], full / 4, full / 20);
}

TEST_F(Plugs, ASpriteHasItsPivotMirrorAndScroll) {
  const Ref<zobFX> fx = makeObject(12100, sprite(16, {3, 2, 0, 0.5f, 1, -1, 0, 0, 0.5f, 0.5f}));
  play(fx, 30);
  EXPECT_THAT(meshOf(fx).vertices[2], IsAbout(Vec3(0, 0, 0)));
  EXPECT_THAT(meshOf(fx).vertices[1], IsAbout(Vec3(1, -1, 0)));
  // Unmoved, the cell spans 0 to 0.5 in u and 0.5 to 1 in v. Flag 16 swaps the sides in u, and 30
  // frames of scrolling at 0.5 a second lower v by 0.25.
  EXPECT_THAT(meshOf(fx).uvs[0], IsAbout(Vec2(0.5f, 0.25f)));
  EXPECT_THAT(meshOf(fx).uvs[3], IsAbout(Vec2(0, 0.75f)));
}

TEST_F(Plugs, ASpriteFacesAsItsFlagsSayAndMirrorsBothWays) {
  using zorbe::zobFXSprite;
  // When both facing bits are set, as in 3, full facing wins over turning about y only. The value
  // 0x30 joins both mirror bits and leaves the facing alone.
  const std::pair<uint32_t, zobFXSprite::BBType> cases[] = {
      {0, zobFXSprite::BBType::None},    {1, zobFXSprite::BBType::YAxis},
      {2, zobFXSprite::BBType::Normal},  {3, zobFXSprite::BBType::Normal},
      {0x30, zobFXSprite::BBType::None},
  };
  for (const auto& [flags, facing] : cases) {
    const Ref<zobFX> fx = makeObject(12100, sprite(flags, {1, 1, 0, 0, 0, 0, 0, 0, 0.5f, 0.5f}));
    play(fx);
    EXPECT_EQ(dynamic_cast<const zobFXSprite&>(objectOf(fx)).billboard(), facing) << flags;
    const bool mirrored = flags == 0x30;
    EXPECT_THAT(meshOf(fx).uvs[0], IsAbout(mirrored ? Vec2(0.5f, 1) : Vec2(0, 0.5f))) << flags;
    EXPECT_THAT(meshOf(fx).uvs[3], IsAbout(mirrored ? Vec2(0, 0.5f) : Vec2(0.5f, 1))) << flags;
  }
}

}  // namespace
