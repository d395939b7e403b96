/*
 * Loads commanders and enemies through ChrLoader, steps the engine, and checks what their
 * controls, effects, voices, wardrobe and meshes then show. The fixture turns callback-style loads
 * into plain return values, so a test reads as a straight run: load a body, ask its control for a
 * motion, step until the state is seen. Most requests are answered at once or some steps later, so
 * checks either wait for a state or await the answer. Some tests skip the full load and feed small
 * resources or hand-built bodies to the part and body loaders. Static ModelHost hooks are shared
 * by the whole process, so the tests that set them clear them again at their end.
 */
#include "app/sound/sound_mgr.h"
#include "assets/file_loader.h"
#include "battle/staging/animation_battle_event_call.h"
#include "engine/anim/animation.h"
#include "engine/anim/skinned_mesh_renderer.h"
#include "engine/io/resources.h"
#include "engine/media/cue_sheet.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/templates/template.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "models/body/body_loaders.h"
#include "models/body/chr_equip_controller.h"
#include "models/body/chr_model.h"
#include "models/camera/motion_blur_control.h"
#include "models/chr_loader.h"
#include "models/looks/change_face_uv.h"
#include "models/looks/material_controls.h"
#include "models/model_host.h"
#include "models/motion/animation_event_call.h"
#include "models/motion/attach_control.h"
#include "models/motion/model_control_base.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/battle_voice_table.h"
#include "shared/masterdata/costume_table.h"
#include "shared/masterdata/default_parts_table.h"
#include "support/archive_test.h"

namespace {

using chr::ChrLoader;
using chr::Slot;
using testing::ElementsAre;
using Model = Ptr<battle::CharaModel>;
using Motion = ModelControlBase::ANIMATION_TYPE;
using enum DRAVEL_TYPE;

// Ends in a slash, so that file names are appended directly; it is also the form in which
// GetBasePath() hands a base folder back.
constexpr std::string_view kAvatar = "01_Character_Assets/player/avt_001/";

// Holds one model with its control and the helpers that step the engine until something is seen.
// Tests that need a standing commander call enter() first; the others set the control themselves
// or work on bare bodies.
class Characters : public ArchiveTest {
 protected:
  // The tables are read through the file loader, so the constructor steps until it is idle; a test
  // that began earlier could look up costumes, parts or voices that are not there yet.
  Characters() {
    CostumeContainer::Instance()->initialize();
    DefaultPartsContainer::Instance()->initialize();
    AvatarPartsContainer::Instance()->initialize();
    BattleVoiceCsvDataContainer::Instance()->initialize();
    EffectMgr::Instance()->initialize();
    EXPECT_TRUE(stepUntil([] { return !fileLoader().isLoading(); }));
  }

  // What a load calls back with, exactly once.
  template <class Result>
  static Result await(const std::function<void(Callback<void(Result)>)>& start) {
    // The callback shares ownership of the list, so an answer that comes after this function has
    // returned still writes to a live vector.
    const auto results = makePtr<std::vector<Result>>();
    start([results](Result result) { results->push_back(result); });
    stepUntil([&] { return !results->empty(); });
    // One more step after the first answer gives a second, unwanted one the chance to arrive and
    // be counted.
    step();
    EXPECT_EQ(results->size(), 1u);
    // With no answer in the time that stepUntil() allows, the check above reports size 0 and at()
    // then throws, so a test does not go on with a made-up result.
    return results->at(0);
  }

  // Gives a null model when the load fails, which tests for unknown types and costumes rely on;
  // others dereference the result and so need a load that works.
  static Model load(DRAVEL_TYPE type, int32_t costume = 0, std::vector<int32_t> parts = {}) {
    return await<Model>([&](auto done) {
      ChrLoader::Instance()->LoadPlayerModelAsync(type, costume, parts, true, done);
    });
  }

  // Sets both members, so it has to come before any use of control, piece() or face(). Costume -1
  // is asked for here, where a plain load() asks for 0. The step lets the wait motion begin before
  // the test looks.
  void enter(DRAVEL_TYPE type = MERCENARY) {
    model = load(type, -1);
    control = model->control();
    control->playWaitAnimation();
    step();
  }

  // Returns as soon as the motion is current, so calls joined by && check an order: the second
  // starts to look once the first has been seen. A motion that came and went before the call is
  // missed.
  bool reaches(Motion motion) {
    return stepUntil([&] { return control->now_anim() == motion; });
  }
  // Asks for the motion and returns what the control tells the started callback. An accepted
  // motion really begins, so this changes the state of the model as well as asking about it.
  bool accepts(Motion motion) {
    return await<bool>([&](auto started) { control->playBaseAnimation(motion, started); });
  }
  // Null when no such piece is worn, which lets tests use it both to reach a renderer and to check
  // that a piece is gone. It looks anew each time, since equipping and combining replace the
  // objects.
  Ref<SkinnedMeshRenderer> piece(std::string_view name) const {
    const Ref<SceneObject> found = model->chr_model()->GetPartsByName(name).object;
    return found ? found->getComponent<SkinnedMeshRenderer>() : nullptr;
  }
  // The shown face is read from the offset of the face texture. The offsets met in these tests fit
  // a sheet of two by two: face 2 is at (0, -0.5) and face 3 at (0.5, -0.5).
  Vec2 face() const { return model->chr_model()->GetFaceMaterial()->mainTextureOffset(); }
  // Matches by the start of the name, so the "(Clone)" that copies carry does not matter, and
  // "ef_Chr_" counts the aura and the dust together.
  static size_t countEffects(std::string_view name) {
    return std::ranges::count_if(SceneObject::findComponents<zorbe::zobFX>(), [&](auto effect) {
      return effect->object()->name().starts_with(name);
    });
  }

  // The first commander's head piece, loaded on its own and set to the head slot.
  static Ptr<chr::PartsProperty> loadHead() {
    // The tests that call this change the elements of the part they get and attach it again, so
    // they work on a part of their own instead of one put on by the wardrobe.
    const auto head = await<Ptr<chr::PartsProperty>>([&](auto done) {
      chr::ChrPartsLoader::LoadAsync(
          nullptr, nullptr, std::string(kAvatar) + "020/Attributes/attr_001_01_020_00000.csv", 0,
          done);
    });
    // The null check leaves a failed load to the caller, which asserts on the part before using
    // it.
    if (head) head->slot_mask = chr::Extension::ToBitMask(Slot::Head);
    return head;
  }

