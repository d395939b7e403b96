/*
 * Plays the experience results of spheres and buddies, and evolutions that lack something, in the
 * running app and follows them until they are left; one case apart from these checks how changed
 * numbers in a skill text are marked. A case fills the shared CardFusionDataPool with the kind of
 * result, the old record and the reply, and only then changes to SCENE_CARDFUSIONRESULT. From
 * there it waits for the controller's steps, such as Fusion, Success, LevelUp and Result, and
 * sends touches or the back key in between. As the pool is one shared instance, each case sets the
 * fields that it relies on.
 */
#include <cmath>

#include "app/sound/sound_mgr.h"
#include "assets/catalog/file_catalog.h"
#include "assets/file_loader.h"
#include "assets/local_content.h"
#include "assets/utility/scramble.h"
#include "cards/box/card_mgr.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/resources.h"
#include "fusion/result/evo_fusion_gear_result_ui_controller.h"
#include "fusion/result/exp_fusion_result_gear_disp.h"
#include "fusion/result/exp_gear_fusion_result.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/app_test.h"
#include "support/touch_prompt.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/parts/icons/buddy_icons.h"

namespace {

using fusion::CardFusionDataPool;
using fusion::ExpFusionSphereResultUIController;
using fusion::TextProcessor;
using Step = fusion::FusionEffectStep;

TEST(FusionTexts, NumbersAreFoundWithTheirStopsAndOnlyChangedOnesAreMarked) {
  using Found = std::vector<TextProcessor::ExtractInfo>;
  // The position is that of the first digit: 5 here, past the plus sign, which like the percent
  // sign is not part of the number.
  EXPECT_EQ(TextProcessor::NumbersExtraction("ATK +25%"), (Found{{5, "25"}}));
  // A stop right after a digit is taken along, whether a decimal follows it or the sentence ends
  // there, as in "10.".
  EXPECT_EQ(TextProcessor::NumbersExtraction("1.5 and 10."), (Found{{0, "1.5"}, {8, "10."}}));
  EXPECT_EQ(TextProcessor::NumbersExtraction("no numbers"), Found{});
  EXPECT_EQ(TextProcessor::NumbersExtraction("7"), (Found{{0, "7"}}));

  // The positions must fit the text that gets the marks, so the new numbers are taken from the
  // same string that is handed over last.
  const auto mark = [](std::string_view before, std::string after) {
    return fusion::ExpFusionResultBuddySkillDisp::ParamUpColorChange(
        TextProcessor::NumbersExtraction(before), TextProcessor::NumbersExtraction(after), after);
  };
  // Numbers are paired by their order in the two texts, here 100 with 120, and the mark goes
  // around the new one.
  EXPECT_EQ(mark("Deals 100 damage", "Deals 120 damage"), "Deals [00ff00]120[-] damage");
  EXPECT_EQ(mark("Deals 100 damage", "Deals 100 damage"), "Deals 100 damage");
  // One mark adds eleven characters, eight before the number and three after it. The 3 is found at
  // position 13 of the plain text, but its mark begins at 24 in the result, so the shift has to be
  // counted in.
  EXPECT_EQ(mark("Heals 10 for 2 turns", "Heals 15 for 3 turns"),
            "Heals [00ff00]15[-] for [00ff00]3[-] turns");
  // A number that the old text lacks is left as it is.
  EXPECT_EQ(mark("Heals 10", "Heals 15 for 3 turns"), "Heals [00ff00]15[-] for 3 turns");
  // The old number is found as "5." with the sentence's stop, the new one as "5.5", and the mark
  // takes in the whole decimal.
  EXPECT_EQ(mark("Rises by 5.", "Rises by 5.5"), "Rises by [00ff00]5.5[-]");
}

// A sphere's experience result, from a reply made here, in front of the home screen.
class ExpGearResult : public AppTest {
 protected:
  // The machine's opening clip is somewhere in the scenes.
  static bool machineIsUp() {
    // The machine is known by the clip that it holds, not by its object's name, and the clip need
    // not be playing.
    return std::ranges::any_of(SceneObject::findComponents<Animation>(),
                               [](const Ref<Animation>& each) {
                                 return static_cast<bool>(each->clip("gu_01000_event00"));
                               });
  }

