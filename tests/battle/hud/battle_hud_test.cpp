#include "battle/hud/battle_hud.h"
#include "arena/pvpsv_mgr.h"
#include "assets/file_loader.h"
#include "battle/commands/battle_result_cmd_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/commanders/dravel_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/commanders/param_panel.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/hud_requests.h"
#include "battle/hud/panels/battle_message.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/speed_change_btn.h"
#include "battle/hud/panels/sphere_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_3d.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_hint_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/npc_events.h"
#include "battle/windows/battle_hint.h"
#include "engine/input/box_collider.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/io/stored_settings.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "gallery/battle_state.h"
#include "rules/card_rules.h"
#include "rules/skills/skill_parameter_cache.h"
#include "rules/tables/buff_icon_table.h"
#include "script/battle/result_cmd_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/vector_variable.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "support/fake_asset_source.h"
#include "support/window_test.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/gauges/bar_base.h"

using namespace ui::battle;

namespace {

using N = battle::DIRECTION_NOTICE;
using Member = BATTLE5_MEMBER_TYPE;
using TARGET_STATE = battle::TARGET_STATE;

// The HUD's parts on one screen, over a story battle at the player's input: a commander with six
// cost and five cards (costs 2, 1, 3, 2, 4) against three oozes.
class BattleHudTest : public WindowTest {
 protected:
  void SetUp() override {
    EffectMgr::Instance()->initialize();
    gallery::loadBattleTables();
    player.waitFor(gallery::battleTablesLoaded, "the battle tables");
  }
  void TearDown() override {
    if (const auto battles = battle::BattleMgr::getInstance()) battles->release();
    if (const auto params = battle::BattleParamMgr::getInstance()) params->release();
  }

  Ref<BattleHud> showHud(int32_t cost = 6,
                         battle::DRAVEL_OPERATE_MODE mode = battle::DRAVEL_OPERATE_MODE::ONE_MANUAL,
                         std::vector<int32_t> enemy_ids = {101, 102, 103}) {
    showParts(cost, mode, std::move(enemy_ids));
    const auto hud = BattleHud::getInstance();
    startBattle();
    for (const N notice : {N::TURN_PHASE, N::USER_PHASE}) {
      const battle::Stage staged = stagePhase(notice);
      for (int frame = 0; frame < 60 && !staged.isOver(); ++frame) {
        runScripts();
        player.wait(0.05);
      }
      player.wait(0.1);
    }
    showEnemies();
    stagePhase(N::INPUT_START);
    battle::BattleDirectionMgr::Instance()->_direction()->input();
    player.wait(0.6);
    return hud;
  }

  // What the first turn's script shows of the enemies, once their panels are made.
  void showEnemies() {
    player.waitFor([] { return EnemySet::getInstance()->isReady(); }, "the enemies' panels");
    for (const Ref<Enemy>& enemy : EnemySet::getInstance()->_enemy_list()) {
      enemy->object()->setActive(true);
      if (const auto hp = enemy->_hpset()) hp->object()->setActive(true);
    }
  }

  // One frame of the presentation's scripts, where the fixture runs them.
  virtual void runScripts() {}

  // A phase as the interpreter asks the presentation to stage it: the HUD's parts hear of it from
  // the presentation.
  static battle::Stage stagePhase(N notice) {
    battle::Stage staged;
    battle::BattleDirectionMgr::Instance()->_direction()->notify(notice, staged.hold());
    return staged;
  }

  // The battle begins: the HUD sets its panels up, and the presentation the hand and the enemies.
  static void startBattle() {
    BattleHud::getInstance()->onPhase(N::BATTLE_START);
    const battle::Stage started;
    battle::BattleDirectionMgr::Instance()->_direction()->notify(N::BATTLE_START, started.hold());
  }

  // The parts before the battle's start.
  void showParts(int32_t cost = 6,
                 battle::DRAVEL_OPERATE_MODE mode = battle::DRAVEL_OPERATE_MODE::ONE_MANUAL,
                 std::vector<int32_t> enemy_ids = {101, 102, 103}) {
    battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::STORY, !on_field);
    battle::BattleMgr::Instance()->set_dravel_operate_mode(mode);
    gallery::fillShowBattle(std::move(enemy_ids), cost);
    show(R"(<Object><Object>
      <Object component="BattleHud"/>
      <Object name="Enemies" component="EnemySet" y="60"/>
      <Include template="03_UI_Assets/Battle/Battle_HandSet" pos="70 -220"/>
      <Include template="03_UI_Assets/Battle/Battle_CostSet" pos="70 -86"/>
      <Object component="DravelPanelSet" m_dravelpanels="Party_DravelPanel">
        <Include name="Party_DravelPanel" template="03_UI_Assets/Battle/Battle_DravelPanel" pos="-402 -242"/>
      </Object>
      <Include template="03_UI_Assets/Battle/Battle_EndBtn" pos="474 -234"/>
      <Include template="03_UI_Assets/Battle/Battle_CancelBtn" pos="474 -130"/>
      <Include template="03_UI_Assets/Battle/Battle_SphereBtn" pos="-300 -160"/>
    </Object>)" +
         extra_parts + "</Object>");
  }
  // More of the battle screen, shown with the parts above.
  std::string extra_parts;
  // The screen with the summons button beside the sphere button; both asserted to be there.
  std::pair<Ref<SphereBtn>, Ref<SummonsBtn>> showHudWithTheSummonsButton() {
    extra_parts = R"(<Include template="03_UI_Assets/Battle/Battle_SummonsBtn" pos="-300 -60"/>)";
    showHud();
    const auto spheres = SphereBtn::getInstance();
    const auto summons = SummonsBtn::getInstance();
    EXPECT_TRUE(spheres && summons);
    return {spheres, summons};
  }

  // The battle is staged on the 3D field rather than flat.
  bool on_field = false;

  static Ref<Hand> card(int32_t index) {
    return HandSlotSet::getInstance()->handslots().at(index)->hand();
  }
  static battle::HandsData& hands() {
    return *battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel->hands_data;
  }
  static Ref<Enemy> enemy(Member member) {
    return EnemySet::getInstance()->getEnemyForMemberType(member);
  }

  // Taps a card, then what its skill aims at: an enemy, all of them, the commander or all allies.
  void play(int32_t index, Member foe = Member::ENEMY1) {
    player.tap(card(index)->icon());
    switch (card(index)->icon()->skill_data()->target) {
      case SKILL_TARGET::ENEMY_ONE:
      case SKILL_TARGET::ENEMY_ONE_INVOLVE_DEAD: return player.tap(enemy(foe)->_target_fx());
      case SKILL_TARGET::ENEMY_ALL:
      case SKILL_TARGET::DEAD_ENEMY_ALL:
      case SKILL_TARGET::ENEMY_ALL_INVOLVE_DEAD:
        return player.tap(EnemySet::getInstance()->alltarget_fx());
      case SKILL_TARGET::USER_ALL:
      case SKILL_TARGET::USER_ALL_INVOLVE_DEAD:
        return player.tap(DravelPanelSet::getInstance()->alltarget_fx());
      default: return player.tap(DravelPanelSet::getInstance()->getSelfDravelPanel()->target_fx());
    }
  }
};

struct Segment {
  int64_t hp_max;
  int32_t bars;
  int64_t hp;
  std::string bar;
  std::string beneath;
  double value;
};

// The enemies' panels are asked for at the battle's start itself, and are made over the next
// frames.
TEST_F(BattleHudTest, TheEnemiesPanelsAreMadeFromTheStart) {
  showParts();
  startBattle();
  // A place is held for each of the three at once.
  EXPECT_EQ(EnemySet::getInstance()->object()->children().size(), 3u);
  player.waitFor([] { return EnemySet::getInstance()->isReady(); }, "the enemies' panels");
  EXPECT_EQ(EnemySet::getInstance()->_enemy_list().size(), 3u);
}

TEST_F(BattleHudTest, AnEnemyGaugeShowsTheSegmentBeingEmptiedOverTheColourOfTheNext) {
  const auto gauge = show<EnemyHPSet>(R"(<EnemyGauge width="200"/>)");
  const std::vector<Segment> cases = {
      {3000, 3, 3000, "Battle_EnHpBar_03", "Battle_EnHpBar_02", 1000},
      {3000, 3, 2500, "Battle_EnHpBar_03", "Battle_EnHpBar_02", 500},
      {3000, 3, 2000, "Battle_EnHpBar_02", "Battle_EnHpBar_01", 1000},
      {3000, 3, 1000, "Battle_EnHpBar_01", "", 1000},
      {3000, 3, 400, "Battle_EnHpBar_01", "", 400},
      {3000, 3, -5, "Battle_EnHpBar_01", "", 0},
      // What the division leaves over fills the top segment, not a sliver of a fourth.
      {3001, 3, 3001, "Battle_EnHpBar_03", "Battle_EnHpBar_02", 1000},
      // No bar count is one bar.
      {1000, 0, 500, "Battle_EnHpBar_01", "", 500},
      // Fewer HP than bars still shows the enemy full, and then empty.
      {2, 3, 2, "Battle_EnHpBar_02", "Battle_EnHpBar_01", 1},
      {2, 3, 0, "Battle_EnHpBar_01", "", 0},
  };
  for (const Segment& c : cases) {
    SCOPED_TRACE(fmt::format("{} of {} in {} bars", c.hp, c.hp_max, c.bars));
    gauge->initialize(false, c.hp, c.hp_max, c.bars, ENEMY_TRANCE_GAUGE_STATE::NONE, 0,
                      "Bog Dollop", 0, nullptr);
    EXPECT_EQ(gauge->barSprite(), c.bar);
    EXPECT_EQ(gauge->beneathSprite(), c.beneath);
    EXPECT_DOUBLE_EQ(gauge->barValue(), c.value);
  }
  // A maximum that grows cuts the bar again at the same HP: 3000 of 6000 is one and a half bars.
  gauge->initialize(false, 3000, 3000, 3, ENEMY_TRANCE_GAUGE_STATE::NONE, 0, "Bog Dollop", 0,
                    nullptr);
  gauge->setMHP(6000);
  EXPECT_EQ(gauge->barSprite(), "Battle_EnHpBar_02");
  EXPECT_EQ(gauge->beneathSprite(), "Battle_EnHpBar_01");
  EXPECT_DOUBLE_EQ(gauge->barValue(), 1000);
  // A maximum of 0 has no segment: the bar is empty and its segments are not cut again.
  gauge->setMHP(0);
  gauge->setHP(0);
  EXPECT_EQ(gauge->barSprite(), "Battle_EnHpBar_02");
  EXPECT_DOUBLE_EQ(gauge->barValue(), 0);
}

// Without a trance gauge the condition icons take its place, once however often the gauge is set
// up; with one they stay where the template puts them.
TEST_F(BattleHudTest, AnEnemyWithoutTranceGaugeHasItsConditionIconsInTheGaugesPlace) {
  const auto with = show<EnemyHPSet>(R"(<EnemyGauge width="200"/>)");
  with->initialize(false, 100, 100, 1, ENEMY_TRANCE_GAUGE_STATE::NORMAL, 10, "Bog Dollop", 0,
                   nullptr);
  const Vec3 at = with->cond_icon()->object()->localPosition();
  const auto without = show<EnemyHPSet>(R"(<EnemyGauge width="200"/>)");
  const Vec2 revise = without->trancegauge_grp().revise_cond_icon_pos;
  ASSERT_NE(revise, Vec2{});
  for (int32_t i = 0; i < 2; ++i) {
    without->initialize(false, 100, 100, 1, ENEMY_TRANCE_GAUGE_STATE::NONE, 0, "Bog Dollop", 0,
                        nullptr);
  }
  EXPECT_EQ(without->cond_icon()->object()->localPosition(), at + Vec3(revise, 0));
  EXPECT_FALSE(without->trancegauge_grp().obj->activeSelf());
  // Set up again for an enemy with a gauge, they go back to the template's place.
  without->initialize(false, 100, 100, 1, ENEMY_TRANCE_GAUGE_STATE::NORMAL, 10, "Bog Dollop", 0,
                      nullptr);
  EXPECT_EQ(without->cond_icon()->object()->localPosition(), at);
}

TEST_F(BattleHudTest, ADamagedGaugeRunsDownOverItsTimeFromWhatItShows) {
  const auto gauge = show<EnemyHPSet>(R"(<EnemyGauge width="200"/>)");
  gauge->initialize(false, 2000, 2000, 1, ENEMY_TRANCE_GAUGE_STATE::NONE, 0, "Bog Dollop", 0,
                    nullptr);
  // The presentation shows it when the enemies come in.
  gauge->object()->setActive(true);
  gauge->setDamage(1000, 1000);
  player.wait(0.4);
  const double halfway = gauge->barValue();
  EXPECT_GT(halfway, 1000);
  EXPECT_LT(halfway, 2000);
  // A second blow starts from the value shown, and the bar ends where the HP is.
  gauge->setDamage(500, 500);
  player.wait(0.1);
  EXPECT_LT(gauge->barValue(), halfway);
  player.wait(1);
  EXPECT_DOUBLE_EQ(gauge->barValue(), 500);
}

TEST_F(BattleHudTest, ABossTranceGaugeChangesItsLookAndEffectWithItsState) {
  using TRANCE = ENEMY_TRANCE_GAUGE_STATE;
  const auto gauge = show<EnemyHPSet>(R"(<EnemyGauge width="420"/>)");
  gauge->initialize(true, 9000, 9000, 3, TRANCE::NORMAL, 100, "The Hollow Regent", 0, nullptr);
  const auto fx = [&] { return gauge->trance_fx() ? gauge->trance_fx()->name() : std::string(); };
  gauge->setTrance(TRANCE::NORMAL, 140, 100, 0);
  EXPECT_EQ(gauge->trance(), 100);
  EXPECT_EQ(fx(), "");
  gauge->setTrance(TRANCE::TRANCE, 100, 100, 0);
  EXPECT_THAT(fx(), testing::HasSubstr("ef_Btl_2D_TranceGauge00"));
  // The trance look pulses the gauge's bar, and its effect fades with it a frame behind.
  gauge->object()->setActive(true);
  player.wait(0.4);
  ASSERT_TRUE(gauge->trance_fx_component());
  const float shown = gauge->trancebar_img()->alpha();
  EXPECT_LT(shown, 0.9f);
  EXPECT_NEAR(gauge->trance_fx_component()->BaseColor.a, shown, 0.05f);
  gauge->setTrance(TRANCE::OVER_HEAT, 0, 100, 2);
  EXPECT_THAT(fx(), testing::HasSubstr("ef_Btl_2D_OverHeat00"));
  // "OVERHEAT 2 TURNS" in place of the bar and its lettering.
  const auto& parts = gauge->trancegauge_grp();
  const auto shows = [](const auto& part) { return part->object()->activeSelf(); };
  EXPECT_TRUE(shows(parts.ohfont_img));
  EXPECT_TRUE(shows(parts.ohturnfont_img));
  EXPECT_TRUE(shows(parts.ohturn_num));
  EXPECT_FALSE(shows(parts.trancefont_img));
  EXPECT_FALSE(shows(parts.bar_img));
  EXPECT_EQ(parts.cover_img->spriteName(), "Battle_TrCover_02");
  player.wait(0.2);
  player.screenshot("enemy_gauge_overheat");
  // With no turn left the letterings go, and the cover stays that of the over-heat.
  gauge->setTrance(TRANCE::OVER_HEAT, 0, 100, 0);
  EXPECT_FALSE(gauge->isOverHeatShown());
  EXPECT_FALSE(shows(parts.ohturn_num));
  EXPECT_EQ(parts.cover_img->spriteName(), "Battle_TrCover_02");
  gauge->setTrance(TRANCE::NORMAL, -20, 100, 0);
  EXPECT_EQ(gauge->trance(), 0);
  EXPECT_EQ(fx(), "");
}

// A gauge set up again for an enemy in another trance state takes that enemy's look and effect,
// though the maximum, the value and the turns are those it had; one set up again in trance keeps
// its effect.
TEST_F(BattleHudTest, AGaugeSetUpAgainTakesTheTranceStateOfItsNewEnemy) {
  using TRANCE = ENEMY_TRANCE_GAUGE_STATE;
  const auto gauge = show<EnemyHPSet>(R"(<EnemyGauge width="420"/>)");
  const auto setUp = [&](TRANCE state) {
    gauge->initialize(true, 9000, 9000, 3, state, 100, "The Hollow Regent", 0, nullptr);
  };
  const auto fx = [&] { return gauge->trance_fx() ? gauge->trance_fx()->name() : std::string(); };
  setUp(TRANCE::NORMAL);
  EXPECT_EQ(gauge->trancegauge_grp().cover_img->spriteName(), "Battle_TrCover_00");
  setUp(TRANCE::TRANCE);
  EXPECT_EQ(gauge->trancegauge_grp().cover_img->spriteName(), "Battle_TrCover_01");
  EXPECT_THAT(fx(), testing::HasSubstr("ef_Btl_2D_TranceGauge00"));
  setUp(TRANCE::TRANCE);
  EXPECT_THAT(fx(), testing::HasSubstr("ef_Btl_2D_TranceGauge00"));
  setUp(TRANCE::OVER_HEAT);
  EXPECT_EQ(gauge->trancegauge_grp().cover_img->spriteName(), "Battle_TrCover_02");
  EXPECT_THAT(fx(), testing::HasSubstr("ef_Btl_2D_OverHeat00"));
}

