#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/buddies/burst_cutin.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/battle_message.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "journeys/battle_journey.h"
#include "sandbox/server/handlers/story.h"

namespace {

using namespace ui::battle;
using Member = BATTLE5_MEMBER_TYPE;
using Step = battle::BattleDirectionBase::STEP;

// The bell tower, fought by four commanders, each with a buddy, against three oozes.
class PartyBattleJourney : public BattleJourney {
 protected:
  PartyBattleJourney() {
    // A turn runs through four commanders' plays and bursts, each burst with its own cut-in.
    player.patience = kTurnPatience;
    launchInto(SCENE_HOME);
    server.edit([](sandbox::Call& call) {
      call.state<sandbox::StoryProgress>().cleared = {10001, 10101, 10102, 10103, 10201, 10202};
    });
  }

  void openTheBellTower() { openEpisode("The Drowned Bell", "The Bell Tower"); }

  void waitForInput() {
    BattleJourney::waitForInput();
    player.wait(0.6);
  }
  static Ptr<battle::MemberData> playerData() {
    return battle::BattleParamMgr::getInstance()->getPlayerMemberData();
  }
  static Member playerMember() { return battle::BattleDefs::getPlayerMemberType(); }
  static int64_t enemyHp() {
    int64_t hp = 0;
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
      if (const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe)) {
        hp += std::max<int64_t>(data->battle_param.hp, 0);
      }
    }
    return hp;
  }
  static Ref<Enemy> livingFoe() {
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3}) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe);
      if (data && data->battle_param.hp > 0) {
        return EnemySet::getInstance()->getEnemyForMemberType(foe);
      }
    }
    return {};
  }
  static Ref<BurstCutin> cutin() {
    return Global::getUIRoot()->getComponentInChildren<BurstCutin>(Search::All);
  }
  static Ref<DravelMemberPanel> memberPanel(Member member) {
    for (const auto& panel : DravelPanelSet::getInstance()->dravelpanels()) {
      if (panel && panel->_member_type() == member) return panel.as<DravelMemberPanel>();
    }
    return {};
  }

  // Plays the affordable cards of the operated commander's hand at the first living foe.
  void playTheHand() {
    tapAffordableCards([this](const Ref<Hand>&) {
      if (const auto foe = livingFoe()) player.tap(foe->_target_fx());
    });
  }
};

