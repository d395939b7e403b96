#include "arena/pvp_mgr.h"
#include "arena/pvp_st.h"
#include "arena/pvpsv_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/direction/battle_direction_extend_pvp_online.h"
#include "battle/hud/commanders/dravel_panel_base.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/enemies/enemy.h"
#include "battle/hud/enemies/enemy_dravel.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/hud/hand/battle_card_icon.h"
#include "battle/hud/hand/hand.h"
#include "battle/hud/hand/hand_slot_set.h"
#include "battle/hud/panels/end_btn.h"
#include "battle/hud/panels/retire_btn.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/results/result_mgr.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/animation_battle_event_call.h"
#include "battle/staging/pvp_model_mgr.h"
#include "battle/state/member_data.h"
#include "journeys/arena_journeys.h"
#include "models/chara_model.h"
#include "models/motion/model_control_base.h"
#include "net/api/quest/pvp.h"
#include "net/room/pvp_messages.h"
#include "raid/partner_select/team_sl_pl.h"
#include "sandbox/rooms/arena_rooms.h"
#include "sandbox/server/handlers/arena.h"
#include "sandbox/server/handlers/collection.h"
#include "script/scriptor_mgr.h"
#include "support/app_test.h"
#include "support/room_guest.h"

namespace {

using Member = BATTLE5_MEMBER_TYPE;

// The arena's live matching: the settings, the matching window, a match against another player
// who speaks the room's wire, a few turns of it, a retire, and one result for each player.
class ArenaLive : public AppTest {
 protected:
  ArenaLive() {
    launchInto(SCENE_HOME);
    server.edit([](sandbox::Call& call) {
      for (const Ptr<proto::DeckInfo>& deck : call.state<sandbox::Collection>().decks) {
        if (deck->dravel_type != DRAVEL_TYPE::MERCENARY) std::ranges::fill(deck->buddy_uniqid, 0);
      }
    });
    rival_id = server.createUser("rival", "Orsolya", DRAVEL_TYPE::THIEF);
    rival = std::make_unique<RoomGuest>(server, rival_id, DRAVEL_TYPE::THIEF);
  }

  void openPartnerSelect() {
    arena_journeys::openArena(player);
    arena_journeys::choosePartners(player, "Online");
  }

  static bool isInput() {
    const auto direction = battle::BattleDirectionMgr::getInstance();
    return direction && direction->_direction() &&
           direction->_direction()->step() == battle::BattleDirectionBase::STEP::USER_PHASE_INPUT;
  }

  int32_t battlesOf(int32_t userid) {
    return static_cast<int32_t>(server.state<sandbox::ArenaRecord>(userid).battles.size());
  }
  int32_t resultRequests() const {
    return static_cast<int32_t>(std::ranges::count(server.requests, "PvpOnlineResult"));
  }

  // From the partner select to the running battle, against the rival who waits in its room.
  int64_t matchRival(const RoomGuest::Play& how = {}) {
    openPartnerSelect();
    EXPECT_EQ(rival->enterArena(), 0);
    rival->play(how);
    player.tap("Online");
    if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
    player.tap("Find an opponent");
    waitForScene(SCENE_BATTLE);
    player.patience = 120;
    player.waitFor([] { return battle::BattleMgr::Instance()->_is_battle(); },
                   "the battle's start");
    return PvPsvMgr::Instance()->roomID();
  }

  // The rival's own result request, as its client would send it once its match has closed.
  proto::PvpOnlineResultReceiveData askRivalsResult(int64_t roomid) {
    EXPECT_TRUE(rival->waitFor("GameClose"));
    proto::PvpOnlineResultReceiveData reply;
    server.edit(
        [&](sandbox::Call& call) {
          const proto::PvpOnlineResultSendData ask{.roomid = roomid};
          sandbox::Handlers::find(typeid(ask))->run(call, &ask, &reply);
        },
        rival_id);
    return reply;
  }

