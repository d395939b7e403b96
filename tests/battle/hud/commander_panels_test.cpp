#include "arena/pvpsv_mgr.h"
#include "battle/commands/battle_events.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/battle_hud.h"
#include "battle/hud/belts/mute_switch_window.h"
#include "battle/hud/commanders/dravel_member_panel.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_player_info.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/presentation/battle_direction_2d.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "battle/state/territory_data.h"
#include "cards/box/card_mgr.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "fx/game/effect_mgr.h"
#include "net/room/room_messages.h"
#include "rules/commands/result_commands.h"
#include "rules/tables/support_tables.h"
#include "script/battle/result_cmd_variable.h"
#include "script/display/image_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_csv_data.h"
#include "support/fake_asset_source.h"
#include "support/window_test.h"

using namespace ui::battle;

namespace {

using Member = BATTLE5_MEMBER_TYPE;

// A team-mate's panel on its own, with the commander panel set around it.
class CommanderPanels : public WindowTest {
 protected:
  void SetUp() override {
    ScriptorMgr::Instance();
    const auto root = show(R"(<Object>
      <Object component="DravelPanelSet" m_dravelpanels="Mate">
        <Include name="Mate" template="03_UI_Assets/Battle/Battle_MemberPanel"/>
      </Object>
    </Object>)");
    mate = root->getComponentInChildren<DravelMemberPanel>(Search::All);
    mate->initialize(Member::USER2, DRAVEL_TYPE::THIEF, "Lio", 2900, 0, false);
  }

  // A PvP battle's presentation, brought past the battle's start.
  void startPresentation() {
    direction = SceneObject::create("Direction")->addComponent<::battle::BattleDirection2D>();
    direction->initialize(BATTLE5_MODE::PVP);
    const ::battle::Stage started;
    direction->notify(::battle::DIRECTION_NOTICE::BATTLE_START, started.hold());
    for (int frame = 0; frame < 60 && !started.isOver(); ++frame) advance();
  }
  // One frame of the scripts and the presentation.
  void advance() {
    ScriptorMgr::Instance()->update(0.05f, 0.05f);
    direction->update();
    player.wait(0.05);
  }

  Ref<DravelMemberPanel> mate;
  Ref<::battle::BattleDirection2D> direction;
};

// The user attack closes a row whose opening is still under way, so it never opens during it.
TEST_F(CommanderPanels, TheUserAttackStopsARowThatIsStillOpening) {
  mate->openSelectCards(true, false);
  player.wait(0.05);
  ASSERT_FALSE(mate->isRowOpen());
  mate->notifyUserAttack();
  player.wait(1);
  EXPECT_FALSE(mate->isRowOpen());

  mate->openSelectCards(true, false);
  player.wait(1);
  EXPECT_TRUE(mate->isRowOpen());
}

// A closed row shows its first card alone; the others come with the opening and go with the
// closing, so that they neither show nor take a touch while the row is closed.
TEST_F(CommanderPanels, AClosedRowShowsItsFirstCardAlone) {
  const auto first = mate->object()->findDescendant("SelectCard0");
  const auto second = mate->object()->findDescendant("SelectCard1");
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->activeInHierarchy());
  EXPECT_FALSE(second->activeInHierarchy());
  mate->openSelectCards(true, false);
  player.wait(0.05);
  EXPECT_TRUE(second->activeInHierarchy()) << "the opening spreads the row";
  player.wait(1);
  ASSERT_TRUE(mate->isRowOpen());
  EXPECT_TRUE(second->activeInHierarchy());
  mate->openSelectCards(false, false);
  player.wait(1);
  EXPECT_FALSE(second->activeInHierarchy());
  EXPECT_TRUE(first->activeInHierarchy());
}

// A member without commander data has no commander to show: the panel refuses it and stays as
// it was.
TEST_F(CommanderPanels, AMemberWithoutACommanderLeavesThePanelAsItWas) {
  ::battle::MemberData member;
  member.name = "Shade";
  member.battle_param.hp_max.param = 1200;
  member.battle_param.hp = 300;

  EXPECT_FALSE(mate->initialize(Member::USER3, member));

  EXPECT_EQ(mate->_member_type(), Member::USER2);
  EXPECT_EQ(mate->_dravel_name(), "Lio");
  EXPECT_EQ(mate->_dravel_type(), DRAVEL_TYPE::THIEF);
  EXPECT_EQ(mate->hpMax(), 2900);
}

// Between players the panel wears the attribute that its commander fights with, and the blank
// emblem without one.
TEST_F(CommanderPanels, TheAttributeEmblemShowsTheAttributeAndTheBlankOneWithoutOne) {
  const Ref<SceneObject> emblem = mate->object()->findDescendant("EmEmblem");
  ASSERT_TRUE(emblem);
  EXPECT_FALSE(emblem->activeInHierarchy());
  mate->setAttr(ATTR::ICE);
  EXPECT_TRUE(emblem->activeInHierarchy());
  EXPECT_EQ(emblem->getComponent<Sprite>()->spriteName(), "Icon_Attr_02");
  mate->setAttr(ATTR::NULL_);
  EXPECT_TRUE(emblem->activeInHierarchy());
  EXPECT_EQ(emblem->getComponent<Sprite>()->spriteName(), "Icon_Attr_00");
}