  // From level 1 with the gauge at 80 to level 5 at 30: a growth of 350, over four level-ups.
  Ref<ExpFusionSphereResultUIController> play(int32_t materials) {
    launchInto(SCENE_HOME);
    return show(materials);
  }

  // The launch is left to the caller, so a case can come from another scene than home or show
  // several results in one run. The result later goes back to the scene that was on when this was
  // called.
  Ref<ExpFusionSphereResultUIController> show(int32_t materials,
                                              std::vector<int64_t> back_uniqids = {}) {
    const auto& spheres = SphrContainer::Instance()->datacontainer();
    // Any sphere will do, as long as the table has a row for it; begin() needs at least one row.
    const int32_t sphrid = spheres.begin()->first;
    CardFusionDataPool& pool = *CardFusionDataPool::Instance();
    pool.fusionResultType = fusion::FusionResultType::SphereExp;
    pool.useMaterialNum = materials;
    // next_lv_exp is what the level still lacks, not its size: 80 gained and 20 to go put the
    // gauge at 80 of 100. The new record stands at 30 of 100 four levels higher, hence 4 * 100 +
    // 30 - 80 = 350.
    pool._exp_old_sphere_info = makePtr<proto::SphrInfo>(proto::SphrInfo{
        .uniqid = 5, .sphrid = sphrid, .lv = 1, .next_lv_exp = 20, .now_lv_exp = 80});
    const auto reply = makePtr<proto::SphrFusion2ReceiveData>();
    reply->success_type = CARD_FUSION_SUCCESS_TYPE::GREAT;
    reply->base_sphr = makePtr<proto::SphrInfo>(proto::SphrInfo{
        .uniqid = 5, .sphrid = sphrid, .lv = 5, .next_lv_exp = 70, .now_lv_exp = 30});
    reply->back_uniqids = std::move(back_uniqids);
    pool.sphereExpFusionReceiveData = reply;
    // The pool is complete by now: the kind, the old record and the reply belong together and have
    // to be there when the scene starts.
    sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
    waitForScene(SCENE_CARDFUSIONRESULT);
    const auto shown = SceneObject::findComponent<ExpFusionSphereResultUIController>();
    // An ASSERT returns without a value and so cannot stand in a function that returns one. A
    // missing controller is reported here, and the caller gets an empty reference.
    EXPECT_TRUE(shown);
    return shown;
  }
};

// A result with nothing to show holds nobody: a kind that no presentation plays leaves at a touch,
// and one whose reply is gone leaves at the back key.
TEST_F(ExpGearResult, AResultWithNothingToShowLeavesAtATouchOrTheBackKey) {
  launchInto(SCENE_HOME);
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  // The empty braces give the value 0, whatever name the enumeration has for it.
  pool.fusionResultType = fusion::FusionResultType{};
  sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
  waitForScene(SCENE_CARDFUSIONRESULT);
  player.tapScreen();
  waitForScene(SCENE_HOME);

  pool.fusionResultType = fusion::FusionResultType::SphereExp;
  // The pool may still hold a reply from an earlier result, so it is cleared by hand.
  pool.sphereExpFusionReceiveData = nullptr;
  sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
  waitForScene(SCENE_CARDFUSIONRESULT);
  player.back();
  waitForScene(SCENE_HOME);
}

// An evolution's reply without the evolved card, sphere or buddy plays nothing, and a touch leaves.
TEST_F(ExpGearResult, AnEvolutionWithoutTheEvolvedItemPlaysNothing) {
  launchInto(SCENE_HOME);
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  // The three replies and the old records all exist; just the evolved item inside each reply is
  // null. All are set before the loop, which then changes nothing but the kind.
  pool.evoFusionReceiveData = makePtr<proto::CardEvolutionReceiveData>(
      proto::CardEvolutionReceiveData{.base_card = nullptr});
  pool._evo_old_card_info = makePtr<proto::CardInfo>();
  pool.sphereEvoFusionReceiveData = makePtr<proto::SphrEvolutionReceiveData>(
      proto::SphrEvolutionReceiveData{.base_sphr = nullptr});
  pool._evo_old_sphere_info = makePtr<proto::SphrInfo>();
  pool.buddyEvoFusionReceiveData = makePtr<proto::BuddyEvolutionReceiveData>(
      proto::BuddyEvolutionReceiveData{.base_buddy = nullptr});
  pool._evo_old_buddy_info = makePtr<proto::BuddyInfo>();
  for (const auto kind :
       {fusion::FusionResultType::Evolution, fusion::FusionResultType::SphereEvolution,
        fusion::FusionResultType::BuddyEvolution}) {
    pool.fusionResultType = kind;
    sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
    waitForScene(SCENE_CARDFUSIONRESULT);
    const auto scene = SceneObject::findComponent<fusion::FusionResult>();
    // The scene is dereferenced on the next line, so the test has to stop here if it is missing.
    ASSERT_TRUE(scene);
    // An empty currentController means that the scene has started no presentation for this kind.
    EXPECT_FALSE(scene->currentController) << enumName(kind);
    player.tapScreen();
    waitForScene(SCENE_HOME);
  }
}

TEST_F(ExpGearResult, TheGaugeRunsOverEveryLevelAndTheWindowEndsIt) {
  // Even with no materials the result goes through its flight step.
  const auto shown = play(0);
  EXPECT_EQ(shown->maxGrowthRate, 350);
  player.waitFor([&] { return shown->currentStep() == Step::Fusion; }, "the flight");
  // This makes the check at the end count: the machine was there, so its absence at home means
  // that it was taken away.
  EXPECT_TRUE(machineIsUp()) << "the machine";
  player.sees("Great Success!");
  player.sees("Level Up!");
  player.waitFor([&] { return shown->currentStep() == Step::Result; }, "the status window");
  // Four times past 100 from 80: the gauge stands where the new level's share puts it.
  EXPECT_NEAR(shown->nowExpGaugeRate, 30, 2);
  player.sees("Fusion Result");
  // The step is compared right after the key, and the touch that follows is what leaves the
  // window.
  player.back();
  EXPECT_EQ(shown->currentStep(), Step::Result) << "the back key does nothing";
  tapTouchPrompt(player);
  waitForScene(SCENE_HOME);
  EXPECT_FALSE(machineIsUp()) << "the machine goes with the result";
}

// Spheres that the fusion gave back are told on a belt before the result is left; a reply whose
// list of them is empty gives none back, and tells nothing.
TEST_F(ExpGearResult, OnlySpheresGivenBackAreToldBeforeLeaving) {
  launchInto(SCENE_HOME);
  // The first round gives back nothing, the second the sphere with the unique id 9. Both run in
  // one launch, as each ends at home again.
  for (const auto& [back, is_told] :
       std::vector<std::pair<std::vector<int64_t>, bool>>{{{}, false}, {{9}, true}}) {
    ASSERT_TRUE(show(1, back));
    bool belt_shown = false;
    tapTouchPromptsUntil(
        player,
        [&] {
          // The belt can come and go while the touches go on, so it is looked for each time the
          // condition is asked, and once seen it stays noted. A single look after the return would
          // come too late.
          belt_shown = belt_shown || SceneObject::findComponent<ui::cmn::CmnBeltWindow>();
          return sceneMgr().isNowSceneID(SCENE_HOME);
        },
        "the way back");
    EXPECT_EQ(belt_shown, is_told) << back.size() << " given back";
  }
}

// The cards' voices are bound while a result shows, and let go with it.
TEST_F(ExpGearResult, TheCardsVoicesGoWithTheResult) {
  // The result is entered from this scene, so this is also where the way back ends.
  launchInto(SCENE_PRESENT);
  installArchives({"cv_card.cpk"});
  cardMgr().CardShowSend();
  // The box is filled some time after the request, and front() below needs at least one card in
  // it.
  player.waitFor([] { return !cardMgr().cardshow_data().cards().empty(); }, "the cards");
  const int32_t greeting = CardDataContainer::Instance()
                               ->getCardCsvData(cardMgr().cardshow_data().cards().front()->cardid)
                               ->GetVoiceID(CardCsvData::VOICE_TYPE::GREETING);
  // If the voice could be played beforehand, the wait below would succeed without the result
  // having bound anything.
  ASSERT_FALSE(SoundMgr::isPlayableSound(greeting));
  ASSERT_TRUE(show(0));
  player.waitFor([&] { return SoundMgr::isPlayableSound(greeting); }, "the cards' voices");
  tapTouchPromptsUntil(
      player, [] { return sceneMgr().isNowSceneID(SCENE_PRESENT); }, "the way back");
  // The voices get a moment after the change of scene before they are expected to be gone.
  player.wait(0.5);
  EXPECT_FALSE(SoundMgr::isPlayableSound(greeting));
}

// A status window that could not be made holds nobody: the result goes back by itself.
TEST_F(ExpGearResult, WithoutItsStatusWindowTheResultGoesBack) {
  const auto shown = play(1);
  // The window's object exists by the time the gauge runs, before the step that shows it.
  // Destroying it now leaves the result without one when it gets there.
  player.waitFor([&] { return shown->currentStep() == Step::LevelUp; }, "the gauge");
  const auto window = SceneObject::findComponent<fusion::SphereFusionResult>();
  ASSERT_TRUE(window);
  destroy(window->object());
  // No touch is sent after the window is destroyed, so the return has to come from the result
  // itself.
  waitForScene(SCENE_HOME);
}

// Of the three touches, the first cuts the flight short and the last the gauge, while the one
// between them, during the success, changes nothing.
TEST_F(ExpGearResult, TouchesSkipTheFlightThenTheGauge) {
  const auto shown = play(12);
  player.waitFor([&] { return shown->currentStep() == Step::Fusion; }, "the flight");
  player.tapScreen();
  player.waitFor([&] { return shown->currentStep() == Step::Success; }, "the success");
  player.tapScreen();
  // Checked straight after the touch, before the success can end by itself.
  EXPECT_EQ(shown->currentStep(), Step::Success) << "the grade is played to its end";
  player.waitFor([&] { return shown->currentStep() == Step::LevelUp; }, "the gauge");
  player.tapScreen();
  player.waitFor([&] { return shown->currentStep() == Step::Result; }, "the status window");
  // Where the gauge stands depends on the moment of the touch, so no exact figure can be asked
  // for, unlike the 30 of a full run.
  EXPECT_GT(shown->nowExpGaugeRate, 0) << "a skip leaves the gauge where it stood";
  player.sees("Fusion Result");
}

// The buddy comes out of the gauge as the box now holds it: a locked one shows its lock.
TEST_F(ExpGearResult, ABuddyComesOutAsTheBoxHoldsIt) {
  static constexpr std::string_view kLockMark = "Card10_Mode_02";
  launchInto(SCENE_HOME);
  const int32_t buddyid = BuddyDataContainer::Instance()->datacontainer().begin()->first;
  // Three records of one buddy are made with this: the box holds it at level 2 and locked, the old
  // record at level 1 and the reply at level 2, both unlocked. A lock on the icon can therefore
  // come from the box alone.
  const auto at = [&](int32_t lv, int8_t is_lock) {
    return makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 8,
                                                      .buddyid = buddyid,
                                                      .lv = lv,
                                                      .next_lv_exp = 50,
                                                      .now_lv_exp = 50,
                                                      .is_lock = is_lock});
  };
  cardMgr().addBuddyInfo(at(2, 1));
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  pool.fusionResultType = fusion::FusionResultType::BuddyExp;
  pool.useMaterialNum = 1;
  pool._exp_old_buddy_info = at(1, 0);
  const auto reply = makePtr<proto::BuddyFusionReceiveData>();
  reply->base_buddy = at(2, 0);
  pool.buddyExpFusionReceiveData = reply;
  sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
  waitForScene(SCENE_CARDFUSIONRESULT);
  const auto shown = SceneObject::findComponent<fusion::ExpFusionBuddyResultUIController>();
  ASSERT_TRUE(shown);
  // Search::All takes in hidden sprites too, so finding the mark is not enough: its own object has
  // to be active.
  const auto lockShown = [] {
    return std::ranges::any_of(
        SceneObject::findComponents<ui::common::BuddyIcon10_00>(), [](const auto& icon) {
          // The icon's type is deduced, so the compiler needs the word template to read the angle
          // brackets after the name as arguments.
          return std::ranges::any_of(
              icon->object()->template getComponentsInChildren<Sprite>(Search::All),
              [](const Ref<Sprite>& mark) {
                return mark->spriteName() == kLockMark && mark->object()->activeSelf();
              });
        });
  };
  // The wait also ends at the status window, so a lock that does not appear fails the checks below
  // instead of using up the wait. Reaching that step would also leave open which icon showed the
  // lock.
  player.waitFor([&] { return lockShown() || shown->currentStep() == Step::Result; }, "the lock");
  EXPECT_TRUE(lockShown());
  EXPECT_NE(shown->currentStep(), Step::Result) << "on the presentation's icon, not the window's";
}

