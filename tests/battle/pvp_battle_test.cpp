#include "battle/session/pvp_battle.h"
#include "arena/pvp_mgr.h"
#include "battle/hud/battle_model_variable.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/clocks/limit_turn_display.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_direction_pvp.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/setup/battle_setup.h"
#include "battle/staging/pvp_model_mgr.h"
#include "battle/state/member_data.h"
#include "cards/box/card_mgr.h"
#include "models/chara_model.h"
#include "models/model_host.h"
#include "net/proto_mgr.h"
#include "rules/battle_plugin_impl_playback_log.h"
#include "rules/commands/command_layout.h"
#include "rules/commands/result_commands.h"
#include "script/scriptor_base.h"
#include "script/scriptor_mgr.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/pvp_field_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "support/app_test.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/sliding/ui_in_out.h"

namespace {

using namespace battle;
using Member = BATTLE5_MEMBER_TYPE;
using Card = BATTLE5_CARD_TYPE;
using Api = BATTLE5_INPUT_API;

// The log of a start reply, split as the arena keeps it for the replay.
Ptr<const PvPBattleLog> logOf(const proto::PvpStart2ReceiveData& start) {
  const auto log = makePtr<PvPBattleLog>(PvPBattleLog::fromReply(start.result_cmds));
  log->is_win = start.result > 0;
  return log;
}

constexpr int64_t kHp = 900;
constexpr int32_t kTurnMax = 10;
// A token of the card set, which a held card leaves in its commander's hand.
constexpr Card kToken = Card::APPEND_CARD_TOKEN1;
constexpr int32_t kTokenId = 29000001;

// A battle as the server would log it, written line by line: each step's commands, one to a line.
class Log {
 public:
  template <class... R>
  Log& add(Api api, const R&... records) {
    std::string text;
    ((text += cmd::encode(records) + "\n"), ...);
    entries.push_back({toInt(api), text});
    return *this;
  }
  std::vector<proto::PvpResultCmdInfo> entries;
};

// A replayed arena battle against the deck of "Rival", the player's own commander against one of
// the rival's, from a log of three turns: an attack on each side, a heal and a buff, and the
// rival's fall.
class PvPBattle_ : public AppTest {
 protected:
  PvPBattle_() {
    launchInto(SCENE_HOME);
    cardMgr().CardShowSend();
    player.waitFor([] { return bool(cardMgr().select_deck()); }, "the player's deck");
    deck = cardMgr().select_deck();
    self = static_cast<Member>(toInt(deck->dravel_type));
    // The arena's manager keeps the start reply, as in the game; the test hears the end itself.
    PvPMgr::Instance();
    PvPBattle::battle_ended = [this] { ended = true; };
  }
  ~PvPBattle_() override { PvPBattle::battle_ended = {}; }

  int32_t skillOf(int64_t uniqid) const {
    const auto card = cardMgr().GetCardInfoFromUniqID(uniqid);
    const auto row = CardDataContainer::Instance()->getCardCsvData(card->cardid);
    return row ? row->skill_id.normal_skillid : 0;
  }

  cmd::CARD_SKILL skill(Member member, Card card, int32_t skill_id, Member target) const {
    // A card's skill has one role, of its own id.
    return {.member = member,
            .card_type = card,
            .skill_id = skill_id,
            .target = target,
            .skill_lv = 1,
            .role_id = skill_id};
  }

  // What the rival's deck is: the player's own cards, in a thief's hands.
  proto::PvpEnemyDeckInfo rivalDeck() const {
    proto::PvpEnemyDeckInfo rival{.dravel_type = DRAVEL_TYPE::THIEF,
                                  .job_type = JOB_TYPE::THIEF,
                                  .lv = 10,
                                  .hp = kHp,
                                  .atkp = 120,
                                  .intp = 60,
                                  .mndp = 60};
    for (const int64_t uniqid : deck->card_uniqid) {
      const auto card = cardMgr().GetCardInfoFromUniqID(uniqid);
      if (card) rival.cards.push_back({.cardid = card->cardid, .lv = card->lv});
    }
    return rival;
  }