// In a live match a face's choice mark takes the commander only while the commander choice is open;
// the choice's run-out takes the first other panel's, and a set of one panel has none to take.
TEST_F(CommanderPanels, ALiveMatchTakesAChosenFaceOnlyInItsCommanderChoice) {
  Object owner;
  std::vector<Member> chosen;
  const auto set = DravelPanelSet::getInstance();
  const auto mark = [&] {
    set->setTargetChangePlayer(::battle::TARGET_STATE::ON, bind(&owner, [&](Member member) {
                                 chosen.push_back(member);
                                 // The choice is told before the marks go.
                                 EXPECT_EQ(mate->target_state(), ::battle::TARGET_STATE::ON);
                               }));
  };
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  mark();
  mate->onClickTargetChangePlayer();
  EXPECT_TRUE(chosen.empty());

  session->isDravelSelect = true;
  set->notifySelectDravelTimerEnd();
  EXPECT_TRUE(chosen.empty()) << "no second panel";
  mate->onClickTargetChangePlayer();
  EXPECT_EQ(chosen, std::vector{Member::USER2});
  // The marks went with the choice.
  mate->onClickTargetChangePlayer();
  EXPECT_EQ(chosen.size(), 1u);

  // The mark lies over the face and takes the tap.
  EffectMgr::Instance()->initialize();
  mark();
  player.tap(mate->target_fx());
  EXPECT_EQ(chosen, (std::vector{Member::USER2, Member::USER2}));
  EXPECT_EQ(mate->target_state(), ::battle::TARGET_STATE::OFF);
}

namespace {

constexpr int32_t kSummonsId = 4;

// An alchemist's battle whose alchemist holds a card that calls summons 4.
void fieldAnAlchemist() {
  SummonsDataContainer::Instance()->loadNow([](const std::string& path) -> std::string {
    return path.ends_with("/summons.csv") ? "4,Golem\n" : "";
  });
  const auto params = battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::ALCHEMIST);
  auto& alchemist = *params->getMemberData(Member::USER1)->dravel;
  alchemist.user_data.dravel_type = DRAVEL_TYPE::ALCHEMIST;
  auto card = makePtr<CardCsvData>();
  card->skill_id.summon_id = kSummonsId;
  alchemist.deck_data->getCardBattleData(BATTLE5_CARD_TYPE::CARD1)->csvdata = card;
}

}  // namespace

// A summons comes into the first free place, which shows then; with none, it has no panel, and a
// place held by another member is not taken. A removed summons frees its place, and one that the
// battle does not know takes none: its place stays free and put away.
TEST_F(CommanderPanels, ASummonsTakesTheFirstFreePlace) {
  fieldAnAlchemist();
  const auto set = DravelPanelSet::getInstance();
  EXPECT_FALSE(set->addSummonsMember(Member::USER2, BATTLE5_CARD_TYPE::CARD1, kSummonsId));
  EXPECT_EQ(mate->_member_type(), Member::USER2);
  // An alchemist's places belong to nobody at the start, and stand put away.
  mate->release();
  mate->object()->setActive(false);
  EXPECT_FALSE(set->addSummonsMember(Member::USER3, BATTLE5_CARD_TYPE::CARD1, 99));
  EXPECT_EQ(mate->_member_type(), Member::NONE);
  EXPECT_FALSE(mate->object()->activeSelf());
  EXPECT_EQ(set->addSummonsMember(Member::USER2, BATTLE5_CARD_TYPE::CARD1, kSummonsId), mate);
  EXPECT_EQ(mate->_member_type(), Member::USER2);
  EXPECT_TRUE(mate->object()->activeSelf());
  EXPECT_FALSE(set->addSummonsMember(Member::USER3, BATTLE5_CARD_TYPE::CARD1, kSummonsId));
  set->removeSummonsPanel(Member::USER2);
  EXPECT_EQ(mate->_member_type(), Member::NONE);
  EXPECT_EQ(set->addSummonsMember(Member::USER3, BATTLE5_CARD_TYPE::CARD1, kSummonsId), mate);
  EXPECT_EQ(mate->_member_type(), Member::USER3);
}

// A summons whose call never gives its signal, as when its script turns out to have none, still
// comes in once the call is over.
TEST_F(CommanderPanels, ASummonsComesInThoughItsCallNeverSignals) {
  fieldAnAlchemist();
  mate->release();
  mate->object()->setActive(false);
  ScriptorMgr::Instance()->initialize();
  startPresentation();
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->texts["script/battle/2d/player_skill_summons"] = "Wait 0.2";
  ::battle::ResultCmdGroup group("battle5_api_card_play");
  group.res_cmd_list.push_back(::battle::ResultCmd::of(::battle::cmd::SUMMONS_EXEC{
      .member = Member::USER2, .card_type = BATTLE5_CARD_TYPE::CARD1, .summons_id = kSummonsId}));
  const ::battle::Stage called;
  direction->notifyResultCmd(group, called.hold());
  direction->notifyResultCmdEnd();
  advance();
  ASSERT_TRUE(direction->isDirect());
  EXPECT_EQ(mate->_member_type(), Member::USER2);
  EXPECT_FALSE(mate->isSummonsPanelShown());
  for (int frame = 0; frame < 60 && !called.isOver(); ++frame) advance();
  EXPECT_TRUE(called.isOver());
  EXPECT_TRUE(mate->isSummonsPanelShown());
  direction->release();
}

// A summons panel made ready hides its widgets, and they come back whole once it is shown.
TEST_F(CommanderPanels, AShownSummonsPanelFadesBackIn) {
  fieldAnAlchemist();
  mate->release();
  mate->object()->setActive(false);
  const auto set = DravelPanelSet::getInstance();
  ASSERT_EQ(set->addSummonsMember(Member::USER2, BATTLE5_CARD_TYPE::CARD1, kSummonsId), mate);
  Ref<Widget> name;
  for (const auto& widget : mate->object()->getComponentsInChildren<Widget>(Search::All))
    if (!name && widget->object()->activeInHierarchy()) name = widget;
  ASSERT_TRUE(name);
  player.wait(0.1);
  EXPECT_EQ(name->color().a, 0);
  mate->showSummonsPanel(true);
  player.wait(0.1);
  EXPECT_GT(name->color().a, 0);
  player.wait(1);
  EXPECT_EQ(name->color().a, 1);
}