// A buddy whose level passes the release level of a skill that its stage opens.
TEST_F(ExpGearResult, ABuddysReleasedSkillIsToldOnItsSkillPage) {
  launchInto(SCENE_HOME);
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  int32_t buddyid = 0, release = 0;
  // The buddy is searched for in the table, so the case does not depend on a particular row.
  for (const auto& [id, row] : buddies.datacontainer()) {
    const auto skills = buddies.GetSkills(*row);
    // A found buddy ends this loop and keeps it from starting for later rows, so the first match
    // stands.
    for (int32_t i = 0; i < std::ssize(skills) && buddyid == 0; ++i) {
      const int32_t level = skills[static_cast<size_t>(i)].release_lv;
      // The level must be above 1, so that the old record can stand one below it, and within the
      // buddy's highest level. The limit count must reach what this skill asks, or the level alone
      // would not open it.
      if (level > 1 && level <= row->lv_max &&
          row->limit_count >= buddies.GetMissingLimitCount(*row, i)) {
        buddyid = id;
        release = level;
      }
    }
  }
  ASSERT_NE(buddyid, 0) << "no buddy opens a skill past its first level";
  CardFusionDataPool& pool = *CardFusionDataPool::Instance();
  pool.fusionResultType = fusion::FusionResultType::BuddyExp;
  pool.useMaterialNum = 1;
  // The old record is one level short and the reply is exactly on the release level: for a release
  // at 10, from 9 to 10.
  pool._exp_old_buddy_info = makePtr<proto::BuddyInfo>(proto::BuddyInfo{
      .uniqid = 7, .buddyid = buddyid, .lv = release - 1, .next_lv_exp = 10, .now_lv_exp = 0});
  const auto reply = makePtr<proto::BuddyFusionReceiveData>();
  reply->base_buddy = makePtr<proto::BuddyInfo>(proto::BuddyInfo{
      .uniqid = 7, .buddyid = buddyid, .lv = release, .next_lv_exp = 10, .now_lv_exp = 5});
  pool.buddyExpFusionReceiveData = reply;
  sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
  waitForScene(SCENE_CARDFUSIONRESULT);
  const auto window = SceneObject::findComponent<fusion::BuddyFusionResult>();
  ASSERT_TRUE(window);
  player.sees("Fusion Result");
  // The release is known while the first page is still up; the touch below then opens the skill
  // page.
  EXPECT_TRUE(window->skillReleased());
  tapTouchPrompt(player);
  player.sees("A new skill was released!");
  // The notice has a step of its own before SKILL, and the touch prompt is not ready during it.
  EXPECT_EQ(window->currentStep(), fusion::BuddyFusionResult::Step::SKILL_RELEASE_OPEN);
  EXPECT_FALSE(touchPromptIsReady()) << "the skill page asks for its touch once the notice is gone";
  player.waitFor([&] { return window->currentStep() == fusion::BuddyFusionResult::Step::SKILL; },
                 "the skill page");
  player.sees("New");
  tapTouchPrompt(player);
  waitForScene(SCENE_HOME);
}