TEST_F(BattleHudTest, AnEnemysMarkIsItsNumberAndABanForOneThatCannotBeAimedAt) {
  showHud();
  const auto third = enemy(Member::ENEMY3);
  third->setTarget(TARGET_STATE::ON);
  ASSERT_TRUE(third->_targetnum_fx());
  EXPECT_THAT(third->_targetnum_fx()->name(), testing::HasSubstr("ef_Btl_TargetNumber02"));
  EXPECT_THAT(third->_target_fx()->name(), testing::HasSubstr("ef_Btl_Target_00"));

  third->member_data()->enable_target = false;
  third->setTarget(TARGET_STATE::OFF);
  third->setTarget(TARGET_STATE::ON);
  EXPECT_THAT(third->_target_fx()->name(), testing::HasSubstr("ef_Btl_TargetBan_00"));
  third->setTarget(TARGET_STATE::ON_LOW);
  EXPECT_THAT(third->_target_fx()->name(), testing::HasSubstr("ef_Btl_TargetLow_00"));

  // A broken enemy takes no mark, and comes back to be aimed at when its HP does.
  third->setHP(0, 3000);
  third->setTarget(TARGET_STATE::ON);
  EXPECT_EQ(third->_status().target.state, TARGET_STATE::OFF);
  EXPECT_FALSE(third->_target_fx());
  third->setHP(1, 3000);
  EXPECT_TRUE(third->_is_live());
  EXPECT_FALSE(third->_status().isStateDirect(Enemy::STATUS_STATE::BREAK));
}

// A finger on an enemy's HP bar names the enemy on its plate, as one on its mark does, until it
// lets go.
TEST_F(BattleHudTest, AFingerOnAnEnemysBarNamesIt) {
  showHud();
  const auto foe = enemy(Member::ENEMY1);
  const auto plate = [&] { return foe->_hpset()->enemyName; };
  player.waitFor([&] { return static_cast<bool>(plate()); }, "the name plate");
  ASSERT_FALSE(plate()->isNameVisible());
  player.press(foe->_hpset()->object()->findDescendant("HpGauge"));
  player.waitFor([&] { return plate()->isNameVisible(); }, "the enemy named");
  player.release();
  player.wait(0.1);
  EXPECT_FALSE(plate()->isNameVisible());
  // The gauge set up again for another enemy names that one on the plate it has.
  const Ref<EnemyName> made = plate();
  foe->_hpset()->initialize(false, 100, 100, 1, ENEMY_TRANCE_GAUGE_STATE::NONE, 0, "Bog Dollop", 0,
                            nullptr);
  EXPECT_EQ(plate(), made);
  EXPECT_EQ(plate()->name(), "Bog Dollop");
}

// Conditions that an enemy takes before its name plate is made are on the plate once it comes.
TEST_F(BattleHudTest, ANamePlateMadeLateShowsTheConditionsThatCameBefore) {
  showHud();
  const auto gauge = enemy(Member::ENEMY1)->_hpset();
  player.waitFor([&] { return static_cast<bool>(gauge->enemyName); }, "the first name plate");
  // The plate goes, and the gauge is set up again: its new plate is made while the enemy already
  // has its conditions.
  const Ref<SceneObject> link = gauge->enemyName->object()->parent();
  destroyNow(gauge->enemyName->object());
  gauge->enemyName = nullptr;
  ASSERT_EQ(link->childCount(), 0);
  const BattleCondIcon::Cond poisoned{.cond = 1, .count = 3};
  gauge->setBuff({poisoned}, Member::ENEMY1);
  // Its debuffs too.
  const auto member = battle::BattleParamMgr::getInstance()->getMemberData(Member::ENEMY1);
  ASSERT_TRUE(member && member->enemy);
  member->enemy->debuff_intp = -20;
  gauge->SetBuffValue(Member::ENEMY1);
  gauge->initialize(false, 100, 100, 1, ENEMY_TRANCE_GAUGE_STATE::NONE, 0, "Bog Dollop", 0,
                    nullptr);
  player.waitFor([&] { return static_cast<bool>(gauge->enemyName); }, "the name plate");
  EXPECT_EQ(gauge->enemyName->GetCondIcon(0), poisoned);
  std::vector<std::string> debuffs;
  for (const auto& item : gauge->enemyName->debuffs()) {
    if (item->object()->activeSelf())
      debuffs.push_back(item->object()->getComponentInChildren<Label>()->text());
  }
  EXPECT_EQ(debuffs, std::vector<std::string>{"-20"});
}

// A gauge set up again after its bar beneath was emptied draws that bar at its own size again.
TEST_F(BattleHudTest, AGaugeSetUpAgainKeepsTheSizeOfTheBarBeneath) {
  showHud();
  const auto gauge = enemy(Member::ENEMY1)->_hpset();
  const auto beneath = [&] { return gauge->hpgauge_grp().dmybar_img->object()->localScale(); };
  const auto setUp = [&] {
    gauge->initialize(false, 3000, 3000, 3, ENEMY_TRANCE_GAUGE_STATE::NONE, 0, "Bog Dollop", 0,
                      nullptr);
  };
  setUp();
  const Vec3 size = beneath();
  ASSERT_NE(size, Vec3{});
  gauge->setHP(500);
  player.wait(2);
  ASSERT_EQ(beneath(), Vec3{});
  setUp();
  gauge->setHP(2500);
  player.wait(2);
  EXPECT_EQ(beneath(), size);
}

// An enemy behind a barrier shows it at each input start for a moment: the sign goes by itself,
// and turns do not pile signs up over the enemy.
TEST_F(BattleHudTest, AnEnemysBarrierSignShowsAtTheInputAndGoesByItself) {
  showHud();
  const auto foe = enemy(Member::ENEMY1);
  foe->setBuff(BATTLE5_BUFFLIST_TYPE::NORMAL, BATTLE_BUFF::ATTACK_BARRIER, 0, 0, nullptr, true);
  const auto signs = [] {
    const auto all = Global::getAnchor(Global::ANCHOR::LT)->children();
    return std::ranges::count_if(all, [](const Ref<SceneObject>& child) {
      return child->name().find(Enemy::BARRIERWAIT00_FX_NAME) != std::string::npos;
    });
  };
  foe->notifyInputStart();
  EXPECT_EQ(signs(), 1);
  player.wait(5);
  EXPECT_EQ(signs(), 0);
  foe->notifyInputStart();
  foe->notifyInputStart();
  player.wait(5);
  EXPECT_EQ(signs(), 0);
}

TEST_F(BattleHudTest, AnEnemyFelledDuringTheInputLosesItsMarksAtOnce) {
  showHud();
  const auto first = enemy(Member::ENEMY1);
  const auto second = enemy(Member::ENEMY2);
  ASSERT_TRUE(first->_target_fx());
  ASSERT_TRUE(second->_target_fx());
  first->setHP(0, 3000);
  first->directBreak(0, 0, 0);
  EXPECT_EQ(first->_status().target.state, TARGET_STATE::OFF);
  EXPECT_FALSE(first->_target_fx());
  EXPECT_FALSE(first->_targetnum_fx());
  EXPECT_TRUE(first->_status().isStateDirect(Enemy::STATUS_STATE::BREAK));
  EXPECT_EQ(second->_status().target.state, TARGET_STATE::ON_LOW);
  EXPECT_TRUE(second->_target_fx());
  player.wait(1);
  EXPECT_FALSE(first->_target_fx());
}

// A broken enemy speaks its break line, and a part that of its place after its enemy; a part
// whose enemy the party table places far from it has no line, rather than one read off the row.
TEST(EnemyBreakVoice, APartSpeaksTheLineOfItsPlaceAndNoneBeyondTheRow) {
  using VOICE = EnemyVoiceCsvData::VOICE;
  EnemyVoiceCsvData voices;
  for (size_t i = 0; i < voices.ids.size(); ++i) voices.ids[i] = 1000 + static_cast<int32_t>(i);
  const auto line = [](VOICE voice) { return 1000 + toInt(voice); };
  EXPECT_EQ(Enemy2D::breakVoiceId(voices, 0), line(VOICE::ENEMY_BREAK));
  EXPECT_EQ(Enemy2D::breakVoiceId(voices, 1), line(VOICE::PARTS1_BREAK));
  EXPECT_EQ(Enemy2D::breakVoiceId(voices, 3), line(VOICE::PARTS3_BREAK));
  const int32_t far = toInt(Member::ENEMY2) - (toInt(Member::ENEMY1) + 20);
  EXPECT_EQ(Enemy2D::breakVoiceId(voices, far), std::nullopt);
  EXPECT_EQ(Enemy2D::breakVoiceId(voices, 40), std::nullopt);
}

// The name plate's column lists the attack and intelligence debuffs, then the attribute defences
// that are not 0, each in the next item; the rest stay hidden.
TEST_F(BattleHudTest, AnEnemysNamePlateListsItsDebuffsAndDefencesInOrder) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::STORY, true);
  gallery::fillShowBattle({101}, 6);
  const auto plate = show<EnemyName>(
      R"(<Object><Include template="03_UI_Assets/Battle/Battle_EnName"/></Object>)");
  ASSERT_TRUE(plate);
  plate->SetName("Mossback");
  ASSERT_EQ(plate->debuffs().size(), 7u);
  // The items stand one background apart, overlapping it by a hair so the column reads as one.
  const float step = plate->debuffs()[0]->object()->localPosition().y -
                     plate->debuffs()[1]->object()->localPosition().y;
  EXPECT_NEAR(step, 28 - 0.3, 1e-4);
  EXPECT_NEAR(plate->debuffs()[0]->object()->localPosition().y -
                  plate->debuffs()[6]->object()->localPosition().y,
              6 * step, 1e-3);
  // A name wider than the plate stretches it, and the condition strip keeps to its left edge.
  const auto strip = plate->object()->findDescendant("Conds");
  const float base_x = strip->localPosition().x;
  const auto background = plate->object()->findDescendant("Name")->getComponentInChildren<Sprite>();
  plate->SetName("Mossback the Elder of the Deepest Hollow Swamps");
  const float extra = background->size().x - 300;
  EXPECT_GT(extra, 0);
  EXPECT_NEAR(strip->localPosition().x, base_x - extra / 2, 1e-3);
  EXPECT_EQ(plate->name(), "Mossback the Elder of the Deepest Hollow Swamps");
  // Conditions push the debuff column below their strip; once they are gone the strip hides and
  // the column stays where it stood.
  const auto column = plate->object()->findDescendant("Debuffs");
  const std::vector<BattleCondIcon::Cond> conds = {{210, 2}};
  plate->setCondIcon(&conds);
  EXPECT_TRUE(strip->activeSelf());
  const float lowered = column->localPosition().y;
  EXPECT_NEAR(lowered, -34 - (28 - 0.3), 1e-3);
  plate->setCondIcon(nullptr);
  EXPECT_FALSE(strip->activeSelf());
  EXPECT_FLOAT_EQ(column->localPosition().y, lowered);
  // The plate slides in while touched, and is gone once it has slid out.
  const auto slide = plate->object()->findDescendant("Plate");
  plate->SetNameVisible(true);
  EXPECT_TRUE(slide->activeSelf());
  EXPECT_TRUE(plate->isNameVisible());
  player.wait(0.5);
  player.screenshot("enemy_name_plate_long");
  plate->SetNameVisible(false);
  EXPECT_FALSE(plate->isNameVisible());
  player.wait(0.5);
  EXPECT_FALSE(slide->activeSelf());
  plate->SetNameVisible(true);
  const std::vector<BattleCondIcon::Cond> shown_conds = {{210, 2}, {211, 0}, {13, 1}};
  plate->setCondIcon(&shown_conds);
  player.wait(0.5);
  player.screenshot("enemy_name_plate_conds");

  struct Case {
    int32_t atkp;
    bool atkp_max;
    int32_t intp;
    int32_t ice;
    int32_t dark;
    std::vector<std::pair<uint32_t, std::string>> shown;
  };
  const std::vector<Case> cases = {
      {0, false, 0, 0, 0, {}},
      {0, false, -20, 15, 0, {{211, "-20"}, {312, "-15"}}},
      // At its most, an attack debuff of 0 still shows, with the mark.
      {0, true, 0, 0, 0, {{210, "-0 MAX"}}},
      {-30, true, -10, -5, 40, {{210, "-30 MAX"}, {211, "-10"}, {312, "-5"}, {315, "-40"}}},
  };
  const auto member = battle::BattleParamMgr::getInstance()->getMemberData(Member::ENEMY1);
  ASSERT_TRUE(member && member->enemy);
  for (const Case& c : cases) {
    member->enemy->debuff_atkp = c.atkp;
    member->enemy->debuff_atkp_max = c.atkp_max;
    member->enemy->debuff_intp = c.intp;
    member->battle_param.attr_def_ice = c.ice;
    member->battle_param.attr_def_dark = c.dark;
    plate->setDeBuffValue(Member::ENEMY1);
    std::vector<std::pair<uint32_t, std::string>> shown;
    for (const auto& item : plate->debuffs()) {
      if (!item->object()->activeSelf()) continue;
      const auto icon = item->object()->findDescendant("m_debuff_icon")->getComponent<Sprite>();
      const auto label = item->object()->getComponentInChildren<Label>();
      // The icon's sprite is the condition in three digits after the base name.
      const std::string name = icon->spriteName();
      ASSERT_TRUE(name.starts_with("Cmn_Cond_")) << name;
      shown.emplace_back(std::stoul(name.substr(name.size() - 3)), label->text());
    }
    EXPECT_EQ(shown, c.shown) << "attack " << c.atkp << " intelligence " << c.intp;
  }
  EXPECT_EQ(BattleDebuffIconItem::Digit(0), 1);
  EXPECT_EQ(BattleDebuffIconItem::Digit(99999999), 8);
}