// The operated commander's own panel never gets a mute window; a panel of another, computer or
// player, gets one, once.
TEST_F(CommanderPanels, OnlyAnotherCommandersPanelGetsAMuteWindow) {
  mate->initialize(Member::USER2, DRAVEL_TYPE::THIEF, "Lio", 2900, 0, false);
  player.wait(0.3);
  EXPECT_FALSE(mate->_mute_window());

  mate->setPlayerType(DravelMemberPanel::PLAYER_TYPE::NPC);
  player.waitFor([&] { return bool(mate->_mute_window()); }, "the mute window");
  const auto window = mate->_mute_window();
  mate->setPlayerType(DravelMemberPanel::PLAYER_TYPE::ONLINE);
  mate->initialize(Member::USER2, DRAVEL_TYPE::THIEF, "Lio", 2900, 0, false);
  player.wait(0.3);
  EXPECT_EQ(mate->_mute_window(), window);
  // No second window was made beside it.
  auto root = window->object();
  while (root && root->name() != "MuteSwitchWindow") root = root->parent();
  ASSERT_TRUE(root && root->parent());
  EXPECT_EQ(root->parent()->getComponentsInChildren<MuteSwitchWindow>(Search::All).size(), 1u);
}

// The mute window stands level with its own panel, not with the row of panels that holds it.
TEST_F(CommanderPanels, TheMuteWindowStandsLevelWithItsPanel) {
  mate->setPlayerType(DravelMemberPanel::PLAYER_TYPE::ONLINE);
  player.waitFor([&] { return bool(mate->_mute_window()); }, "the mute window");
  auto window = mate->_mute_window()->object();
  while (window && window->name() != "MuteSwitchWindow") window = window->parent();
  ASSERT_TRUE(window);
  EXPECT_NEAR(window->position().y, mate->object()->position().y, 0.01);
}

// Another player's stamps can be muted from a tap on the face, where commanders cannot be changed:
// the panel then shows the mute mark, the window opens again at that choice, and the user attack
// puts an open one away. A computer's panel offers no mute, and a released one shows no mark.
TEST_F(CommanderPanels, AnotherPlayersStampsAreMutedFromTheirFaceAndTheChoiceIsKept) {
  mate->setPlayerType(DravelMemberPanel::PLAYER_TYPE::ONLINE);
  player.waitFor([&] { return bool(mate->_mute_window()); }, "the mute window");
  const auto window = mate->_mute_window();
  const auto mark = mate->object()->findDescendant("m_mute_sprite");
  ASSERT_TRUE(mark);
  mate->setPlayerType(DravelMemberPanel::PLAYER_TYPE::NPC);
  mate->onChangeDravel();
  EXPECT_FALSE(window->isOpen());

  mate->setPlayerType(DravelMemberPanel::PLAYER_TYPE::ONLINE);
  mate->onChangeDravel();
  player.sees("Hear the stamps that this player sends?");
  player.screenshot("battle_mute_window");
  player.tap("Off");
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  EXPECT_TRUE(mark->activeSelf());
  EXPECT_FALSE(window->isStampSound);

  mate->onChangeDravel();
  player.sees("Hear the stamps that this player sends?");
  EXPECT_EQ(window->getComponentInChildren<ui::common::ToggleGroup>()->GetSelectedToggleIndex(), 1);
  mate->notifyUserAttack();
  player.waitFor([&] { return !window->isOpen(); }, "the attack to put it away");
  EXPECT_TRUE(mark->activeSelf());

  mate->onChangeDravel();
  player.tap("On");
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_TRUE(window->isStampSound);

  // The choice that is already made closes the window too, and keeps it.
  mate->onChangeDravel();
  player.sees("Hear the stamps that this player sends?");
  player.tap("On");
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  EXPECT_FALSE(mark->activeSelf());
  EXPECT_TRUE(window->isStampSound);

  // A seat that its player leaves keeps no mark of them.
  mate->onChangeDravel();
  player.tap("Off");
  player.waitFor([&] { return !window->isOpen(); }, "the window to close");
  ASSERT_TRUE(mark->activeSelf());
  mate->release();
  EXPECT_FALSE(mark->activeSelf());
}

// A script that no folder has is none, so nobody waits for it; one that exists loads.
TEST_F(CommanderPanels, APanelScriptWithoutAFileIsNone) {
  Ptr<::battle::BattleScriptor> scriptor;
  EXPECT_FALSE(mate->_loadScriptor(scriptor, "no_such_presentation"));
  EXPECT_FALSE(scriptor);
  EXPECT_TRUE(mate->_loadScriptor(scriptor, "damage"));
  EXPECT_TRUE(scriptor);
  mate->release();
  // A released panel has no script folders, and the earlier script is not handed back.
  EXPECT_FALSE(mate->_loadScriptor(scriptor, "damage"));
  EXPECT_FALSE(scriptor);
}

// A presentation whose script is found missing only on a later frame ends then, so that the
// battle waiting for it goes on; the panel's own change is shown all the same.
TEST_F(CommanderPanels, APresentationWhoseScriptTurnsOutMissingEnds) {
  const Ref<FakeAssetSource> scripts = FakeAssetSource::make();
  scripts->answers_later = true;
  const auto heal = mate->directHeal(40, 2000);
  ASSERT_TRUE(heal);
  EXPECT_EQ(mate->hpValue(), 2000);
  bool ended = false;
  heal->setEndFunc([&ended] { ended = true; });
  player.waitFor([&] { return ended; }, "the presentation's end");
  EXPECT_FALSE(heal->isValid());
}

// The target signal of the action scripts, reachable from the test.
class TargetSignal : public ::battle::BattleDirection2D {
 public:
  using BattleDirectionBase::notifySignalGetResultCmdTarget;
  COMPONENT(TargetSignal, ::battle::BattleDirection2D);
};
REGISTER_COMPONENT(TargetSignal);