TEST_F(PartyBattleJourney, AHeldCardShowsItsSkillAndABurstSkillStrikesAndMarksAFoe) {
  openTheBellTower();
  waitForInput();
  ASSERT_TRUE(isInput());
  player.screenshot("party_battle_first_input");

  // Holding a card shows what its skill does.
  const Ref<Hand> held = card(0);
  player.press(held->icon());
  player.wait(0.6);
  const auto info = SkillInfoPanelMgr::getInstance();
  ASSERT_TRUE(info && info->skill_panel());
  EXPECT_TRUE(info->skill_panel()->is_show());
  EXPECT_FALSE(info->skill_panel()->explanation().empty());
  // A card is told by its own names; the skill's line is a sphere's.
  EXPECT_FALSE(info->skill_panel()->card_name().empty());
  EXPECT_TRUE(info->skill_panel()->skill_name().empty());
  // It stands in front of the foes and their marks.
  ASSERT_TRUE(livingFoe() && livingFoe()->_target_fx());
  const Ref<Label> card_name = info->skill_panel()->object()->getComponentInChildren<Label>();
  EXPECT_LT(card_name->object()->position().z, livingFoe()->_target_fx()->position().z);
  player.screenshot("party_battle_skill_panel");
  player.release();
  player.wait(0.4);
  EXPECT_FALSE(info->skill_panel()->is_show());

  // The gauge given at the start fills with the first plays: the commander bursts, and the buddies
  // of its deck cut in, its leader in the middle.
  const auto leader =
      playerData()->dravel->deck_data->getBuddyBattleData(BATTLE5_BUDDY_TYPE::BUDDY1);
  ASSERT_TRUE(leader && leader->data.buddyid > 0);
  playTheHand();
  player.tap(EndBtn::getInstance());
  player.waitFor(
      [&] {
        const auto shown = cutin();
        const auto image = shown ? shown->cutin_items().at(0)->buddy_image() : nullptr;
        return image && image->data() && image->data()->id == leader->data.buddyid;
      },
      "the deck's buddies cutting in");
  player.wait(0.9);
  player.screenshot("party_battle_burst_entry");
  player.waitFor([] { return isOver() || (isInput() && playerData()->dravel->isUseBurstSkill()); },
                 "a burst");
  ASSERT_FALSE(isOver());
  waitForInput();
  player.screenshot("party_battle_burst_gauge");

  // The buddy button raises the hand to the buddy's burst skills.
  player.tap(BuddyBtn::getInstance());
  player.waitFor([] { return BuddySlotSet::getInstance()->object()->activeInHierarchy(); },
                 "the burst skills");
  player.wait(0.5);
  player.screenshot("party_battle_buddy");
  // The foes' marks give way to the raised hand.
  ASSERT_TRUE(livingFoe());
  EXPECT_EQ(livingFoe()->_status().target.state, battle::TARGET_STATE::OFF);
  const Ref<BurstSkill> skill =
      BuddySlotSet::getInstance()->getBurstSkill(BATTLE5_BURST_SKILL_SLOT::SKILL1);
  const int64_t before_burst = enemyHp();
  player.tap(skill->icon());
  player.waitFor([&] { return bool(skill->select_fx()); }, "the chosen burst skill");
  player.wait(0.3);
  player.screenshot("party_battle_burst_chosen");
  const auto foe = livingFoe();
  ASSERT_TRUE(foe);
  player.tap(foe->_target_fx());
  player.sees("Use this burst skill?");
  player.sees("Burst Skill");
  player.screenshot("party_battle_burst_confirm");
  player.tap("OK");
  // The cut-in sweeps over the screen before the blow lands.
  player.waitFor([] { return bool(cutin()); }, "the burst cut-in");
  player.wait(0.9);
  player.screenshot("party_battle_burst_cutin");
  const auto number = [&] {
    const auto numbers = foe->object()->children();
    const auto found = std::ranges::find(numbers, "DamageNum(Clone)", &SceneObject::name);
    return found == numbers.end() ? Ref<SceneObject>() : *found;
  };
  player.waitFor([&] { return bool(number()); }, "the burst skill's blow");
  EXPECT_LT(enemyHp(), before_burst);
  EXPECT_FALSE(cutin());
  player.wait(0.2);
  player.screenshot("party_battle_burst_skill");
  // Its number rises over the foe that it struck, not in the middle of the row.
  EXPECT_NEAR(number()->position().x, foe->object()->position().x, 0.05f);

  // The foe it struck carries the condition that the skill left.
  const auto struck = foe->_hpset();
  player.waitFor([&] { return struck->cond_icon()->isShow(); }, "a condition on the foe");
  player.screenshot("party_battle_condition");
  // The strip at the top tells of what the skill did to it.
  const auto strip = BattleMessage::getInstance();
  ASSERT_TRUE(strip);
  player.waitFor([&] { return strip->isPlay(); }, "a battle message");
  player.wait(0.6);
  EXPECT_FALSE(strip->GetLabelObject()->getComponent<Label>()->text().empty());
  player.screenshot("party_battle_message");

  // The battle goes on with the next turn.
  waitForInput();
  ASSERT_TRUE(isInput());
  playTheHand();
  player.tap(EndBtn::getInstance());
  player.waitFor([] { return isOver() || !isInput(); }, "the turn to go on");
}