// The commander's attribute defences fill the parameter panel's items in the order fire, ice,
// wind, light and dark, one item for each that is not 0; the items after them are hidden, also
// those that an earlier call had filled.
TEST_F(BattleHudTest, TheParameterPanelShowsOnlyTheAttributeDefencesThatAreSet) {
  showHud();
  const auto member = battle::BattleParamMgr::getInstance()->getMemberData(Member::USER1);
  const auto params = DravelPanelSet::getInstance()
                          ->getSelfDravelPanel()
                          ->object()
                          ->getComponentInChildren<ParamPanel>(Search::All);
  ASSERT_TRUE(member && params);
  struct Case {
    std::array<int32_t, 5> fire_ice_wind_light_dark;
    std::vector<std::pair<uint32_t, std::string>> shown;
  };
  const std::vector<Case> cases = {
      {{-10, -20, -30, -40, -50},
       {{311, "10"}, {312, "20"}, {313, "30"}, {314, "40"}, {315, "50"}}},
      {{0, -15, 0, 0, -40}, {{312, "15"}, {315, "40"}}},
      // A raised defence shows the condition's other mark.
      {{0, 0, 25, 0, 0}, {{193, "25"}}},
      {{0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    auto& p = member->battle_param;
    const auto& v = c.fire_ice_wind_light_dark;
    p.attr_def_fire = v[0];
    p.attr_def_ice = v[1];
    p.attr_def_wind = v[2];
    p.attr_def_light = v[3];
    p.attr_def_dark = v[4];
    params->SetAttrBuffValue(Member::USER1);
    std::vector<std::pair<uint32_t, std::string>> shown;
    for (const auto& item : params->getComponentsInChildren<BattleDebuffIconItem>(Search::All)) {
      if (!item->object()->activeSelf()) continue;
      const auto icon = item->object()->findDescendant("m_debuff_icon")->getComponent<Sprite>();
      const auto label = item->object()->getComponentInChildren<Label>();
      // The icon's sprite is the condition in three digits after the base name.
      const std::string name = icon->spriteName();
      ASSERT_TRUE(name.starts_with("Cmn_Cond_")) << name;
      shown.emplace_back(std::stoul(name.substr(name.size() - 3)), label->text());
    }
    EXPECT_EQ(shown, c.shown) << c.shown.size() << " defences";
  }
}

// Outside an alchemist's battle the input opens the sphere button only: the summons button, which
// has no part in it, stays locked; and the hand's slide is over once the sphere button's is.
TEST_F(BattleHudTest, TheInputOpensOnlyTheSphereButtonOutsideAnAlchemistsBattle) {
  const auto [spheres, summons] = showHudWithTheSummonsButton();
  ASSERT_TRUE(spheres && summons);
  EXPECT_FALSE(spheres->is_lock());
  EXPECT_TRUE(summons->is_lock());
  const auto hand = HandSlotSet::getInstance();
  EXPECT_TRUE(hand->isAnimEnd());
  spheres->inout(false, true);
  EXPECT_FALSE(hand->isAnimEnd());
}

// The sphere and summons buttons start slid out, as they count themselves: a deck without spheres
// or summons never shows them, however the screen places them.
TEST_F(BattleHudTest, TheSphereAndSummonsButtonsStartSlidOut) {
  const auto [spheres, summons] = showHudWithTheSummonsButton();
  ASSERT_TRUE(spheres && summons);
  ASSERT_FALSE(spheres->isSet());
  ASSERT_FALSE(summons->isSet());
  for (const Ref<SceneObject>& button : {spheres->object(), summons->object()}) {
    EXPECT_FALSE(button->activeInHierarchy() && button->localPosition().x == -300.0f)
        << button->localPosition().x;
  }
}

// Taking over another commander at the input slides the sphere button to what the new deck holds:
// in for one with spheres, out for one without, and not at all when it stands so already; while
// locked, it stays where it is.
TEST_F(BattleHudTest, ACommanderChangeSlidesTheSphereButtonToTheNewDeck) {
  showHud();
  const auto spheres = SphereBtn::getInstance();
  const auto panels = DravelPanelSet::getInstance();
  ASSERT_TRUE(spheres && panels);
  const auto params = battle::BattleParamMgr::getInstance();
  const auto deck = [&](Member member) -> battle::DeckData& {
    return *params->getMemberData(member)->dravel->deck_data;
  };
  ASSERT_FALSE(spheres->is_in()) << "the first commander's deck has no sphere";
  // A button that is out for a deck without spheres stays out, without sliding out again.
  ASSERT_TRUE(spheres->isSlideEnd());
  panels->changePlayer(Member::USER2);
  EXPECT_FALSE(spheres->is_in());
  EXPECT_TRUE(spheres->isSlideEnd());
  panels->changePlayer(Member::USER1);
  deck(Member::USER2).sphrset_data.slot[0].sphrid = 7;
  panels->changePlayer(Member::USER2);
  EXPECT_EQ(panels->getSelfDravelPanel()->_member_type(), Member::USER2);
  EXPECT_TRUE(spheres->is_in());
  player.wait(1);
  deck(Member::USER1).sphrset_data.slot[1].sphrid = 7;
  panels->changePlayer(Member::USER1);
  EXPECT_TRUE(spheres->is_in());
  deck(Member::USER2).sphrset_data.slot[0].sphrid = 0;
  spheres->setLock(true);
  panels->changePlayer(Member::USER2);
  EXPECT_TRUE(spheres->is_in()) << "a locked button stays";
  spheres->setLock(false);
  panels->changePlayer(Member::USER1);
  panels->changePlayer(Member::USER2);
  EXPECT_FALSE(spheres->is_in());
}

// Asked to show a member that the battle has no data for, the operated commander's panel stays on
// the commander it shows rather than taking its look from nothing.
TEST_F(BattleHudTest, APlayerChangeToAMemberWithoutDataLeavesThePanelAsItIs) {
  showHud();
  const auto panels = DravelPanelSet::getInstance();
  ASSERT_TRUE(panels);
  const auto self = panels->getSelfDravelPanel();
  constexpr Member absent = Member::HELP_CARD;
  ASSERT_FALSE(battle::BattleParamMgr::getInstance()->getMemberData(absent));
  const auto before = self->_member_type();
  self->changePlayer(absent);
  EXPECT_EQ(self->_member_type(), before);
}

// A sphere that can be played lights the sphere button, in its normal and its buddy look alike;
// the light goes once no sphere can be played.
TEST_F(BattleHudTest, TheSphereButtonsLightShowsInEitherLook) {
  showHud();
  const auto spheres = SphereBtn::getInstance();
  ASSERT_TRUE(spheres);
  constexpr auto kSlot = BATTLE5_SPHR_SLOT::SLOT1;
  hands().setHand(Const::BATTLE5_CARD_HAND_MAX, BATTLE5_CARD_TYPE::NONE, kSlot, false);
  hands().setHandCount(1, BATTLE5_CARD_TYPE::NONE, kSlot);
  spheres->update();
  ASSERT_TRUE(spheres->isLit(0));
  // Only the first slot's lamp is lit.
  const auto lit = spheres->getComponentsInChildren<Sprite>();
  EXPECT_EQ(std::ranges::count(lit, std::string{"Battle_SphereLamp_01"}, &Sprite::spriteName), 1);
  ASSERT_TRUE(spheres->light_fx());
  EXPECT_TRUE(spheres->light_fx()->activeInHierarchy());
  const auto look = [&](std::string_view name) {
    return spheres->object()->findDescendant(name)->getComponent<Sprite>();
  };
  EXPECT_FALSE(look("m_btn_buddy_img")->enabled());
  spheres->SetBuddy(true);
  EXPECT_TRUE(look("m_btn_buddy_img")->enabled());
  EXPECT_FALSE(look("m_btn_img")->enabled());
  EXPECT_TRUE(spheres->light_fx()->activeInHierarchy());
  spheres->SetBuddy(false);
  EXPECT_TRUE(look("m_btn_img")->enabled());
  hands().setHandCount(0, BATTLE5_CARD_TYPE::NONE, kSlot);
  spheres->update();
  EXPECT_FALSE(spheres->light_fx());
}

// A used-up grail sphere, of either kind, stays in the sphere row dimmed and takes no tap; a used
// plain sphere leaves the row. Its dimming holds also while a burst skill's aim is being chosen.
TEST_F(BattleHudTest, AUsedGrailSphereStaysInTheRowDimmedAndTakesNoTap) {
  SphrContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    return path.ends_with("/sphr.csv")
               ? "7,7,Ember,,NORMAL\n8,8,Cup,,CHALICE\n9,9,Vial,,EVOLUTION\n"
               : "";
  });
  showHud();
  const auto set = HandSlotSet::getInstance();
  const auto dravel = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  constexpr auto kSlot = BATTLE5_SPHR_SLOT::SLOT1;
  hands().setHand(Const::BATTLE5_CARD_HAND_MAX, BATTLE5_CARD_TYPE::NONE, kSlot, false);
  hands().setHandCount(0, BATTLE5_CARD_TYPE::NONE, kSlot);
  set->setDisplay(HandSlotSet::DISPLAY::SPHERE, false);
  for (const auto& [id, stays] : {std::pair{8, true}, std::pair{9, true}, std::pair{7, false}}) {
    SCOPED_TRACE(id);
    dravel->deck_data->setSphrBattleData(0,
                                         makePtr<proto::SphrInfo>(proto::SphrInfo{.sphrid = id}));
    set->setHandSlots(HandSlotSet::TARGET::ALL);
    const auto sphere = card(0);
    ASSERT_EQ(sphere->sphr_slot(), kSlot);
    EXPECT_EQ(sphere->object()->activeSelf(), stays);
    if (!stays) continue;
    EXPECT_TRUE(sphere->isFiltered());
    player.tap(sphere->icon());
    EXPECT_FALSE(hands().getHandSlot(BATTLE5_CARD_TYPE::NONE, kSlot)->hand.isSelect());
    // A burst skill aimed at the enemies does not lift the dimming.
    auto row = makePtr<SkillCsvData>();
    row->target = SKILL_TARGET::ENEMY_ONE;
    hands().burstskill_decide.initialize(BATTLE5_BURST_SKILL_SLOT::SKILL1, row);
    set->notifySelectDecide(SKILL_TARGET::ENEMY_ONE);
    EXPECT_TRUE(sphere->isFiltered());
    hands().burstskill_decide.clear();
    set->notifySelectCancel();
  }
}

// A seal dims the card as soon as its state effects follow it. A card that also holds a sphere
// slot shows the sphere's states: its seal, its dimming and its turns.
TEST_F(BattleHudTest, ASealDimsTheCardAndACardWithASphereShowsTheSpheresStates) {
  showHud();
  ASSERT_EQ(card(0)->card_type(), BATTLE5_CARD_TYPE::CARD1);
  constexpr int32_t kSeal = 1 << toInt(battle::BATTLE_CARD_STATE::SEAL);
  hands().setHandState(kSeal, 2, BATTLE5_CARD_TYPE::CARD1, BATTLE5_SPHR_SLOT::NONE);
  card(0)->updateState();
  EXPECT_TRUE(card(0)->isFiltered());
  hands().setHandState(0, 0, BATTLE5_CARD_TYPE::CARD1, BATTLE5_SPHR_SLOT::NONE);
  card(0)->updateState();
  EXPECT_FALSE(card(0)->isFiltered());

  constexpr auto kSlot = BATTLE5_SPHR_SLOT::SLOT1;
  hands().setHand(Const::BATTLE5_CARD_HAND_MAX, BATTLE5_CARD_TYPE::NONE, kSlot, false);
  hands().setHandCount(1, BATTLE5_CARD_TYPE::NONE, kSlot);
  hands().setHandState(kSeal, 3, BATTLE5_CARD_TYPE::NONE, kSlot);
  hands().setHand(0, BATTLE5_CARD_TYPE::CARD1, kSlot, false);
  HandSlotSet::getInstance()->handslots().at(0)->set(false);
  ASSERT_EQ(card(0)->sphr_slot(), kSlot);
  EXPECT_TRUE(card(0)->isFiltered());
  ASSERT_TRUE(card(0)->turncounter_grp().obj);
  EXPECT_TRUE(card(0)->turncounter_grp().obj->activeSelf());
}

// A later turn's phase leaves the row as the battle last told it; a card drawn in that turn
// reaches its slot with the deal, and waits out of sight for its draw to be staged. One whose
// draw nobody stages (a hand taken up again, which deals nothing) comes in with the input.
TEST_F(BattleHudTest, ALaterTurnsDrawWaitsForItsStagingOrTheInput) {
  const auto hud = showHud();
  const Member self = battle::BattleDefs::getPlayerMemberType();
  ASSERT_EQ(card(0)->card_type(), BATTLE5_CARD_TYPE::CARD1);
  hands().setHand(0, BATTLE5_CARD_TYPE::NONE, BATTLE5_SPHR_SLOT::NONE, false);
  stagePhase(N::TURN_PHASE);
  EXPECT_EQ(card(0)->card_type(), BATTLE5_CARD_TYPE::CARD1) << "not read again at the phase";
  hud->onHandChanged(self);
  EXPECT_TRUE(card(0)->isEmpty());

  hands().addHand(BATTLE5_CARD_TYPE::CARD6, BATTLE5_SPHR_SLOT::NONE, true);
  hud->onHandChanged(self);
  stagePhase(N::USER_PHASE);
  EXPECT_EQ(card(0)->card_type(), BATTLE5_CARD_TYPE::CARD6);
  EXPECT_FALSE(card(0)->object()->activeSelf()) << "waits for its draw";
  // The battle counts no card as drawn once the input starts, and then tells the input.
  battle::BattleParamMgr::getInstance()->notifyInputStart();
  stagePhase(N::INPUT_START);
  EXPECT_TRUE(card(0)->object()->activeSelf());
}

// The attack tells the panels and the enemies of the attack alone, so that what the foes were
// told after the input's end stays. An input that a lost link left open ends at the attack: the
// input's own end came to nothing, the presentation being out of the input by then.
TEST_F(BattleHudTest, TheAttackEndsOnlyAnInputThatIsStillOpen) {
  const auto hud = showHud();
  const auto hand = HandSlotSet::getInstance();
  const auto direction = battle::BattleDirectionMgr::getInstance();
  direction->notifyInputEnd();
  player.wait(0.5);
  ASSERT_FALSE(hand->isInputMode());
  const auto foe = battle::BattleParamMgr::getInstance()->getMemberData(Member::ENEMY1);
  foe->enemy->charge_role_id = 7;
  hud->onEnemyChargeChanged(Member::ENEMY1);
  stagePhase(N::USER_ATTACK);
  EXPECT_EQ(enemy(Member::ENEMY1)->_status().charge.role_id, 7);

  stagePhase(N::INPUT_START);
  direction->_direction()->input();
  player.wait(0.6);
  ASSERT_TRUE(hand->isInputMode());
  direction->_direction()->setStep(battle::BattleDirectionBase::STEP::DISCONNECT);
  direction->notifyInputEnd();
  player.wait(0.5);
  ASSERT_TRUE(hand->isInputMode()) << "the input's end comes to nothing while the link is lost";
  stagePhase(N::USER_ATTACK);
  EXPECT_FALSE(hand->isInputMode());
}

TEST_F(BattleHudTest, AnEnemyAfterAnEmptySlotKeepsItsOwnPanel) {
  showHud(6, battle::DRAVEL_OPERATE_MODE::ONE_MANUAL, {101, 0, 103});
  const auto enemies = EnemySet::getInstance();
  ASSERT_EQ(enemies->_enemy_list().size(), 2u);
  EXPECT_TRUE(enemy(Member::ENEMY1));
  EXPECT_FALSE(enemy(Member::ENEMY2));
  const auto third = enemy(Member::ENEMY3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->member_data()->name, "Sporeling");
  // It stands in the second place of the layout, and a card aimed at it goes to it.
  EXPECT_EQ(third->object()->parent()->name(), "EnemyPos01");
  player.tap(card(1)->icon());
  player.tap(third->_target_fx());
  EXPECT_EQ(hands().hands_decide.getTarget(card(1)->card_type(), BATTLE5_SPHR_SLOT::NONE),
            Member::ENEMY3);
}

// A rival's panels whose battle data is gone by the time that they arrive, as when the battle is
// left at once, still open the wait for the panels, and leave nothing behind them.
TEST_F(BattleHudTest, PanelsWhoseFoesAreGoneStillEndTheWaitForThem) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::PVP, true);
  gallery::fillShowBattle();
  const auto set = show(R"(<Object><Object name="Enemies" component="EnemySet"/></Object>)")
                       ->getComponentInChildren<EnemySet>(Search::All);
  ASSERT_TRUE(set->initialize(true));
  Object owner;
  bool opened = false;
  set->getNotifyInitialize(bind(&owner, [&] { opened = true; }));
  battle::BattleParamMgr::getInstance()->release();
  player.waitFor([&] { return opened; }, "the end of the wait for the panels");
  EXPECT_TRUE(set->_enemy_list().empty());
  set->release();
  player.wait(0.1);
  EXPECT_EQ(set->object()->childCount(), 0);
}

// Against an online rival the first place of the layout is the rival's own commander, the first
// enemy member of the room still of the commander type that it entered with, and the other enemy
// members follow in order.
TEST_F(BattleHudTest, TheOpponentsPanelComesFirstAndTheOthersFollowInOrder) {
  const Ref<PvPsvMgr> room = PvPsvMgr::Instance();
  room->Initialize();
  // A room record in its host's view: this player is the guest, so the host's users are enemies.
  const auto hear = [&](int32_t slot, DRAVEL_TYPE dravel, DRAVEL_TYPE entered_as) {
    room->client().takeBytes("RoomMember{\n");
    room->client().takeBytes(fmt::format(
        "{}\n",
        fmt::format("{},9,30,{},{},900,10,11,12,0,Rival,501,60,40,8,1,1,0,0,0,0,0,0,0,0,{},3", slot,
                    toInt(dravel), toInt(dravel), toInt(entered_as))));
    room->client().takeBytes("}\n");
  };
  const std::vector<std::pair<Member, std::array<Member, 4>>> cases{
      {Member::ENEMY3, {Member::ENEMY3, Member::ENEMY1, Member::ENEMY2, Member::ENEMY4}},
      {Member::ENEMY1, {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}},
      {Member::ENEMY4, {Member::ENEMY4, Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}}};
  for (const auto& [opponent, order] : cases) {
    for (int32_t slot = 1; slot <= 4; ++slot) {
      const bool is_opponent = slot == toInt(opponent) - 4;
      hear(slot, DRAVEL_TYPE::THIEF, is_opponent ? DRAVEL_TYPE::THIEF : DRAVEL_TYPE::SINGER);
    }
    ASSERT_TRUE(room->getEnemyRoomMemberInfo()) << enumName(opponent);
    Member previous = Member::ENEMY1;
    for (int32_t j = 0; j < 4; ++j) {
      EXPECT_EQ(EnemySet::getPvPOnlineMemberType(j, previous), order.at(j))
          << enumName(opponent) << " " << j;
    }
    EXPECT_EQ(EnemySet::getPvPOnlineMemberType(4, previous), Member::NONE);
  }
  room->Delete();
  // Before the room has told who the rival is, the enemies follow in order.
  Member previous = Member::ENEMY1;
  EXPECT_EQ(EnemySet::getPvPOnlineMemberType(0, previous), Member::ENEMY1);
  EXPECT_EQ(EnemySet::getPvPOnlineMemberType(1, previous), Member::ENEMY2);
}

TEST_F(BattleHudTest, AnEnemyThatCannotBeAimedAtRefusesTheCard) {
  showHud();
  const auto second = enemy(Member::ENEMY2);
  second->member_data()->enable_target = false;
  player.tap(card(1)->icon());
  ASSERT_THAT(second->_target_fx()->name(), testing::HasSubstr("ef_Btl_TargetBan_00"));
  // The ban mark takes no touch; the ordinary marks do.
  EXPECT_FALSE(second->_target_fx()->getComponentInChildren<BoxCollider>(Search::All));
  EXPECT_TRUE(
      enemy(Member::ENEMY1)->_target_fx()->getComponentInChildren<BoxCollider>(Search::All));
  player.tap(second->_target_fx());
  EXPECT_EQ(hands().hands_decide.getTarget(card(1)->card_type(), BATTLE5_SPHR_SLOT::NONE),
            Member::NONE);
  // The card still waits for its target, and another enemy takes it.
  player.tap(enemy(Member::ENEMY1)->_target_fx());
  EXPECT_EQ(hands().hands_decide.getTarget(card(1)->card_type(), BATTLE5_SPHR_SLOT::NONE),
            Member::ENEMY1);
}