  Model model;
  // Reads as null once its object is destroyed, which the enemy test uses to see that a release
  // took the model away.
  Ref<ModelControlBase> control;
};

// One long run on purpose: each stage starts from the state that the last one left, and the
// counter of ended motions carries over from the blow to the victory.
TEST_F(Characters, ACommanderGoesThroughABattleWithFacesEffectsAndSounds) {
  const Ref<SoundMgr> sound = ServiceLocator<SoundMgr>::Instance();
  fetchLists();
  // The sound packs are installed before the manager is initialized, and the voices are bound
  // after it reports stand-by; the cue checks further down depend on both.
  install({"se_common.cpk", "cv_dravel_003.cpk"});
  sound->setDownloadMode(SoundMgr::DOWNLOAD_SOUND_MODE::ALL);
  sound->initialize();
  finishDownloads();
  ASSERT_TRUE(stepUntil([&] { return sound->isStandBy(); }));
  sound->bindCpk("cv_dravel_003.cpk");
  // A cue counts as sounded once the cue sheet that its number maps to can be found, so this shows
  // that the right sheet was loaded and not what is audible.
  const auto sounds = [](int32_t cue) {
    return stepUntil([cue] { return bool(CueSheet::find(SoundMgr::getCueSheetFileName(cue))); },
                     1.5);
  };
  // Looks for the copy by its full name with "(Clone)", so the effect's source does not count as
  // shown.
  const auto shows = [](std::string_view effect) {
    return stepUntil([&] { return bool(SceneObject::find(fmt::format("{}(Clone)", effect))); },
                     1.5);
  };

  // The thief's action tag is pl_003, and the voice pack installed above carries the same 003.
  enter(THIEF);
  EXPECT_EQ(model->action_tag(), "pl_003");
  EXPECT_EQ(control->now_anim(), Motion::wait);
  // The height of the upright body, kept as the measure for the fall further down.
  const float standing = piece("s_010")->bounds().center.y;
  // Every piece of the body has its own rim light, which a blow tints and which then returns.
  const auto rim = [&](std::string_view name) {
    return piece(name)->getComponent<RimAlphaControl>();
  };
  // The lambdas below dereference these controls, so a missing one has to stop the test here.
  ASSERT_TRUE(rim("s_010") && rim("s_020") && rim("s_040"));
  EXPECT_EQ(rim("s_030")->rimLightColor, kWhite);
  EXPECT_FLOAT_EQ(rim("s_030")->rimPower, 3);
  // Colour, power and alpha must all be back, since a blow moves more than one of them.
  const auto is_rested = [&] {
    const Ref<RimAlphaControl> upper = rim("s_030");
    return upper->rimLightColor == kWhite && upper->rimPower == 3 && upper->alphaFactor == 1;
  };

  int32_t ends = 0;
  // Damage numbers count from zero, so 2 asks for damage3. The empty third argument shows that a
  // caller may leave out the started callback.
  control->playDamageAnimation(2, false, {}, [&] { ++ends; });
  ASSERT_TRUE(reaches(Motion::damage3));
  // White has green at 1, so a value below 0.5 shows the tint. It has to be looked for right after
  // the blow, because the light returns to rest while the test goes on.
  EXPECT_TRUE(stepUntil([&] { return rim("s_030")->rimLightColor.g < 0.5f; }, 0.3));
  EXPECT_LT(rim("s_010")->rimPower, 3);
  EXPECT_TRUE(control->isDamageState());
  EXPECT_TRUE(shows("ef_Chr_Hit00"));
  EXPECT_TRUE(sounds(3003005));
  EXPECT_EQ(face(), Vec2(0, -0.5f));
  // Asked in the middle of the blow, a wait is refused; the next line then sees the model come
  // back to waiting by itself, without a request.
  EXPECT_FALSE(accepts(Motion::wait));
  ASSERT_TRUE(reaches(Motion::wait));
  EXPECT_TRUE(stepUntil(is_rested, 0.5));
  // Checked after the model rests again, so a second call of the end callback during the return
  // would show up as 2.
  EXPECT_EQ(ends, 1);

  // Being struck down, unlike a blow, ends in a loop that the model does not leave by itself; the
  // idle motion is refused there and a revival is what brings it up.
  control->notifyDown(false);
  EXPECT_TRUE(shows("ef_Chr_Dust00"));
  EXPECT_TRUE(sounds(1100020));
  ASSERT_TRUE(reaches(Motion::down_loop));
  EXPECT_FALSE(accepts(Motion::free));
  // Compares the drawn height and not just the state: the middle of the piece must have sunk by
  // more than 0.15 from where it stood.
  EXPECT_LT(piece("s_010")->bounds().center.y, standing - 0.15f);

  control->notifyRevive();
  EXPECT_TRUE(shows("ef_Chr_Aura00"));
  ASSERT_TRUE(reaches(Motion::wait));
  // Waiting again: only a model at rest lets a wait request through.
  EXPECT_TRUE(accepts(Motion::wait));

  // The end callback belongs to the opening motion of the victory. By the time the loop runs it
  // has been called, so the count goes from 1 to 2 although the loop goes on.
  control->playWinAnimation({}, [&] { ++ends; });
  EXPECT_TRUE(sounds(3003007));
  ASSERT_TRUE(reaches(Motion::win_loop));
  EXPECT_EQ(face(), Vec2(0.5f, -0.5f));
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(accepts(Motion::wait));
  // Nothing in the test deletes the hit effect, so its absence shows that it ends by itself.
  EXPECT_FALSE(SceneObject::find("ef_Chr_Hit00(Clone)"));
}

// Walks whole tables instead of samples, so a row added to the data without its files, or files
// without a fitting row, makes this fail.
TEST_F(Characters, EveryBodyLoadsWithItsFaceAndEveryPartFits) {
  for (const DRAVEL_TYPE type : {MERCENARY, GOLDWARDEN, THIEF, SINGER, ALCHEMIST}) {
    model = load(type);
    EXPECT_TRUE(model->chr_model()->GetFaceMaterial());
    for (const auto& [id, row] : AvatarPartsContainer::Instance()->datacontainer()) {
      const auto file =
          chr::ChrEquipController::GetAttributeFileName(*row, model->chr_model()->model_type());
      // Checked both ways: the attribute file exists exactly when the row fits the type. A file
      // for a body that the row does not fit is as wrong as a missing one.
      EXPECT_EQ(fileLoader().isExistFile(file), row->fits(type)) << file;
    }
  }
  // The loop leaves its last model in place, the alchemist's, so this tag changes with the order
  // of the list above.
  EXPECT_EQ(model->action_tag(), "avt_430");
  for (const auto& costume : CostumeContainer::Instance()->datacontainer()) {
    // The costume decides the body: the model type must be the one named in the costume's row,
    // even though the same commander is asked for each time.
    EXPECT_EQ(load(THIEF, costume->id)->chr_model()->model_type(), costume->model_id);
  }
  // The null type is good for one thing, the summoned knight's costume. With another costume, or
  // with the enum's end marker as type, the load must still answer, but with no model.
  EXPECT_TRUE(load(NULL_, ChrLoader::SUMMON_KNIGHT_COSTUME_ID));
  EXPECT_FALSE(load(NULL_, 1));
  EXPECT_FALSE(load(sizeof_DRAVEL_TYPE));
}

TEST_F(Characters, IdsNameBundlesAndTemplates) {
  // The motions are bundled per base id and the look per full id: "e1234567_x" gives the letter
  // and six digits, e123456, for the anm bundle, while the mdl and txt bundles keep the whole
  // name.
  EXPECT_THAT(ChrLoader::GetChrBundles("e1234567_x"),
              ElementsAre("main_n/chr/chr_e123456_anm.dat", "main_c/chr/chr_e1234567_x_mdl.dat",
                          "main_c/chr/chr_e1234567_x_txt.dat"));
  // The folder of a player model takes the letter and five digits, so p0001234 lies under p00012.
  // An enemy's takes six, so e1234567 lies under e123456.
  EXPECT_EQ(ChrLoader::GetChrModelPath("p0001234"),
            "01_Character_Assets/player/p00012/template/p0001234_pack");
  // A folder in front of the id is kept and placed between the enemy root and the shortened id; it
  // does not count towards the digits.
  EXPECT_EQ(ChrLoader::GetChrModelPath("sphere/e1234567"),
            "01_Character_Assets/enemy/sphere/e123456/template/e1234567_pack");
  // The number is read as decimal without its leading zeros, 0101 giving 101. In the next name the
  // short 07 is passed over for 1200, and a name without a number gives 0.
  EXPECT_EQ(ModelCmnAnimData::GetMotionNum("mot_0101_matching"), 101);
  EXPECT_EQ(ModelCmnAnimData::GetMotionNum("mot_07_1200_bite"), 1200);
  EXPECT_EQ(ModelCmnAnimData::GetMotionNum("mot"), 0);
}

TEST_F(Characters, AnEnemyDiesAndStaysDown) {
  const auto loadEnemy = [](std::string id) {
    return await<Model>([&](auto done) { ChrLoader::Instance()->LoadChrModelAsync(id, done); });
  };
  // An unknown id must answer with null and not leave the caller waiting.
  EXPECT_FALSE(loadEnemy("e999999"));
  // The model pointer is dropped at the end of this statement, yet the control stays usable: the
  // loader keeps the model until its Release() below.
  control = loadEnemy("e000101")->control();
  EXPECT_TRUE(control->modelAnimation()->event_call()->ChangeFace(1));

  // It has no second damage motion, and its caller hears all the same.
  std::string heard;
  // Number 1 is the second damage motion, which this enemy lacks.
  control->playDamageAnimation(
      1, false, [&](bool started) { heard += started ? "yes " : "no "; }, [&] { heard += "end"; });
  // No step lies between the request and this check, so both callbacks run inside the call, first
  // the refusal and then the end. A caller that waits for the end to go on would otherwise hang.
  EXPECT_EQ(heard, "no end");
  // A motion number that names no damage motion plays none of the others in its place.
  for (const int32_t motion_no : {-1, 4}) {
    // Cleared for each number, so that the answer of the last one cannot pass for this one's.
    heard.clear();
    control->playDamageAnimation(
        motion_no, false, [&](bool started) { heard += started ? "yes " : "no "; },
        [&] { heard += "end"; });
    EXPECT_EQ(heard, "no end") << motion_no;
  }

  // Nor an idle variation: the round of waiting still ends for whoever asked for one.
  control->playWaitAnimation();
  ASSERT_TRUE(reaches(Motion::wait));
  bool idled = false;
  // The request is taken although the enemy has no idle motion to play; the callback comes some
  // steps later, at the end of the round of waiting.
  ASSERT_TRUE(control->SettingWait2Free([&] { idled = true; }));
  EXPECT_TRUE(stepUntil([&] { return idled; }));
  // Waiting again: only a model at rest lets a wait request through.
  EXPECT_TRUE(accepts(Motion::wait));

  control->notifyGameOver(true);
  // The && makes this a check of the order: down first, then death, then its loop.
  EXPECT_TRUE(reaches(Motion::down) && reaches(Motion::death) && reaches(Motion::death_loop));
  ChrLoader::Instance()->Release();
  // The objects are gone after the next step, so the control is looked at after it and not
  // straight after the release.
  step();
  EXPECT_FALSE(control);
}

// The face is looked for once; a switch of materials makes the next change look again.
TEST_F(Characters, AFaceIsKeptUntilTheMaterialsAreSwitched) {
  control = await<Model>([&](auto done) {
              ChrLoader::Instance()->LoadChrModelAsync("e000101", done);
            })->control();
  const Ref<AnimationEventCall> events = control->modelAnimation()->event_call();
  const Ref<ChangeFaceUV> faces = events->change_face_uv();
  // The pointer itself matters, since the test tells the old and the new face sheet apart by
  // identity and not by content.
  const Ptr<Material> kept = faces->eye_material();
  ASSERT_TRUE(kept);
  const auto meshes = control->object()->getComponentsInChildren<SkinnedMeshRenderer>();
  // The mesh is found by the material it wears, so the test does not depend on the name of the
  // enemy's head.
  const auto head = std::ranges::find_if(
      meshes, [&](auto mesh) { return std::ranges::count(mesh->materials(), kept) > 0; });
  ASSERT_NE(head, meshes.end());
  // A switch that gives the head a new face sheet.
  std::vector<Ptr<Material>> switched = (*head)->materials();
  // A copy starts with the same texture and offset as the original, so the change of face below
  // can be seen on either one separately.
  const Ptr<Material> fresh = makePtr<Material>(*kept);
  std::ranges::replace(switched, kept, fresh);
  (*head)->set_materials(switched);
  // The mesh already wears the new material, but the receiver still writes to the one it found
  // first: the offset moves on the kept sheet.
  EXPECT_TRUE(events->ChangeFace(3));
  EXPECT_EQ(kept->mainTextureOffset(), Vec2(0.5f, -0.5f));
  // The argument names an object and a number, as in "name/0". A bare number names no object and
  // is refused, so this call does not reset the kept face.
  EXPECT_FALSE(events->SwitchMaterial("0"));
  allowError("MatSwitch::switchMat");
  EXPECT_TRUE(events->SwitchMaterial(std::string((*head)->object()->name()) + "/0"));
  // The accepted switch has dropped the kept face, so this change searches again, finds the new
  // sheet and moves that one.
  EXPECT_TRUE(events->ChangeFace(2));
  EXPECT_EQ(faces->eye_material(), fresh);
  EXPECT_EQ(fresh->mainTextureOffset(), Vec2(0, -0.5f));
}

// The release follows the request with no step between, so the load is cut off at its start. The
// caller must still get its one answer, a null model, and no half-built body may stay in the
// scene.
TEST_F(Characters, AReleasedLoaderStillAnswersAndLeavesNoBody) {
  EXPECT_FALSE(await<Model>([](auto done) {
    ChrLoader::Instance()->LoadPlayerModelAsync(SINGER, -1, done);
    ChrLoader::Instance()->Release();
  }));
  EXPECT_FALSE(SceneObject::findComponent<chr::ChrModel>());
}

TEST_F(Characters, AModelReleasedWhileItIsDressedAnswersWithNothing) {
  EXPECT_FALSE(await<Model>([](auto done) {
    ChrLoader::Instance()->LoadPlayerModelAsync(SINGER, -1, done);
    // Steps on inside the start function until the wardrobe has its callback set, the sign that
    // the body exists and is being dressed. Releasing earlier would repeat the case of the test
    // above instead of this one.
    EXPECT_TRUE(stepUntil([] {
      const auto equip = SceneObject::findComponent<chr::ChrEquipController>();
      return equip && equip->callback;
    }));
    ChrLoader::Instance()->ReleaseAllChrModels();
  }));
}

TEST_F(Characters, StepsBackAndInAgain) {
  enter();
  // Stepping in is refused while the model stands in its place; only after a step back is there
  // something to return from.
  EXPECT_FALSE(await<bool>([&](auto started) { control->ChangeStepIn(started); }));
  EXPECT_TRUE(await<bool>([&](auto started) { control->ChangeStepBack(started); }));
  ASSERT_TRUE(reaches(Motion::wait));
  // The step back is a real move of the object, three units along negative z from the origin, and
  // it lasts after the model is waiting again.
  EXPECT_EQ(control->object()->position(), Vec3(0, 0, -3));
  // Waiting out of place is not the same as waiting in place: a blow is refused until the model
  // has stepped in again.
  EXPECT_FALSE(accepts(Motion::damage1));
  // An empty callback is allowed here, as for the other motions.
  control->ChangeStepIn({});
  EXPECT_TRUE(reaches(Motion::step_in) && reaches(Motion::wait));
  // Waiting again: only a model at rest lets a wait request through.
  EXPECT_TRUE(accepts(Motion::wait));
}

TEST_F(Characters, SteppingInInABattleReturnsToThePlace) {
  enter();
  const Vec3 place(1, 0, 2);
  // The hook is static and outlives the lambda's scope, so it holds the place by value.
  ModelHost::placement_of = [place](BATTLE5_MEMBER_TYPE) -> std::optional<Vec3> { return place; };
  const auto events = control->object()->addComponent<battle::AnimationBattleEventCall>();
  // The receiver needs both fields: the member type is what the hook is asked with, and the
  // control is whose steps it serves.
  events->set_member_type(BATTLE5_MEMBER_TYPE::USER1);
  events->model_control = control;
  control->ChangeStepBack({});
  ASSERT_TRUE(reaches(Motion::step_back) && reaches(Motion::wait));
  EXPECT_EQ(control->object()->position(), Vec3(0, 0, -3));
  control->ChangeStepIn({});
  ASSERT_TRUE(reaches(Motion::step_in) && reaches(Motion::wait));
  // Compared exactly: the model is put on the place given by the hook, (1, 0, 2), and not merely
  // moved forward by the three units of the step back, which would end at the origin.
  EXPECT_EQ(control->object()->position(), place);
  // Left set, the hook would place the models of later tests as well.
  ModelHost::placement_of = {};
}

TEST_F(Characters, WaitingIsNotRestartedButResumesAfterHidingAndIdling) {
  enter();
  // Lets the wait clip run on, so that a restart could be told from going on.
  step(5);
  EXPECT_TRUE(accepts(Motion::wait));
  // The request was accepted, yet the clip's time is past 0.2. A clip started again would be near
  // zero, so accepting a motion that already runs leaves it alone.
  EXPECT_GT(control->modelAnimation()->GetCurrentTime(), 0.2f);

  bool idled = false;
  EXPECT_TRUE(control->SettingWait2Free([&] { idled = true; }));
  // The flag comes last in the chain, so it is read after the idle motion has given way to
  // waiting.
  EXPECT_TRUE(reaches(Motion::free) && reaches(Motion::wait) && idled);

  control->playChargeAnimation();
  ASSERT_TRUE(reaches(Motion::charge));
  // Hiding and showing breaks off the charge. The long run afterwards shows that the model settles
  // into waiting; the clip itself is asked, because the control's state alone would not show what
  // is drawn.
  control->SetActive(false);
  control->SetActive(true);
  stepSeconds(5);
  EXPECT_TRUE(control->modelAnimation()->CheckPlaying("mot_0100_wait"));
}

TEST_F(Characters, GoingDownDuringARevivalStaysDown) {
  enter();
  control->notifyDown(false);
  ASSERT_TRUE(reaches(Motion::down_loop));
  control->notifyRevive();
  ASSERT_TRUE(reaches(Motion::revival));
  // Comes while the revival is still playing. If the end of the revival were allowed to finish as
  // usual, the model would stand up although its member is down.
  control->notifyDown(false);
  EXPECT_TRUE(reaches(Motion::down_loop));
  EXPECT_TRUE(control->isDownState());
}

TEST_F(Characters, AMissingClipFallsBackAndLoadedClipsCanBeDropped) {
  enter();
  // With no substitute named, a missing clip is answered with false; the call below names one and
  // gets true because the run motion plays instead.
  EXPECT_FALSE(
      await<bool>([&](auto started) { control->playAnimation("mot_9999_none", {}, started); }));
  EXPECT_TRUE(await<bool>([&](auto started) {
    control->playAnimation("mot_9999_none", "mot_0010_run", started, {}, 0.2f);
  }));
  EXPECT_TRUE(accepts(Motion::dash));
  // The clips loaded for the run and the dash are dropped unless in use: the run is gone, while
  // the dash is still playing and must stay, or the body would lose its motion in the middle.
  ChrLoader::Instance()->ReleaseAnimClips();
  EXPECT_FALSE(control->modelAnimation()->IsAnimation("mot_0010_run"));
  EXPECT_TRUE(control->modelAnimation()->CheckPlaying("mot_0020_dash"));

  // Event clips come from the model's own table: one handed in is not taken.
  const Ptr<AnimationClip> cue = AnimationClip::parse(R"(<Clip name="cue" z="0, 1: 1"/>)");
  // The answer is true although the clip is not stored, so a caller cannot take it as proof that
  // the clip can be played.
  EXPECT_TRUE(control->SetEventAnimation("event_cue", cue));
  EXPECT_FALSE(control->modelAnimation()->event_animation()->clip("event_cue"));
}

// A commander's template lists each common motion it has, with its number and event clip.
TEST_F(Characters, ACommandersTableNamesItsCommonMotions) {
  using Type = ModelCmnAnimData::ANIMATION_TYPE;
  enter();
  const Ref<ModelCmnAnimData> table = control->getComponent<ModelCmnAnimData>();
  // The names and numbers below come from this component, so the test stops here when the template
  // did not bring it.
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetMotionName(Type::stand), "mot_0000_stand");
  EXPECT_EQ(table->GetMotionNum(Type::wait), 100);
  EXPECT_EQ(table->GetEventMotionName(Type::step_in), "event_0120_step_in");
  // A motion may be in the table without an event clip: the step back has none and gives an empty
  // name, while the step in has one.
  EXPECT_EQ(table->GetEventMotionName(Type::step_back), "");
  // Four damage motions, so the numbers 0 to 3 name one. That is why -1 and 4 are the edges tried
  // on the enemy.
  EXPECT_EQ(table->damage_anim_num(), 4);
  EXPECT_EQ(table->GetMotionName(Type::trance_entry), "");
  // A motion that the table lacks has the number -1, which keeps it apart from the 0 that
  // GetMotionNum() reads from a name without digits.
  EXPECT_EQ(table->GetMotionNum(Type::trance_entry), -1);
}