  std::vector<proto::PvpResultCmdInfo> threeTurns() const {
    const Member rival = Member::ENEMY1;
    const int32_t first = skillOf(deck->card_uniqid.at(0));
    const int32_t second = skillOf(deck->card_uniqid.at(1));
    const auto deal = [](Member member, Card card) { return cmd::CARD_DEAL{member, card}; };
    Log log;
    log.add(Api::PVP_START, cmd::BASE_PARAM{.member = self, .hp_max = kHp, .atkp = 100},
            cmd::HP{.member = self, .hp_max = kHp, .hp = kHp},
            cmd::BASE_PARAM{.member = rival, .hp_max = kHp, .atkp = 120},
            cmd::HP{.member = rival, .hp_max = kHp, .hp = kHp});
    // The first turn, which announces the match's limit as the rules do: each side strikes the
    // other.
    log.add(Api::PVP_TURN_PHASE, cmd::LIMIT_TURN{.turns = kTurnMax}, cmd::TURN{.turn = 1},
            cmd::COST{self, 3}, cmd::COST{rival, 3});
    log.add(Api::PVP_USER_PHASE, deal(self, Card::CARD1), deal(self, Card::CARD2),
            deal(rival, Card::CARD1), deal(rival, Card::CARD2));
    log.add(Api::CPU_CARD_PLAY,
            cmd::CARD_PLAY{.member = self, .card_type = Card::CARD1, .target = rival});
    log.add(Api::CPU_CARD_PLAY,
            cmd::CARD_PLAY{.member = rival, .card_type = Card::CARD1, .target = self});
    log.add(Api::PVP_USER_ATTACK, skill(self, Card::CARD1, first, rival),
            cmd::DMG{.target = rival, .damage = 300, .hp = 600, .attr_rate = 100, .actor = self},
            cmd::ATTACK_PARTITION{}, skill(rival, Card::CARD1, first, self),
            cmd::DMG{.target = self, .damage = 250, .hp = 650, .attr_rate = 100, .actor = rival});
    // The second: the player heals, the rival takes a buff.
    log.add(Api::PVP_TURN_PHASE, cmd::TURN{.turn = 2});
    log.add(Api::PVP_USER_PHASE, deal(self, Card::CARD3), deal(rival, Card::CARD3));
    log.add(Api::CPU_CARD_PLAY,
            cmd::CARD_PLAY{.member = self, .card_type = Card::CARD2, .target = self});
    log.add(Api::CPU_CARD_PLAY,
            cmd::CARD_PLAY{.member = rival, .card_type = Card::CARD2, .target = rival});
    log.add(Api::PVP_USER_ATTACK, skill(self, Card::CARD2, second, self),
            cmd::HEAL{.target = self, .heal = 200, .hp = 850}, cmd::ATTACK_PARTITION{},
            skill(rival, Card::CARD2, second, rival),
            cmd::BUFF{.target = rival,
                      .buff = BATTLE_BUFF::ATK_UP,
                      .buff_kind = BATTLE_BUFF_KIND::BUFF,
                      .param_flags = 2,
                      .attr_flags = 1,
                      .params = {30, 0, 0, 0}});
    // The third: the rival's token strikes, then the player's blow fells the rival, and the
    // battle is won.
    log.add(Api::PVP_TURN_PHASE, cmd::TURN{.turn = 3});
    log.add(Api::PVP_USER_PHASE, deal(self, Card::CARD4),
            cmd::TOKEN_SET{.member = rival,
                           .card_type = kToken,
                           .skill_id = first,
                           .skill_lv = 1,
                           .power = 100,
                           .token_id = kTokenId});
    log.add(Api::CPU_CARD_PLAY,
            cmd::CARD_PLAY{.member = self, .card_type = Card::CARD3, .target = rival});
    log.add(Api::CPU_CARD_PLAY,
            cmd::CARD_PLAY{.member = rival, .card_type = kToken, .target = self});
    log.add(Api::PVP_USER_ATTACK, skill(rival, kToken, first, self),
            cmd::DMG{.target = self, .damage = 100, .hp = 750, .attr_rate = 100, .actor = rival},
            cmd::ATTACK_PARTITION{}, skill(self, Card::CARD3, first, rival),
            cmd::DMG{.target = rival, .damage = 600, .hp = 0, .attr_rate = 100, .actor = self},
            cmd::HP{.member = rival, .hp_max = kHp, .hp = 0, .kind = 1},
            cmd::END{.end = BATTLE_END::USER_WIN});
    return log.entries;
  }

  void enter(std::vector<proto::PvpResultCmdInfo> log, int32_t result = 1, int32_t field = 1) {
    PvPBattleStart pvp{.select_dravel_type = deck->dravel_type};
    pvp.start.result = result;
    pvp.start.fieldid = field;
    pvp.start.turn_max = kTurnMax;
    pvp.start.seed = 5;
    pvp.start.cost_initial = 3;
    pvp.start.enemy_info = {.userid = 77, .name = "Rival", .pvp_point = 320};
    pvp.start.pvp_enemy_deck = {rival_deck ? *rival_deck : rivalDeck()};
    pvp.start.result_cmds = std::move(log);
    pvp.log = logOf(pvp.start);
    PvPMgr::Instance()->mp_pvp_start_data = pvp.start;
    prepareBattle({.mode = BATTLE5_MODE::PVP, .is_2d = false, .pvp = pvp});
    sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = toInt(BATTLE5_MODE::PVP), .page_data = 0});
    waitForScene(SCENE_BATTLE);
  }

  Ptr<const proto::DeckInfo> deck;
  // The rival's deck in place of `rivalDeck()`.
  std::optional<proto::PvpEnemyDeckInfo> rival_deck;
  Member self = Member::USER1;
  bool ended = false;
};