// A buddy's result that the reply or the box leaves short still reaches its status window: an old
// record without experience starts the gauge at 0, a grade outside the known ones plays no banner,
// and an icon that cannot be made holds nothing up.
TEST_F(ExpGearResult, ABuddysResultWithAShortRecordStillReachesItsWindow) {
  // old_exp and old_next_exp go into the old record. With both at 0 the level has no size, and a
  // plain share of it would be 0 / 0, which is not a number.
  struct Case {
    std::string_view name;
    int32_t old_exp, old_next_exp, success_type;
    bool icon_broken;
  };
  for (const Case& each :
       {Case{"no experience", 0, 0, 1, false}, Case{"unknown grade", 10, 40, 7, false},
        Case{"negative grade", 10, 40, -1, false}, Case{"no icon", 10, 40, 1, true}}) {
    SCOPED_TRACE(each.name);
    launchInto(SCENE_HOME);
    if (each.icon_broken) {
      for (const std::string& path : Resources::list("03_UI_Assets")) {
        // The icon's asset is put back under its own path with an unclosed tag as its text, so
        // that it cannot be made.
        if (containsText(path, "Buddy10_00")) Resources::add(path, "<Broken");
      }
      // The broken icon is bound to raise an error, which is announced here as expected.
      expectError("Buddy10_00");
    }
    const int32_t buddyid = BuddyDataContainer::Instance()->datacontainer().begin()->first;
    CardFusionDataPool& pool = *CardFusionDataPool::Instance();
    pool.fusionResultType = fusion::FusionResultType::BuddyExp;
    pool.useMaterialNum = 1;
    pool._exp_old_buddy_info =
        makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 9,
                                                   .buddyid = buddyid,
                                                   .lv = 1,
                                                   .next_lv_exp = each.old_next_exp,
                                                   .now_lv_exp = each.old_exp});
    const auto reply = makePtr<proto::BuddyFusionReceiveData>();
    // The cast lets through numbers that the enumeration does not name, here 7 and -1.
    reply->success_type = static_cast<CARD_FUSION_SUCCESS_TYPE>(each.success_type);
    reply->base_buddy = makePtr<proto::BuddyInfo>(proto::BuddyInfo{
        .uniqid = 9, .buddyid = buddyid, .lv = 2, .next_lv_exp = 50, .now_lv_exp = 50});
    pool.buddyExpFusionReceiveData = reply;
    sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
    waitForScene(SCENE_CARDFUSIONRESULT);
    const auto shown = SceneObject::findComponent<fusion::ExpFusionBuddyResultUIController>();
    ASSERT_TRUE(shown);
    // Checked as soon as the scene is there and again at the status window, so both the start of
    // the gauge and its end are covered.
    EXPECT_TRUE(std::isfinite(shown->nowExpGaugeRate));
    // The reference turns empty once its object is destroyed. Testing it first ends the wait if
    // the result has already left, and keeps currentStep() from being called on nothing.
    player.waitFor([&] { return !shown || shown->currentStep() == Step::Result; },
                   "the status window");
    if (each.icon_broken && !shown) {
      // The status window shows the same icon: without it, the result goes back by itself.
      waitForScene(SCENE_HOME);
      // Each round launches the app itself, so this early way out has to close it just as the end
      // of the loop does.
      quit();
      continue;
    }
    ASSERT_TRUE(shown) << "the result went back before its window";
    EXPECT_TRUE(std::isfinite(shown->nowExpGaugeRate)) << "the gauge counts from a number";
    player.sees("Fusion Result");
    tapTouchPromptsUntil(
        player, [] { return sceneMgr().isNowSceneID(SCENE_HOME); }, "the way back");
    quit();
  }
}