// A card strengthened on a team-mate's side is not looked for: the script gets the mate's panel
// values and no card, as for any other command on the mate.
TEST_F(CommanderPanels, ATeamMatesStrengthenedCardIsNotLookedFor) {
  ::battle::BattleDefs::setPlayerMemberType(Member::USER1);
  const Ref<TargetSignal> signal = SceneObject::create("Signal")->addComponent<TargetSignal>();
  const ::battle::ResultCmd buff = ::battle::ResultCmd::of(
      ::battle::cmd::CARD_BUFF{.target = Member::USER2, .card_type = BATTLE5_CARD_TYPE::CARD2});
  const Ptr<::battle::BattleScriptor> script =
      ScriptorMgr::Instance()->createScriptor<::battle::BattleScriptor>("skill");
  script->setValue("resultcmd0", makePtr<ScriptorVariableResultCmd>(&buff));
  script->setValue("target_idx", makePtr<ScriptorVariableInt>(0));
  script->setValue("target_resultcmd", makePtr<ScriptorVariableString>(std::string("CARD_BUFF")));
  signal->notifySignalGetResultCmdTarget(*script);
  const auto number = [&](std::string_view name) {
    const auto value = script->findValue(name);
    return value && value->asNumber() ? value->asNumber()->getLong() : -99;
  };
  EXPECT_EQ(number("resultcmd_idx"), 0);
  EXPECT_EQ(number("card_type"), 0);
  EXPECT_EQ(number("member_type"), toInt(Member::USER2));
  EXPECT_FALSE(script->findValue("card_icon"));
  ASSERT_TRUE(script->findValue("name"));
  EXPECT_EQ(script->findValue("name")->getString(), "Lio");
  script->destroy(true);
}

}  // namespace

namespace {

int64_t number(ScriptorBase& scriptor, std::string_view name) {
  const auto value = scriptor.findValue(name);
  return value && value->asNumber() ? value->asNumber()->getLong() : -99;
}

// Each presentation hands its script the panel's values and its own, or gives none without one.
TEST_F(CommanderPanels, PresentationsHandTheirValuesOrGiveNoneWithoutAScript) {
  const auto damage = mate->directDamage(120, 2780, ATTR::FIRE, 150, 1, 2, 0,
                                         ::battle::BATTLE_DMG_TYPE::REFLECTION);
  ASSERT_TRUE(damage);
  EXPECT_EQ(mate->hpValue(), 2780);  // the panel's bar moves before the script runs
  EXPECT_EQ(number(*damage, "target_count"), 2);
  EXPECT_EQ(number(*damage, "damage"), 120);
  EXPECT_EQ(number(*damage, "damage_type"), 2);
  EXPECT_EQ(number(*damage, "member_type"), toInt(Member::USER2));
  EXPECT_EQ(number(*damage, "is_self"), 0);
  // The face that the scripts move and tint is the picture itself, not the part that holds it.
  const auto face = damage->findValue<ScriptorVariableImage>("player_face");
  ASSERT_TRUE(face);
  EXPECT_EQ(face->getSceneObject(), mate->_dravel_img()->img()->object());
  // A buff count has a script for each buff, which none of them has here; the buff release
  // without kinds still says whether it failed.
  EXPECT_FALSE(mate->directBuffEffectCount(static_cast<BATTLE_BUFF>(5), 2));
  const auto released = mate->directBuffRelease(true, "Lio", nullptr, nullptr, true, false);
  ASSERT_TRUE(released);
  EXPECT_EQ(number(*released, "buff_failed"), 1);
  EXPECT_FALSE(released->isValidValue("skill_role_kind_buff00"));
  // With kinds, each is named by its place in two digits.
  const std::vector buffs{static_cast<SKILL_ROLE_KIND_BUFF>(3),
                          static_cast<SKILL_ROLE_KIND_BUFF>(7)};
  const std::vector debuffs{static_cast<SKILL_ROLE_KIND_DEBUFF>(4)};
  const auto kinds = mate->directBuffRelease(false, "Lio", &buffs, &debuffs, false, false);
  ASSERT_TRUE(kinds);
  EXPECT_EQ(number(*kinds, "skill_role_kind_buff00"), 3);
  EXPECT_EQ(number(*kinds, "skill_role_kind_buff01"), 7);
  EXPECT_EQ(number(*kinds, "skill_role_kind_debuff00"), 4);
  EXPECT_EQ(number(*kinds, "buff_failed"), 0);
  // Only a commander who comes back to life is staged.
  EXPECT_FALSE(mate->directContinueRevive(true, true));
  EXPECT_FALSE(mate->directContinueRevive(false, false));
  EXPECT_TRUE(mate->directContinueRevive(false, true));
  // The figures rise from the panel's own spot, which the scripts are given.
  const auto spot = damage->findValue<ScriptorVariableSceneObject>("link_num");
  ASSERT_TRUE(spot && spot->getSceneObject());
  EXPECT_EQ(spot->getSceneObject()->name(), "NumSpot");
  // Without the member's battle data the hold and token presentations start nothing.
  EXPECT_FALSE(mate->directHoldStore());
  EXPECT_FALSE(mate->directTokenSet("Lio"));
  mate->release();
  EXPECT_FALSE(mate->directHeal(10, 20));
  EXPECT_FALSE(mate->directAct());
}

// A token joining the hand lights the glow over the face, which its script is given, and puts
// it out as it ends.
TEST_F(CommanderPanels, ATokenLightsTheGlowOverTheFaceWhileItsScriptRuns) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  const auto token = mate->directTokenSet("Lio");
  ASSERT_TRUE(token);
  const auto glow = token->findValue<ScriptorVariableSceneObject>("token_link");
  ASSERT_TRUE(glow && glow->getSceneObject());
  EXPECT_EQ(glow->getSceneObject()->name(), "TokenLink");
  // The battle steps the script each frame.
  token->update(0.05f);
  EXPECT_TRUE(glow->getSceneObject()->activeSelf());
  player.screenshot("mate_token_glow");
  for (int frame = 0; frame < 40 && !token->isEnd(); ++frame) token->update(0.05f);
  EXPECT_TRUE(token->isEnd());
  EXPECT_FALSE(glow->getSceneObject()->activeSelf());
  params->release();
}