TEST_F(PvPBattle_, AHandWrittenLogPlaysOnTheFieldToItsEnd) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  // The rival's commander stands on the field at its place of the set; the player's own stands on
  // its panel, and a rival's place without a commander stays empty.
  const Ref<PvPModelMgr> models = PvPModelMgr::getInstance();
  ASSERT_TRUE(models);
  ASSERT_TRUE(models->getMapModel());
  const auto rival_model = models->getPlayerModel(Member::ENEMY1);
  ASSERT_TRUE(rival_model);
  EXPECT_EQ(rival_model->model()->name(), enumName(Member::ENEMY1));
  EXPECT_FALSE(models->getPlayerModel(self));
  EXPECT_FALSE(models->getPlayerModel(Member::ENEMY2));
  // A blow's actor shows that it acts on its own model, which the PvP manager holds.
  EXPECT_EQ(ModelHost::battle_member(Member::ENEMY1).model,
            models->getPlayerModel(Member::ENEMY1)->control());
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  const auto rival = params->getMemberData(Member::ENEMY1);
  EXPECT_EQ(DRAVEL_TYPE(rival->dravel->user_data.dravel_type), DRAVEL_TYPE::THIEF);
  player.patience = 240;
  player.waitFor([&] { return params->turn == 1; }, "the first turn");
  player.wait(2);
  player.screenshot("pvp_battle_field");
  // The rival's card comes onto its panel's row, as a commander's does on the player's side.
  const auto panel = ui::battle::EnemySet::getInstance()
                         ->getEnemyForMemberType(Member::ENEMY1)
                         .as<ui::battle::EnemyDravel>();
  ASSERT_TRUE(panel);
  // A seat that no rival takes has no plate, and no play is waited for from it.
  const auto empty_seat =
      ui::battle::EnemySet::getInstance()->getEnemyForMemberType(Member::ENEMY2);
  EXPECT_TRUE(!empty_seat || !empty_seat->object()->activeInHierarchy());
  // The rival's plate names nobody; its name is the battle start's to show.
  player.waitFor([&] { return static_cast<bool>(panel->_hpset()->enemyName); },
                 "the rival's name plate");
  EXPECT_EQ(panel->_hpset()->enemyName->name(), "");
  // Beside its HP it shows the job of the rival's commander.
  const Ref<Sprite> job = panel->_hpset()->hpgauge_grp().job_icon;
  ASSERT_TRUE(job);
  EXPECT_EQ(job->spriteName(), "Battle_EnJob_03");
  player.waitFor([&] { return panel->cardplay_num() == 1; }, "the rival's play");
  EXPECT_TRUE(ui::battle::EnemySet::getInstance()->isEnemyCardPlayed());
  EXPECT_EQ(panel->selectcards().at(0)->mp_card_type, Card::CARD1);
  EXPECT_TRUE(panel->selectcards().at(1)->isEmpty());
  // Each place is a card template of its own, made under its anchor in the sliding row.
  ASSERT_EQ(panel->selectcards().size(), 3u);
  for (const auto& place : panel->selectcards()) {
    ASSERT_TRUE(place);
    EXPECT_TRUE(place->object()->name().starts_with(ui::battle::EnemyDravel::CARD_TEMPLATE_NAME));
    const Ref<SceneObject> anchor = place->object()->parent();
    ASSERT_TRUE(anchor && anchor->parent());
    EXPECT_TRUE(anchor->parent()->getComponent<UI_InOutObject>());
  }
  player.wait(0.5f);
  player.screenshot("pvp_opponent_panel");
  // A tap spreads the rival's row open to be read; the attack folds it again.
  EXPECT_FALSE(panel->_is_card_open());
  player.tap(panel->selectcards().at(0)->mp_icon());
  EXPECT_TRUE(panel->_is_card_open());
  player.wait(0.3f);
  player.screenshot("pvp_opponent_cards_open");
  // A long press on a card of the open row explains its skill until the finger leaves; sliding
  // off leaves the row as it is.
  const auto info = ui::battle::SkillInfoPanelMgr::getInstance();
  ASSERT_TRUE(info);
  player.press(panel->selectcards().at(0)->mp_icon());
  player.wait(0.5f);
  EXPECT_TRUE(info->isShow());
  player.release({0, -120});
  EXPECT_FALSE(info->isShow());
  const auto direction = BattleDirectionMgr::Instance();
  player.waitFor(
      [&] {
        const auto staging = direction->_direction();
        return staging && staging->step() == BattleDirectionBase::STEP::USER_PHASE_ATTACK &&
               staging->isDirect();
      },
      "a skill on the field");
  EXPECT_FALSE(panel->_is_card_open());
  player.screenshot("pvp_skill_on_the_field");
  player.waitFor([&] { return params->getMemberData(Member::ENEMY1)->battle_param.hp == 600; },
                 "the first blow");
  player.waitFor([&] { return params->getMemberData(self)->battle_param.hp == 850; }, "the heal");
  // The rival's token card is staged as a commander's card, its skill shown with its script.
  player.waitFor(
      [&] {
        const auto staging = direction->_direction();
        return params->turn == 3 && staging && staging->isDirect() &&
               staging->_skilldirection().member_type == Member::ENEMY1;
      },
      "the rival's token skill");
  player.waitFor([&] { return params->getMemberData(self)->battle_param.hp == 750; },
                 "the token's blow");
  player.waitFor([&] { return ended; }, "the battle's end");
  EXPECT_TRUE(params->is_end);
  EXPECT_EQ(params->end_type, BATTLE_END_TYPE::USER_WIN);
  EXPECT_EQ(params->getMemberData(Member::ENEMY1)->battle_param.hp, 0);
  EXPECT_EQ(params->turn, 3);
}

