#pragma once

#include <chrono>

#include "battle/hud/buddies/buddy.h"
#include "battle/hud/buddies/buddy_slot_set.h"
#include "battle/hud/buddies/burst_skill.h"
#include "battle/hud/clocks/input_time_counter.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "support/app_test.h"

// A journey that reaches a story episode's battle from home and fights it on the battle screen.
class BattleJourney : public AppTest {
 protected:
  using Step = battle::BattleDirectionBase::STEP;
  using AppTest::AppTest;
  // Seconds of virtual time that one whole turn may take.
  static constexpr double kTurnPatience = 40;

  // From home through the story menu to the episode's battle. `on_page` runs on the episode's
  // page before it is started, `on_lines` once its first lines show.
  void openEpisode(const std::string& chapter, const std::string& episode,
                   const std::function<void()>& on_page = {},
                   const std::function<void()>& on_lines = {}) {
    player.wait(1);
    while (player.canSee("OK")) {
      player.tap("OK");
      player.wait(1);
    }
    player.tap("Story");
    player.tap("Chronicle");
    waitForScene(SCENE_STORY_MENU);
    player.tap(chapter);
    player.tap(episode);
    player.wait(0.5);
    if (on_page) on_page();
    player.tap("Start");
    waitForScene(SCENE_STORY);
    if (on_lines) on_lines();
    // The lines are tapped through, a second apart, until a tap leaves them for the battle.
    const auto leaving = [] {
      return sceneMgr().next_scene_id() == SCENE_BATTLE || sceneMgr().isNowSceneID(SCENE_BATTLE);
    };
    for (int taps = 0; taps < 20 && !leaving(); ++taps) {
      const double next_tap = Time::realNow() + 1;
      while (!leaving() && Time::realNow() < next_tap) player.wait(1.0 / 60);
      if (leaving() || !sceneMgr().isNowSceneID(SCENE_STORY)) continue;
      player.tapScreen();
      battle_tap_time = Time::now();
    }
    waitForScene(SCENE_BATTLE);
  }
  // When the tap that left the story's lines for the battle came.
  double battle_tap_time = 0;

  static Step step() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() ? direction->_direction()->step() : Step::NONE;
  }
  static bool isInput() { return step() == Step::USER_PHASE_INPUT; }
  // The panel of the first foe that still stands; none when they have all fallen.
  static Ref<ui::battle::Enemy> livingFoe() {
    using Member = BATTLE5_MEMBER_TYPE;
    for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}) {
      const auto data = battle::BattleParamMgr::getInstance()->getMemberData(foe);
      if (data && data->battle_param.hp > 0) {
        return ui::battle::EnemySet::getInstance()->getEnemyForMemberType(foe);
      }
    }
    return {};
  }
  static bool isOver() { return !sceneMgr().isNowSceneID(SCENE_BATTLE); }

  // The moment at which the input's clock runs out, on the wall clock that every process shares:
  // two clients that count one input alike give the same moment, however each one's staging went.
  static double inputEndsAt() {
    const auto timer = ui::battle::InputTimeCounter::instance();
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    return now + (timer ? timer->val() : 0);
  }
  static std::string inputClock() {
    return fmt::format("battle {} turn {} ends {:.2f}",
                       battle::BattleMgr::getInstance()->_battle_idx(),
                       battle::BattleParamMgr::getInstance()->turn, inputEndsAt());
  }
  // The card in each place of the player's hand, 0 where it is empty.
  static std::string handPlaces() {
    const auto member = battle::BattleParamMgr::getInstance()->getPlayerMemberData();
    if (!member || !member->dravel) return "no hand";
    std::string places;
    for (int32_t i = 0; i < 5; ++i) {
      const auto slot = member->dravel->hands_data->getHandSlot(i);
      places += fmt::format("{} ", slot ? toInt(slot->hand.card_type) : 0);
    }
    return places;
  }
  // The battle and turn that a note of `inputClock`, or one that begins as it does, names.
  static std::string turnOf(std::string_view note) {
    const auto words = note.substr(0, note.find(" gauge"));
    return std::string(words.substr(0, words.find(" ends")));
  }
  static double endOf(std::string_view note) {
    return std::stod(std::string(note.substr(note.find(" ends ") + 6)));
  }

  // Waits for the player's next choice, or for the battle's end. A turn of several commanders,
  // whose bursts each cut in, takes longer than one action.
  void waitForInput() {
    const double patience =
        std::exchange(player.patience, std::max(player.patience, kTurnPatience));
    player.waitFor([] { return isInput() || isOver(); }, "the player's input");
    player.patience = patience;
  }

  static Ref<ui::battle::Hand> card(int32_t index) {
    return ui::battle::HandSlotSet::getInstance()->handslots().at(index)->hand();
  }

  // Raises the hand to the buddy's first burst skill, chooses it and aims it, up to its
  // confirmation window; a skill whose aim leaves nothing to choose is aimed by the end button.
  void aimFirstBurstSkill() {
    using namespace ui::battle;
    player.tap(BuddyBtn::getInstance());
    player.waitFor([] { return BuddySlotSet::getInstance()->object()->activeInHierarchy(); },
                   "the burst skills");
    player.wait(0.5);
    const Ref<BurstSkill> skill =
        BuddySlotSet::getInstance()->getBurstSkill(BATTLE5_BURST_SKILL_SLOT::SKILL1);
    ASSERT_TRUE(skill);
    player.tap(skill->icon());
    player.waitFor([&] { return bool(skill->select_fx()); }, "the chosen burst skill");
    player.wait(0.3);
    const SKILL_TARGET aim = skill->skill_csvdata()->target;
    if (aim == SKILL_TARGET::ENEMY_ONE || aim == SKILL_TARGET::ENEMY_ONE_INVOLVE_DEAD) {
      ASSERT_TRUE(livingFoe());
      player.tap(livingFoe()->_target_fx());
    } else {
      player.tap(EndBtn::getInstance());
    }
    player.sees("Use this burst skill?");
  }

  // Taps the affordable cards of the operated commander's hand, each onto what its skill aims
  // at; `tap_foe` aims a card at one foe.
  void tapAffordableCards(const std::function<void(const Ref<ui::battle::Hand>&)>& tap_foe) {
    using ui::battle::DravelPanelSet;
    const auto& hands =
        *battle::BattleParamMgr::getInstance()->getPlayerMemberData()->dravel->hands_data;
    int32_t cost = hands.cost.getEnableCost();
    for (int32_t i = 0; i < 5 && isInput(); ++i) {
      const Ref<ui::battle::Hand> hand = card(i);
      if (!hand || !hand->icon() || !hand->icon()->object()->activeInHierarchy()) continue;
      const auto& slot = hands.getHandSlot(i)->hand;
      if (slot.isEmpty() || slot.cost > cost) continue;
      cost -= slot.cost;
      player.tap(hand->icon());
      const auto skill = hand->icon()->skill_data();
      const SKILL_TARGET target = skill ? skill->target : SKILL_TARGET::ENEMY_ONE;
      if (target == SKILL_TARGET::ENEMY_ONE || target == SKILL_TARGET::ENEMY_ONE_INVOLVE_DEAD) {
        tap_foe(hand);
      } else if (target == SKILL_TARGET::ENEMY_ALL) {
        player.tap(ui::battle::EnemySet::getInstance()->alltarget_fx());
      } else if (target == SKILL_TARGET::USER_ALL) {
        player.tap(DravelPanelSet::getInstance()->alltarget_fx());
      } else {
        player.tap(DravelPanelSet::getInstance()->getSelfDravelPanel()->target_fx());
      }
      player.wait(0.3);
    }
  }
};