// A team-mate whose recorded play log still plays its cards wears the log's mark, with the
// warning when the log failed; the mark goes once the log no longer plays it.
TEST_F(CommanderPanels, ATeamMatePlayedByItsLogWearsTheMark) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  auto& log = params->getMemberData(Member::USER2)->dravel->playlog;
  const Ref<SceneObject> mark = mate->object()->findDescendant("LogMark");
  ASSERT_TRUE(mark);
  const Ref<SceneObject> warning = mark->findChild("LogMarkWarning");
  ASSERT_TRUE(mark && warning);
  log.play_turn = 3;
  log.total_turn = 1;
  for (const bool result : {false, true}) {
    log.result = result;
    mate->notifyTurnPhase();
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(warning->getComponent<Sprite>()->enabled(), !result);
    if (!result) player.screenshot("mate_playlog_mark");
  }
  log.total_turn = 4;
  mate->notifyTurnPhase();
  EXPECT_FALSE(mark->activeSelf());
  params->release();
}

TEST_F(CommanderPanels, TheHoldLimitIsShownOnlyWhenTheHoldsExceedIt) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  auto& field = *params->getMemberData(Member::USER2)->dravel->territory_data;
  const auto hold = [&](int32_t count) {
    field.holds.clear();
    for (int32_t i = 0; i < count; ++i)
      field.holds.push_back(makePtr<::battle::TerritoryData::Hold>());
  };
  const std::vector<std::tuple<int32_t, int32_t, int64_t>> cases = {
      {2, 3, 2}, {2, 2, 0}, {0, 5, 0}};
  for (const auto& [max, count, shown] : cases) {
    field.hold_max = max;
    hold(count);
    const auto script = mate->directHoldStore();
    ASSERT_TRUE(script);
    EXPECT_EQ(number(*script, "hold_limit_num"), shown) << max << " " << count;
  }
  params->release();
}

// The hold script walks the played cards it is handed until the first one missing: the card that
// stays is drawn away to the hold, the other is left as it is, and both are put away at its end.
TEST_F(CommanderPanels, TheHoldScriptTakesTheCardsThatStayAndPutsEveryCardAway) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  using Card = BATTLE5_CARD_TYPE;
  using Slot = BATTLE5_SPHR_SLOT;
  for (const Card type : {Card::CARD1, Card::CARD2}) {
    mate->setHand(type, Slot::NONE, 0, 0, false, false);
  }
  const auto icon = [&](Card type) {
    return mate->getSelectCard(type, Slot::NONE)->icon()->object();
  };
  ASSERT_TRUE(icon(Card::CARD1)->activeSelf() && icon(Card::CARD2)->activeSelf());
  const float scale = icon(Card::CARD1)->localScale().x;
  const auto stays = makePtr<::battle::TerritoryData::Hold>();
  stays->card_type = Card::CARD2;
  params->getMemberData(Member::USER2)->dravel->territory_data->remaind_holds = {stays};
  const auto script = mate->directHoldStore();
  ASSERT_TRUE(script);
  EXPECT_FALSE(script->findValue("card_icon_num"));
  for (int frame = 0; frame < 40 && script->isPlay(); ++frame) {
    script->update(0.05f);
    player.wait(0.05);
    EXPECT_FLOAT_EQ(icon(Card::CARD1)->localScale().x, scale);
  }
  EXPECT_FALSE(script->isPlay());
  EXPECT_FLOAT_EQ(icon(Card::CARD2)->localScale().x, 0.4f);
  EXPECT_FALSE(icon(Card::CARD1)->activeSelf());
  EXPECT_FALSE(icon(Card::CARD2)->activeSelf());
  params->release();
}

}  // namespace