// The rival's card skill plays its role's own script, which is handed the card on the rival's
// plate, the rival's model and its player's name, and lands its blow at the script's hits.
TEST_F(PvPBattle_, TheRivalsSkillPlaysItsRolesScriptWithItsCardOnThePlate) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  player.patience = 240;
  const auto direction = BattleDirectionMgr::Instance();
  Ptr<ScriptorBase> played;
  player.waitFor(
      [&] {
        const auto staging = direction->_direction();
        if (!staging) return false;
        for (const Ptr<ScriptorBase>& script : staging->direct_list()) {
          const auto owner = script->findValue("owner_member_type");
          const auto is_skill = script->findValue("is_skill");
          if (owner && owner->getString() == std::to_string(toInt(Member::ENEMY1)) && is_skill &&
              is_skill->getString() == "1") {
            played = script;
          }
        }
        return bool(played);
      },
      "the rival's card skill");
  const auto& skill = direction->_direction()->_skilldirection();
  ASSERT_TRUE(skill.role_csvdata);
  EXPECT_EQ(played->name(), skill.role_csvdata->direct.script2d_name);
  const auto valueOf = [&](std::string_view name) {
    const auto value = played->findValue(name);
    return value ? value->getString() : "(none)";
  };
  EXPECT_EQ(valueOf("is_2d"), "1");
  EXPECT_EQ(valueOf("is_self"), "0");
  EXPECT_EQ(valueOf("skill_mat"), "1");
  EXPECT_TRUE(played->findValue("card_icon0"));
  // The rival's model plays the skill's move as the script starts it.
  const auto model = played->getValue<ui::battle::ScriptorVariableBattleModel>("model");
  ASSERT_TRUE(model);
  player.waitFor([&] { return model->is_play(); }, "the rival's move");
  EXPECT_EQ(valueOf("user_name"), "Rival");
  player.wait(0.5f);
  player.screenshot("pvp_rival_skill");
  player.waitFor([&] { return ended; }, "the battle's end");
}

// No enemy phase follows the attack between players: the turn ends with it, and both sides' panels
// let go of the cards that were played in it before the next turn is dealt.
TEST_F(PvPBattle_, EachTurnsPlayedCardsLeaveBothPanelsWhenItEnds) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  player.patience = 240;
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  const auto rival = ui::battle::EnemySet::getInstance()
                         ->getEnemyForMemberType(Member::ENEMY1)
                         .as<ui::battle::EnemyDravel>();
  ASSERT_TRUE(rival);
  player.waitFor([&] { return rival->cardplay_num() == 1; }, "the rival's first play");
  const auto own = ui::battle::DravelPanelSet::Instance()->getDravelPanel(self);
  ASSERT_TRUE(own);
  player.waitFor([&] { return !own->_selectcards().at(0)->isFree(); }, "the player's first play");
  player.waitFor([&] { return params->turn == 2; }, "the second turn");
  // Each turn's start shows the turns left before the match's limit.
  const auto turns = ui::battle::LimitTurnDisplay::getInstance();
  ASSERT_TRUE(turns);
  const auto digits = turns->getComponentInChildren<ui::common::NumberTipSpriteLong>(Search::All);
  ASSERT_TRUE(digits);
  EXPECT_EQ(digits->paramNum(), params->getRemainingTurnNum());
  EXPECT_LT(params->getRemainingTurnNum(), kTurnMax);
  EXPECT_TRUE(rival->selectcards().at(0)->isEmpty());
  EXPECT_TRUE(own->_selectcards().at(0)->isFree());
  EXPECT_EQ(params->getMemberData(self)->dravel->hands_data->play_state, HAND_PLAY_STATE::NONE);
  // The rival's count of plays starts again with the new turn's user phase, before it plays.
  player.waitFor([&] { return params->turn == 2 && rival->cardplay_num() == 0; },
                 "the rival's row reset for the second turn");
}

// A battle between players is fought to the music of its field.
TEST_F(PvPBattle_, TheFieldChoosesTheMusic) {
  constexpr int32_t kSecondField = 2;
  enter(threeTurns(), 1, kSecondField);
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const auto direction = BattleDirectionMgr::Instance()->_direction();
  ASSERT_TRUE(direction);
  EXPECT_EQ(direction->bgm_id(), PvPFieldContainer::bgmIdOf(kSecondField));
  EXPECT_NE(PvPFieldContainer::bgmIdOf(kSecondField), PvPFieldContainer::DEFAULT_BGM_ID);
}

// Between players a pass is always shown as one, also after the player cancelled a choice.
TEST_F(PvPBattle_, APassAfterACancelledChoiceIsShownAsAPass) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const auto direction = BattleDirectionMgr::Instance()->_direction();
  ASSERT_TRUE(direction);
  const auto hands = BattleParamMgr::Instance()->getMemberData(self)->dravel->hands_data;
  hands->play_state = HAND_PLAY_STATE::SELECT_CANCEL;
  ResultCmdGroup group("pass");
  group.res_cmd_list.push_back(ResultCmd::of(cmd::CARD_PASS{.member = self}));
  direction->notifyResultCmdImmediate(group);
  EXPECT_EQ(hands->play_state, HAND_PLAY_STATE::PLAY_SHOW);
}