TEST_F(BattleHudTest, ACostBeyondThePipsFillsThemAndTheUseEffectsFollowTheBlockedPips) {
  showHud(12);
  const auto cost = CostSet::getInstance();
  ASSERT_EQ(cost->pipCount(), 10);
  EXPECT_EQ(cost->maximum(), 10);
  EXPECT_EQ(cost->usable(), 10);
  for (int32_t i = 0; i < 10; ++i) EXPECT_TRUE(cost->isPipShown(i) && cost->isPipLit(i)) << i;
  EXPECT_FALSE(cost->playCostAdd());
  EXPECT_FALSE(cost->playCostHeal());

  hands().cost.block_cost = 2;
  cost->updateState();
  cost->updateState();
  EXPECT_TRUE(cost->isPipBlocked(0) && cost->isPipBlocked(1) && !cost->isPipBlocked(2));
  // A lock that is lifted plays to its end and goes by itself.
  const auto locks = [] {
    return std::ranges::count_if(SceneObject::findComponents<zorbe::zobFX>(), [](auto fx) {
      return fx->object()->name().starts_with(CostSet::COST_BLOCK_FX_NAME);
    });
  };
  EXPECT_EQ(locks(), 2);
  hands().cost.block_cost = 1;
  cost->updateState();
  EXPECT_TRUE(cost->isPipBlocked(0) && !cost->isPipBlocked(1));
  player.wait(10);
  EXPECT_EQ(locks(), 1);
  hands().cost.block_cost = 2;
  cost->updateState();
  // The fifth card costs 4: its use effects start after the two blocked pips.
  player.tap(card(4)->icon());
  EXPECT_EQ(cost->effectPips(), (std::vector<int32_t>{2, 3, 4, 5}));
  // A card on the last pips would shine past them: the effects stop at the tenth.
  hands().cost.block_cost = 8;
  cost->playCostUse();
  EXPECT_EQ(cost->effectPips(), (std::vector<int32_t>{8, 9}));
}

// The cost bar's locks stay through the staging of the battle's end, which lets them go.
TEST_F(BattleHudTest, TheBattlesEndLeavesTheCostLocksToItsStaging) {
  const auto hud = showHud();
  const auto cost = CostSet::getInstance();
  hands().cost.block_cost = 2;
  cost->updateState();
  hud->onPhase(N::BATTLE_END);
  EXPECT_TRUE(cost->isPipBlocked(0) && cost->isPipBlocked(1));
}

// The battle screen and each turn's start send the bar in: once it is in it stays, and only a
// turn out and back moves it again.
// The hand row comes in at every input start, wherever it was left: after the last input's end,
// also when no belt showed it first (a battle rebuilt for the next one, a comeback into the
// input); a belt that asks to show it once the input is open leaves it usable.
TEST_F(BattleHudTest, TheHandRowComesInAtEachInputFromWhereverItWent) {
  showHud();
  const auto hands = HandSlotSet::getInstance();
  const Ref<SceneObject> row = hands->object()->findChild("Panel");
  ASSERT_TRUE(row);
  player.wait(1);
  const Vec3 in_sight = row->localPosition();
  for (const bool rebuilt : {false, true}) {
    hands->notifyInputEnd();
    hands->setMode(HandSlotSet::MODE::HIDE);
    player.wait(1);
    ASSERT_NE(row->localPosition(), in_sight) << "the row went out";
    if (rebuilt) hands->initialize();
    hands->notifyInputStart();
    player.wait(1);
    EXPECT_EQ(hands->mode(), HandSlotSet::MODE::IN);
    EXPECT_EQ(row->localPosition(), in_sight) << (rebuilt ? "after a rebuild" : "after a hide");
  }
  hands->setMode(HandSlotSet::MODE::SHOW);
  EXPECT_TRUE(hands->isInputMode()) << "a late belt leaves the input's hand as it is";
}

// Raised for the buddy, the hand rests up there while it waits, and comes back down into the
// input when lowered. The cost bar stays where it is.
TEST_F(BattleHudTest, TheRaisedHandRestsUpUntilItIsLowered) {
  extra_parts = R"(<Include template="03_UI_Assets/Battle/Battle_BuddyBtn" pos="506 40"/>)";
  showHud();
  const auto hands = HandSlotSet::getInstance();
  const Ref<SceneObject> row = hands->object()->findChild("Panel");
  ASSERT_TRUE(row);
  const auto anim = row->getComponent<Animation>();
  ASSERT_TRUE(anim);
  const auto cost = CostSet::getInstance()->object()->getComponent<Animation>();
  // The row of cards stands where the hand slides it, and as high as it is raised.
  const Ref<SceneObject> raise = row->findChild("Raise");
  ASSERT_TRUE(raise);
  const auto cards_y = [&] { return row->localPosition().y + raise->localPosition().y; };
  player.wait(1);
  const float rest_y = cards_y();
  const Vec3 cost_at = CostSet::getInstance()->object()->localPosition();
  BuddyBtn::getInstance()->updownHandSlotSet(true);
  EXPECT_EQ(hands->mode(), HandSlotSet::MODE::UP);
  EXPECT_FALSE(cost->isPlaying());
  player.wait(1);
  EXPECT_FALSE(hands->isModeChange());
  // Up there it waits as it does below, and stays up while it does.
  EXPECT_TRUE(anim->isPlaying(HandSlotSet::LOOP_ANIM_NAME));
  player.wait(1);
  EXPECT_NEAR(cards_y(), rest_y + 150, 1e-3);
  EXPECT_EQ(CostSet::getInstance()->object()->localPosition(), cost_at);
  hands->setMode(HandSlotSet::MODE::DOWN);
  player.wait(1);
  EXPECT_EQ(hands->mode(), HandSlotSet::MODE::IN);
  EXPECT_TRUE(anim->isPlaying(HandSlotSet::LOOP_ANIM_NAME));
  EXPECT_NEAR(cards_y(), rest_y, 1e-3);
  // Raised when the input ends, it comes back into the next one lowered, hidden between or not.
  for (const bool hidden : {false, true}) {
    hands->setMode(HandSlotSet::MODE::UP);
    player.wait(1);
    ASSERT_NEAR(cards_y(), rest_y + 150, 1e-3);
    hands->notifyInputEnd();
    if (hidden) hands->setMode(HandSlotSet::MODE::HIDE);
    player.wait(1);
    hands->notifyInputStart();
    player.wait(1);
    EXPECT_EQ(hands->mode(), HandSlotSet::MODE::IN);
    EXPECT_NEAR(cards_y(), rest_y, 1e-3) << (hidden ? "after a hide" : "after going out");
  }
}

// The buddy button's first part marks a burst within reach, and goes when it is out of reach.
TEST_F(BattleHudTest, TheBuddyButtonMarksABurstWithinReach) {
  extra_parts = R"(<Include template="03_UI_Assets/Battle/Battle_BuddyBtn" pos="506 40"/>)";
  showHud();
  const auto button = BuddyBtn::getInstance();
  const auto commander = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  const Ref<SceneObject> mark = button->object()->findChild("Ready");
  ASSERT_TRUE(mark);
  for (const bool can_burst : {true, false}) {
    commander->is_can_burst = can_burst;
    button->updateShow();
    EXPECT_EQ(mark->activeSelf(), can_burst);
    if (can_burst) player.screenshot("battle_buddy_ready");
  }
}

// Each turn's start slides the cost bar in again, though it is in already; a slide under way is
// left to run rather than started over, and going out and back in plays both slides.
TEST_F(BattleHudTest, TheCostBarSlidesInAtEachAskButNeverRestartsASlideUnderWay) {
  showHud();
  const auto cost = CostSet::getInstance();
  const auto anim = cost->object()->getComponent<Animation>();
  ASSERT_TRUE(anim);
  player.wait(1);
  ASSERT_FALSE(anim->isPlaying());
  for (const char* turn : {"the first turn", "the second turn"}) {
    cost->inout(true);
    EXPECT_TRUE(anim->isPlaying(CostSet::IN_ANIM_NAME)) << turn;
    player.wait(0.1);
    const float into = anim->state(CostSet::IN_ANIM_NAME)->time;
    ASSERT_GT(into, 0.f);
    cost->inout(true);
    EXPECT_GE(anim->state(CostSet::IN_ANIM_NAME)->time, into) << turn;
    player.waitFor([&] { return !anim->isPlaying(); }, "the slide in");
  }
  cost->inout(false);
  EXPECT_TRUE(anim->isPlaying(CostSet::OUT_ANIM_NAME));
  cost->inout(true);
  EXPECT_TRUE(anim->isPlaying(CostSet::IN_ANIM_NAME));
}

TEST_F(BattleHudTest, ATappedCardAimsAtATappedEnemyAndItsCostIsSpent) {
  showHud();
  const auto cost = CostSet::getInstance();
  const auto end = EndBtn::getInstance();
  EXPECT_EQ(cost->usable(), 6);
  EXPECT_EQ(enemy(Member::ENEMY1)->_status().target.state, TARGET_STATE::ON_LOW);

  // The second card, of cost 1, strikes one enemy.
  ASSERT_EQ(card(1)->icon()->skill_data()->target, SKILL_TARGET::ENEMY_ONE);
  player.tap(card(1)->icon());
  EXPECT_TRUE(card(1)->entry()->hand.isSelect());
  const auto target = enemy(Member::ENEMY2);
  ASSERT_EQ(target->_status().target.state, TARGET_STATE::ON);
  player.tap(target->_target_fx());
  EXPECT_TRUE(card(1)->entry()->hand.isDecide());
  EXPECT_EQ(hands().hands_decide.getTarget(card(1)->card_type(), BATTLE5_SPHR_SLOT::NONE),
            Member::ENEMY2);
  EXPECT_TRUE(card(1)->icon()->isDecideShown());
  EXPECT_EQ(cost->usable(), 5);
  EXPECT_EQ(target->_status().target.state, TARGET_STATE::ON_LOW);
  player.screenshot("battle_hud_card_aimed");

  // A card dearer than what is left is refused, and nothing stays chosen but the decided play.
  for (int32_t i : {0, 2}) play(i);
  EXPECT_EQ(cost->usable(), 0);
  player.tap(card(4)->icon());
  EXPECT_FALSE(card(4)->entry()->hand.isSelect());
  EXPECT_TRUE(card(4)->icon()->isCostOverShown());
  EXPECT_EQ(hands().getDecideHandSlots().size(), 3u);

  // Taking a decided card back leaves the others decided and returns its cost.
  player.tap(card(2)->icon());
  EXPECT_FALSE(card(2)->entry()->hand.isSelect());
  EXPECT_EQ(hands().getDecideHandSlots().size(), 2u);
  EXPECT_EQ(cost->usable(), 3);
  // Two plays decided: the end button finishes the turn.
  EXPECT_FALSE(end->isPassFace());
}

// Holding a card tells of its skill; letting go of it then hides the panel and chooses nothing.
TEST_F(BattleHudTest, AHeldCardShowsItsSkillAndIsNotChosenWhenLetGo) {
  showHud();
  const auto info = SkillInfoPanelMgr::getInstance();
  ASSERT_TRUE(info && info->skill_panel());
  player.press(card(1)->icon());
  player.wait(0.6);
  EXPECT_TRUE(info->skill_panel()->is_show());
  player.release();
  player.wait(0.3);
  EXPECT_FALSE(info->skill_panel()->is_show());
  EXPECT_FALSE(card(1)->entry()->hand.isSelect());
  // A tap after it is a tap again.
  player.tap(card(1)->icon());
  EXPECT_TRUE(card(1)->entry()->hand.isSelect());
}

// A played card goes down with its presentation, and also when that presentation cannot be made.
TEST_F(BattleHudTest, APlayedCardGoesDownEvenWithoutItsPresentation) {
  showHud();
  player.tap(card(1)->icon());
  player.tap(enemy(Member::ENEMY2)->_target_fx());
  ASSERT_TRUE(card(1)->entry()->hand.isDecide());
  player.wait(0.3);
  const auto height = [&] { return card(1)->icon()->object()->localPosition().y; };
  ASSERT_GT(height(), 20);
  // With no catalog no bundled effect can load.
  fileLoader().clearCatalog();
  ASSERT_FALSE(EffectMgr::Instance()->create2D(Hand::CARDPLAY_FX_NAME, card(2)->icon()->object()));
  card(1)->cardplay();
  EXPECT_EQ(height(), 0);
}

// The decided card plays its presentation as soon as the input's last play is staged, while the
// attack is still to come.
TEST_F(BattleHudTest, TheDecidedCardPlaysWhenTheInputsLastPlayIsStaged) {
  showHud();
  player.tap(card(1)->icon());
  player.tap(enemy(Member::ENEMY2)->_target_fx());
  ASSERT_TRUE(card(1)->entry()->hand.isDecide());
  ScriptorMgr::Instance()->initialize();
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->texts["script/battle/player_cardplay"] = "Wait 1";
  const std::string effect = fmt::format("{}(Clone)", Hand::CARDPLAY_FX_NAME);
  // The effect is raised above the hand, to the screen's corner.
  const auto shown = [&] {
    return bool(Global::getAnchor(Global::ANCHOR::LT)->tryFindDescendant(effect));
  };
  const auto direction = battle::BattleDirectionMgr::Instance()->_direction();
  direction->setStep(battle::BattleDirectionBase::STEP::USER_PHASE_INPUTEND);
  const auto play = [&](int32_t index) {
    return battle::ResultCmd::of(battle::cmd::CARD_PLAY{
        .member = Member::USER1, .card_type = card(index)->card_type(), .target = Member::ENEMY2});
  };
  battle::ResultCmdGroup group("battle5_api_card_play");
  group.res_cmd_list = {play(0), play(1)};
  const battle::Stage staged;
  Dbg::set_enabled(true);
  direction->notifyResultCmd(group, staged.hold());
  direction->notifyResultCmdEnd();
  player.waitFor(shown, "the played card's presentation");
  Dbg::set_enabled(false);
  EXPECT_EQ(direction->step(), battle::BattleDirectionBase::STEP::USER_PHASE_INPUTEND);
  // Only a play between players is logged.
  EXPECT_THAT(logLines(), testing::Not(testing::Contains(testing::HasSubstr("CARD_PLAY :"))));
}

TEST_F(BattleHudTest, WithEveryCommanderByHandALoneCommandersEndButtonEndsTheTurn) {
  showHud(6, battle::DRAVEL_OPERATE_MODE::ALL_MANUAL);
  int32_t input_ends = 0;
  int32_t card_plays = 0;
  HudRequests::input_end += [&] { ++input_ends; };
  HudRequests::card_play += [&] { ++card_plays; };
  const auto end = EndBtn::getInstance();
  player.tap(card(1)->icon());
  player.tap(enemy(Member::ENEMY2)->_target_fx());
  // The slots of the absent partners wait for nobody: the button finishes, not "next commander".
  EXPECT_EQ(end->mode(EndBtn::localIndex()), EndBtn::MODE::FINISH);
  player.tap(end->object()->findDescendant("Change"));
  EXPECT_EQ(input_ends, 1);
  EXPECT_EQ(card_plays, 1);
  HudRequests::input_end = {};
  HudRequests::card_play = {};
}

// An aimed face's mark stands where the face is, but under the screen's corner, in front of the
// panel's frame and of its touch area, and a tap on it is the choice.
TEST_F(BattleHudTest, AnAimedFacesMarkStandsOverItInFrontOfThePanel) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  Object owner;
  std::vector<Member> chosen;
  panel->setTargetChangePlayer(TARGET_STATE::ON,
                               bind(&owner, [&](Member member) { chosen.push_back(member); }));
  const Ref<SceneObject> mark = panel->target_fx();
  ASSERT_TRUE(mark);
  EXPECT_FALSE(mark->isChildOf(panel->object()));
  EXPECT_EQ(mark->parent()->name(), Global::UI_ANCHOR_LT_NAME);
  const Ref<SceneObject> face = panel->object()->findDescendant("Face");
  ASSERT_TRUE(face);
  EXPECT_NEAR(mark->position().x, face->position().x, 0.5f);
  EXPECT_NEAR(mark->position().y, face->position().y, 0.5f);
  player.wait(0.5);
  player.screenshot("commander_panel_mark");
  player.tap(mark);
  EXPECT_EQ(chosen, std::vector{Member::USER1});
  EXPECT_FALSE(panel->target_fx());
}

TEST_F(BattleHudTest, ThePanelsFaceFollowsItsHitPoints) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel().as<DravelPanel>();
  ASSERT_TRUE(panel);
  using FACE = ui::common::DravelImage::FACE;
  const std::vector<std::tuple<int64_t, FACE, std::string_view>> cases = {
      {1860, FACE::BATTLE01, DravelPanelBase::FACE_COLOR00_ANIM_NAME},
      {930, FACE::BATTLE02, DravelPanelBase::FACE_COLOR00_ANIM_NAME},
      {465, FACE::BATTLE03, DravelPanelBase::FACE_COLOR01_ANIM_NAME},
      {0, FACE::BATTLE03, DravelPanelBase::FACE_COLOR02_ANIM_NAME},
  };
  for (const auto& [hp, face, clip] : cases) {
    panel->setHP(hp);
    EXPECT_EQ(panel->_dravel_img()->pict_kind(), toInt(face)) << hp;
    EXPECT_EQ(panel->pending_face_color(), clip) << hp;
    EXPECT_EQ(panel->shownHP(), hp);
  }
}

// Another player's buddy is known only once the battle tells of it; its panel then shows it.
TEST_F(BattleHudTest, AnotherPlayersBuddyShowsOnItsPanelOnceTold) {
  BuddyDataContainer::Instance()->loadNow([](const std::string&) { return "7\n"; });
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto burst_bg = panel->object()->findDescendant("burst_bg");
  ASSERT_TRUE(burst_bg);
  ASSERT_FALSE(burst_bg->activeSelf());
  const auto told = [&](Member self) {
    battle::BattleDefs::setSelfMemberType(self);
    battle::BattleResultCmdMgr::getInstance()->add(
        "RecvApiGameStart",
        {battle::cmd::encode(battle::cmd::BUDDY{.member = panel->_member_type(),
                                                .buddy_type = BATTLE5_BUDDY_TYPE::BUDDY1,
                                                .buddy_id = 7})},
        true, false, false);
  };
  // The player's own buddy comes from its deck, not from the battle.
  told(panel->_member_type());
  EXPECT_FALSE(burst_bg->activeSelf());
  told(Member::USER2);
  EXPECT_TRUE(burst_bg->activeSelf());
  battle::BattleDefs::setSelfMemberType(Member::USER1);
}