// The loader no longer finds the asset of this name.
void unlist(std::string_view name) {
  std::string text = readFile(localPatchFolder() + "catalog.dat");
  Utility::Scramble::Decode(text);
  // Whatever stands before the first "<v>" is dropped, so that parsing starts at that tag.
  text.erase(0, text.find("<v>"));
  FileCatalog& catalog = *fileLoader()._catalog();
  // The old entries go first; otherwise the asset could still be found through the one already
  // read.
  catalog.Clean();
  // The name is replaced only where it fills a whole field between commas. For gu_01000 a longer
  // name that merely begins with it, such as gu_01000_event00, keeps its entry.
  catalog.ParseCatalogFile(replaceAll(text, fmt::format(",{},", name), ",Unlisted,"), false);
  catalog.LoadVersionFile(FileLoader::GetVersionFileName());
}

// A sphere's evolution whose machine or icon cannot be made still plays on to the evolved sphere,
// and a touch there moves on; the sphere is not in the box, so the back key then leaves.
TEST_F(ExpGearResult, ASpheresEvolutionWithoutItsMachineOrIconStillComesToItsEnd) {
  // The second round expects the machine again, so it relies on the new launch to undo what
  // unlist() did in the first.
  for (const bool is_icon_broken : {false, true}) {
    SCOPED_TRACE(is_icon_broken ? "no icon" : "no machine");
    launchInto(SCENE_HOME);
    if (is_icon_broken) {
      for (const std::string& path : Resources::list("03_UI_Assets")) {
        if (containsText(path, "Sphere10_00")) Resources::add(path, "<Broken");
      }
      expectError("Sphere10_00");
    } else {
      unlist("gu_01000");
    }
    const int32_t sphrid = SphrContainer::Instance()->datacontainer().begin()->first;
    CardFusionDataPool& pool = *CardFusionDataPool::Instance();
    pool.fusionResultType = fusion::FusionResultType::SphereEvolution;
    pool.useMaterialNum = 1;
    // The old record and the reply name the same sphere, with the same id and level. What counts
    // here is that the show runs to its end, not what the sphere turns into.
    pool._evo_old_sphere_info =
        makePtr<proto::SphrInfo>(proto::SphrInfo{.uniqid = 77, .sphrid = sphrid, .lv = 1});
    pool.sphereEvoFusionReceiveData = makePtr<proto::SphrEvolutionReceiveData>(
        proto::SphrEvolutionReceiveData{.base_sphr = makePtr<proto::SphrInfo>(proto::SphrInfo{
                                            .uniqid = 77, .sphrid = sphrid, .lv = 1})});
    sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
    waitForScene(SCENE_CARDFUSIONRESULT);
    const auto shown = SceneObject::findComponent<fusion::EvoFusionSphereResultUIController>();
    ASSERT_TRUE(shown);
    player.waitFor([&] { return shown->currentStep() == Step::Success; }, "the evolved sphere");
    // Tells that each round lacks the right part: no machine was made when its asset was unlisted,
    // and there is one when just the icon is broken.
    EXPECT_EQ(static_cast<bool>(SceneObject::find("gu_01000(Clone)")), is_icon_broken);
    player.tapScreen();
    // The touch ends the show but does not leave the scene; the back key is sent only once this
    // step is reached.
    player.waitFor([&] { return shown->currentStep() == Step::Ended; }, "the show's end");
    player.back();
    waitForScene(SCENE_HOME);
    quit();
  }
}

}  // namespace