namespace {

// A played card comes in on its panel: the card-play script pops its icon and runs to its end
// without a failed line, and the card is left showing.
TEST_F(CommanderPanels, APlayedCardPopsInOnItsPanelAndItsScriptRunsThrough) {
  DravelPanelSet::getInstance()->setDisplay(DravelPanelSet::DISPLAY::NORMAL);
  Dbg::set_enabled(true);
  const auto script =
      mate->setHand(BATTLE5_CARD_TYPE::CARD1, BATTLE5_SPHR_SLOT::NONE, 0, 0, false, true);
  ASSERT_TRUE(script);
  EXPECT_TRUE(mate->_is_card_play_direction());
  const auto place = mate->getSelectCard(BATTLE5_CARD_TYPE::CARD1, BATTLE5_SPHR_SLOT::NONE);
  ASSERT_TRUE(place);
  // The battle steps the script each frame.
  for (int frame = 0; frame < 40 && mate->_is_card_play_direction(); ++frame) {
    script->update(0.05f);
    player.wait(0.05);
  }
  EXPECT_FALSE(mate->_is_card_play_direction());
  Dbg::set_enabled(false);
  EXPECT_THAT(logLines(), testing::Not(testing::Contains(testing::HasSubstr("error!"))));
  EXPECT_TRUE(place->icon()->object()->activeSelf());
}

// A card played outside the input's end is presented on its panel without being awaited; the
// input's last play is the presentation that the battle awaits, and its end is the action's: the
// panel stays in its card play until its hand is reset.
TEST_F(CommanderPanels, OnlyTheInputsLastPlayIsAwaitedAndItsEndIsTheActions) {
  using Step = ::battle::BattleDirectionBase::STEP;
  DravelPanelSet::getInstance()->setDisplay(DravelPanelSet::DISPLAY::NORMAL);
  ScriptorMgr::Instance()->initialize();
  ::battle::BattleParamMgr::Instance()->initialize(BATTLE5_MODE::PVP);
  startPresentation();
  const auto play = [&](BATTLE5_CARD_TYPE card) {
    ::battle::ResultCmdGroup group("test");
    group.res_cmd_list.push_back(
        {BATTLE5_RESULT_CMD::CARD_PLAY, {toInt(Member::USER2), toInt(card), 0, 0, 0, 0}});
    const ::battle::Stage staged;
    direction->notifyResultCmd(group, staged.hold());
    direction->notifyResultCmdEnd();
    return staged;
  };

  const ::battle::Stage shown = play(BATTLE5_CARD_TYPE::CARD1);
  advance();
  EXPECT_TRUE(shown.isOver());
  // Its presentation still plays, and ends by itself.
  EXPECT_TRUE(mate->_is_card_play_direction());
  EXPECT_FALSE(direction->isDirect());
  for (int frame = 0; frame < 60 && mate->_is_card_play_direction(); ++frame) advance();
  EXPECT_FALSE(mate->_is_card_play_direction());
  const auto place = mate->getSelectCard(BATTLE5_CARD_TYPE::CARD1, BATTLE5_SPHR_SLOT::NONE);
  ASSERT_TRUE(place);
  EXPECT_TRUE(place->icon()->object()->activeSelf());

  direction->setStep(Step::USER_PHASE_INPUTEND);
  const ::battle::Stage last = play(BATTLE5_CARD_TYPE::CARD2);
  advance();
  EXPECT_TRUE(mate->_is_card_play_direction());
  for (int frame = 0; frame < 60 && !last.isOver(); ++frame) advance();
  EXPECT_TRUE(last.isOver());
  EXPECT_TRUE(direction->direct_list().empty());
  EXPECT_TRUE(mate->_is_card_play_direction());
  mate->resetHand();
  EXPECT_FALSE(mate->_is_card_play_direction());
  direction->release();
}

// A team-mate's grail sphere that has fired after a phase is no longer shown as ready.
TEST_F(CommanderPanels, TheGrailPhasesPutOutTheReadyIcon) {
  using N = ::battle::DIRECTION_NOTICE;
  startPresentation();
  const auto icon = mate->object()->findDescendant("m_grailsphr_ready_icon");
  ASSERT_TRUE(icon);
  for (const N notice : {N::CHALICE_SPHR_EXEC_USER_PHASE, N::CHALICE_SPHR_EXEC_ENEMY_PHASE}) {
    mate->setGrailSphrReady(true);
    ASSERT_TRUE(icon->getComponent<Sprite>()->enabled());
    const ::battle::Stage staged;
    direction->notify(notice, staged.hold());
    EXPECT_FALSE(icon->getComponent<Sprite>()->enabled()) << toInt(notice);
    for (int frame = 0; frame < 60 && !staged.isOver(); ++frame) advance();
  }
  direction->release();
}

}  // namespace

namespace {

// While a recorded play log plays a commander, each of its cards on the panel tells whether the
// log chose it; the mark goes when the log no longer plays it. A blank place takes no touch and
// does not sink under the finger.
TEST_F(CommanderPanels, APlayLogMarksTheCardsItChoseAndABlankPlaceTakesNoTouch) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::STORY);
  auto& dravel = *params->getMemberData(Member::USER2)->dravel;
  const auto slot = dravel.hands_data->getHandSlot(0);
  ASSERT_TRUE(slot);
  slot->hand.card_type = BATTLE5_CARD_TYPE::CARD2;
  dravel.playlog.play_turn = 3;
  dravel.playlog.total_turn = 1;
  const auto place = mate->getSelectCard(BATTLE5_CARD_TYPE::NONE, BATTLE5_SPHR_SLOT::NONE);
  ASSERT_TRUE(place);
  const auto& mark = place->playlog_grp();
  ASSERT_TRUE(mark.obj && mark.icon);
  for (const bool chosen : {false, true, false}) {
    slot->hand.is_playlog = chosen;
    place->set(BATTLE5_CARD_TYPE::CARD2, BATTLE5_SPHR_SLOT::NONE, 0, 0);
    place->icon()->object()->setActive(true);
    EXPECT_TRUE(mark.obj->activeSelf());
    EXPECT_THAT(mark.icon->spriteName(), testing::EndsWith(chosen ? "00" : "01"));
  }
  player.screenshot("panel_card_playlog");
  dravel.playlog.total_turn = 4;
  place->update();
  EXPECT_FALSE(mark.obj->activeSelf());
  dravel.playlog.total_turn = 1;
  const auto hands = std::exchange(dravel.hands_data, nullptr);
  mark.obj->setActive(true);
  place->updatePlaylog();
  EXPECT_FALSE(mark.obj->activeSelf());
  dravel.hands_data = hands;

  ASSERT_TRUE(place->uibtnscale());
  EXPECT_TRUE(place->uibtnscale()->enabled());
  place->setBlank();
  EXPECT_FALSE(place->uibtnscale()->enabled());
  params->release();
}

}  // namespace

namespace {

// A team-mate is tagged as choosing from the user phase while its play is only planned; the play
// that it makes takes the tag down as it arrives, whether this window presents it then or only
// shows its card, so that every window tags it alike.
TEST_F(CommanderPanels, TheChoosingTagGoesWhenTheMatesPlayArrivesPresentedOrNot) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::TEAMBATTLE);
  DravelPanelSet::getInstance()->setDisplay(DravelPanelSet::DISPLAY::NORMAL);
  auto& hands = *params->getMemberData(Member::USER2)->dravel->hands_data;
  for (const bool is_presented : {false, true}) {
    mate->notifyUserPhase();
    EXPECT_TRUE(mate->isChoosingShown());
    hands.execCardPlayPlan();
    mate->setHand(BATTLE5_CARD_TYPE::CARD1, BATTLE5_SPHR_SLOT::NONE, 0, 0, false, false);
    EXPECT_TRUE(mate->isChoosingShown()) << "a plan is still being chosen";
    hands.execCardPlay();
    mate->setHand(BATTLE5_CARD_TYPE::CARD2, BATTLE5_SPHR_SLOT::NONE, 0, 0, false, is_presented);
    EXPECT_FALSE(mate->isChoosingShown()) << "presented: " << is_presented;
    mate->resetHand();
    hands.notifyTurnEnd();
  }
  params->release();
}