// A replay shows no planned play: the opponent's hand keeps its state, so that its next play
// still clears the row of cards that the turn before left.
TEST_F(PvPBattle_, AReplayedPlanLeavesTheRivalsHandAsItWas) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const auto direction = BattleDirectionMgr::Instance()->_direction();
  ASSERT_TRUE(direction);
  const auto hands = BattleParamMgr::Instance()->getMemberData(Member::ENEMY1)->dravel->hands_data;
  hands->play_state = HAND_PLAY_STATE::PLAN;
  ResultCmdGroup group("plan");
  group.res_cmd_list.push_back(ResultCmd::of(
      cmd::CARD_PLAY_PLAN{.member = Member::ENEMY1, .card_type = BATTLE5_CARD_TYPE::CARD1}));
  direction->notifyResultCmdImmediate(group);
  EXPECT_EQ(hands->play_state, HAND_PLAY_STATE::PLAN);
}

// Between players a skill that reaches a whole side names the side of the member it aims at, in
// that side's colour; one that reaches everyone names no side.
TEST_F(PvPBattle_, AWholeSideIsNamedByItsTargetsSideInThatSidesColour) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const auto direction = BattleDirectionMgr::Instance()->_direction();
  ASSERT_TRUE(direction);
  const auto text = [](int32_t id) { return StrTable::getString(StrTable::BATTLE, 0, id); };
  const std::string ours = fmt::format("[f83b49]{}[-]", text(100));
  const std::string theirs = fmt::format("[00ffff]{}[-]", text(101));
  using T = SKILL_TARGET;
  using R = SKILL_ROLE_TARGET;
  const struct {
    T target;
    Member aimed;
    std::string name;
  } skills[] = {{T::USER_ALL, self, ours},
                {T::USER_ALL, Member::ENEMY1, theirs},
                {T::ENEMY_ALL, Member::ENEMY1, theirs},
                {T::ENEMY_ALL, self, ours},
                {T::ENEMY_ALL_INVOLVE_DEAD, self, ours},
                {T::ALL, self, text(102)}};
  for (const auto& skill : skills) {
    EXPECT_EQ(direction->getSkillTargetName(skill.target, skill.aimed), skill.name)
        << enumName(skill.target) << " at " << enumName(skill.aimed);
  }
  const struct {
    R role;
    Member aimed;
    std::string name;
  } roles[] = {{R::PVP_ENEMY_ALL, Member::ENEMY1, theirs},
               {R::PVP_FRIEND_ALL, self, ours},
               {R::FRIEND_ALL, Member::ENEMY1, theirs},
               {R::ENEMY_ALL, self, ours},
               {R::ENEMY_ALL, Member::NONE, text(101)}};
  for (const auto& role : roles) {
    EXPECT_EQ(direction->getSkillTargetName(T::ENEMY_ONE, role.role, self, role.aimed), role.name)
        << enumName(role.role) << " at " << enumName(role.aimed);
  }
  // A member of either side is named in its colour, even without a name; one of neither is not.
  BattleParamMgr::Instance()->getMemberData(Member::ENEMY1)->name.clear();
  EXPECT_EQ(direction->getTargetName(Member::ENEMY1), "[00ffff][-]");
  EXPECT_EQ(direction->getTargetName(Member::NONE), "");
}

// The rival's commander fights with the spheres and buddies of its deck, and may burst, as the
// rival's.
TEST_F(PvPBattle_, TheRivalsDeckBringsItsSpheresAndBuddies) {
  const auto& spheres = SphrContainer::Instance()->datacontainer();
  const auto& buddies = BuddyDataContainer::Instance()->datacontainer();
  ASSERT_FALSE(spheres.empty());
  ASSERT_FALSE(buddies.empty());
  rival_deck = rivalDeck();
  rival_deck->sphrs = {{.sphrid = spheres.begin()->first, .lv = 2}};
  rival_deck->buddys = {{.buddyid = buddies.begin()->first, .lv = 3}};
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const auto rival = BattleParamMgr::Instance()->getMemberData(Member::ENEMY1);
  ASSERT_TRUE(rival && rival->dravel);
  const DeckData& rivals = *rival->dravel->deck_data;
  ASSERT_TRUE(rivals.sphrbattle_datas.at(0) && rivals.sphrbattle_datas.at(0)->info);
  EXPECT_EQ(rivals.sphrbattle_datas.at(0)->info->sphrid, spheres.begin()->first);
  EXPECT_EQ(rivals.buddybattle_datas.at(0)->data.buddyid, buddies.begin()->first);
  EXPECT_EQ(rival->dravel->burst_state, USER_BURST_GAUGE_STATE::NORMAL);
  // Its buddies are the rival's to call, not the player's.
  EXPECT_EQ(rival->dravel->user_data.userid, 77);
  EXPECT_FALSE(rival->dravel->isSelf());
}

TEST_F(PvPBattle_, ABattleWithoutItsLogSaysSoAndLeaves) {
  prepareBattle({.mode = BATTLE5_MODE::PVP, .is_2d = false});
  sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = toInt(BATTLE5_MODE::PVP), .page_data = 0});
  player.sees("The battle could not be prepared. Please try again.");
  EXPECT_FALSE(BattleMgr::Instance()->_is_battle());
  player.wait(1);
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