  // A battle card that shows its card: bound to a card's row, and drawn with its picture.
  static bool showsItsCard(const Ref<ui::common::BattleCardIcon>& icon) {
    if (!icon || !icon->data() || icon->data()->id == 0) return false;
    return std::ranges::any_of(
        icon->getComponentsInChildren<TextureWidget>(),
        [](const Ref<TextureWidget>& picture) { return static_cast<bool>(picture->texture()); });
  }

  // Every card of the hand that the player now steers shows its card.
  void waitForTheHandShown(std::string_view whose) {
    const auto shown = [] {
      int32_t cards = 0;
      for (const Ref<ui::battle::HandSlot>& slot :
           ui::battle::HandSlotSet::Instance()->handslots()) {
        const Ref<ui::battle::Hand> hand = slot ? slot->hand() : Ref<ui::battle::Hand>{};
        if (!hand || !hand->isCard()) continue;
        if (!showsItsCard(hand->icon())) return false;
        ++cards;
      }
      return cards > 0;
    };
    player.waitFor(shown, fmt::format("the cards of {} shown", whose));
  }

  int32_t rival_id = 0;
  std::unique_ptr<RoomGuest> rival;
};

TEST_F(ArenaLive, AMatchAgainstAnotherPlayerIsPlayedRetiredAndCountedOnceForEach) {
  openPartnerSelect();
  // The rival waits in a room of its own, which the entry finds.
  ASSERT_EQ(rival->enterArena(), 0);
  rival->play({});
  player.tap("Online");
  if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
  player.sees("Only a player with the same password meets you.");
  player.wait(0.6);
  player.screenshot("arena_live_settings");
  player.tap("Find an opponent");
  player.sees("Matching");
  player.wait(0.3);
  player.screenshot("arena_live_matching");

  waitForScene(SCENE_BATTLE);
  const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
  ASSERT_TRUE(session);
  EXPECT_FALSE(session->isHost());
  ASSERT_TRUE(session->getEnemyRoomMemberInfo());
  EXPECT_EQ(session->getEnemyRoomMemberInfo()->name, "Orsolya");
  const int64_t roomid = session->roomID();
  EXPECT_NE(roomid, 0);
  player.patience = 120;
  player.waitFor([] { return battle::BattleMgr::Instance()->_is_battle(); }, "the battle's start");
  player.waitFor([] { return battle::BattleParamMgr::Instance()->turn >= 2; }, "a second turn");
  EXPECT_EQ(session->limitTime(), 30);
  // The rival's four plates are told apart by their commanders' job marks.
  for (const auto& [foe, commander] : {std::pair{Member::ENEMY1, JOB_TYPE::MERCENARY},
                                       {Member::ENEMY2, JOB_TYPE::GOLDWARDEN},
                                       {Member::ENEMY3, JOB_TYPE::THIEF},
                                       {Member::ENEMY4, JOB_TYPE::SINGER}}) {
    const auto panel = ui::battle::EnemySet::Instance()->getEnemyForMemberType(foe);
    ASSERT_TRUE(panel && panel->_hpset());
    const auto job = panel->_hpset()->object()->findDescendant("JobIcon")->getComponent<Sprite>();
    EXPECT_TRUE(job->object()->activeInHierarchy()) << enumName(foe);
    EXPECT_EQ(job->spriteName(), fmt::format("Battle_EnJob_{:02}", toInt(commander)))
        << enumName(foe);
  }
  // The rival's commanders stand on the field: the one that it plays at the first place, the others
  // after it in member order. The player's own stand on their panels, not on the field.
  const Ref<battle::PvPModelMgr> models = battle::PvPModelMgr::Instance();
  const Member opponent = session->getEnemyRoomMemberInfo()->member_type;
  std::vector<Member> order{opponent};
  for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}) {
    if (foe != opponent) order.push_back(foe);
  }
  const auto& placement = models->current_placement();
  ASSERT_TRUE(placement);
  int32_t place = toInt(Member::ENEMY1);
  for (const Member foe : order) {
    const auto model = models->getPlayerModel(foe);
    ASSERT_TRUE(model && model->model()) << enumName(foe);
    EXPECT_EQ(model->model()->position(), placement->data.at(static_cast<size_t>(place++)).position)
        << enumName(foe);
  }
  for (const Member own : {Member::USER1, Member::USER2, Member::USER3, Member::USER4}) {
    EXPECT_FALSE(models->getPlayerModel(own)) << enumName(own);
  }
  // A match stages no model actions of its own, and still its commanders' clips are heard.
  for (const Member member : {Member::ENEMY1, Member::ENEMY3}) {
    const auto model = models->getPlayerModel(member);
    ASSERT_TRUE(model && model->control()) << enumName(member);
    const auto receiver = model->control()->getComponent<battle::AnimationBattleEventCall>();
    ASSERT_TRUE(receiver) << enumName(member);
    EXPECT_EQ(receiver->model_control, model->control());
  }
  // A match has no continue: the band that tells of the others' choice of one stays away.
  EXPECT_FALSE(SceneObject::find("ContinueWaitInfo"));
  // The input runs against the room's limit.
  player.wait(4);
  player.screenshot("arena_live_battle");

  player.tap(ui::battle::RetireBtn::getInstance());
  player.sees("Give up the battle against Orsolya?");
  player.wait(0.6);
  player.screenshot("arena_live_retire");
  player.tap("Retire");
  waitForScene(SCENE_HOME);
  player.screenshot("arena_live_after");

  EXPECT_EQ(resultRequests(), 1);
  EXPECT_EQ(battlesOf(1), 1);
  EXPECT_EQ(server.state<sandbox::ArenaRecord>(1).battles.at(0).is_win, 0);
  // The rival's own request counts its win, once.
  EXPECT_GT(askRivalsResult(roomid).result, 0);
  EXPECT_EQ(battlesOf(rival_id), 1);
}