// The rules taking a commander's play marks its panel as played but leaves the commander's choice
// to the card that the presentation places, or to its pass.
TEST_F(CommanderPanels, ThePlayedMarkLeavesTheChoiceToThePlacedCard) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::TEAMBATTLE);
  const auto& hands = *params->getMemberData(Member::USER2)->dravel->hands_data;
  mate->setCardPlayedFlag(true);
  EXPECT_TRUE(mate->_is_card_played());
  EXPECT_FALSE(hands.is_selected);
  mate->setHand(BATTLE5_CARD_TYPE::CARD1, BATTLE5_SPHR_SLOT::NONE, 0, 0, false, false);
  EXPECT_TRUE(hands.is_selected);
  params->release();
}

// A team-mate's plan shows its cards with the choosing pill; a plan of no card, as one taken back
// or left by a comeback, empties the row and the mate is still tagged as choosing. Its choosing
// mark stays up, as the mate has not played.
TEST_F(CommanderPanels, APlanAndAPlanOfNoCardBothLeaveTheMateTaggedAsChoosing) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::TEAMBATTLE);
  DravelPanelSet::getInstance()->setDisplay(DravelPanelSet::DISPLAY::NORMAL);
  auto& hands = *params->getMemberData(Member::USER2)->dravel->hands_data;
  // The pills are a team battle's.
  ::battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  const auto& tags = mate->selectAnimCtrl();
  ASSERT_TRUE(tags);
  tags->initialize();
  for (const BATTLE5_CARD_TYPE card : {BATTLE5_CARD_TYPE::CARD1, BATTLE5_CARD_TYPE::NONE}) {
    hands.notifyCardPlayPlan();
    hands.execCardPlayPlan();
    mate->resetHand();
    mate->notifyUserPhase();
    ASSERT_TRUE(mate->isChoosingShown());
    const bool is_presented = mate->setPlannedHand(card, BATTLE5_SPHR_SLOT::NONE, 0, 0) != nullptr;
    EXPECT_EQ(mate->_cardplay_num(), card == BATTLE5_CARD_TYPE::NONE ? 0 : 1);
    // A planned card comes in as a played one does, and is not counted as played.
    EXPECT_EQ(is_presented, card != BATTLE5_CARD_TYPE::NONE) << toInt(card);
    EXPECT_EQ(mate->_is_card_play_direction(), is_presented) << toInt(card);
    EXPECT_TRUE(mate->isChoosingShown()) << toInt(card);
    EXPECT_FALSE(hands.is_selected) << toInt(card);
    EXPECT_TRUE(tags->isSelectShown()) << toInt(card);
    EXPECT_FALSE(tags->isDecideShown()) << toInt(card);
  }
  hands.notifyTurnEnd();
  ::battle::BattleMgr::getInstance()->release();
  if (const auto left = ::battle::BattleParamMgr::getInstance()) left->release();
}

// A team-mate that has made its play wears the decided pill in place of the choosing one, and
// only one of the two pills is drawn at a time.
TEST_F(CommanderPanels, AMateWhoseHandIsPlayedWearsTheDecidedPillAlone) {
  const auto params = ::battle::BattleParamMgr::Instance();
  params->initialize(BATTLE5_MODE::TEAMBATTLE);
  DravelPanelSet::getInstance()->setDisplay(DravelPanelSet::DISPLAY::NORMAL);
  ::battle::BattleMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  auto& hands = *params->getMemberData(Member::USER2)->dravel->hands_data;
  const auto& tags = mate->selectAnimCtrl();
  ASSERT_TRUE(tags);
  tags->initialize();
  mate->notifyUserPhase();
  EXPECT_TRUE(tags->isSelectShown());
  EXPECT_FALSE(tags->isDecideShown());
  hands.play_state = ::battle::HAND_PLAY_STATE::PLAY;
  mate->pass();
  EXPECT_FALSE(tags->isSelectShown());
  EXPECT_TRUE(tags->isDecideShown());
  ::battle::BattleMgr::getInstance()->release();
  if (const auto left = ::battle::BattleParamMgr::getInstance()) left->release();
}

// The target mark stands on the screen's root, not under the panel, so it goes with the panel.
TEST_F(CommanderPanels, ATargetMarkGoesWithItsPanel) {
  EffectMgr::Instance()->initialize();
  mate->setTarget(::battle::TARGET_STATE::ON);
  player.waitFor([&] { return bool(mate->target_fx()); }, "the target mark");
  const Ref<SceneObject> mark = mate->target_fx();
  destroyNow(mate->object());
  player.wait(0.1);
  EXPECT_FALSE(mark);
}

// A panel whose template numbers card places past its rows takes the places of the rows alone.
TEST_F(CommanderPanels, APlaceNumberedPastTheRowIsLeftOut) {
  std::string xml =
      readFile(Paths::content() + "/resources/03_UI_Assets/Battle/Battle_MemberPanel.xml");
  for (const auto& [row, longer] : {std::pair{"Repeat count=\"5\"", "Repeat count=\"6\""},
                                    std::pair{"Repeat count=\"13\"", "Repeat count=\"14\""}}) {
    const size_t at = xml.find(row);
    ASSERT_NE(at, std::string::npos) << row;
    xml.replace(at, std::string_view(row).size(), longer);
  }
  const auto panel = show<DravelMemberPanel>("<Object>" + xml + "</Object>");
  ASSERT_TRUE(panel);
  const auto all = [](const std::vector<Ref<DravelSelectCard>>& places, size_t size) {
    return places.size() == size && std::ranges::all_of(places, [](const auto& p) { return !!p; });
  };
  EXPECT_TRUE(all(panel->_selectcards(), 6));
  EXPECT_TRUE(all(panel->holdcards(), 13));
}