// While a card aims at all allies, a tap on a team-mate's face lands on the allies' mark above it
// and aims the card; it takes no team-mate over.
TEST_F(PartyBattleJourney, TheAlliesMarkOverATeamMatesFaceTakesItsTap) {
  openTheBellTower();
  waitForInput();
  ASSERT_TRUE(isInput());
  const Member operated = playerMember();
  const auto slot = [](int32_t index) {
    return playerData()->dravel->hands_data->getHandSlot(index);
  };
  int32_t all_allies = -1;
  for (int32_t i = 0; i < 5 && all_allies < 0; ++i) {
    const auto skill = card(i)->icon()->skill_data();
    if (skill && skill->target == SKILL_TARGET::USER_ALL) all_allies = i;
  }
  ASSERT_GE(all_allies, 0) << "a card that aims at all allies";
  Ref<DravelPanelBase> mate;
  for (const auto& panel : DravelPanelSet::getInstance()->dravelpanels()) {
    if (panel && panel->_member_type() != operated) mate = panel;
  }
  ASSERT_TRUE(mate);

  player.tap(card(all_allies)->icon());
  player.waitFor([] { return bool(DravelPanelSet::getInstance()->alltarget_fx()); },
                 "the allies' mark");
  const Ref<SceneObject> face = mate->_dravel_img()->object();
  player.tap(Vec2(Camera::forLayer(face->layer())->worldToScreen(face->position())));
  player.waitFor([&] { return slot(all_allies)->hand.isDecide(); }, "the card aimed at the allies");
  EXPECT_EQ(playerMember(), operated);
}

// The player's buddy's second burst skill sharpens the allies: used, it also lends itself to the
// cards in the hand, which a held card's panel then shows below its own.
using LentSkillJourney = PartyBattleJourney;

TEST_F(LentSkillJourney, ADefenceBurstLendsItsSkillToTheHandAndAHeldCardShowsIt) {
  openTheBellTower();
  waitForInput();
  playTheHand();
  player.tap(EndBtn::getInstance());
  player.waitFor([] { return isOver() || (isInput() && playerData()->dravel->isUseBurstSkill()); },
                 "a burst");
  ASSERT_FALSE(isOver());
  waitForInput();
  player.tap(BuddyBtn::getInstance());
  player.waitFor([] { return BuddySlotSet::getInstance()->object()->activeInHierarchy(); },
                 "the burst skills");
  player.wait(0.5);
  const Ref<BurstSkill> skill =
      BuddySlotSet::getInstance()->getBurstSkill(BATTLE5_BURST_SKILL_SLOT::SKILL2);
  player.tap(skill->icon());
  player.waitFor([&] { return bool(skill->select_fx()); }, "the chosen burst skill");
  player.wait(0.3);
  // It aims at the whole party.
  const auto ring = [] {
    const auto root = Global::getUIRoot();
    const std::string name(DravelPanelSet::ALLTARGET_FX_NAME);
    const auto found = root->tryFindDescendant(name);
    return found ? found : root->tryFindDescendant(name + "(Clone)");
  };
  player.waitFor([&] { return bool(ring()); }, "the party's ring");
  player.tap(ring());
  player.sees("Use this burst skill?");
  player.tap("OK");
  const auto& lent = playerData()->dravel->cardbuff_data.buffList;
  player.waitFor([&] { return !lent.empty(); }, "the lent skill");
  waitForInput();
  ASSERT_TRUE(isInput());
  player.wait(0.5);

  const Ref<Hand> held = card(0);
  player.press(held->icon());
  player.wait(0.6);
  const auto info = SkillInfoPanelMgr::getInstance();
  const auto grant = info->burst_grant_panel();
  ASSERT_TRUE(grant);
  EXPECT_TRUE(info->skill_panel()->is_show());
  EXPECT_TRUE(grant->is_show());
  ASSERT_GE(grant->itemCount(), 1);
  const auto first = grant->items().front().item;
  EXPECT_TRUE(first->object()->activeInHierarchy());
  EXPECT_FALSE(first->info().empty());
  EXPECT_THAT(first->info(), testing::Not(testing::HasSubstr("{0}")));
  // The lent skill's panel hangs below the card's own.
  EXPECT_LT(first->object()->position().y, info->skill_panel()->object()->position().y);
  player.screenshot("party_battle_lent_skill");
  player.release();
  player.wait(0.4);
  EXPECT_FALSE(grant->is_show());
}

}  // namespace