// The event clip's state is kept while it plays; a change to a clip it lacks, or a stop, leaves
// none.
TEST_F(Characters, TheEventClipKeepsItsStateUntilItIsChangedOrStopped) {
  enter();
  const Ref<ModelAnimation> draw = control->modelAnimation();
  const Ptr<AnimationClip> cue = AnimationClip::parse(R"(<Clip name="cue" z="0, 1: 1"/>)");
  // Given to the draw component directly the clip is stored, unlike one handed to the control,
  // whose event clips come from the table.
  ASSERT_TRUE(draw->SetEventAnimation("cue", cue));
  ASSERT_TRUE(draw->ChangeEventAnimation("cue"));
  ASSERT_TRUE(draw->event_anim_state);
  EXPECT_EQ(draw->event_anim_state->name(), "cue");
  // A failed change still ends what was playing: name and state are both cleared, so no stale
  // state points at the old clip.
  EXPECT_FALSE(draw->ChangeEventAnimation("no_such_cue"));
  EXPECT_EQ(draw->event_anim_name(), "");
  EXPECT_FALSE(draw->event_anim_state);
  // Started again because the failed change has cleared everything; without this the stop would
  // have nothing to clear and would prove nothing.
  ASSERT_TRUE(draw->ChangeEventAnimation("cue"));
  draw->StopEventAnimation();
  EXPECT_FALSE(draw->event_anim_state);
}