// The player's own room seat makes its title once, even when a second member message arrives
// while the first is still making it.
using RoomSeatPanel = WindowTest;

TEST_F(RoomSeatPanel, TwoMessagesAtOnceMakeOneTitle) {
  const auto root =
      show(R"(<Object><RoomSeat panel="ui::battle::DravelPanel" self="true"/></Object>)");
  const auto seat = root->getComponentInChildren<DravelPanelBase>(Search::All);
  const room::RoomMemberInfo me{.member_type = Member::USER1,
                                .userid = 1,
                                .dravel_type = toInt(DRAVEL_TYPE::MERCENARY),
                                .hp_max = 1200,
                                .name = "Me"};
  const auto titles = [&] {
    return seat->getComponentsInChildren<DravelPlayerInfo>(Search::All).size();
  };
  seat->RoomIn(me);
  seat->RoomIn(me);
  player.waitFor([&] { return titles() > 0; }, "the title");
  player.wait(0.5);
  EXPECT_EQ(titles(), 1u);
}

// A seat set up empty takes the commander of the member who enters it: its job, and the commander
// whose stamps a mute follows.
TEST_F(RoomSeatPanel, AMemberEnteringAnEmptySeatBringsItsCommander) {
  const auto root = show(R"(<Object><RoomSeat/></Object>)");
  const auto seat = root->getComponentInChildren<DravelPanelBase>(Search::All);
  seat->initialize(Member::USER2, DRAVEL_TYPE::MERCENARY, "", 0, 0, false);
  seat->RoomIn({.member_type = Member::USER2,
                .userid = 7,
                .dravel_type = toInt(DRAVEL_TYPE::SINGER),
                .hp_max = 1500,
                .name = "Wren"});
  EXPECT_EQ(seat->_dravel_type(), DRAVEL_TYPE::SINGER);
  const Ref<SceneObject> job = root->findDescendant("m_dravel_type_icon");
  ASSERT_TRUE(job);
  EXPECT_EQ(job->getComponent<Sprite>()->spriteName(), "BattleLo_Job04_01");
  player.sees("Wren");
}

// The computer's seat stays grey, and a player who takes it over brings its colour back.
TEST_F(RoomSeatPanel, TheComputersSeatStaysGreyUntilAPlayerTakesIt) {
  const auto root = show(R"(<Object><RoomSeat/></Object>)");
  const auto seat = root->getComponentInChildren<DravelPanelBase>(Search::All);
  seat->initialize(Member::USER3, DRAVEL_TYPE::THIEF, "", 0, 0, true);
  const auto base = root->findDescendant("m_panel_base")->getComponent<Sprite>();
  const auto grey = [&] { return base->color().r < 0.6f; };
  room::RoomMemberInfo info{.member_type = Member::USER3,
                            .dravel_type = toInt(DRAVEL_TYPE::THIEF),
                            .hp_max = 1500,
                            .is_cpu = 1};
  seat->RoomIn(info);
  player.wait(0.5);
  EXPECT_TRUE(grey());
  info.is_cpu = 0;
  info.userid = 9;
  info.name = "Wren";
  seat->RoomIn(info);
  player.wait(0.5);
  EXPECT_FALSE(grey());
}

// The seat's tab names the deck that the player brought, whatever its name; a deck that the card
// box does not know has no tab.
TEST_F(RoomSeatPanel, TheDeckTabNamesTheDeckBrought) {
  const auto root =
      show(R"(<Object><RoomSeat panel="ui::battle::DravelPanel" self="true"/></Object>)");
  const auto seat = root->getComponentInChildren<DravelPanelBase>(Search::All);
  const Ref<SceneObject> tab = root->findDescendant("DeckTab");
  CardMgr& cards = *CardMgr::Instance();
  cards.set_select_deck_dravel_type(DRAVEL_TYPE::MERCENARY);
  cards.select_deck_dravel_type_idx = 0;
  const auto deck = makePtr<proto::DeckInfo>(
      proto::DeckInfo{.dravel_type = DRAVEL_TYPE::MERCENARY, .idx = 0, .name = "Ember Guard"});
  cards.cardshow_data().decks = {deck};
  const room::RoomMemberInfo me{.member_type = Member::USER1,
                                .userid = 1,
                                .dravel_type = toInt(DRAVEL_TYPE::MERCENARY),
                                .hp_max = 1200,
                                .name = "Me"};
  seat->RoomIn(me);
  player.sees("Ember Guard");
  EXPECT_TRUE(tab->activeInHierarchy());

  deck->name.clear();
  seat->RoomIn(me);
  EXPECT_TRUE(tab->activeInHierarchy());

  cards.cardshow_data().decks.clear();
  seat->RoomIn(me);
  EXPECT_FALSE(tab->activeInHierarchy());
}

// A seat let go and taken again shows the host mark once more for a host.
TEST_F(RoomSeatPanel, ASeatTakenAgainShowsItsHostMarkAgain) {
  const auto root = show(R"(<Object><RoomSeat/></Object>)");
  const auto seat = root->getComponentInChildren<DravelPanelBase>(Search::All);
  const Ref<SceneObject> host = root->findDescendant("Host");
  ASSERT_TRUE(host);
  seat->initialize(Member::USER2, DRAVEL_TYPE::MERCENARY, "Wren", 1500, 0, false);
  seat->setHost(true);
  EXPECT_TRUE(host->activeSelf());
  seat->release();
  EXPECT_FALSE(host->activeSelf());
  seat->initialize(Member::USER2, DRAVEL_TYPE::MERCENARY, "Wren", 1500, 0, false);
  seat->setHost(true);
  EXPECT_TRUE(host->activeSelf());
}

}  // namespace