// The end that a rival's retire brings is the battle's own: its presentation asks for the result,
// and the room's close after it asks nothing more.
TEST_F(ArenaLive, ARivalsRetireEndsTheMatchAsAWinCountedOnce) {
  matchRival();
  player.waitFor([] { return battle::BattleParamMgr::Instance()->turn >= 1; }, "a first turn");
  player.waitFor([] { return isInput(); }, "the input");
  EXPECT_TRUE(SceneObject::find("TeamBt_Time")) << "the input's clock shows";
  rival->write(room::Retire::kName, "");
  ASSERT_TRUE(rival->waitFor(room::RetireResult::kName));
  EXPECT_EQ(rival->last<room::RetireResult>().res_code, 0);
  player.waitFor(
      [] {
        return battle::BattleParamMgr::Instance()->end_type == battle::BATTLE_END_TYPE::USER_WIN;
      },
      "the win");
  // The win is told on the field, with the input's clock gone, before the match leaves for home.
  player.sees("Victory!");
  player.wait(0.4);
  EXPECT_FALSE(SceneObject::find("TeamBt_Time"));
  EXPECT_FALSE(ui::battle::AutoBtn::Instance()->is_in());
  for (const Member foe : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}) {
    const auto enemy = ui::battle::EnemySet::Instance()->getEnemyForMemberType(foe);
    EXPECT_TRUE(!enemy || !enemy->_target_fx()) << "the foes' marks are gone";
  }
  player.screenshot("arena_live_result");
  waitForScene(SCENE_HOME);
  EXPECT_EQ(resultRequests(), 1);
  ASSERT_EQ(battlesOf(1), 1);
  EXPECT_EQ(server.state<sandbox::ArenaRecord>(1).battles.at(0).is_win, 1);
}