// An enemy's skill that has no rows still shows what it did; and a buff whose script turns out to
// be missing is applied all the same, with the values that follow it.
TEST_F(BattleHudTest, ASkillWithoutItsRowsShowsItsHitsAndABuffWithoutItsScriptIsApplied) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel().as<DravelPanel>();
  ASSERT_TRUE(panel);
  // From here no script is found, and each is found missing only on a later frame.
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->answers_later = true;
  using Cmd = BATTLE5_RESULT_CMD;
  const int64_t user = toInt(Member::USER1);
  const int64_t foe = toInt(Member::ENEMY1);
  const auto stage = [&](std::vector<battle::ResultCmd> effects) {
    battle::ResultCmdGroup group("battle5_api_enemy_attack");
    group.res_cmd_list = {
        {Cmd::SKILL, {foe, 987654, user, 1, toInt(SKILL_TARGET::USER_ONE), 987654, 0}}};
    std::ranges::move(effects, std::back_inserter(group.res_cmd_list));
    const battle::Stage staged;
    battle::BattleDirectionMgr::Instance()->_direction()->notifyResultCmd(group, staged.hold());
    battle::BattleDirectionMgr::Instance()->_direction()->notifyResultCmdEnd();
    player.waitFor([&] { return staged.isOver(); }, "the skill's staging");
  };
  stage({{Cmd::DMG, {user, 0, 300, 1500, 0, 0, 100, 0, 0, foe}}});
  EXPECT_EQ(panel->shownHP(), 1500);
  stage({{Cmd::BUFF,
          {user, 0, toInt(BATTLE5_BUFFLIST_TYPE::NORMAL), toInt(BATTLE_BUFF::ATK_UP), 1, 1, 0, 10,
           0, 0, 0}},
         {Cmd::HP, {user, 1860, 1200, 0}}});
  EXPECT_EQ(panel->shownHP(), 1200);
}

// A buff's script that plays to its end without signalling that the buff lands applies it at its
// end: the buff is shown all the same.
TEST_F(BattleHudTest, ABuffWhoseScriptNeverSignalsIsAppliedAtItsEnd) {
  showHud();
  ScriptorMgr::Instance()->initialize();
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->texts["script/battle/player_buff"] = "Wait 0.1";
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  ASSERT_TRUE(panel && panel->cond_icon());
  ASSERT_FALSE(panel->cond_icon()->isCond());
  const auto direction = battle::BattleDirectionMgr::Instance()->_direction();
  direction->execResultCmdChild(nullptr,
                                battle::ResultCmd::of(battle::cmd::BUFF{
                                    .target = panel->_member_type(),
                                    .buff = BATTLE_BUFF::ATK_UP,
                                    .buff_kind = BATTLE_BUFF_KIND::BUFF,
                                    .param_flags = 1 << toInt(SKILL_ROLE_BATTLE_PARAM::ATK),
                                    .attr_flags = 1,
                                    .params = {30, 0, 0, 0}}),
                                {});
  ASSERT_FALSE(direction->direct_list().empty()) << "the buff's script";
  const Ptr<ScriptorBase> script = direction->direct_list().back();
  EXPECT_FALSE(panel->cond_icon()->isCond()) << "applied before its script played";
  // The scripts are played on by hand here.
  for (int frame = 0; frame < 40 && !script->isEnd(); ++frame) {
    ScriptorMgr::Instance()->update(0.05f, 0.05f);
  }
  ASSERT_TRUE(script->isEnd());
  EXPECT_TRUE(panel->cond_icon()->isCond()) << "the buff's icon";
}

// An attribute or a skill kind that the rules number beyond any that there is names none on the
// card cost's notice, rather than whichever its number wraps around to.
TEST_F(BattleHudTest, ACostRiseOfAnUnknownAttributeOrKindNamesNone) {
  showHud();
  ScriptorMgr::Instance()->initialize();
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->texts["script/battle/player_need_cost_up"] = "Wait 10";
  const auto direction = battle::BattleDirectionMgr::Instance()->_direction();
  const auto rise = [&](int32_t attr, int32_t kind) -> std::pair<std::string, std::string> {
    direction->execResultCmdChild(nullptr,
                                  battle::ResultCmd::of(battle::cmd::CARD_NEED_COST_UP{
                                      .target = Member::USER1, .attr = attr, .skill_kind = kind}),
                                  {});
    if (direction->direct_list().empty()) return {"no script", "no script"};
    ScriptorBase& shown = *direction->direct_list().back();
    return {shown.getValue("attr")->getString(), shown.getValue("skill_kind")->getString()};
  };
  const auto known = rise(1, 1);
  ASSERT_NE(known.first, "no script");
  EXPECT_FALSE(known.first.empty());
  EXPECT_FALSE(known.second.empty());
  // 33 wraps around to 1, a named attribute and kind.
  EXPECT_EQ(rise(33, 33), std::make_pair(std::string(), std::string()));
}

// The mode's event between actions is told that the battle is flat and where each enemy stands.
TEST_F(BattleHudTest, AnEventBetweenActionsIsToldWhereEachEnemyStands) {
  showHud();
  ScriptorMgr::Instance()->initialize();
  Ptr<ScriptorBase> event;
  battle::NpcEvents::play = [&](bool, const std::vector<int32_t>&) -> Ptr<ScriptorBase> {
    if (event) return nullptr;
    event = ScriptorMgr::Instance()->createScriptor<battle::BattleScriptor>("event");
    event->setScript("Wait 0.1");
    return event;
  };
  battle::ResultCmdGroup group("battle5_api_user_phase");
  group.res_cmd_list = {{BATTLE5_RESULT_CMD::HP, {toInt(Member::USER1), 1860, 1800, 0}}};
  const battle::Stage staged;
  battle::BattleDirectionMgr::Instance()->_direction()->notifyResultCmd(group, staged.hold());
  battle::BattleDirectionMgr::Instance()->_direction()->notifyResultCmdEnd();
  // This screen has no application to run the scripts: the test steps them.
  const auto stepUntil = [&](const std::function<bool()>& done, std::string_view what) {
    player.waitFor(
        [&] {
          ScriptorMgr::Instance()->update(0.02f, 0.02f);
          return done();
        },
        what);
  };
  stepUntil([&] { return event && event->isPlay(); }, "the event");
  EXPECT_EQ(event->getValue("is_2d")->getString(), "1");
  for (int32_t i = 0; i < 3; ++i) {
    const auto where = event->getValue<ScriptorVariableVector3>(fmt::format("enemy_tgt_pos{}", i));
    ASSERT_TRUE(where) << i;
    const Vec3 expected = EnemySet::getInstance()->_enemy_list().at(i)->getTargetPos();
    EXPECT_FLOAT_EQ(where->getVector().x, expected.x) << i;
    EXPECT_FLOAT_EQ(where->getVector().y, expected.y) << i;
  }
  EXPECT_FALSE(event->findValue("enemy_tgt_pos3"));
  stepUntil([&] { return staged.isOver(); }, "the staging's end after its event");
  battle::NpcEvents::play = {};
}

// The cancel button stands beside a commander whose choice is made, while the player chooses by
// hand during the input and the panels show their normal side; each mode change looks again.
TEST_F(BattleHudTest, TheCancelButtonShowsOnlyWhileAChoiceByHandCanBeWithdrawn) {
  extra_parts = R"(<Include template="03_UI_Assets/Battle/Battle_AutoBtn" pos="506 258"/>)";
  showHud(6, battle::DRAVEL_OPERATE_MODE::ALL_MANUAL);
  const auto end = EndBtn::getInstance();
  const auto cancel = CancelBtn::getInstance();
  const auto panels = DravelPanelSet::getInstance();
  const auto direction = battle::BattleDirectionMgr::Instance()->_direction();
  const int32_t idx = EndBtn::localIndex();
  // The mode already stored, without force, still looks at the cancel button.
  const auto look = [&] {
    end->changeMode(idx, end->mode(idx), false, false);
    return cancel->is_visible();
  };
  EXPECT_FALSE(look());
  hands().is_selected = true;
  EXPECT_TRUE(look());
  const auto shown_display = panels->_display();
  panels->setDisplay(DravelPanelSet::DISPLAY::HOLD);
  EXPECT_FALSE(look());
  panels->setDisplay(shown_display);
  EXPECT_TRUE(look());
  AutoBtn::getInstance()->updateBtnIcon(battle::DRAVEL_OPERATE_MODE::ONE_MANUAL);
  EXPECT_FALSE(look());
  AutoBtn::getInstance()->updateBtnIcon(battle::DRAVEL_OPERATE_MODE::ALL_MANUAL);
  EXPECT_TRUE(look());
  direction->setStep(battle::BattleDirectionBase::STEP::USER_PHASE_INPUTEND);
  EXPECT_FALSE(look());
}

// A face change that is skipped to its end shows the face it ends on, as the hand slides in with
// the pass face after a turn that ended on the go face.
TEST_F(BattleHudTest, ASkippedFaceChangeShowsTheFaceItEndsOn) {
  showHud(6, battle::DRAVEL_OPERATE_MODE::ALL_MANUAL);
  const auto end = EndBtn::getInstance();
  const int32_t idx = EndBtn::localIndex();
  end->changeMode(idx, EndBtn::MODE::SELECT, false, false);
  player.wait(0.5);
  ASSERT_FALSE(end->isPassFace());
  end->changeMode(idx, EndBtn::MODE::PASS, true, false);
  EXPECT_TRUE(end->isPassFace());
  player.wait(0.5);
  EXPECT_TRUE(end->isPassFace());
  end->changeMode(idx, EndBtn::MODE::SELECT, true, false);
  EXPECT_FALSE(end->isPassFace());
  player.wait(0.5);
  EXPECT_FALSE(end->isPassFace());
}

TEST_F(BattleHudTest, ClosingTheAutoWindowWithoutAChoiceBringsBackTheModeThatWasSet) {
  battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::STORY, true);
  const auto battles = battle::BattleMgr::getInstance();
  battles->set_dravel_operate_mode(battle::DRAVEL_OPERATE_MODE::ONE_MANUAL);
  gallery::fillShowBattle();
  const auto autos =
      show<AutoBtn>(R"(<Object><Include template="03_UI_Assets/Battle/Battle_AutoBtn"/></Object>)");
  player.wait(0.2);
  autos->inout(true);
  player.tap(autos->object()->findDescendant("Button"));
  ASSERT_TRUE(autos->window()->is_open);
  EXPECT_EQ(battles->_dravel_operate_mode(), battle::DRAVEL_OPERATE_MODE::ALL_MANUAL);
  player.tapScreen();
  EXPECT_FALSE(autos->window()->is_open);
  EXPECT_EQ(battles->_dravel_operate_mode(), battle::DRAVEL_OPERATE_MODE::ONE_MANUAL);

  // A choice is kept, and stays after the window closes.
  player.tap(autos->object()->findDescendant("Button"));
  player.tap("All by computer");
  EXPECT_EQ(StoredSettings::getInt(AutoBtn::OPERATE_MODE_KEY, -1), 2);
  EXPECT_FALSE(autos->window()->is_open);
  EXPECT_EQ(battles->_dravel_operate_mode(), battle::DRAVEL_OPERATE_MODE::ALL_AUTO);
}

}  // namespace

namespace {

namespace cmd = battle::cmd;

// The HUD with its presentation scripts running.
class StagedHud : public BattleHudTest {
 protected:
  StagedHud() {
    // Only the scripts that a test writes exist: the battle finds no others, as the test means.
    allowError("no staging script");
    ScriptorMgr::Instance()->initialize();
    BuffIconDataContainer::Instance()->initialize();
    player.waitFor([] { return BuffIconDataContainer::getInstance()->initialized(); },
                   "the condition icons");
  }
  Player player{[] {
    ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds);
    step();
  }};
  void runScripts() override { ScriptorMgr::Instance()->update(kFrameSeconds, kFrameSeconds); }
};

// A poison that eats at a commander is staged by the script of its number, which lands the blow on
// the commander's panel.
TEST_F(StagedHud, APoisonOnACommanderLandsItsBlowThroughTheScriptOfItsNumber) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const Member member = panel->_member_type();
  const auto before = static_cast<int64_t>(panel->hpValue());
  ASSERT_GT(before, 5);
  battle::ResultCmdGroup poisoned;
  poisoned.res_cmd_list = {
      battle::ResultCmd::of(
          cmd::BUFF_EFFECT{.member = member, .role_index = 0, .buff_effect = 304}),
      battle::ResultCmd::of(cmd::DMG{.target = member, .damage = 5, .hp = before - 5}),
      battle::ResultCmd::of(cmd::HP{
          .member = member, .hp_max = static_cast<int64_t>(panel->hpMax()), .hp = before - 5})};
  direction->notifyResultCmdImmediate(poisoned);
  ASSERT_EQ(direction->direct_list().size(), 1u);
  EXPECT_EQ(direction->direct_list().front()->name(), "player_buffeffect_304");
  player.waitFor([&] { return !direction->isDirect(); }, "the poison's script");
  player.waitFor([&] { return panel->hpValue() == before - 5; }, "the blow on the panel");
}

// What is left of a barrier is staged by the script of its number: it rises over the commander
// and over the enemy that the barrier holds.
TEST_F(StagedHud, WhatIsLeftOfABarrierRisesOverWhomItHolds) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto foe = enemy(Member::ENEMY1);
  ASSERT_TRUE(foe);
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  for (const auto& [member, left] : {std::pair{panel->_member_type(), 2}, {Member::ENEMY1, 1}}) {
    battle::ResultCmdGroup counted;
    counted.res_cmd_list = {battle::ResultCmd::of(cmd::BUFF_EFFECT_COUNT{
        .member = member, .buff = BATTLE_BUFF::ATTACK_BARRIER, .count = left})};
    direction->notifyResultCmdImmediate(counted);
  }
  std::vector<std::string> names;
  for (const auto& script : direction->direct_list()) names.push_back(script->name());
  EXPECT_EQ(names, (std::vector<std::string>{"player_buffeffect_count_205",
                                             "enemy_buffeffect_count_205"}));
  const auto shown = [](const Ref<SceneObject>& over) {
    const auto number = over->tryFindDescendant("CountNum(Clone)");
    return number ? number->getComponentInChildren<Label>()->text() : std::string();
  };
  player.waitFor([&] { return !shown(panel->object()).empty() && !shown(foe->object()).empty(); },
                 "the counts");
  EXPECT_EQ(shown(panel->object()), "2");
  EXPECT_EQ(shown(foe->object()), "1");
  player.wait(0.2);
  player.screenshot("battle_hud_barrier_count");
  player.waitFor([&] { return !direction->isDirect(); }, "the counts' scripts");
}

// A token that joins the hand and a curse laid on the field are staged on the commander's panel,
// and the curse shows among its conditions once its script has stored it.
TEST_F(StagedHud, ATokenAndACurseAreStagedOnTheCommandersPanel) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const auto group = [](auto record) {
    battle::ResultCmdGroup made;
    made.res_cmd_list.push_back(battle::ResultCmd::of(record));
    return made;
  };
  const Member member = panel->_member_type();
  const auto conditions = [&] {
    int32_t count = 0;
    for (const auto& page : panel->cond_icon()->pages()) count += page.getCost();
    return count;
  };
  const int32_t shown_before = conditions();
  direction->notifyResultCmdImmediate(
      group(cmd::TOKEN_SET{.member = member,
                           .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN1,
                           .skill_id = 0,
                           .token_id = 29000001}));
  direction->notifyResultCmdImmediate(
      group(cmd::HOLD_SET{.member = member,
                          .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_CURSE,
                          .turns = 2,
                          .skill_lv = 1}));
  player.wait(0.1);
  EXPECT_TRUE(panel->territory_data().isExistCurse());
  EXPECT_TRUE(direction->isDirect());  // the panel's scripts play
  player.waitFor([&] { return !direction->isDirect(); }, "the panel's scripts");
  EXPECT_EQ(conditions(), shown_before + 1);
  player.wait(0.5);
  player.screenshot("battle_hud_token_and_curse");
  // A curse or blessing only: a held deck card is no appended card, and nothing happens.
  direction->notifyResultCmdImmediate(
      group(cmd::HOLD_SET{.member = member, .card_type = BATTLE5_CARD_TYPE::CARD2}));
  EXPECT_FALSE(
      panel->territory_data().isExistHold(BATTLE5_CARD_TYPE::CARD2, BATTLE5_SPHR_SLOT::NONE, 0));
}

// The cards played in a turn stay on their commander's panel through the enemy phase's end, while
// the enemy phase's chalice spheres act, and go once those have.
TEST_F(StagedHud, PlayedCardsStayUntilTheEnemyPhasesSpheresHaveActed) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  play(0);
  const BATTLE5_CARD_TYPE played = hands().handslots.at(0)->hand.card_type;
  panel->setHand(played, BATTLE5_SPHR_SLOT::NONE, 0, 0, false, false);
  const auto place = panel->getSelectCard(played, BATTLE5_SPHR_SLOT::NONE);
  ASSERT_TRUE(place);
  ASSERT_TRUE(place->icon()->object()->activeSelf());
  stagePhase(N::ENEMY_PHASE_END);
  player.wait(0.2);
  EXPECT_TRUE(place->icon()->object()->activeSelf());
  const battle::Stage ended;
  direction->notify(N::CHALICE_SPHR_EXEC_ENEMY_PHASE_END, ended.hold());
  player.wait(0.2);
  EXPECT_TRUE(ended.isOver());
  EXPECT_FALSE(place->icon()->object()->activeSelf());
}