// Within a damage motion the first voice that the rule lets through uses up the member's cry,
// even when it is not heard; outside one, voices leave the cry alone.
TEST_F(Characters, TheFirstVoiceOfADamageMotionUsesTheCryHeardOrNot) {
  enter();
  constexpr int32_t kNoSuchVoice = 987'654;
  const Ref<ModelAnimation> draw = control->modelAnimation();
  const Ref<AnimationEventCall> events = draw->event_call();
  // The hooks share the counter, so it lives as long as they do, even past the end of this test's
  // scope.
  auto cries = makePtr<int>(0);
  // Withholds a voice from the first counted cry on: with 0 cries a voice passes, with 1 it does
  // not.
  ModelHost::withholds_damage_voice = [cries](BATTLE5_MEMBER_TYPE) { return *cries > 0; };
  ModelHost::damage_voiced = [cries](BATTLE5_MEMBER_TYPE) { ++*cries; };

  // No damage clip is playing yet, so the count stays at 0 even though the voice was asked for in
  // the same way as below.
  EXPECT_FALSE(events->PlayVoice(kNoSuchVoice));
  EXPECT_EQ(*cries, 0);
  const Ptr<AnimationClip> hurt = AnimationClip::parse(R"(<Clip name="damage_00" z="0, 1: 1"/>)");
  ASSERT_TRUE(draw->SetEventAnimation("damage_00", hurt));
  // An event clip named like a damage motion is enough to count as being within one; the body
  // itself goes on waiting.
  ASSERT_TRUE(draw->ChangeEventAnimation("damage_00"));
  // Without a sound manager a commander's cry could not be heard, so it is not used up.
  ASSERT_FALSE(ServiceLocator<SoundMgr>::getInstance());
  constexpr int32_t kFirstDamageCry = 20130;
  // Fails before the rule is used up, so the cry is still there for the next voice.
  EXPECT_FALSE(events->PlayDravelVoice(kFirstDamageCry));
  EXPECT_EQ(*cries, 0);
  // The voice does not exist and the answer is false, but the rule has let it through, so the cry
  // is spent and the count goes to 1.
  EXPECT_FALSE(events->PlayVoice(kNoSuchVoice));
  EXPECT_EQ(*cries, 1);
  EXPECT_FALSE(events->PlayVoice(kNoSuchVoice));
  EXPECT_EQ(*cries, 1) << "a withheld voice uses nothing";
  ModelHost::withholds_damage_voice = {};
  ModelHost::damage_voiced = {};
}