// The rival waits on the room server's second host, which no entry names: the player, who waits
// on the first, is sent there, enters the rival's room with the pass that it was given, and the
// match is played and retired as on one host.
// A scene change that the arena did not ask for, as a maintenance close makes, while it looks for
// an opponent ends the room's session with the scene: nothing is left connected and polled.
TEST_F(ArenaLive, LeavingWhileLookingForAnOpponentClosesTheRoomsLink) {
  openPartnerSelect();
  player.tap("Online");
  if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
  player.tap("Find an opponent");
  player.sees("Matching");
  player.waitFor(
      [] {
        const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
        return session && session->IsConnected() && session->roomID() != 0;
      },
      "the player's own room");
  sceneMgr().setNextSceneID(SCENE_HOME);
  waitForScene(SCENE_HOME);
  player.waitFor([] { return !PvPsvMgr::getInstance(); }, "the session's end");
}

// Backing out of the partners while the entry is on its way does nothing: the room that it finds
// is not entered behind the player's back, over the main deck.
TEST_F(ArenaLive, BackingOutWhileTheEntryIsOnItsWayWaitsForIt) {
  openPartnerSelect();
  server.inject("PvpOnlineEntry", Fault::delay(2));
  player.tap("Online");
  if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
  player.tap("Find an opponent");
  player.wait(0.5);
  const Ref<PvPStNPC> start = PvPStNPC::getInstance();
  ASSERT_TRUE(start->isBusy());
  TeamSlPl::getInstance()->return_callback();
  EXPECT_EQ(start->page(), PvPStNPC::PAGE::SlPl);
  player.sees("Matching");
  EXPECT_EQ(start->page(), PvPStNPC::PAGE::SlPl);
  EXPECT_TRUE(TeamSlPl::getInstance()->isOpen());
}

// A reply check that hears of no reply (a request that the manager did not send while another
// waited) says so and leads to the title.
TEST_F(ArenaLive, ARequestThatWasNotSentIsToldAndLeadsToTheTitle) {
  openPartnerSelect();
  EXPECT_TRUE(PvPStNPC::getInstance()->checkProtoStartError(nullptr));
  player.sees("Error");
  player.wait(0.5);
  player.tapScreen();
  waitForScene(SCENE_TITLE);
  EXPECT_FALSE(PvPMgr::getInstance());
}

// A party with empty slots looks for an opponent as it stands, and the matching window's own
// button gives the search up and ends the room's link.
TEST_F(ArenaLive, AnUnfilledPartyLooksForAnOpponentAndTheWindowGivesItUp) {
  openPartnerSelect();
  const Ref<TeamSlPlMember> slots = TeamSlPl::getInstance()->member();
  ASSERT_FALSE(slots->MemberSelectionExitConfirmation());
  player.tap("Online");
  player.tap("Find an opponent");
  player.sees("Looking for an opponent...");
  EXPECT_FALSE(slots->MemberSelectionExitConfirmation());
  player.waitFor(
      [] {
        const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
        return session && session->IsConnected() && session->roomID() != 0;
      },
      "the player's own room");
  player.screenshot("arena_live_matching_alone");
  player.tap(Target("Back").nth(0));
  player.waitFor([] { return !TeamSlPl::getInstance()->isOpenMatchingWindow(); },
                 "the window's close");
  player.waitFor(
      [] {
        const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
        return !session || !session->IsConnected();
      },
      "the room's link to end");
  player.sees("Online");
}

TEST_F(ArenaLive, APlayerSentToTheSecondHostPlaysTheMatchThere) {
  openPartnerSelect();
  ASSERT_EQ(rival->enterArena("", true), 0);
  ASSERT_TRUE(rival->isArenaHost());
  rival->play({});
  player.tap("Online");
  if (player.canSee("Fill them with the recommended partners?")) player.tap("OK");
  player.tap("Find an opponent");
  waitForScene(SCENE_BATTLE);
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  EXPECT_EQ(session->svInfo().port, server.secondRoomPort());
  EXPECT_FALSE(session->isHost());
  ASSERT_TRUE(session->getEnemyRoomMemberInfo());
  EXPECT_EQ(session->getEnemyRoomMemberInfo()->name, "Orsolya");
  const int64_t roomid = session->roomID();
  player.patience = 120;
  player.waitFor([] { return battle::BattleParamMgr::Instance()->turn >= 2; }, "a second turn");
  player.tap(ui::battle::RetireBtn::getInstance());
  player.tap("Retire");
  waitForScene(SCENE_HOME);
  EXPECT_EQ(resultRequests(), 1);
  EXPECT_EQ(battlesOf(1), 1);
  EXPECT_GT(askRivalsResult(roomid).result, 0);
  EXPECT_EQ(battlesOf(rival_id), 1);
}