// The values that one effect changes reach the panels that show them: a played card's new state
// on its commander's panel, a foe's new attribute on its gauge, and a commander's attribute
// defences on its parameter panel.
TEST_F(StagedHud, ChangedValuesReachThePanelsThatShowThem) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const auto group = [](auto record) {
    battle::ResultCmdGroup made;
    made.res_cmd_list.push_back(battle::ResultCmd::of(record));
    return made;
  };
  const Member self = panel->_member_type();
  play(0);
  const BATTLE5_CARD_TYPE played = hands().handslots.at(0)->hand.card_type;
  panel->setHand(played, BATTLE5_SPHR_SLOT::NONE, 0, 0, false, false);
  constexpr int32_t kSealed = 1;
  hands().getHandSlot(played, BATTLE5_SPHR_SLOT::NONE)->hand.state.flags = kSealed;
  direction->notifyResultCmdImmediate(
      group(cmd::CARD_STATE{.member = self, .card_type = played, .state_flags = kSealed}));
  const auto place = panel->getSelectCard(played, BATTLE5_SPHR_SLOT::NONE);
  ASSERT_TRUE(place);
  EXPECT_EQ(place->state_flags(), kSealed);

  const auto attr_icon = enemy(Member::ENEMY1)->object()->findDescendant("AttrIcon");
  ASSERT_TRUE(attr_icon);
  const auto sprite = attr_icon->getComponent<Sprite>();
  const std::string before = sprite->spriteName();
  direction->notifyResultCmdImmediate(
      group(cmd::REWRITE{.member = Member::ENEMY1, .attr = ATTR::LIGHT}));
  EXPECT_NE(sprite->spriteName(), before);
  EXPECT_TRUE(sprite->spriteName().ends_with("04")) << sprite->spriteName();

  direction->notifyResultCmdImmediate(
      group(cmd::BUFF_ATTR_DEF_FIXED{.member = self, .ice = 20, .dark = -10}));
  std::vector<std::string> shown;
  for (const auto& item :
       panel->object()->getComponentsInChildren<BattleDebuffIconItem>(Search::All)) {
    if (item->object()->activeSelf()) {
      shown.push_back(item->object()->getComponentInChildren<Label>(Search::All)->text());
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"20", "10"}));
}

// On the 3D field the commanders' panels stage what they stage in a flat battle: a token joining
// the hand plays on its commander's panel.
TEST_F(StagedHud, OnTheFieldATokenIsStagedOnTheCommandersPanelToo) {
  on_field = true;
  showHud();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  ASSERT_TRUE(direction.as<battle::BattleDirection3D>());
  battle::ResultCmdGroup token;
  token.res_cmd_list.push_back(battle::ResultCmd::of(
      cmd::TOKEN_SET{.member = DravelPanelSet::getInstance()->getSelfDravelPanel()->_member_type(),
                     .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN1,
                     .skill_id = 0,
                     .token_id = 29000001}));
  direction->notifyResultCmdImmediate(token);
  EXPECT_TRUE(direction->isDirect());
  player.waitFor([&] { return !direction->isDirect(); }, "the panel's script");
}

// The last token of a list holds back what follows it for the action's end: in a flat battle only
// when it staged a script of its own, on the field also when it staged none, unless it belongs to
// a commander without a panel. Here the player's token script plays while a later token and a
// foe's attack sign are staged.
TEST_F(StagedHud, TheLastTokenOfAListHoldsTheRestBackAsThePresentationHasIt) {
  struct Case {
    const char* name;
    bool on_field;
    Member last;
    bool holds;
  };
  for (const Case& c : {Case{"flat, a foe's token", false, Member::ENEMY1, false},
                        Case{"field, a foe's token", true, Member::ENEMY1, true},
                        Case{"field, a panelless team-mate's token", true, Member::USER2, false}}) {
    SCOPED_TRACE(c.name);
    on_field = c.on_field;
    showHud();
    const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
    ASSERT_EQ(bool(direction.as<battle::BattleDirection3D>()), c.on_field);
    ASSERT_FALSE(DravelPanelSet::getInstance()->getDravelPanel(Member::USER2));
    const auto token = [](Member member) {
      return battle::ResultCmd::of(
          cmd::TOKEN_SET{.member = member,
                         .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_TOKEN1,
                         .skill_id = 0,
                         .token_id = 29000001});
    };
    const auto foe = enemy(Member::ENEMY1);
    ASSERT_TRUE(foe);
    ASSERT_EQ(foe->_status().attack_sign, 0);
    battle::ResultCmdGroup group("battle5_api_card_play");
    group.res_cmd_list = {
        token(DravelPanelSet::getInstance()->getSelfDravelPanel()->_member_type()), token(c.last),
        battle::ResultCmd::of(cmd::ENEMY_ATTACK_SIGN{.member = Member::ENEMY1, .attack_sign = 2})};
    const battle::Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    direction->notifyResultCmdEnd();
    player.wait(0.1);
    ASSERT_TRUE(direction->isDirect());  // the player's token script plays
    EXPECT_EQ(foe->_status().attack_sign, c.holds ? 0 : 2);
    player.waitFor([&] { return staged.isOver(); }, "the token's script");
    EXPECT_EQ(foe->_status().attack_sign, 2);
    battle::BattleMgr::getInstance()->release();
  }
}

// A burst whose presentation turns out to be missing still shows on its commander's gauge, in a
// flat battle as on the field.
TEST_F(StagedHud, ABurstWithoutItsScriptStillShowsOnTheGauge) {
  std::vector<Ref<SceneObject>> sources;
  for (const bool field : {false, true}) {
    SCOPED_TRACE(field ? "on the field" : "flat");
    on_field = field;
    showHud();
    const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
    ASSERT_TRUE(panel->buddy_group());
    const Ref<Label> gauge = panel->buddy_group()->ui_group().burstGaugeLabel;
    ASSERT_TRUE(gauge);
    const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
    ASSERT_EQ(direction->is2D(), !field);
    // From here no script is found, and each is found missing only on a later frame.
    const Ref<FakeAssetSource> scripts =
        SceneObject::create("Scripts")->addComponent<FakeAssetSource>();
    scripts->answers_later = true;
    const Member member = panel->_member_type();
    // As the battle's state holds it once the rules have reported the break.
    battle::BattleParamMgr::getInstance()->getMemberData(member)->dravel->burst_state =
        USER_BURST_GAUGE_STATE::BREAK;
    battle::ResultCmdGroup group("battle5_api_user_attack");
    group.res_cmd_list.push_back(battle::ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{
        .member = member, .state = USER_BURST_GAUGE_STATE::BREAK}));
    const battle::Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    direction->notifyResultCmdEnd();
    player.waitFor([&] { return staged.isOver(); }, "the burst's staging");
    EXPECT_EQ(gauge->text(), "BREAK");
    // The next battle's phases find their scripts missing too.
    sources.push_back(scripts->object());
    battle::BattleMgr::getInstance()->release();
  }
  for (const Ref<SceneObject>& source : sources) destroy(source);
}

// A summons with no alchemist in the battle to call it stages nothing, but what it did still shows.
TEST_F(StagedHud, ASummonsWithNobodyToCallItStillShowsWhatItDid) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel().as<DravelPanel>();
  ASSERT_TRUE(panel);
  ASSERT_FALSE(battle::BattleParamMgr::getInstance()->getMemberData(DRAVEL_TYPE::ALCHEMIST));
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->texts["script/battle/2d/player_skill_summons"] = "Wait 0.1";
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const Member self = panel->_member_type();
  const int64_t hp = static_cast<int64_t>(panel->hpValue()) - 7;
  battle::ResultCmdGroup group("battle5_api_card_play");
  group.res_cmd_list = {
      battle::ResultCmd::of(cmd::SUMMONS_EXEC{
          .member = Member::USER2, .card_type = BATTLE5_CARD_TYPE::CARD1, .summons_id = 1}),
      battle::ResultCmd::of(
          cmd::HP{.member = self, .hp_max = static_cast<int64_t>(panel->hpMax()), .hp = hp})};
  const battle::Stage staged;
  direction->notifyResultCmd(group, staged.hold());
  direction->notifyResultCmdEnd();
  player.waitFor([&] { return staged.isOver(); }, "the summons' staging");
  EXPECT_FALSE(direction->isDirect());
  EXPECT_EQ(panel->shownHP(), hp);
}

}  // namespace

namespace {

// A skill's script shows an effect's value updates with the effect, when it signals that hit:
// here the commander's new HP, while the script still runs.
TEST_F(StagedHud, ASkillsScriptShowsTheUpdatesOfTheEffectItSignals) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel().as<DravelPanel>();
  ASSERT_TRUE(panel);
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  std::vector<std::string> skill(50);
  skill[0] = skill[49] = "9100010";
  skill[1] = "Grasp";
  SkillDataContainer::Instance()->SetExtensionSkillCsvData(join(skill, ",") + "\n");
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData("9100010,grasp_probe,,,,,\n");
  Resources::add("script/battle/2d/grasp_probe.txt",
                 "String target_resultcmd = \"DMG\"\nInt target_idx = 0\n"
                 "Signal \"ExecResultCmd\"\nWait 3\n");
  using Cmd = BATTLE5_RESULT_CMD;
  const int64_t user = toInt(panel->_member_type());
  const int64_t foe = toInt(Member::ENEMY1);
  battle::ResultCmdGroup group("battle5_api_enemy_phase");
  group.res_cmd_list = {
      {Cmd::SKILL, {foe, 9100010, user, 1, toInt(SKILL_TARGET::USER_ONE), 9100010, 0}},
      {Cmd::DMG, {user, 0, 300, 1234, 0, 0, 100, 0, 0, foe}},
      {Cmd::HP, {user, 1860, 1234, 0}}};
  const battle::Stage staged;
  direction->notifyResultCmd(group, staged.hold());
  direction->notifyResultCmdEnd();
  player.wait(0.5);
  EXPECT_FALSE(staged.isOver());
  EXPECT_EQ(panel->shownHP(), 1234);
  SkillDataContainer::Instance()->SetExtensionSkillCsvData("");
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData("");
}

// The strip names what a buff does: the parameters that it raises or lowers, the attacks or
// ailments that it meets, the cards that it seals and the attributes that it is for; a value-up
// names the kinds that grow, a lifted blessing its attributes, and a laid curse its commander.
TEST_F(StagedHud, TheStripNamesWhatABuffDoesAndForWhichAttributes) {
  extra_parts = R"(<Include template="03_UI_Assets/Battle/Battle_Message" pos="0 200"/>)";
  showHud();
  const auto strip = BattleMessage::getInstance();
  ASSERT_TRUE(strip);
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  // An enemy's skill that aims at one member, and stages no script of its own.
  std::vector<std::string> skill(50);
  skill[0] = skill[49] = "9100011";
  skill[1] = "Shifting Veil";
  SkillDataContainer::Instance()->SetExtensionSkillCsvData(join(skill, ",") + "\n");
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData(
      "9100011,veil_probe,,,,,,,ATK_UP_FIXED,SELECT\n");
  using Buff = BATTLE_BUFF;
  using Kind = BATTLE_BUFF_KIND;
  const Member user = DravelPanelSet::getInstance()->getSelfDravelPanel()->_member_type();
  const Member foe = Member::ENEMY1;
  const std::string foe_name = battle::BattleParamMgr::getInstance()->getMemberData(foe)->name;
  const auto buff = [](Member target, Buff kind, Kind buff_kind, int32_t param_flags,
                       int32_t attr_flags, cmd::BuffParams params) {
    return battle::ResultCmd::of(cmd::BUFF{.target = target,
                                           .buff = kind,
                                           .buff_kind = buff_kind,
                                           .param_flags = param_flags,
                                           .attr_flags = attr_flags,
                                           .params = params});
  };
  const int32_t attack = 1 << toInt(SKILL_ROLE_BATTLE_PARAM::ATK);
  const int32_t defence = 1 << toInt(SKILL_ROLE_BATTLE_PARAM::DEF);
  const int32_t fire = 1 << toInt(ATTR::FIRE), ice = 1 << toInt(ATTR::ICE);
  const int32_t magic = toInt(SKILL_PHYSICS_TYPE::MAGIC);
  const int32_t physical = toInt(SKILL_PHYSICS_TYPE::PHYSICS);
  const int32_t burns = toInt(SKILL_ROLE_DOT::BURN);
  struct Case {
    battle::ResultCmd effect;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {buff(user, Buff::ATK_UP, Kind::BUFF, attack, fire, {30, 0, 0, 0}),
       "The Attack of Aldous Wren rises (Fire attribute)!"},
      {buff(user, Buff::ATTACK_BARRIER, Kind::GOOD_STATUS, 0, ice, {magic, 3, 0, 0}),
       "A barrier against magic attacks (Ice attribute) covers Aldous Wren!"},
      {buff(user, Buff::ATTR_CUT_DOT, Kind::BUFF, 0, fire, {30, burns, 0, 0}),
       "Aldous Wren takes less from burns!"},
      {buff(user, Buff::CARD_SEAL, Kind::DEBUFF, 0, 1, {-1, -1, 0b11100, 0}),
       "The Cost 2 to 4 cards of Aldous Wren are sealed!"},
      {battle::ResultCmd::of(cmd::BUFF_VALUE_UP{.target = user, .buff_flags = 1 << 1}),
       "Attack Up by Attack on Aldous Wren grows stronger!"},
      {battle::ResultCmd::of(cmd::HOLD_RELEASE{
           .target = user, .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_BLESS, .attr_flags = fire}),
       "The blessings on Aldous Wren fade (Fire attribute)!"},
      {battle::ResultCmd::of(cmd::HOLD_SET{.member = user,
                                           .card_type = BATTLE5_CARD_TYPE::APPEND_CARD_CURSE,
                                           .turns = 2,
                                           .skill_lv = 1}),
       "A curse falls on Aldous Wren!"},
      {buff(foe, Buff::GUARD_BREAK, Kind::DEBUFF, defence, 1, {20, 0, 0, 0}),
       fmt::format("The Defence of {} falls!", foe_name)},
      {buff(foe, Buff::DAMAGE_BOOST_COUNT, Kind::BUFF, 0, 1, {2, physical, 0, 0}),
       fmt::format("The physical attacks of {} strike harder!", foe_name)},
  };
  for (const Case& c : cases) {
    // Each of these effects names its target first.
    const Member target = static_cast<Member>(c.effect.args.at(0));
    battle::ResultCmdGroup group("battle5_api_enemy_phase");
    group.res_cmd_list.push_back(battle::ResultCmd::of(cmd::SKILL{
        .member = foe,
        .skill_id = 9100011,
        .target = target,
        .skill_lv = 1,
        .skill_target = toInt(battle::BattleDefs::isEnemyMember(target) ? SKILL_TARGET::ENEMY_ONE
                                                                        : SKILL_TARGET::USER_ONE),
        .role_id = 9100011}));
    group.res_cmd_list.push_back(c.effect);
    const battle::Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    direction->notifyResultCmdEnd();
    player.waitFor([&] { return staged.isOver(); }, "the effect's staging");
    ASSERT_FALSE(strip->messages().empty()) << c.shown;
    EXPECT_EQ(strip->messages().back().message, c.shown);
  }
  const auto label = strip->GetLabelObject()->getComponent<Label>();
  player.waitFor([&] { return label->text() == cases.back().shown; }, "the last message");
  // Once a long message has scrolled to its end.
  player.wait(1.8);
  player.screenshot("battle_hud_buff_messages");
  SkillDataContainer::Instance()->SetExtensionSkillCsvData("");
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData("");
}

// An enemy's presentation whose script has no file ends at once, so nothing waits for it.
TEST_F(StagedHud, AnEnemyPresentationWithoutItsScriptEndsAtOnce) {
  showHud();
  const auto script = enemy(Member::ENEMY1)->directBuffEffectCount(static_cast<BATTLE_BUFF>(5), 2);
  ASSERT_TRUE(script);
  bool ended = false;
  script->setEndFunc([&ended] { ended = true; });
  player.wait(0.3);
  EXPECT_TRUE(ended);
  // One that has its script plays it to its end.
  const auto damage =
      enemy(Member::ENEMY2)
          ->directDamage(40, 100, ATTR::FIRE, 100, 0, 1, -1, battle::BATTLE_DMG_TYPE::NORMAL);
  ASSERT_TRUE(damage);
  bool struck = false;
  damage->setEndFunc([&struck] { struck = true; });
  player.wait(0.2);
  EXPECT_FALSE(struck);
  player.wait(1);
  EXPECT_TRUE(struck);
}

// Each turn's script brings the enemies and their gauges in; one that has fallen stays off the
// field rather than standing again.
TEST_F(StagedHud, TheTurnBringsTheStandingEnemiesInAndLeavesAFallenOneOut) {
  showHud();
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->texts["script/battle/turnphase"] = "Signal \"ShowEnemyUI\"\n";
  const auto fallen = enemy(Member::ENEMY1);
  const auto standing = enemy(Member::ENEMY2);
  fallen->setHP(0, 3000);
  fallen->directBreak(0, 0, 0);
  ASSERT_FALSE(fallen->_is_live());
  for (const auto& one : {fallen, standing}) {
    one->object()->setActive(false);
    one->_hpset()->object()->setActive(false);
  }
  const battle::Stage turn = stagePhase(N::TURN_PHASE);
  player.waitFor([&] { return turn.isOver(); }, "the turn's script");
  EXPECT_TRUE(standing->object()->activeSelf());
  EXPECT_TRUE(standing->_hpset()->object()->activeSelf());
  EXPECT_FALSE(fallen->object()->activeSelf());
  EXPECT_FALSE(fallen->_hpset()->object()->activeSelf());
}