// The end of the last clip may take away the one that is asked for: then nothing plays it, and
// the caller hears at once, with or without a fade.
TEST_F(Characters, AClipTakenAwayByTheLastOnesEndIsNotPlayed) {
  enter();
  const Ref<ModelDraw> draw = control->modelAnimation();
  const std::string wait = draw->now_anim();
  // Held here so that the clip survives its removal from the animation and can be put back for the
  // second round.
  const Ptr<AnimationClip> clip = draw->model_animation()->clip(wait);
  ASSERT_TRUE(draw->SetAnimation("other", clip));
  for (const float fade : {0.0f, 0.2f}) {
    // The end callback waits until the next change replaces this clip. It then removes the very
    // clip which that change asks for.
    ASSERT_TRUE(draw->ChangeAnimation(
        "other", [draw, wait] { draw->model_animation()->removeClip(wait); }, 0));
    const auto calls = makePtr<int>(0);
    // The clip exists when the change is asked for and is gone once the old one's end has run. The
    // call must notice this, answer false and run the new callback exactly once instead of keeping
    // it for a clip that will not end.
    EXPECT_FALSE(draw->ChangeAnimation(
        wait, [calls] { ++*calls; }, fade));
    EXPECT_EQ(*calls, 1);
    // The failed change leaves the old name current, so the model is not left without a motion.
    EXPECT_EQ(draw->now_anim(), "other");
    // The second round, with a fade, needs the clip to be there again at its start.
    ASSERT_TRUE(draw->SetAnimation(wait, clip));
  }
}

TEST_F(Characters, EventsKeepOneEffectOfAnIdOrName) {
  enter();
  const Ref<AnimationEventCall> events = control->modelAnimation()->event_call();
  // A loop effect needs an id to be deleted by, and a bare effect name brings none.
  EXPECT_FALSE(events->CreateLoopEffect("ef_Chr_Aura00"));
  for (int twice = 0; twice < 2; ++twice) {
    // The text is node, effect and id: a copy of ef_Chr_Aura00 on chr_Head, known as "4".
    events->CreateNodeLoopEffect("chr_Head/ef_Chr_Aura00/4");
    events->CreateFollowEffectAutoDel("ef_Chr_Dust00");
  }
  step();
  EXPECT_TRUE(model->model()->findDescendant("chr_Head")->findChild("ef_Chr_Aura00(Clone)"));
  // Four requests leave two effects, one for each kind: asking again for an id or name that is in
  // use adds no second copy.
  EXPECT_EQ(countEffects("ef_Chr_"), 2u);

  // The id removes the aura on the head. The dust is not deleted by name, so the zero below rests
  // on the change of motion taking it away.
  events->DeleteLoopEffect("4");
  control->playWaitAnimation(true);
  step();
  EXPECT_EQ(countEffects("ef_Chr_"), 0u);
}

// The body's clips reach the model's effects through the bridge, which answers as the receiver
// does, and false while the receiver is disabled or gone.
TEST_F(Characters, TheBodysBridgeAnswersAsTheReceiverDoes) {
  enter();
  const Ref<AnimationEventCall> events = control->modelAnimation()->event_call();
  // The bridge sits on the object that carries the body's Animation, where the events of its clips
  // arrive; the receiver sits elsewhere on the model.
  const Ref<AnimationEventCallBridge> bridge = control->modelAnimation()
                                                   ->model_animation()
                                                   ->object()
                                                   ->getComponent<AnimationEventCallBridge>();
  ASSERT_TRUE(bridge);
  EXPECT_TRUE(bridge->CreateFollowEffect("ef_Chr_Dust00"));
  // The refusal of an empty name comes back through the bridge, so its answer is the receiver's
  // and not a plain true.
  EXPECT_FALSE(bridge->CreateEffect(""));
  step();
  EXPECT_EQ(countEffects("ef_Chr_Dust00"), 1u);
  events->set_enabled(false);
  EXPECT_FALSE(bridge->CreateFollowEffect("ef_Chr_Aura00"));
  // Enabled again before it is taken away, so that the next refusal has a single cause, the
  // missing receiver.
  events->set_enabled(true);
  bridge->setAnimationEventCall(nullptr);
  EXPECT_FALSE(bridge->CreateFollowEffect("ef_Chr_Aura00"));
  // Without a receiver a deletion does nothing either: the dust made at the start is still counted
  // below.
  bridge->DeleteFollowEffect("ef_Chr_Dust00");
  step();
  EXPECT_EQ(countEffects("ef_Chr_Dust00"), 1u);
  EXPECT_EQ(countEffects("ef_Chr_Aura00"), 0u);
}

// The blur of the field's camera is found in the scene on first use.
TEST_F(Characters, TheReceiverFindsTheCamerasBlurOnFirstUse) {
  enter();
  const Ref<AnimationEventCall> events = control->modelAnimation()->event_call();
  // Asked while the scene has no blur. The empty result must not be remembered, or the control
  // added next would not be found.
  EXPECT_FALSE(events->blur_control());
  const Ref<MotionBlurControl> blur =
      SceneObject::create("Camera")->addComponent<MotionBlurControl>();
  EXPECT_EQ(events->blur_control(), blur);
}

TEST_F(Characters, APartOfTwoSlotsDisplacesBothAndGivesThemBack) {
  enter();
  const Ref<chr::ChrEquipController> wardrobe = model->chr_equip();
  // The mesh of the commander's own coat, kept to tell whether the piece is replaced and later
  // given back.
  const Ptr<Mesh> coat = piece("s_030")->sharedMesh();
  std::array<int32_t, chr::kAvatarSlotCount> look{};
  // An id without a row is refused at once.
  EXPECT_FALSE(wardrobe->RequestEquip(9999));
  EXPECT_TRUE(wardrobe->RequestEquip(105, look));
  // Part 105 covers two slots, so its id stands in both the second and the third place; the
  // neighbours 11 and 14 stay.
  EXPECT_THAT(look, ElementsAre(11, 105, 105, 14, 0, 0, 0));
  // The piece of the second slot goes away, as the one model now covers both. The coat's mesh is
  // compared after that, when the exchange is done.
  EXPECT_TRUE(stepUntil([&] { return !piece("s_040"); }));
  EXPECT_NE(piece("s_030")->sharedMesh(), coat);

  wardrobe->RequestEquip(116, look);
  // Part 116 takes the third slot alone. The second one does not keep half of 105: it falls back
  // to 0, no chosen part, and the body's own coat returns.
  EXPECT_THAT(look, ElementsAre(11, 0, 116, 14, 0, 0, 0));
  EXPECT_TRUE(stepUntil([&] { return bool(piece("s_040")); }));
  EXPECT_EQ(piece("s_030")->sharedMesh(), coat);

  model->chr_model()->set_locked(true);
  // Both requests are made with the model locked, so the lock alone does not decide the answer.
  EXPECT_TRUE(wardrobe->RequestRemove(Slot::LowerBody));
  EXPECT_FALSE(wardrobe->RequestRemove(Slot::AccHip));
  // Another commander's part has no files for this body: for a player who does without the
  // avatar data the commander's own default part stands in, and the wardrobe is done only once
  // that is on.
  model->chr_model()->set_locked(false);
  fileLoader().setDownloadModeForDLType(FileLoader::DL_Type::EASY_AVATAR, false);
  int32_t done = 0;
  bool busy_when_done = false;
  bool on_when_done = false;
  // The state is recorded inside the callback, because a check after the steps could not tell
  // whether the wardrobe was still busy, or the piece still missing, at the moment of the call.
  wardrobe->callback = [&] {
    ++done;
    busy_when_done = wardrobe->isBusy();
    on_when_done = static_cast<bool>(piece("s_020"));
  };
  wardrobe->RequestEquip(41);
  // Steps for a fixed time and not until the first call, so that a second call would be counted
  // and make the check for 1 fail.
  stepSeconds(1);
  EXPECT_TRUE(piece("s_020"));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(busy_when_done);
  EXPECT_TRUE(on_when_done);
  // The callback refers to local variables of this test and the wardrobe outlives them, so it has
  // to be cleared before they go.
  wardrobe->callback = nullptr;
}