// A log that stops before the battle's end does not leave the field waiting for turns that never
// come: past its last turn the battle ends as the server judged it.
TEST_F(PvPBattle_, ALogCutShortEndsAsTheServerJudgedIt) {
  std::vector<proto::PvpResultCmdInfo> log = threeTurns();
  const auto third = std::ranges::find_if(log, [turns = 0](const auto& entry) mutable {
    return entry.input_api == toInt(Api::PVP_TURN_PHASE) && ++turns == 3;
  });
  log.erase(third, log.end());
  enter(log, 0);
  player.patience = 240;
  player.waitFor([&] { return ended; }, "the battle's end");
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  EXPECT_TRUE(params->is_end);
  EXPECT_EQ(params->end_type, BATTLE_END_TYPE::ENEMY_WIN);
  EXPECT_EQ(params->turn, 2);
  EXPECT_GT(params->getMemberData(Member::ENEMY1)->battle_param.hp, 0);
}

// A line cut short in the log loses only what follows it in its step: what came before is
// applied, and the replay goes on to the end that the server judged.
TEST_F(PvPBattle_, ALineCutShortKeepsWhatCameBeforeItAndTheReplayGoesOn) {
  std::vector<proto::PvpResultCmdInfo> log = threeTurns();
  const auto second_attack = std::ranges::find_if(log, [attacks = 0](const auto& entry) mutable {
    return entry.input_api == toInt(Api::PVP_USER_ATTACK) && ++attacks == 2;
  });
  ASSERT_NE(second_attack, log.end());
  std::string& text = second_attack->result_cmd;
  const std::string heal = cmd::encode(cmd::HEAL{.target = self, .heal = 200, .hp = 850}) + "\n";
  const size_t at = text.find(heal);
  ASSERT_NE(at, std::string::npos);
  text.insert(at + heal.size(), "60,5,0\n");
  enter(log);
  player.patience = 240;
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  player.waitFor([&] { return params->getMemberData(self)->battle_param.hp == 850; }, "the heal");
  player.waitFor([&] { return ended; }, "the battle's end");
  EXPECT_EQ(params->end_type, BATTLE_END_TYPE::USER_WIN);
  EXPECT_EQ(params->turn, 3);
  EXPECT_EQ(params->getMemberData(self)->battle_param.hp, 750);
}

// A field whose map cannot be made leaves the battle unstarted with a word, as a solo battle's
// failed set-up does, and the player goes back.
TEST_F(PvPBattle_, AFieldWhoseMapCannotBeMadeSaysSoAndLeaves) {
  allowError("424242");
  PvPFieldContainer::Instance()->loadNow(
      [](const std::string&) { return std::string("1,424242,10200\n"); });
  enter(threeTurns());
  player.sees("The battle could not be prepared. Please try again.");
  EXPECT_FALSE(BattleMgr::Instance()->_is_battle());
  EXPECT_FALSE(PvPModelMgr::Instance()->getMapModel());
  player.wait(1);
  player.tapScreen();
  waitForScene(SCENE_HOME);
}

// The rival is a commander with a burst gauge of its own: its plate shows the gauge fill and its
// burst, and its entry into the burst plays the rival's own presentation, apart from the player's
// entry in the same step.
TEST_F(PvPBattle_, TheRivalsBurstPlaysOnItsOwnPlate) {
  using State = USER_BURST_GAUGE_STATE;
  const Member rival = Member::ENEMY1;
  const int32_t first = skillOf(deck->card_uniqid.at(0));
  Log log;
  log.add(Api::PVP_START, cmd::BASE_PARAM{.member = self, .hp_max = kHp, .atkp = 100},
          cmd::HP{.member = self, .hp_max = kHp, .hp = kHp},
          cmd::BASE_PARAM{.member = rival, .hp_max = kHp, .atkp = 120},
          cmd::HP{.member = rival, .hp_max = kHp, .hp = kHp});
  log.add(Api::PVP_TURN_PHASE, cmd::TURN{.turn = 1}, cmd::COST{self, 3}, cmd::COST{rival, 3},
          cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = rival, .state = State::NORMAL},
          cmd::USER_BURST_GAUGE_REACTION{.member = rival, .gauge = 100});
  log.add(Api::PVP_USER_PHASE, cmd::CARD_DEAL{self, Card::CARD1},
          cmd::CARD_DEAL{rival, Card::CARD1});
  log.add(Api::CPU_CARD_PLAY,
          cmd::CARD_PLAY{.member = self, .card_type = Card::CARD1, .target = rival});
  log.add(Api::CPU_CARD_PLAY,
          cmd::CARD_PLAY{.member = rival, .card_type = Card::CARD1, .target = self});
  // Both enter their bursts at once, then the player's blow fells the rival.
  log.add(Api::PVP_USER_ATTACK,
          cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = self, .state = State::BURST},
          cmd::USER_BURST_GAUGE_STATE_CHANGE{.member = rival, .state = State::BURST},
          skill(self, Card::CARD1, first, rival),
          cmd::DMG{.target = rival, .damage = 900, .hp = 0, .attr_rate = 100, .actor = self},
          cmd::HP{.member = rival, .hp_max = kHp, .hp = 0, .kind = 1},
          cmd::END{.end = BATTLE_END::USER_WIN});
  enter(log.entries);
  player.patience = 240;
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const auto plate = ui::battle::EnemySet::getInstance()
                         ->getEnemyForMemberType(rival)
                         .as<ui::battle::EnemyDravel>();
  ASSERT_TRUE(plate);
  ASSERT_TRUE(plate->buddy_group());
  using Type = ui::battle::DravelPanelBuddyGroup::Type;
  player.waitFor([&] { return plate->buddy_group()->type() == Type::Transformable; },
                 "the rival's gauge");
  player.waitFor([&] { return plate->buddy_group()->shownGauge() >= 100; }, "the gauge filled");
  player.screenshot("pvp_rival_burst_gauge");
  // The two entries play apart, the rival's with its own script.
  const auto direction = BattleDirectionMgr::Instance();
  std::vector<std::string> played;
  const auto record = [&] {
    const auto staging = direction->_direction();
    if (!staging) return;
    for (const Ptr<ScriptorBase>& script : staging->direct_list()) {
      if (played.empty() || played.back() != script->name()) played.push_back(script->name());
    }
  };
  const auto playedOne = [&](std::string_view name) {
    return std::ranges::any_of(
        played, [&](const std::string& script) { return script.find(name) != std::string::npos; });
  };
  player.waitFor(
      [&] {
        record();
        return plate->buddy_group()->type() == Type::AfterTransformation &&
               playedOne("enemy_dravel_burst_entry");
      },
      "the rival's burst entry");
  EXPECT_TRUE(playedOne("player_burst_entry")) << fmt::format("{}", fmt::join(played, " "));
  // The rival's HP bar keeps a track beneath it, its buddy's in place of its own.
  EXPECT_FALSE(plate->object()->findDescendant("HpTrack")->activeSelf());
  EXPECT_TRUE(plate->object()->findDescendant("HpTrackBuddy")->activeSelf());
  player.screenshot("pvp_rival_burst");
  player.waitFor([&] { return ended; }, "the battle's end");
}