// Without the cost's script the bar shows the new cost, and nothing waits for the script: whether
// it is found missing at once or only once its load has answered, in a flat battle as on the field.
TEST_F(StagedHud, ACostWithoutItsScriptShowsTheNewCostAtOnce) {
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  for (const bool field : {false, true}) {
    SCOPED_TRACE(field ? "on the field" : "flat");
    on_field = field;
    showHud(6);
    const auto cost = CostSet::getInstance();
    const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
    ASSERT_EQ(bool(direction.as<battle::BattleDirection3D>()), field);
    int32_t next = 7;
    for (const bool answers_later : {false, true}) {
      SCOPED_TRACE(answers_later);
      scripts->answers_later = answers_later;
      ASSERT_NE(cost->maximum(), next);
      battle::BattleResultCmdMgr::getInstance()->add(
          "battle5_api_turn_phase",
          {battle::cmd::encode(battle::cmd::COST{
              .member = battle::BattleDefs::getPlayerMemberType(), .cost = next})},
          true, false, false);
      player.waitFor([&] { return cost->maximum() == next; }, "the new cost");
      player.waitFor([&] { return !direction->isDirect(); }, "the end of the cost's staging");
      ++next;
    }
    battle::BattleMgr::getInstance()->release();
  }
}

// A commander's burst gauge changing state changes its panel's look in a flat battle too, one
// commander after another.
TEST_F(StagedHud, ABurstChangeTurnsThePanelToItsBuddysLook) {
  extra_parts = R"(<Include template="03_UI_Assets/Battle/Battle_SpeedBtn" pos="-62 -158"/>)";
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  self->burst_state = USER_BURST_GAUGE_STATE::NORMAL;
  panel->SetBuddy();
  ASSERT_EQ(panel->buddy_group()->type(), DravelPanelBuddyGroup::Type::Transformable);
  // As the commands are applied: the state first, and its change then staged.
  self->burst_state = USER_BURST_GAUGE_STATE::BURST;
  self->burst_gauge = 100;
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  battle::ResultCmdGroup group("battle5_api_user_card_play");
  group.res_cmd_list.push_back(battle::ResultCmd::of(cmd::USER_BURST_GAUGE_STATE_CHANGE{
      .member = panel->_member_type(), .state = USER_BURST_GAUGE_STATE::BURST}));
  const battle::Stage staged;
  direction->notifyResultCmd(group, staged.hold());
  direction->notifyResultCmdEnd();
  player.waitFor([&] { return staged.isOver(); }, "the burst's staging");
  EXPECT_EQ(panel->buddy_group()->type(), DravelPanelBuddyGroup::Type::AfterTransformation);
  // The hint button beside the panel takes the buddy look with it.
  const Ref<battle::BattleHintMgr> hints = battle::BattleHintMgr::Instance();
  hints->initialize(BATTLE5_MODE::STORY);
  player.waitFor([&] { return hints->isGiveHint(); }, "the hint button");
  panel->SetBuddy();
  const auto hint_btns =
      Global::getAnchor(Global::ANCHOR::RT)->getComponentsInChildren<BattleHintBtn>(Search::All);
  ASSERT_EQ(hint_btns.size(), 1u);
  const Ref<SceneObject> buddy_base = hint_btns[0]->object()->findDescendant("m_buddy_base");
  ASSERT_TRUE(buddy_base);
  EXPECT_TRUE(buddy_base->activeSelf());
  hints->release();
  // The screen's other controls take the buddy's look with it, and give it back after.
  const Ref<SceneObject> speed = SpeedChangeBtn::getInstance()->object();
  const auto buddyLook = [&] {
    return speed->findDescendant("m_button_buddy_sprite")->activeSelf() &&
           !speed->findDescendant("m_button_sprite")->activeSelf();
  };
  EXPECT_TRUE(buddyLook());
  self->burst_state = USER_BURST_GAUGE_STATE::NORMAL;
  panel->SetBuddy();
  EXPECT_FALSE(buddyLook());
}

// The own panel puts a summons card's information beside the card, as it does a card's.
TEST_F(StagedHud, TheOwnPanelPlacesASummonsInfoBesideItsCard) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto info = SkillInfoPanelMgr::getInstance();
  ASSERT_TRUE(info && info->summon_panel());
  const Ref<DravelSelectCard> place = panel->_selectcards().at(2);
  const Ref<SceneObject> summon = info->summon_panel()->object();
  info->initPos();
  const Vec3 unplaced = summon->position();
  panel->setSkillInfo(true, place);
  const Vec3 beside = summon->position();
  ASSERT_NE(beside, unplaced);
  // It stands above the card, clear of it.
  const Ref<SceneObject> screen = Global::getAnchor(Global::ANCHOR::LT);
  EXPECT_GT(screen->worldToLocal(beside).y,
            screen->worldToLocal(place->object()->position()).y + 100);
  player.screenshot("own_panel_skill_info");
  info->initPos();
  info->setTransform(Global::getAnchor(Global::ANCHOR::LT), false, true);
  panel->setSummonsSkillInfo(true, place);
  EXPECT_EQ(summon->position(), beside);
}

// A gauge that counts up to full flashes once as it gets there, not on every frame of the count,
// and not again while it stays full.
TEST_F(StagedHud, AFillingBurstGaugeFlashesOnceWhenFull) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  self->burst_state = USER_BURST_GAUGE_STATE::NORMAL;
  panel->SetBuddy();
  const Ref<SceneObject> base = panel->object()->findDescendant("BurstGauge");
  ASSERT_TRUE(base);
  const auto flashes = [&] {
    return std::ranges::count_if(base->children(), [](const Ref<SceneObject>& child) {
      return child->name().find("TranceGaugeStart02") != std::string::npos;
    });
  };
  panel->buddy_group()->setBurstGauge(40, false);
  int64_t most = 0;
  for (const int64_t gauge : {130, 150}) {
    panel->buddy_group()->setBurstGauge(gauge, true);
    for (int32_t frame = 0; frame < 15; ++frame) {
      player.wait(kFrameSeconds);
      most = std::max<int64_t>(most, flashes());
    }
  }
  EXPECT_EQ(most, 1);
}

// The break's loop and the burst's commander mark go with their state: none plays on beside a
// normal gauge.
TEST_F(StagedHud, TheBreaksLoopAndTheBurstsMarkGoWithTheirState) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  const Ref<SceneObject> base = panel->object()->findDescendant("BurstGauge");
  ASSERT_TRUE(base);
  const auto loops = [&] {
    return std::ranges::count_if(base->children(), [](const Ref<SceneObject>& child) {
      return child->name().find("TranceGaugeBreak") != std::string::npos;
    });
  };
  for (const auto passing : {USER_BURST_GAUGE_STATE::BREAK, USER_BURST_GAUGE_STATE::BURST}) {
    self->burst_state = passing;
    panel->SetBuddy();
    EXPECT_EQ(loops(), passing == USER_BURST_GAUGE_STATE::BREAK ? 1 : 0);
    EXPECT_EQ(bool(panel->buddy_group()->dravel_icon_fx()),
              passing == USER_BURST_GAUGE_STATE::BURST);
    self->burst_state = USER_BURST_GAUGE_STATE::NORMAL;
    panel->SetBuddy();
    player.wait(0.5);
    EXPECT_FALSE(panel->buddy_group()->loop_fx());
    EXPECT_FALSE(panel->buddy_group()->dravel_icon_fx());
    EXPECT_EQ(loops(), 0);
  }
}

// A change of the burst state while the gauge counts up redraws the panel, and the count goes on
// to its end from where it stood.
TEST_F(StagedHud, ABurstStateChangeLetsTheGaugesCountGoOn) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto data = battle::BattleParamMgr::getInstance()->getPlayerMemberData();
  data->dravel->burst_state = USER_BURST_GAUGE_STATE::NORMAL;
  data->dravel->burst_gauge = 80;
  panel->SetBuddy();
  const Ref<ui::common::BarBase> bar = panel->buddy_group()->ui_group().beforeBurstBar;
  ASSERT_TRUE(bar);
  panel->buddy_group()->setBurstGauge(20, false);
  panel->buddy_group()->setBurstGauge(80, true);
  player.wait(0.1);
  panel->buddy_group()->changeBurstGaugeState(*data);
  EXPECT_EQ(bar->val(), 80);
  player.wait(kFrameSeconds);
  EXPECT_LT(bar->val(), 80);
  player.wait(0.4);
  EXPECT_EQ(bar->val(), 80);
}

// In a burst each lap of the gauge takes the next colour, drawn over the full lap below it.
TEST_F(StagedHud, ABurstGaugeDrawsItsLapOverTheLapBelow) {
  showHud();
  const auto panel = DravelPanelSet::getInstance()->getSelfDravelPanel();
  const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  self->burst_state = USER_BURST_GAUGE_STATE::BURST;
  panel->SetBuddy();
  const auto& ui = panel->buddy_group()->ui_group();
  const Ref<Sprite> lap = ui.afterBurstBar->getComponent<Sprite>();
  struct Case {
    int64_t gauge;
    double value;
    std::string lap;
    std::string below;  // empty when no lap lies below
  };
  for (const Case& c : {Case{250, 50, "Battle_T_BurstBar_03", "Battle_T_BurstBar_02"},
                        Case{200, 100, "Battle_T_BurstBar_02", "Battle_T_BurstBar_01"},
                        Case{60, 60, "Battle_T_BurstBar_01", ""}}) {
    SCOPED_TRACE(c.gauge);
    panel->buddy_group()->setBurstGauge(c.gauge, false);
    EXPECT_EQ(ui.afterBurstBar->val(), c.value);
    EXPECT_EQ(lap->spriteName(), c.lap);
    const Ref<Sprite>& below = ui.dmyBurstBar;
    EXPECT_EQ(below->object()->activeSelf() ? below->spriteName() : std::string(), c.below);
  }
}

// A foe that a skill fells goes down whatever the skill's script stages: here a script that
// stages none of its effects.
TEST_F(StagedHud, AFoeThatASkillFellsGoesDownThoughTheScriptNeverAsks) {
  showHud();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  std::vector<std::string> skill(50);
  skill[0] = skill[49] = "9100011";
  skill[1] = "Mute Blow";
  SkillDataContainer::Instance()->SetExtensionSkillCsvData(join(skill, ",") + "\n");
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData("9100011,mute_blow,,,,,\n");
  Resources::add("script/battle/2d/mute_blow.txt", "Wait 0.3\n");
  using Cmd = BATTLE5_RESULT_CMD;
  const int64_t foe = toInt(Member::ENEMY1);
  const int64_t other = toInt(Member::ENEMY2);
  battle::ResultCmdGroup group("battle5_api_enemy_phase");
  group.res_cmd_list = {
      {Cmd::SKILL, {other, 9100011, foe, 1, toInt(SKILL_TARGET::ENEMY_ONE), 9100011, 0}},
      {Cmd::DMG, {foe, 0, 3000, 0, 0, 0, 100, 0, 0, other}},
      {Cmd::HP, {foe, 3000, 0, 0}},
      battle::ResultCmd::of(cmd::ENEMY_BREAK{.member = Member::ENEMY1})};
  const battle::Stage staged;
  direction->notifyResultCmd(group, staged.hold());
  direction->notifyResultCmdEnd();
  player.wait(0.1);
  EXPECT_FALSE(enemy(Member::ENEMY1)->_status().isStateDirect(Enemy::STATUS_STATE::BREAK));
  player.waitFor([&] { return staged.isOver(); }, "the skill's staging");
  EXPECT_TRUE(enemy(Member::ENEMY1)->_status().isStateDirect(Enemy::STATUS_STATE::BREAK));
  EXPECT_FALSE(enemy(Member::ENEMY2)->_status().isStateDirect(Enemy::STATUS_STATE::BREAK));
  SkillDataContainer::Instance()->SetExtensionSkillCsvData("");
  SkillDataContainer::Instance()->SetExtensionSkillCsvRollData("");
}

// A break's script reads the values that the break changed, as every other effect's script does.
TEST_F(StagedHud, ABreaksScriptReadsTheValuesThatFollowIt) {
  showHud();
  Resources::add("script/battle/2d/enemy_break.txt", "Wait 5\n");
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const battle::ResultCmd hp{BATTLE5_RESULT_CMD::HP, {toInt(Member::ENEMY1), 0, 0, 0}};
  direction->execResultCmdChild(
      nullptr, battle::ResultCmd::of(cmd::ENEMY_BREAK{.member = Member::ENEMY1}), {hp});
  ASSERT_FALSE(direction->direct_list().empty());
  const auto value =
      direction->direct_list().back()->getValue("resultcmd0").as<ScriptorVariableResultCmd>();
  ASSERT_TRUE(value);
  EXPECT_EQ(value->getResultCmdChild().size(), 1u);
}

// A turn's banner counts against the turn limit that the battle announced, not against its last
// turn, and a battle without a limit names none.
TEST_F(StagedHud, TheTurnsBannerCountsAgainstTheAnnouncedLimit) {
  showHud();
  const auto params = battle::BattleParamMgr::getInstance();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  params->phase = battle::BATTLE_SIDE::USER;
  params->turn = 2;
  params->max_turn = 9;
  battle::ResultCmdGroup turn;
  turn.res_cmd_list = {battle::ResultCmd(BATTLE5_RESULT_CMD::TURN, {2, 0})};
  const std::vector<std::pair<int32_t, std::string>> cases = {{5, "Turn 2 of 5"}, {-1, "Turn 2"}};
  for (const auto& [limit, text] : cases) {
    params->limit_turn = limit;
    direction->notifyResultCmdImmediate(turn);
    ASSERT_FALSE(direction->direct_list().empty());
    const Ptr<ScriptorBase> shown = direction->direct_list().back();
    ASSERT_EQ(shown->name(), "turncount");
    EXPECT_EQ(shown->getValue("turn_limit_num")->getString(), std::to_string(limit));
    player.wait(0.1);
    const auto message = shown->getValue("banner_msg");
    ASSERT_TRUE(message) << limit;
    EXPECT_EQ(message->getString(), text);
    player.waitFor([&] { return !direction->isDirect(); }, "the banner");
  }
}

// The hand and the panels open to the player once the input's opening has been staged, not at
// its notice.
TEST_F(StagedHud, TheHandOpensWhenTheInputsOpeningEnds) {
  showParts();
  startBattle();
  for (const N notice : {N::TURN_PHASE, N::USER_PHASE}) {
    stagePhase(notice);
    player.wait(0.1);
  }
  Resources::add("script/battle/2d/inputstart.txt", "Wait 1\n");
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const battle::Stage staged;
  direction->notify(N::INPUT_START, staged.hold());
  player.wait(0.6);
  EXPECT_EQ(direction->step(), battle::BattleDirectionBase::STEP::USER_PHASE_INPUTSTART);
  player.tap(card(1)->icon());
  EXPECT_FALSE(card(1)->entry()->hand.isSelect()) << "the hand is shut while the input opens";
  player.wait(1);
  EXPECT_EQ(direction->step(), battle::BattleDirectionBase::STEP::USER_PHASE_INPUT);
  player.tap(card(1)->icon());
  EXPECT_TRUE(card(1)->entry()->hand.isSelect());
}

// The battle's first turn fills the cost bar, the hand and the buddies as its phase is staged; a
// later turn leaves them to what the battle tells of them.
TEST_F(StagedHud, OnlyTheFirstTurnFillsTheCostBarAtItsPhase) {
  showParts(4);
  startBattle();
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  const auto params = battle::BattleParamMgr::getInstance();
  params->is_first_turn = true;
  direction->setStep(battle::BattleDirectionBase::STEP::BATTLESTART_END);
  const auto cost = CostSet::getInstance();
  ASSERT_NE(cost->maximum(), 4);
  const battle::Stage first;
  direction->notify(N::TURN_PHASE, first.hold());
  EXPECT_EQ(cost->maximum(), 4);
  EXPECT_TRUE(params->is_first_turn) << "kept through the first turn";
  player.waitFor([&] { return first.isOver(); }, "the first turn's phase");
  hands().cost.cost = 5;
  const battle::Stage second;
  direction->notify(N::TURN_PHASE, second.hold());
  EXPECT_FALSE(params->is_first_turn);
  EXPECT_EQ(cost->maximum(), 4);
}

// A turn's cost, as the battle applies it, is staged pip by pip: the spent pips light again and
// the new one is added, each with its effect, rather than the bar being redrawn beforehand.
TEST_F(StagedHud, TheTurnsCostLightsTheSpentPipsAgainAndAddsTheNewOne) {
  showHud(6);
  const auto cost = CostSet::getInstance();
  play(0);
  play(1);
  ASSERT_EQ(cost->usable(), 3);
  ASSERT_EQ(cost->maximum(), 6);
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->texts["script/battle/cost"] =
      readFile(joinPath(Paths::content(), "bundles/script/battle/cost.txt"));
  const auto direction = battle::BattleDirectionMgr::getInstance()->_direction();
  battle::BattleResultCmdMgr::getInstance()->add(
      "battle5_api_turn_phase",
      {battle::cmd::encode(
          battle::cmd::COST{.member = battle::BattleDefs::getPlayerMemberType(), .cost = 7})},
      true, false, false);
  EXPECT_EQ(cost->maximum(), 6) << "the bar waits for the cost's staging";
  player.waitFor([&] { return cost->usable() == 5; }, "the pips lighting again");
  player.screenshot("battle_hud_cost_refill");
  player.waitFor([&] { return cost->maximum() == 7; }, "the new pip");
  EXPECT_EQ(cost->usable(), 7);
  for (int32_t i = 0; i < 7; ++i) EXPECT_TRUE(cost->isPipShown(i) && cost->isPipLit(i)) << i;
  EXPECT_FALSE(cost->isPipShown(7));
  // Three pips lit again and one added, each under its effect.
  EXPECT_EQ(cost->effectPips(), (std::vector<int32_t>{3, 4, 5, 6}));
  player.waitFor([&] { return !direction->isDirect(); }, "the cost's script");
}