TEST_F(Characters, CombiningKeepsTheShape) {
  enter();
  // The top of the head piece and the bottom of the leg piece together give the height that the
  // joined mesh has to keep.
  const float top = piece("s_020")->bounds().max().y;
  const float bottom = piece("s_040")->bounds().min().y;
  // What nothing holds any more is let go of once the pieces are joined.
  Resources::add("loose/note.txt", "unheld");
  // The strong handle lasts for this statement only. The asset being alive on the next line shows
  // that something besides the test still holds it, which the joining then lets go.
  const std::weak_ptr<TextAsset> loose = Resources::load<TextAsset>("loose/note").shared();
  ASSERT_FALSE(loose.expired());
  // The three low bits choose the slots of the pieces s_020, s_030 and s_040.
  model->chr_model()->Combine(0b111, makePtr<Material>(Shader::kCharacter));
  const Bounds whole =
      model->model()->findDescendant("(Combined)")->getComponent<Renderer>()->bounds();
  EXPECT_FALSE(piece("s_020"));
  EXPECT_NEAR(whole.max().y, top, 1e-3);
  EXPECT_NEAR(whole.min().y, bottom, 1e-3);
  EXPECT_TRUE(loose.expired());
}

// The joined mesh holds the pieces where they stand in the world, and still takes their shape.
TEST_F(Characters, CombiningGathersThePiecesWhereTheyStand) {
  enter();
  // Moves the body away from the origin, since at the origin a mesh joined in local coordinates
  // would look the same as one joined in world coordinates.
  const Vec3 offset{3, 1, -2};
  model->model()->set_localPosition(model->model()->localPosition() + offset);
  step();
  // The lows start high and the highs low, so the first piece replaces them whatever its size.
  Vec3 low{1e9f}, high{-1e9f}, posed_low{1e9f}, posed_high{-1e9f};
  for (const std::string_view name : {"s_020", "s_030", "s_040"}) {
    const Ref<SkinnedMeshRenderer> mesh = piece(name);
    ASSERT_TRUE(mesh);
    // The resting box: the mesh's own vertices, not bent by any bone, carried into the world by
    // the piece's matrix. The posed box below comes from the renderer and follows the bones.
    const Bounds rest = Bounds::around(mesh->sharedMesh()->data().vertices)
                            .transformed(mesh->object()->worldMatrix());
    low = glm::min(low, rest.min());
    high = glm::max(high, rest.max());
    posed_low = glm::min(posed_low, mesh->bounds().min());
    posed_high = glm::max(posed_high, mesh->bounds().max());
  }
  model->chr_model()->Combine(0b111, makePtr<Material>(Shader::kCharacter));
  const Ref<SkinnedMeshRenderer> whole =
      model->model()->findDescendant("(Combined)")->getComponent<SkinnedMeshRenderer>();
  // No matrix is applied here, unlike for the single pieces: the joined vertices are expected to
  // be in world coordinates already.
  const Bounds rest = Bounds::around(whole->sharedMesh()->data().vertices);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(rest.min()[axis], low[axis], 1e-3);
    EXPECT_NEAR(rest.max()[axis], high[axis], 1e-3);
    // The joined mesh must still follow the bones: if they moved it a second time by the body's
    // offset, the resting box would match and this one would not.
    EXPECT_NEAR(whole->bounds().min()[axis], posed_low[axis], 1e-3);
    EXPECT_NEAR(whole->bounds().max()[axis], posed_high[axis], 1e-3);
  }
}

// A bone is found among the body's own children before a deeper node of the same name.
TEST_F(Characters, ABoneIsTheBodysChildOfItsNameBeforeADeeperOne) {
  enter();
  const auto head = loadHead();
  ASSERT_TRUE(head);
  ASSERT_TRUE(model->chr_model()->Attach(head));
  ASSERT_TRUE(piece("s_020") && !piece("s_020")->bones().empty());
  const Ref<SceneObject> body = model->chr_model()->object();
  const auto bones = piece("s_020")->bones();
  // Takes a bone that is not a direct child of the body, so that a child of the same name can be
  // put in front of it.
  const auto deep = std::ranges::find_if(bones, [&](auto bone) { return bone->parent() != body; });
  ASSERT_NE(deep, bones.end());
  // The bone's place in the list is kept, because attaching again builds a new piece with a new
  // list in the same order.
  const auto index = deep - bones.begin();
  const Ref<SceneObject> near = SceneObject::create((*deep)->name(), body);
  // Bones are looked up by name at the time of attaching, so the new node counts only after the
  // part is put on again.
  ASSERT_TRUE(model->chr_model()->Attach(head));
  EXPECT_EQ(piece("s_020")->bones().at(index), near);
}

// A piece whose model cannot be copied is left out with a complaint; the others go on.
TEST_F(Characters, APieceWhoseModelCannotBeCopiedIsLeftOut) {
  enter();
  const auto head = loadHead();
  ASSERT_TRUE(head);
  // Put in front of the real piece, so that the broken one is element 0 and the test shows that
  // the loop goes on past it.
  head->elements.insert(head->elements.begin(),
                        chr::PartsElement{.src_model = makePtr<Template>(nullptr), .name = "bare"});
  // The complaint is written only while logging is on; the old setting is put back so that other
  // tests are not affected.
  const bool was_logging = Dbg::enabled();
  Dbg::set_enabled(true);
  // The answer is true even with an element left out, so a caller learns of it from the log or by
  // looking for the piece.
  EXPECT_TRUE(model->chr_model()->Attach(head));
  Dbg::set_enabled(was_logging);
  EXPECT_TRUE(piece("s_020"));
  EXPECT_FALSE(model->chr_model()->GetPartsByName("bare").object);
  EXPECT_TRUE(std::ranges::any_of(logLines(), [](const std::string& line) {
    return line.find("ChrModel.Attach() > element[0] : Instantiate failed.") != line.npos;
  }));
}

TEST_F(Characters, APieceWithoutTheMeshItRetexturesIsLeftOutAndOneBelowAllStands) {
  enter();
  const auto head = loadHead();
  ASSERT_TRUE(head);
  head->elements.at(0).src_texture = makePtr<Texture>(4, 4);
  // Far past the piece's meshes, so there is no place for the texture to go, and the piece is left
  // out instead of being shown in the wrong look.
  head->elements.at(0).mesh_index = 3;
  EXPECT_TRUE(model->chr_model()->Attach(head));
  EXPECT_FALSE(piece("s_020"));
  // An index below every mesh names none: the piece stands in its own texture.
  head->elements.at(0).mesh_index = -1;
  EXPECT_TRUE(model->chr_model()->Attach(head));
  ASSERT_TRUE(piece("s_020"));
  EXPECT_NE(piece("s_020")->material()->mainTexture(), head->elements.at(0).src_texture);
  // Index 0 names the first mesh, and now the texture given with the element is the one worn.
  head->elements.at(0).mesh_index = 0;
  EXPECT_TRUE(model->chr_model()->Attach(head));
  EXPECT_EQ(piece("s_020")->material()->mainTexture(), head->elements.at(0).src_texture);
}