// In the middle of a turn the room sends the player to its second host: the player goes there,
// comes back into the match without being asked, and the match is played on and retired.
TEST_F(ArenaLive, AMatchMovedToTheSecondHostMidTurnGoesOnThere) {
  const int64_t roomid = matchRival();
  player.waitFor([] { return battle::BattleParamMgr::Instance()->turn >= 1; }, "a first turn");
  server.injectRoom("CardPlayTimeup", sandbox::RoomFault::move());
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  player.waitFor([&] { return session->svInfo().port == server.secondRoomPort(); },
                 "the move to the second host");
  const int32_t moved_at = battle::BattleParamMgr::Instance()->turn;
  player.waitFor([&] { return battle::BattleParamMgr::Instance()->turn > moved_at; },
                 "the match to go on there");
  EXPECT_TRUE(session->IsConnected());
  EXPECT_FALSE(player.canSee("Reconnect and carry on with the battle?"));
  EXPECT_EQ(session->roomID(), roomid);
  player.tap(ui::battle::RetireBtn::getInstance());
  player.tap("Retire");
  waitForScene(SCENE_HOME);
  EXPECT_EQ(resultRequests(), 1);
  EXPECT_EQ(battlesOf(1), 1);
  EXPECT_GT(askRivalsResult(roomid).result, 0);
}

// A match that nobody wins runs to its last turn: both hear its end, and each result is asked once.
// On the way, the commander that the player steers falls, and the next who stands is steered: the
// room's phases go on being answered without waiting for a choice.
TEST_F(ArenaLive, AMatchPlayedToItsLastTurnIsCountedOnceForEach) {
  const int64_t roomid = matchRival();
  player.patience = 900;
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  const Member first = battle::BattleDefs::getPlayerMemberType();
  bool was_choosing = false;
  player.waitFor(
      [&] {
        was_choosing = was_choosing || session->isDravelSelect;
        return battle::BattleDefs::getPlayerMemberType() != first;
      },
      "the player's commander to fall");
  const Ref<battle::BattleParamMgr> params = battle::BattleParamMgr::Instance();
  EXPECT_TRUE(params->getMemberData(first)->isDead());
  EXPECT_FALSE(params->getPlayerMemberData()->isDead());
  EXPECT_FALSE(was_choosing) << "no choice holds the room's phases";
  // The commander who takes over holds cards of its own deck, which the room has told.
  player.waitFor([] { return isInput(); }, "the successor's input");
  waitForTheHandShown("the successor");
  player.wait(0.6);
  player.screenshot("arena_live_successor_hand");
  waitForScene(SCENE_HOME);
  // Each turn's attack is told once, also when the fallen commander's input closes by the room's
  // deadline, and so it is answered once.
  int32_t attacks = 0;
  int32_t retold = 0;
  for (const room::Frame& frame : rival->heard) {
    if (frame.method_name == room::ApiTurnPhase::kName) attacks = 0;
    if (frame.method_name == room::ApiUserAttack::kName && ++attacks > 1) ++retold;
  }
  EXPECT_GE(rival->count(room::ApiUserAttack::kName), 3);
  EXPECT_EQ(retold, 0);
  EXPECT_EQ(resultRequests(), 1);
  EXPECT_EQ(battlesOf(1), 1);
  askRivalsResult(roomid);
  EXPECT_EQ(battlesOf(rival_id), 1);
}