// The buddy's burst skills beside the hand, with the battle's message strip.
class BurstChoiceHud : public BattleHudTest {
 protected:
  BurstChoiceHud() {
    extra_parts = R"(<Include template="03_UI_Assets/Battle/Battle_BuddySet" pos="70 -220"/>
      <Include template="03_UI_Assets/Battle/Battle_Message" pos="0 200"/>)";
  }
  // The player's commander bursts, and a burst skill of this aim is chosen.
  battle::HandsData::BurstSkillDecide& choose(SKILL_TARGET target, int32_t cards = 0) {
    showHud();
    const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
    self->burst_state = USER_BURST_GAUGE_STATE::BURST;
    self->burst_gauge = 120;
    auto row = makePtr<SkillCsvData>();
    row->id = 9100012;
    row->name = "Long Reach";
    row->target = target;
    row->target_hand_order.num = cards;
    auto& decide = hands().burstskill_decide;
    decide.initialize(BATTLE5_BURST_SKILL_SLOT::SKILL1, row);
    return decide;
  }
  // A burst skill at a foe is confirmed and run; the screen's wall that it puts up is `wall`.
  void burstBehindAWall(std::string& wall) {
    auto& decide = choose(SKILL_TARGET::ENEMY_ONE);
    decide.addTarget(toInt(Member::ENEMY1));
    const auto buddies = BuddySlotSet::getInstance();
    buddies->confirmBurstSkill();
    player.wait(0.5);
    ASSERT_TRUE(buddies->isOpenBurstSkillConfirmDialog());
    using Effects = ScreenEffectMgr;
    wall = fmt::format("Wall_{}x{}_0_0", static_cast<int>(Effects::SE_W()),
                       static_cast<int>(Effects::SE_H()));
    buddies->onExecBurstSkill();
    ASSERT_TRUE(Effects::Instance()->findEvent(wall));
  }
  // The buddy's first burst skill, released at this cost, is offered at the input; its button and
  // the explanation panel.
  struct Offer {
    battle::HandsData::BuddySlot::BUDDY::Skill* skill;
    Ref<BurstSkill> button;
    Ref<BurstSkillInfoPanel> panel;
  };
  std::pair<Ref<Buddy>, Ref<BurstBuffSkillInfoPanel>> offerBuddy();
  Offer offerBurstSkill(int32_t gauge_cost) {
    choose(SKILL_TARGET::ENEMY_ONE);
    hands().getBuddySlot(0)->buddy.buddy_type = BATTLE5_BUDDY_TYPE::BUDDY1;
    auto* skill =
        hands().getBurstSkill(BATTLE5_BUDDY_TYPE::BUDDY1, BATTLE5_BURST_SKILL_SLOT::SKILL1);
    if (!skill) return {};
    skill->is_release = true;
    skill->gauge_cost = gauge_cost;
    const auto buddies = BuddySlotSet::getInstance();
    buddies->set();
    HandSlotSet::getInstance()->setMode(HandSlotSet::MODE::UP);
    buddies->notifyInput();
    player.wait(0.5);
    return {skill, buddies->getBurstSkill(BATTLE5_BURST_SKILL_SLOT::SKILL1),
            SkillInfoPanelMgr::getInstance()->burst_panel()};
  }
};

// Each slot shows the part that it made from its model, under the name that the slot looks for.
TEST_F(BurstChoiceHud, EachSlotShowsThePartItMadeFromItsModel) {
  showHud();
  const auto set = BuddySlotSet::getInstance();
  const auto buddy_slot = set->buddyslot();
  ASSERT_EQ(buddy_slot->parts().size(), 1u);
  ASSERT_TRUE(buddy_slot->buddy());
  EXPECT_EQ(buddy_slot->buddy()->object(), buddy_slot->parts().front());
  EXPECT_EQ(buddy_slot->buddy()->object()->name(), "Buddy");
  ASSERT_EQ(set->burstskillslots().size(), 3u);
  for (const auto& slot : set->burstskillslots()) {
    ASSERT_EQ(slot->parts().size(), 1u);
    ASSERT_TRUE(slot->burstskill());
    EXPECT_EQ(slot->burstskill()->object(), slot->parts().front());
    EXPECT_EQ(slot->burstskill()->object()->name(), "BurstSkill");
  }
}

// The hand's release between battles lets go of the buddy too, so that the last battle's buddy
// is not left showing, nor ready to be tapped, before the next battle sets its own.
TEST_F(BurstChoiceHud, ReleasingTheHandLetsGoOfTheBuddy) {
  showHud();
  const auto buddy = BuddySlotSet::getInstance()->buddyslot()->buddy();
  hands().getBuddySlot(0)->buddy.buddy_type = BATTLE5_BUDDY_TYPE::BUDDY1;
  buddy->set(hands().getBuddySlot(0));
  ASSERT_FALSE(buddy->isEmpty());
  HandSlotSet::getInstance()->release();
  EXPECT_TRUE(buddy->isEmpty());
}

// The buddy slot shows the deck's buddy, with its own record, while the hand keeps a slot for it;
// one that the hand no longer holds is neither shown nor told about on a long press.
TEST_F(BurstChoiceHud, TheBuddySlotShowsTheDecksBuddyOnlyWhileTheHandHoldsIt) {
  showHud();
  using Type = BATTLE5_BUDDY_TYPE;
  const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  // The buddy bursts with the skill of the hand's first card.
  const int32_t burst_skill =
      self->deck_data->getCardBattleData(BATTLE5_CARD_TYPE::CARD1)->csvdata->GetNormalSkillID();
  BuddyDataContainer::Instance()->loadNow(
      [=](const std::string&) { return formatText("7,0,,0,0,0,{0}\n", burst_skill); });
  const auto deck_buddy = self->deck_data->getBuddyBattleData(Type::BUDDY1);
  deck_buddy->data.buddyid = 7;
  deck_buddy->info = makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 70, .buddyid = 7});
  hands().getBuddySlot(0)->buddy.buddy_type = Type::BUDDY1;
  const auto buddy = BuddySlotSet::getInstance()->buddyslot()->buddy();
  buddy->set(hands().getBuddySlot(0));
  EXPECT_TRUE(buddy->object()->activeSelf());
  ASSERT_TRUE(buddy->buddy_data());
  EXPECT_EQ(buddy->buddy_data()->id, 7);
  ASSERT_TRUE(buddy->buddy_info());
  EXPECT_EQ(buddy->buddy_info()->uniqid, 70);

  hands().getBuddySlot(0)->buddy.buddy_type = Type::NONE;
  buddy->update();
  EXPECT_FALSE(buddy->object()->activeSelf());
  EXPECT_FALSE(buddy->buddy_data());
}

// Leaving the battle's presentation lets go of the hand: no card of it stays to be tapped.
TEST_F(BattleHudTest, ThePresentationsReleaseEmptiesTheHand) {
  showHud();
  ASSERT_FALSE(card(0)->isEmpty());
  battle::BattleDirectionMgr::Instance()->release();
  EXPECT_TRUE(std::ranges::all_of(HandSlotSet::getInstance()->handslots(),
                                  [](const auto& slot) { return slot->hand()->isEmpty(); }));
}

// The presentation starting over (a second initialisation) keeps the hand: only the battle's end
// takes it.
TEST_F(BattleHudTest, ThePresentationStartingOverKeepsTheHand) {
  showHud();
  ASSERT_FALSE(card(0)->isEmpty());
  battle::BattleDirectionMgr::Instance()->_direction()->release();
  EXPECT_FALSE(card(0)->isEmpty());
}

// The battle's end takes the battle screen's parts with its presentation.
TEST_F(BattleHudTest, ThePresentationsReleaseTakesTheBattleScreensPartsWithIt) {
  showHud();
  ASSERT_TRUE(EnemySet::getInstance() && DravelPanelSet::getInstance() && CostSet::getInstance());
  battle::BattleDirectionMgr::Instance()->release();
  player.wait(0.1);
  EXPECT_FALSE(HandSlotSet::getInstance());
  EXPECT_FALSE(CostSet::getInstance());
  EXPECT_FALSE(EnemySet::getInstance());
  EXPECT_FALSE(DravelPanelSet::getInstance());
  EXPECT_FALSE(SkillInfoPanelMgr::getInstance());
  EXPECT_TRUE(battle::BattleDirectionMgr::Instance()->_is_2d());
}

// A finger held on a burst skill explains it; sliding off the skill puts the explanation away
// while the finger is still down.
TEST_F(BurstChoiceHud, AFingerHeldOnABurstSkillExplainsItUntilItSlidesOff) {
  const auto [skill, button, panel] = offerBurstSkill(40);
  ASSERT_TRUE(skill && button && panel);
  player.press(button->icon());
  player.waitFor([&] { return panel->is_show(); }, "the burst skill explained");
  player.moveBy({0, 300}, 3);
  player.wait(0.1);
  EXPECT_FALSE(panel->is_show());
  player.release();
}

// A finger held on a burst skill until it is explained, and lifted there, does not choose it.
TEST_F(BurstChoiceHud, AFingerLiftedAfterTheExplanationDoesNotChooseTheBurstSkill) {
  const auto [skill, button, panel] = offerBurstSkill(0);
  ASSERT_TRUE(skill && button && panel);
  player.press(button->icon());
  player.waitFor([&] { return panel->is_show(); }, "the burst skill explained");
  player.release();
  player.wait(0.1);
  EXPECT_FALSE(skill->isSelect());
}

// The deck's buddy in the raised hand at the input, and the panel of what the buddies lend.
std::pair<Ref<Buddy>, Ref<BurstBuffSkillInfoPanel>> BurstChoiceHud::offerBuddy() {
  BuddyDataContainer::Instance()->loadNow([](const std::string&) { return "7\n"; });
  choose(SKILL_TARGET::ENEMY_ONE);
  const auto self = battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel;
  const auto deck_buddy = self->deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1);
  deck_buddy->data.buddyid = 7;
  deck_buddy->info = makePtr<proto::BuddyInfo>(proto::BuddyInfo{.uniqid = 70, .buddyid = 7});
  hands().getBuddySlot(0)->buddy.buddy_type = BATTLE5_BUDDY_TYPE::BUDDY1;
  const auto buddies = BuddySlotSet::getInstance();
  buddies->set();
  HandSlotSet::getInstance()->setMode(HandSlotSet::MODE::UP);
  buddies->notifyInput();
  player.wait(0.5);
  return {buddies->buddyslot()->buddy(), SkillInfoPanelMgr::getInstance()->burstbuff_panel()};
}

// A finger held on the buddy tells what the deck's buddies lend; sliding off the buddy puts that
// away while the finger is still down.
TEST_F(BurstChoiceHud, AFingerHeldOnTheBuddyExplainsItUntilItSlidesOff) {
  const auto [buddy, panel] = offerBuddy();
  ASSERT_TRUE(buddy->object()->activeInHierarchy() && panel);
  player.press(buddy->icon());
  player.waitFor([&] { return panel->is_show(); }, "the buddies' gifts explained");
  player.moveBy({0, 300}, 3);
  player.wait(0.1);
  EXPECT_FALSE(panel->is_show());
  player.release();
}

// With rules that answer slowly, the fetches that a held finger started may end after it slid
// off the buddy: none of them brings the explanation back with nobody pressing.
TEST_F(BurstChoiceHud, AFetchEndingAfterTheFingerLeftTheBuddyExplainsNothing) {
  const auto [buddy, panel] = offerBuddy();
  ASSERT_TRUE(buddy->object()->activeInHierarchy() && panel);
  std::vector<Callback<void(const battle::SkillParameterCache::Texts&)>> answers;
  battle::CardRules::SetSkillParameterCache(makePtr<battle::SkillParameterCache>(
      [&](auto answer, std::span<const battle::SkillData>) { answers.push_back(answer); }));
  struct Restore {
    ~Restore() {
      battle::CardRules::SetSkillParameterCache(makePtr<battle::DisableSkillParameterCache>());
    }
  } restore;
  // A skill of the hand's first card for the panels to fetch.
  const auto card = battle::BattleParamMgr::getInstance()
                        ->getPlayerMemberData()
                        ->dravel->deck_data->getCardBattleData(BATTLE5_CARD_TYPE::CARD1);
  card->data.normal_skill.skill_base.skillid = card->csvdata->GetNormalSkillID();
  card->data.normal_skill.lv = 1;
  player.press(buddy->icon());
  player.wait(0.5);
  ASSERT_FALSE(answers.empty()) << "the held finger fetches the panels' skills";
  EXPECT_FALSE(panel->is_show());
  player.moveBy({0, 300}, 3);
  player.wait(0.1);
  for (auto& answer : answers) answer.take()({});
  player.wait(0.1);
  EXPECT_FALSE(panel->is_show());
  player.release();
}

// The end button ends the input while a burst skill is chosen and waits for its target: the
// input's end withdraws the choice.
TEST_F(BurstChoiceHud, TheEndButtonEndsTheInputAndWithdrawsAChosenSkill) {
  const auto& decide = choose(SKILL_TARGET::ENEMY_ONE);
  ASSERT_TRUE(decide.isSelect());
  ASSERT_TRUE(HandSlotSet::getInstance()->isInputMode());
  player.tap(EndBtn::getInstance());
  EXPECT_FALSE(HandSlotSet::getInstance()->isInputMode());
  EXPECT_FALSE(decide.isSelect());
  EXPECT_FALSE(BuddySlotSet::getInstance()->isOpenBurstSkillConfirmDialog());
}

// A burst skill aimed at one foe marks the foes so that one can be tapped; withdrawing it takes
// those marks down again.
TEST_F(BurstChoiceHud, WithdrawingABurstSkillAtAFoeTakesTheFoesMarksDown) {
  choose(SKILL_TARGET::ENEMY_ONE);
  const auto foe = enemy(Member::ENEMY1);
  ASSERT_TRUE(foe);
  // What choosing it tells the foes.
  EnemySet::getInstance()->notifySelectDecide(SKILL_TARGET::ENEMY_ONE);
  ASSERT_EQ(foe->_status().target.state, battle::TARGET_STATE::ON);
  BuddySlotSet::getInstance()->selectCancelAll();
  EXPECT_NE(foe->_status().target.state, battle::TARGET_STATE::ON);
}

// A burst skill that no answer comes back for (a PvP battle sends none) holds its wall only until
// the input ends, so that the next turn can be played.
TEST_F(BurstChoiceHud, TheInputsEndTakesDownAWallThatNoAnswerCameFor) {
  std::string wall;
  ASSERT_NO_FATAL_FAILURE(burstBehindAWall(wall));
  const auto buddies = BuddySlotSet::getInstance();
  using Effects = ScreenEffectMgr;
  buddies->notifyInputEnd();
  EXPECT_FALSE(Effects::Instance()->findEvent(wall));
}

// A room answers every member's burst skill under one name. The answer to the player's own,
// even one that the room refuses and that only reports the gauge, takes down the wall that the
// skill put up; a team-mate's leaves it standing.
TEST_F(BurstChoiceHud, TheRoomsAnswerToThePlayersBurstTakesItsWallDown) {
  std::string wall;
  ASSERT_NO_FATAL_FAILURE(burstBehindAWall(wall));
  using Effects = ScreenEffectMgr;
  const auto answer = [](Member member) {
    battle::ResultCmdGroup group("RecvApiBurstSkillExecR");
    group.res_cmd_list.push_back(battle::ResultCmd::of(cmd::USER_BURST_GAUGE_STATE{
        .member = member, .state = USER_BURST_GAUGE_STATE::BURST, .gauge = 120}));
    const battle::Stage staged;
    battle::BattleResultCmdMgr::getInstance()->events().batch(
        battle::CommandBatch{.group = &group, .stage = staged});
  };
  const Member self = battle::BattleDefs::getPlayerMemberType();
  answer(self == Member::USER2 ? Member::USER3 : Member::USER2);
  EXPECT_TRUE(Effects::Instance()->findEvent(wall)) << "a team-mate's answer";
  answer(self);
  EXPECT_FALSE(Effects::Instance()->findEvent(wall)) << "the player's own";
}

}  // namespace

// The panel takes each card place from the part of that name, at the index that the name ends
// in, and keeps none of the models that its parts were made from.
TEST_F(StagedHud, ThePanelsPlacesAreItsPartsInTheOrderOfTheirNames) {
  showHud();
  const auto panels = DravelPanelSet::getInstance();
  for (const auto& panel : panels->dravelpanels()) {
    if (!panel) continue;
    const auto named = [](const std::vector<Ref<DravelSelectCard>>& places,
                          std::string_view prefix) {
      for (size_t i = 0; i < places.size(); ++i) {
        ASSERT_TRUE(places[i]) << prefix << i;
        EXPECT_EQ(places[i]->object()->name(), fmt::format("{}{}", prefix, i));
      }
    };
    EXPECT_EQ(panel->_selectcards().size(), 6u);
    EXPECT_EQ(panel->holdcards().size(), 13u);
    named(panel->_selectcards(), "SelectCard");
    named(panel->holdcards(), "HoldCard");
    ASSERT_TRUE(panel->cond_icon());
    EXPECT_EQ(panel->cond_icon()->object()->name(), "CondIcon");
    EXPECT_FALSE(panel->object()->tryFindChild("Models"));
  }
}