// A piece hung on a node plays the body's motion by the clip name that the motion ends in, and
// is left out when the mesh that it retextures is not there.
TEST_F(Characters, APieceOnANodePlaysTheBodysMotionsAndNeedsTheMeshItRetextures) {
  const Ref<SceneObject> root = SceneObject::create("body");
  SceneObject::create("node", root);
  const Ref<chr::ChrModel> body = root->addComponent<chr::ChrModel>();
  const auto part = makePtr<chr::PartsProperty>();
  part->slot_mask = chr::Extension::ToBitMask(Slot::AccHead);
  part->elements.push_back(chr::PartsElement{.src_model = Template::parse(R"(<Object name="lamp">
          <Clip name="a_stand" x="0, 1: 1"/><Clip name="b_Attack00" x="0, 1: 1"/>
          <Clip name="c_stand" x="0, 1: 1"/>
          <MeshRenderer component="MeshFilter" shape="Cube"/></Object>)"),
                                             .name = "lamp",
                                             .target_node = "node",
                                             .src_texture = makePtr<Texture>(4, 4)});
  // A reference into the part, so changing the index here changes what the next Attach() sees.
  chr::PartsElement& lamp = part->elements.at(0);
  const auto attached = [&] { return body->GetPartsByName("lamp").object; };

  const bool was_logging = Dbg::enabled();
  Dbg::set_enabled(true);
  // One below and one past the lamp's single mesh. For a piece on a node both leave it out,
  // whereas a piece on the body's bones stands with -1 in its own texture.
  for (const int32_t index : {-1, 1}) {
    lamp.mesh_index = index;
    EXPECT_TRUE(body->Attach(part));
    EXPECT_FALSE(attached()) << index;
  }
  Dbg::set_enabled(was_logging);
  // One complaint for each of the two bad indices, and none from the good one, which follows
  // later.
  EXPECT_EQ(std::ranges::count_if(logLines(),
                                  [](const std::string& line) {
                                    return line.find("element[0] : Invalid mesh_index.") !=
                                           line.npos;
                                  }),
            2);
  lamp.mesh_index = 0;
  ASSERT_TRUE(body->Attach(part));
  ASSERT_TRUE(attached());
  EXPECT_EQ(attached()->parent()->name(), "node");
  EXPECT_EQ(attached()->getComponentInChildren<MeshRenderer>()->material()->mainTexture(),
            lamp.src_texture);

  const Ref<Animation> clips = attached()->getComponent<Animation>();
  ASSERT_TRUE(clips);
  // The first nine characters, "mot_" with four digits and a line, are cut off:
  // "mot_1000_Attack00" leaves "Attack00", in which b_Attack00 ends. The shorter "mot_ab" leaves
  // nothing, and the first clip is taken. "Attack00" does not begin like a motion and is used as
  // it is.
  const std::pair<std::string_view, std::string_view> motions[] = {
      {"mot_1000_Attack00", "b_Attack00"},
      // Without a clip of its own the piece stands, in the last of its standing clips.
      {"mot_1000_Run", "c_stand"},
      // A motion's name too short for its number is cut whole, which every clip ends in.
      {"mot_ab", "a_stand"},
      {"Attack00", "b_Attack00"}};
  for (const auto& [motion, clip] : motions) {
    // Stopped before each row, so a clip left over from the last one cannot satisfy the check.
    clips->stop();
    EXPECT_TRUE(body->PlayPartsAnimation(Slot::AccHead, motion));
    EXPECT_TRUE(clips->isPlaying(clip)) << motion;
  }
  destroy(root);
}

TEST_F(Characters, AttachmentsHangOnNodesBySlot) {
  enter();
  const Ref<SceneObject> item = SceneObject::create("torch_weapon03(Clone)");
  // The last argument sets whether the item shows at once; false hides it until its slot is
  // switched on.
  EXPECT_TRUE(control->attach_control()->AddAttach("chr_LeftGrip", item, false));
  EXPECT_EQ(item->parent()->name(), "chr_LeftGrip");
  EXPECT_FALSE(item->activeSelf());
  // The item is addressed by "weapon03", the part of its object's name between the prefix and
  // "(Clone)".
  control->attach_control()->ChangeActive("weapon03", true);
  EXPECT_TRUE(item->activeSelf());
  // A clip that the attachment lacks plays nothing, and no clip name is refused.
  item->addComponent<Animation>();
  EXPECT_TRUE(control->attach_control()->ChangeAnimation("weapon03", "Swing"));
  EXPECT_FALSE(control->attach_control()->ChangeAnimation("weapon03", ""));
}

// Every slot of a new body has its entry, so a motion reaches an empty slot too; only a slot
// outside the body's has none.
TEST_F(Characters, EverySlotOfABodyHasAnEntryFromTheStart) {
  const Ref<chr::ChrModel> body = SceneObject::create("body")->addComponent<chr::ChrModel>();
  EXPECT_TRUE(body->PlayPartsAnimation(Slot::Head, "mot_0000_stand"));
  EXPECT_TRUE(body->PlayPartsAnimation(Slot::Internal_03, "mot_0000_stand"));
  EXPECT_FALSE(body->PlayPartsAnimation(Slot::NumElements, "mot_0000_stand"));
  EXPECT_FALSE(body->PlayPartsAnimation(Slot::Head, ""));
  // Taking a part off empties the slot but keeps its entry, so the motion is still accepted
  // afterwards.
  body->Detach(Slot::Head);
  EXPECT_TRUE(body->PlayPartsAnimation(Slot::Head, "mot_0000_stand"));
  // A part that covers several slots is filed under one of them; of these two it is Head.
  EXPECT_EQ(chr::Extension::GetTargetSlot(chr::SlotMask::Head | chr::SlotMask::AccHead),
            Slot::Head);
  destroy(body->object());
}

// A model's effects are its objects chr_ef00, chr_ef01 ... up to the first number missing. Each
// hangs on the body's node that the part names for it, which the model's own parent gives.
TEST_F(Characters, APartsEffectsHangOnTheNodesThatItNamesForThem) {
  enter();
  const std::string folder = std::string(kAvatar) + "x/y/";
  Resources::add(folder + "fx.xml", R"(<Object name="fx">
      <Object name="chr_Head"><Object name="chr_ef00"/><Object name="chr_ef03"/></Object>
      <Object name="chr_Hips"><Object name="chr_ef01"/></Object></Object>)");
  // The model's path is relative to the avatar folder and without its extension: "x/y/fx" names
  // the fx.xml added above.
  Resources::add(folder + "part.csv", "[MDL],x/y/fx,glow");
  const bool was_logging = Dbg::enabled();
  Dbg::set_enabled(true);
  const auto part = await<Ptr<chr::PartsProperty>>([&](auto done) {
    chr::ChrPartsLoader::LoadAsync(nullptr, nullptr, folder + "part.csv", 0, done);
  });
  Dbg::set_enabled(was_logging);
  ASSERT_TRUE(part);
  chr::PartsElement& glow = part->elements.at(0);
  // Number 02 is missing, so the search stops after 00 and 01 and does not reach chr_ef03,
  // although that object exists.
  ASSERT_EQ(glow.src_effects.size(), 2u);
  EXPECT_EQ(glow.src_effects[1]->name(), "chr_ef01");
  EXPECT_THAT(glow.target_effect_node, ElementsAre("chr_Head", "chr_Hips"));
  // A single success line shows that the model was loaded once and not again for its effects.
  EXPECT_EQ(std::ranges::count_if(logLines(),
                                  [](const std::string& line) {
                                    return line.find("x/y/fx load success.") != line.npos;
                                  }),
            1);

  // The node is read from the part when it is attached, so this change moves the second effect
  // from the hips to the right grip.
  glow.target_effect_node[1] = "chr_RightGrip";
  part->slot_mask = chr::Extension::ToBitMask(Slot::AccHip);
  ASSERT_TRUE(model->chr_model()->Attach(part));
  // Gives an empty name when the effect is not on the body, so the same check covers both presence
  // and absence.
  const auto parentOf = [&](std::string_view effect) {
    const Ref<SceneObject> copy = model->model()->tryFindDescendant(effect);
    return copy ? copy->parent()->name() : std::string();
  };
  EXPECT_EQ(parentOf("chr_ef00"), "chr_Head");
  EXPECT_EQ(parentOf("chr_ef01"), "chr_RightGrip");
  EXPECT_EQ(parentOf("chr_ef03"), "");

  // Put on again, as a reset of its slot does, it brings its effects again.
  model->chr_model()->Detach(Slot::AccHip);
  EXPECT_EQ(parentOf("chr_ef00"), "");
  ASSERT_TRUE(model->chr_model()->Attach(part));
  EXPECT_EQ(parentOf("chr_ef00"), "chr_Head");
}