// A link cut in the middle of a turn offers the reconnect, which takes the player back into the
// match where it stands, with a new token: the input that was open opens again with the time that
// is left of it, and the match is played on to its end, with one result for each player.
TEST_F(ArenaLive, ACutLinkComesBackMidTurnAndTheMatchIsPlayedToItsEnd) {
  const int64_t roomid = matchRival();
  const std::string first_token = PvPsvMgr::Instance()->roomInfo().comeback_token;
  player.waitFor([] { return battle::BattleParamMgr::Instance()->turn >= 1; }, "a first turn");
  // A staging script that waits for the battle's end stops waiting once the room's link goes.
  const auto end_wait = ScriptorMgr::Instance()->createScriptor<battle::BattleScriptor>("end_wait");
  end_wait->autoDestroy(false);
  end_wait->setScript("WaitBtlEnd\nInt ended = 1\n");
  end_wait->start(true);
  player.wait(0.2);
  EXPECT_TRUE(end_wait->isPlay());
  // Only the player's client plays against the clock; the rival's commanders are played for it.
  server.injectRoom("CardPlayTimeup", sandbox::RoomFault::cut());
  player.waitFor(
      [] {
        const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
        return session && !session->IsConnected() &&
               session->mp_comeback_state == PvPsvMgr::COMEBACK_STATE::EXEC;
      },
      "the link to go");
  player.waitFor([&] { return !end_wait->isPlay(); }, "the end's wait to give up");
  EXPECT_EQ(end_wait->getValue("ended")->getString(), "1");
  EXPECT_EQ(end_wait->getValue("is_gameend")->getString(), "0");
  player.sees("Reconnect and carry on with the battle?");
  player.wait(0.6);
  player.screenshot("arena_live_reconnect");
  player.tap("OK");
  player.waitFor(
      [] {
        const Ref<PvPsvMgr> session = PvPsvMgr::getInstance();
        return session && session->IsConnected() &&
               session->mp_comeback_state == PvPsvMgr::COMEBACK_STATE::NONE;
      },
      "the match again");
  EXPECT_NE(PvPsvMgr::Instance()->roomInfo().comeback_token, first_token);
  EXPECT_TRUE(rival->isConnected());
  EXPECT_EQ(resultRequests(), 0);
  const int32_t back_at = battle::BattleParamMgr::Instance()->turn;
  // The room gave the player what was left of the input's time, and no more.
  player.waitFor([] { return isInput(); }, "the input to open again");
  EXPECT_LT(PvPsvMgr::Instance()->limitTime(), sandbox::ArenaRooms::kLimitSeconds);
  player.wait(0.5);
  player.screenshot("arena_live_back");
  player.waitFor([&] { return battle::BattleParamMgr::Instance()->turn > back_at; },
                 "the match to go on");
  // The next input has its whole time again.
  player.waitFor([] { return isInput(); }, "the next input");
  EXPECT_EQ(PvPsvMgr::Instance()->limitTime(), sandbox::ArenaRooms::kLimitSeconds);
  player.patience = 900;
  waitForScene(SCENE_HOME);
  EXPECT_EQ(resultRequests(), 1);
  EXPECT_EQ(battlesOf(1), 1);
  askRivalsResult(roomid);
  EXPECT_EQ(battlesOf(rival_id), 1);
}