// The battle screen stays out while the start shows both commanders, and comes in after it.
TEST_F(PvPBattle_, TheScreenComesInOnceTheStartHasBeenShown) {
  enter(threeTurns());
  const auto direction = BattleDirectionMgr::Instance();
  const auto starting = [&] {
    const auto staging = direction->_direction();
    return staging && staging->step() == BattleDirectionBase::STEP::BATTLESTART_END &&
           !staging->direct_list().empty();
  };
  player.patience = 240;
  player.waitFor(starting, "the start's presentation");
  const auto enemies = ui::battle::EnemySet::getInstance();
  player.waitFor([&] { return enemies->isReady(); }, "the rival's plate");
  const auto plate = enemies->getEnemyForMemberType(Member::ENEMY1);
  ASSERT_TRUE(plate);
  ASSERT_TRUE(starting());
  EXPECT_FALSE(plate->object()->activeSelf());
  player.waitFor([&] { return plate->object()->activeSelf(); }, "the screen after the start");
  EXPECT_FALSE(starting());
}

// The rival's held cards settle with the mark of its limit only when its holds exceed it, however
// many of them stay.
TEST_F(PvPBattle_, TheRivalsHoldLimitIsShownOnlyWhenItsHoldsExceedIt) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const auto panel = ui::battle::EnemySet::getInstance()
                         ->getEnemyForMemberType(Member::ENEMY1)
                         .as<ui::battle::EnemyDravel>();
  ASSERT_TRUE(panel);
  auto& field = *BattleParamMgr::Instance()->getMemberData(Member::ENEMY1)->dravel->territory_data;
  const auto holds = [](int32_t count) {
    TerritoryData::HoldList list;
    for (int32_t i = 0; i < count; ++i) list.push_back(makePtr<TerritoryData::Hold>());
    return list;
  };
  // The hold maximum, the holds, those of them that stay, and the mark.
  const std::vector<std::tuple<int32_t, int32_t, int32_t, int64_t>> cases = {
      {2, 3, 2, 2}, {2, 3, 0, 2}, {2, 2, 2, 0}, {0, 5, 1, 0}};
  for (const auto& [max, count, staying, shown] : cases) {
    field.hold_max = max;
    field.holds = holds(count);
    field.remaind_holds = holds(staying);
    const auto script = panel->directHoldStore();
    ASSERT_TRUE(script);
    EXPECT_EQ(script->getValue("hold_limit_num")->getString(), std::to_string(shown))
        << max << " " << count << " " << staying;
    EXPECT_FALSE(script->findValue("card_icon_num"));  // its script stops at the first card missing
  }
}

// A card that the rival holds over to later turns shows the power that the battle gives it on the
// rival's plate.
TEST_F(PvPBattle_, TheRivalsHeldCardShowsItsNewPowerOnItsPlate) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  player.patience = 240;
  const auto panel = ui::battle::EnemySet::getInstance()
                         ->getEnemyForMemberType(Member::ENEMY1)
                         .as<ui::battle::EnemyDravel>();
  ASSERT_TRUE(panel);
  player.waitFor([&] { return panel->cardplay_num() == 1; }, "the rival's play");
  auto& field = *BattleParamMgr::Instance()->getMemberData(Member::ENEMY1)->dravel->territory_data;
  const auto held = makePtr<TerritoryData::Hold>();
  held->card_type = Card::CARD1;
  field.remaind_holds = {held};
  constexpr int32_t kPower = 777;
  ResultCmdGroup group("power");
  group.res_cmd_list.push_back(ResultCmd::of(
      cmd::CARD_UPDATE2{.member = Member::ENEMY1, .card_type = Card::CARD1, .power = kPower}));
  BattleDirectionMgr::Instance()->_direction()->notifyResultCmdImmediate(group);
  EXPECT_EQ(panel->selectcards().at(0)->mp_icon()->power(), kPower);
}