TEST_F(Characters, AttributeFilesFailOnlyForTexturesAndCycles) {
  struct Case {
    std::string text;
    // No value means that the load must answer with null; a number is the count of elements that
    // the part must have.
    std::optional<size_t> elements;
  };
  // A missing model still gives an element, while a missing texture fails the part. Listing one
  // file twice is no cycle: in the third case the part's own model and one from each mention make
  // 3. A file that names no models at all still gives one element, as the first and last cases
  // show.
  const Case cases[] = {{"# nothing\r\n", 1},
                        {"[MDL],gone,a,node,FALSE,1,x,3\n[ATTR],x/y/plain", 1},
                        {"[MDL],gone,a\n[ATTR],x/y/plain\n[ATTR],x/y/plain", 3},
                        {"[MDL],gone,a\n[TEX],0,gone", std::nullopt},
                        {"[ATTR],x/y/back", std::nullopt},
                        // A tag with white space in it is another tag, and is passed over.
                        {"[TEX] ,0,gone\n [ATTR],x/y/back\n\t[MDL],gone,a", 1}};
  const std::string folder = std::string(kAvatar) + "x/y/";
  Resources::add(folder + "plain.csv", "[MDL],gone,b");
  // Leads back to the part that includes it, which closes the cycle for the fifth case.
  Resources::add(folder + "back.csv", "[ATTR],x/y/part");
  for (const Case& each : cases) {
    Resources::add(folder + "part.csv", each.text);
    const auto part = await<Ptr<chr::PartsProperty>>([&](auto done) {
      chr::ChrPartsLoader::LoadAsync(nullptr, nullptr, folder + "part.csv", 0, done);
    });
    EXPECT_EQ(part ? std::optional(part->elements.size()) : std::nullopt, each.elements)
        << each.text;
    // The loader's helper object must be gone after a failure as well as after a success.
    EXPECT_FALSE(SceneObject::find("ChrPartsLoader"));
  }

  // The names around the tag are trimmed.
  Resources::add(folder + "part.csv", "[MDL], gone , a\t, node , FALSE \r\n");
  const auto part = await<Ptr<chr::PartsProperty>>([&](auto done) {
    chr::ChrPartsLoader::LoadAsync(nullptr, nullptr, folder + "part.csv", 0, done);
  });
  ASSERT_TRUE(part);
  ASSERT_EQ(part->elements.size(), 1u);
  EXPECT_EQ(part->elements[0].name, "a");
  EXPECT_EQ(part->elements[0].target_node, "node");
  // The text FALSE is recognised with a space in front and a space and line end behind it.
  EXPECT_FALSE(part->elements[0].active);
}

}  // namespace

namespace {

TEST_F(Characters, ABodyIsBuiltFromItsDescriptionOrNotAtAll) {
  const std::string folder = "01_Character_Assets/player/avt_009/";
  Resources::add(folder + "Model/mdl_009_01_000P.xml", R"(<Object name="body"/>)");
  Resources::add(folder + "plain.csv", "# nothing");
  Resources::add(folder + "textured.csv", "[TEX],0,gone");
  struct Case {
    std::string description;
    // False also means that nothing of the body may be left in the scene.
    bool built;
  };
  // Parts that arrive while the description is still read only count down.
  const Case cases[] = {{"# no parts\n", true},
                        {"[PARTS],0,plain\n[PARTS],1,plain\n[PARTS],-1,plain", true},
                        // Below -1 a slot names none, as -1 does: no base part, its file loaded.
                        {"[PARTS],-2,plain", true},
                        {"[PARTS],0,plain\n[PARTS],x,plain", false},
                        {"[PARTS],16,plain", false},
                        {"[PARTS],0,textured\n[PARTS],1,plain", false}};
  // Model id 901 stands for avt_009 and variant 01: the last two digits are the variant and the
  // rest is the avatar. The description is replaced in each round, so the same id gives another
  // body.
  for (const Case& each : cases) {
    Resources::add(folder + "Model/avt_009_01.csv", each.description);
    const Ref<SceneObject> body = await<Ref<SceneObject>>(
        [](auto done) { chr::ChrModelLoader::LoadAsync(nullptr, 901, done); });
    EXPECT_EQ(static_cast<bool>(body), each.built) << each.description;
    EXPECT_FALSE(SceneObject::find("ChrModelLoader"));
    // Asked before the body is destroyed, and for failures too: a body begun before a bad line or
    // a failing part came up must be taken away again.
    EXPECT_EQ(SceneObject::findComponents<chr::ChrModel>().size(), each.built ? 1u : 0u)
        << each.description;
    // Cleared between the rounds, with a step for the removal to take effect, so the count above
    // starts from zero each time.
    if (body) destroy(body);
    step();
  }
  // A negative slot gives the empty mask and is not contained even in the mask of all slots, so it
  // cannot touch another slot by accident.
  EXPECT_EQ(chr::Extension::ToBitMask(static_cast<Slot>(-2)), 0);
  EXPECT_FALSE(chr::Extension::IsContain(chr::SlotMask::All, static_cast<Slot>(-2)));

  // A load that nobody hears of is not started: it leaves neither a loader nor a body behind.
  Resources::add(folder + "Model/avt_009_01.csv", "# no parts");
  const bool was_logging = Dbg::enabled();
  Dbg::set_enabled(true);
  chr::ChrModelLoader::LoadAsync(nullptr, 901, nullptr);
  Dbg::set_enabled(was_logging);
  // Gives a load that had wrongly been started the time to make its objects, so their absence
  // means something.
  stepSeconds(0.5f);
  EXPECT_FALSE(SceneObject::find("ChrModelLoader"));
  EXPECT_TRUE(SceneObject::findComponents<chr::ChrModel>().empty());
  EXPECT_TRUE(std::ranges::any_of(logLines(), [](const std::string& line) {
    return line.find("ChrModelLoader.LoadAsync() > Invalid callback.") != line.npos;
  }));
}

TEST_F(Characters, BasePathsAreCutAtTheirSlashFromTheEnd) {
  // A body's description lies one folder below its base, so the cut is at the second slash from
  // the end. With just one slash there is no base, and the result is empty.
  EXPECT_EQ(chr::ChrModelLoader::GetBasePath("a/avt_001/Model/avt_001_01.csv"), "a/avt_001/");
  EXPECT_EQ(chr::ChrModelLoader::GetBasePath("Model/avt_001_01.csv"), "");
  // A part's file lies two folders below, so here the cut is at the third slash from the end:
  // "020/Attributes/a.csv" falls away. The path below has two slashes and gives nothing.
  EXPECT_EQ(chr::ChrPartsLoader::GetBasePath(std::string(kAvatar) + "020/Attributes/a.csv"),
            kAvatar);
  EXPECT_EQ(chr::ChrPartsLoader::GetBasePath("avt_001/020/a.csv"), "");
}

}  // namespace