// While the player chooses, the room already tells the rival's plays: they go onto the rival's
// panels hidden, and show once the attack begins. The input's end script plays beside the
// staging, never in its list.
TEST_F(ArenaLive, TheRivalsCardsStayHiddenWhileThePlayerChooses) {
  matchRival();
  const auto placed = [] {
    std::vector<Ref<ui::battle::EnemyDravelCard>> cards;
    const auto enemies = ui::battle::EnemySet::getInstance();
    if (!enemies) return cards;
    for (const Member member : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}) {
      const auto panel = enemies->getEnemyForMemberType(member).as<ui::battle::EnemyDravel>();
      if (!panel) continue;
      for (const auto& card : panel->selectcards()) {
        if (card && !card->isEmpty()) cards.push_back(card);
      }
    }
    return cards;
  };
  player.waitFor([&] { return isInput() && !placed().empty(); }, "the rival's plays in the input");
  for (const auto& card : placed()) EXPECT_FALSE(card->object()->activeSelf());
  player.screenshot("arena_live_input_rival_hidden");
  // A tap on a partner's face gives it the orders, and its hand shows its own cards.
  const Member first_steered = battle::BattleDefs::getPlayerMemberType();
  Ref<ui::battle::DravelPanelBase> partner;
  for (const auto& panel : ui::battle::DravelPanelSet::Instance()->dravelpanels()) {
    if (panel && panel->_member_type() != first_steered && panel->object()->activeInHierarchy() &&
        !battle::BattleParamMgr::Instance()->getMemberData(panel->_member_type())->isDead()) {
      partner = panel;
    }
  }
  ASSERT_TRUE(partner);
  const Member ordered = partner->_member_type();
  player.tap(partner->object()->findDescendant("FaceTouch"));
  player.waitFor([&] { return battle::BattleDefs::getPlayerMemberType() == ordered; },
                 "the partner given the orders");
  waitForTheHandShown("the partner");
  player.wait(0.6);
  player.screenshot("arena_live_partner_hand");
  const auto direction = battle::BattleDirectionMgr::Instance();
  bool is_input_end_held = false;
  player.waitFor(
      [&] {
        const auto staging = direction->_direction();
        if (!staging) return false;
        for (const auto& script : staging->direct_list()) {
          if (script->name().find("inputend") != std::string::npos) is_input_end_held = true;
        }
        return staging->step() == battle::BattleDirectionBase::STEP::USER_PHASE_ATTACK;
      },
      "the attack");
  EXPECT_FALSE(is_input_end_held);
  player.waitFor(
      [&] {
        return std::ranges::any_of(placed(),
                                   [](const auto& card) { return card->object()->activeSelf(); });
      },
      "the rival's cards shown");
  // A shown card is the rival's own, with its picture; only the first lies face down.
  player.waitFor(
      [&] {
        return std::ranges::all_of(placed(), [](const Ref<ui::battle::EnemyDravelCard>& card) {
          return !card->object()->activeSelf() || showsItsCard(card->mp_icon());
        });
      },
      "the rival's shown cards drawn");
  player.wait(0.3);
  player.screenshot("arena_live_attack_rival_shown");
  // The first card lies face down, and a tap on it spreads the rival's row as one on a shown card
  // does.
  const Ref<ui::battle::EnemyDravelCard> first = placed().front();
  Ref<ui::battle::EnemyDravel> owner;
  for (const Member member : {Member::ENEMY1, Member::ENEMY2, Member::ENEMY3, Member::ENEMY4}) {
    const auto panel = ui::battle::EnemySet::getInstance()
                           ->getEnemyForMemberType(member)
                           .as<ui::battle::EnemyDravel>();
    if (panel && std::ranges::find(panel->selectcards(), first) != panel->selectcards().end()) {
      owner = panel;
    }
  }
  ASSERT_TRUE(owner);
  const Ref<SceneObject> frame = first->object()->findChild("m_dmy_frame");
  ASSERT_TRUE(frame && frame->activeInHierarchy());
  player.tap(frame);
  player.waitFor([&] { return owner->_is_card_open(); }, "the rival's row spread");
}