// A staging script stands the rival's commander on the field again, waits for its model, and the
// rival's panel aims at the new one; a member outside the two sides loads nothing.
TEST_F(PvPBattle_, AStagingScriptReloadsTheRivalsCommander) {
  enter(threeTurns());
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const Ref<PvPModelMgr> models = PvPModelMgr::Instance();
  const Ptr<CharaModel> before = models->getPlayerModel(Member::ENEMY1);
  ASSERT_TRUE(before);
  const auto scriptor = ScriptorMgr::Instance()->createScriptor<BattleScriptor>("staging");
  scriptor->autoDestroy(false);
  scriptor->setScript(
      "Int step = 0\nLoadBtlPvPEnemy 5 0\nWaitLoadBtlObj\nstep = 1\nLoadBtlPvPEnemy 9 0\n"
      "LoadBtlPvPEnemy -3 0\nWaitLoadBtlObj\nstep = 2\n");
  scriptor->start(true);
  player.waitFor([&] { return !scriptor->isPlay(); }, "the script's end");
  EXPECT_EQ(scriptor->getValue("step")->getString(), "2");
  const Ptr<CharaModel> after = models->getPlayerModel(Member::ENEMY1);
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  const auto panel = ui::battle::EnemySet::getInstance()
                         ->getEnemyForMemberType(Member::ENEMY1)
                         .as<ui::battle::EnemyDravel>();
  ASSERT_TRUE(panel);
  const auto target = BattleParamMgr::Instance()->getMemberData(Member::ENEMY1)->target_transform;
  ASSERT_TRUE(target);
  EXPECT_EQ(panel->_obj(), target);
  EXPECT_TRUE(target->isChildOf(after->model()));
}

// The arena as the server fights it: the player's four commanders against those of another
// player, whose log the field plays through to the end.
TEST_F(PvPBattle_, AServersBattleAgainstAnotherAccountPlaysToItsEnd) {
  server.createUser("rival-device", "Rival", DRAVEL_TYPE::THIEF);
  proto::PvpStart2SendData request{.type = PVP_BATTLE_TYPE::RANK,
                                   .select_dravel_type = deck->dravel_type};
  std::vector<Ptr<const proto::DeckInfo>> decks;
  for (const DRAVEL_TYPE type :
       {DRAVEL_TYPE::MERCENARY, DRAVEL_TYPE::GOLDWARDEN, DRAVEL_TYPE::THIEF, DRAVEL_TYPE::SINGER}) {
    const auto own = cardMgr().GetActiveDeckInfo(type);
    decks.push_back(own);
    if (!own) continue;
    request.pvp_my_deck.push_back({.dravel_type = type,
                                   .job_type = own->job_type,
                                   .deck_idx = own->idx,
                                   .card_uniqid = own->card_uniqid});
  }
  Object listener;
  Ptr<proto::PvpStart2ReceiveData> started;
  api().onPvpStart2 += bind(&listener, [&](const Ptr<proto::PvpStart2ReceiveData>& data,
                                           const proto::CommonReceiveData& cmndata) {
    if (cmndata.ok()) started = data;
  });
  api().PvpStart2Send(request);
  player.waitFor([&] { return bool(started); }, "the arena's start reply");
  // The rival, or one of the server's own players of the arena.
  EXPECT_FALSE(started->enemy_info.name.empty());
  ASSERT_FALSE(started->pvp_enemy_deck.empty());
  ASSERT_FALSE(started->result_cmds.empty());

  PvPBattleStart pvp{
      .start = *started, .log = logOf(*started), .select_dravel_type = deck->dravel_type};
  PvPMgr::Instance()->mp_pvp_start_data = *started;
  prepareBattle({.mode = BATTLE5_MODE::PVP, .is_2d = false, .decks = decks, .pvp = pvp});
  sceneMgr().setNextSceneID(SCENE_BATTLE, {.page_id = toInt(BATTLE5_MODE::PVP), .page_data = 0});
  waitForScene(SCENE_BATTLE);
  player.waitFor([] { return BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  const Ref<BattleParamMgr> params = BattleParamMgr::Instance();
  // The opponent's commanders are commanders, with their decks in hand.
  const auto rival = params->getMemberData(Member::ENEMY1);
  ASSERT_TRUE(rival->dravel);
  EXPECT_EQ(DRAVEL_TYPE(rival->dravel->user_data.dravel_type),
            started->pvp_enemy_deck.front().dravel_type);
  // A whole battle of four commanders a side, every card staged.
  player.patience = 1200;
  player.waitFor([&] { return params->turn == 2; }, "the second turn");
  player.screenshot("pvp_server_battle");
  player.waitFor([&] { return ended; }, "the battle's end");
  EXPECT_TRUE(params->is_end);
  EXPECT_EQ(params->end_type == BATTLE_END_TYPE::USER_WIN, started->result > 0);
}

}  // namespace