// The rival's plan reaches the player while the player still chooses: its card goes, hidden, into
// the first place of the rival's panel.
TEST_F(ArenaLive, TheRivalsPlanGoesHiddenOntoItsPanel) {
  // The rival says nothing of its input, so that only its plan comes.
  matchRival({.silent_from = std::string(room::ApiUserPhase::kName)});
  player.waitFor([] { return isInput(); }, "an input");
  const Member planner = rival->isArenaHost() ? Member::USER2 : Member::ENEMY2;
  rival->send(
      room::PvPCardPlayPlan{.member_type = planner, .card_type0 = toInt(BATTLE5_CARD_TYPE::CARD3)});
  const auto panel = ui::battle::EnemySet::getInstance()
                         ->getEnemyForMemberType(Member::ENEMY2)
                         .as<ui::battle::EnemyDravel>();
  ASSERT_TRUE(panel);
  const Ref<ui::battle::EnemyDravelCard> first = panel->selectcards().at(0);
  player.waitFor([&] { return first->mp_card_type == BATTLE5_CARD_TYPE::CARD3; },
                 "the rival's plan");
  EXPECT_FALSE(first->object()->activeSelf());
  EXPECT_TRUE(panel->selectcards().at(1)->isEmpty());
  EXPECT_TRUE(isInput());
}

// However the end of a match reaches the player, through its end presentation, the room's answer
// to a retire, or the room's close, the result is asked for once, as a win or a loss as it ended.
enum class End { Presented, Retire, RetireDone, RetireLost, RetireRefused, Closed };

struct EndOrder {
  std::string name;
  std::vector<End> ends;
  bool is_win;
};

void PrintTo(const EndOrder& order, std::ostream* out) { *out << order.name; }

class ArenaLiveEnds : public ArenaLive, public testing::WithParamInterface<EndOrder> {
 protected:
  void hear(std::string_view name, std::string_view body) {
    PvPsvClient& link = PvPsvMgr::Instance()->client();
    link.takeBytes(fmt::format("{}{{\n", name));
    link.takeBytes(fmt::format("{}\n", body));
    link.takeBytes("}\n");
  }
};

TEST_P(ArenaLiveEnds, TheResultIsAskedForOnce) {
  matchRival();
  player.waitFor([] { return isInput(); }, "an input");
  const Ref<PvPsvMgr> session = PvPsvMgr::Instance();
  // All in one frame, so that nothing the room really sends comes in between.
  for (const End end : GetParam().ends) {
    switch (end) {
      case End::Presented:
        battle::BattleDirectionMgr::Instance()
            ->_direction()
            ->extend_direction()
            ->cbBattleEndDirectEnd();
        break;
      case End::Retire: session->SendRetire(); break;
      case End::RetireDone: hear(room::RetireResult::kName, "0"); break;
      case End::RetireLost: hear(room::RetireResult::kName, "1"); break;
      case End::RetireRefused: hear(room::RetireResult::kName, "-1"); break;
      case End::Closed: hear(room::GameEndResult::kName, "0"); break;
    }
  }
  // What the request reports, before its reply takes the battle's record away.
  ASSERT_TRUE(ResultMgr::Instance()->has_temp_info());
  EXPECT_EQ(ResultMgr::Instance()->temp_info().is_win, GetParam().is_win);
  player.waitFor([&] { return resultRequests() >= 1; }, "the result request");
  player.wait(2);
  EXPECT_EQ(resultRequests(), 1);
}

using enum End;
INSTANTIATE_TEST_SUITE_P(
    Orders, ArenaLiveEnds,
    testing::Values(
        EndOrder{"RetireAnsweredThenClosed", {Retire, RetireDone, Closed}, false},
        EndOrder{"RetireClosedThenAnswered", {Retire, Closed, RetireDone}, false},
        EndOrder{"RetireLostThenClosed", {Retire, RetireLost, Closed}, false},
        EndOrder{"RetireClosedThenLost", {Retire, Closed, RetireLost}, false},
        EndOrder{"RetireAnsweredThenPresented", {Retire, RetireDone, Presented, Closed}, false},
        EndOrder{"PresentedThenRetireAnswered", {Presented, Retire, RetireDone, Closed}, true},
        EndOrder{"PresentedThenClosed", {Presented, Closed}, true},
        EndOrder{"ClosedThenPresented", {Closed, Presented}, true},
        EndOrder{
            "RefusedRetireClosedThenPresented", {Retire, RetireRefused, Closed, Presented}, true}),
    [](const testing::TestParamInfo<EndOrder>& info) { return info.param.name; });

}  // namespace
