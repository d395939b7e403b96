/*
 * Checks exploring from its tables to its requests. The plain tests feed literals to the map table
 * and to the functions that choose maps, voices, models and scripts. The fixtures go further: they
 * show single components from markup, run script text in a launched home scene, or send the start
 * and end requests to the sandbox server. Many cases ask the same thing of different code, namely
 * that a callback still comes, and comes once, when the awaited move, window, file or reply is not
 * there.
 */
#include "sandbox/server/handlers/explore.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/templates/template.h"
#include "models/motion/motion_controls.h"
#include "sandbox/server/handlers/collection.h"
#include "script/script_fixture.h"
#include "shared/masterdata/card_tables.h"
#include "shop/rewards/reward_mgr.h"
#include "story/explore/explore_actions.h"
#include "story/explore/explore_camera.h"
#include "story/explore/explore_parts.h"
#include "story/explore/explore_pickups.h"
#include "story/explore/explore_script_actions.h"
#include "story/explore/explore_scriptor.h"
#include "story/explore/explore_stage_map.h"
#include "story/explore/explore_variables.h"
#include "support/app_test.h"
#include "support/ui_test.h"

namespace {

using Explore::Explore_ActionDash;
using Explore::EXPLORE_CAMERA_ANIM;
using Explore::Explore_ScriptTreasure;
using Explore::Explore_StageAction;
using MAP_TYPE = ExploreStageMapCsvData::MAP_TYPE;

TEST(ExploreStageMap, SkipsCommentsAndBlankKeysAndFillsWhatIsMissing) {
  ExploreStageMapDataContainer table;
  // The loader is handed the table's text directly and ignores the path, so no file is involved.
  table.loadNow([](const std::string&) {
    return std::string(
        "# id,type,maps,music\n"
        ",GRASS,1,2,10020\n"
        "3,TEMPLE,30,31\n"
        "4,SWAMP,40,41,10030\n"
        "5,grass,50,51,10040\n"
        "3,CAVE,60,61,10050\n");
  });
  // Of five data rows, the one without a key is dropped and the second row 3 is refused as a
  // duplicate, which leaves 3, 4 and 5.
  EXPECT_EQ(table.datacontainer().size(), 3u);
  EXPECT_FALSE(table.find(0));
  const auto temple = table.find(3);
  ASSERT_TRUE(temple);
  // The first row of an id wins: TEMPLE stays, and the later CAVE with maps 60 and 61 does not
  // replace it.
  EXPECT_EQ(temple->map_type, MAP_TYPE::TEMPLE);
  EXPECT_EQ(temple->map_id, (std::array<int32_t, 2>{30, 31}));
  EXPECT_EQ(temple->bgmID, 0);
  // An unknown type such as SWAMP falls back to GRASS, but the rest of its row is still read, as
  // the music id shows.
  EXPECT_EQ(table.find(4)->map_type, MAP_TYPE::GRASS);
  EXPECT_EQ(table.find(4)->bgmID, 10030);
  EXPECT_EQ(table.find(5)->map_type, MAP_TYPE::GRASS);
}

TEST(ExploreStage, ChoosesItsFieldMapAndItsCommandersVoices) {
  const ExploreStageMapCsvData row{.id = 7, .map_id = {30, 31}};
  EXPECT_EQ(Explore_StageAction::fieldMapId(nullptr, 1), Explore_StageAction::DEFAULT_MAP_ID);
  // The rarity is the index into the row's two maps: 0 gives 30 and 1 gives 31. An index outside
  // the pair, here 2 and -1, takes the first map instead of reading past the array.
  for (const auto& [rarity, map] :
       std::vector<std::pair<int32_t, int32_t>>{{0, 30}, {1, 31}, {2, 30}, {-1, 30}}) {
    EXPECT_EQ(Explore_StageAction::fieldMapId(&row, rarity), map) << rarity;
  }
  // A commander id of 0 still has to name an archive, and for the mercenary that is 001; other ids
  // are padded to three digits.
  EXPECT_EQ(Explore_StageAction::dravelVoiceArchive(0, DRAVEL_TYPE::MERCENARY),
            "cv_dravel_001.cpk");
  EXPECT_EQ(Explore_StageAction::dravelVoiceArchive(12, DRAVEL_TYPE::MERCENARY),
            "cv_dravel_012.cpk");
  EXPECT_EQ(Explore::Explore_Treasure::modelFile(1), "treasure01_pack");
  // Only rank 1 has a model of its own; every other rank tried here, the negative one included,
  // shares treasure00.
  for (const int32_t rank : {0, 2, -1}) {
    EXPECT_EQ(Explore::Explore_Treasure::modelFile(rank), "treasure00_pack") << rank;
  }
}

TEST(ExploreEvents, TakeTheirKindFromTheListThatTheServerFilled) {
  const proto::RewardInfo gold{.type = REWARD_TYPE::GOLD, .num = 1};
  const proto::ExploreEventInfo both{.treasureboxes = {{.reward = {gold}}},
                                     .symbols = {{.reward = {gold}}}};
  const proto::ExploreEventInfo box{.treasureboxes = {{.reward = {gold}}}};
  const proto::ExploreEventInfo none;
  // With both lists filled the symbol wins, so the order in which the lists are checked matters.
  EXPECT_EQ(ExploreMgr::GetEventType(&both), EXPLORE_EVENT_TYPE::SYMBOL);
  EXPECT_EQ(ExploreMgr::GetEventType(&box), EXPLORE_EVENT_TYPE::TREASUREBOX);
  EXPECT_EQ(ExploreMgr::GetEventType(&none), EXPLORE_EVENT_TYPE::NONE);
  EXPECT_EQ(ExploreMgr::GetEventType(nullptr), EXPLORE_EVENT_TYPE::NONE);

  // The symbol and the treasure are chosen separately: coins have a symbol script of their own but
  // share the treasure script of gold, while a card and a card stack agree in both.
  for (const auto& [type, script, treasure] :
       std::vector<std::tuple<REWARD_TYPE, std::string, std::string>>{
           {REWARD_TYPE::CARD, "symbol_card", "treasure"},
           {REWARD_TYPE::CARD_STACK, "symbol_card", "treasure"},
           {REWARD_TYPE::COIN, "symbol_crystal", "treasure_item"},
           {REWARD_TYPE::SPHR, "symbol_sphr", "treasure_sphr"},
           {REWARD_TYPE::GOLD, "symbol_item", "treasure_item"}}) {
    EXPECT_EQ(Explore_ActionDash::symbolScriptPath(type), "script/explore/" + script);
    EXPECT_EQ(Explore_ScriptTreasure::treasureScriptPath(type), "script/explore/" + treasure);
  }
}

class ExploreCamera : public UiTest {
 protected:
  // The clip names carry the kinds of move: two clips fit dashin, one clip serves both btlin and
  // btlout, and none fits fld. Each lasts half a second.
  Ref<Explore::Explore_Camera> camera = show<Explore::Explore_Camera>(R"(
    <Object component="Explore_Camera">
      <Clip name="Cam_dashin_near" x="0, 0.5: 10"/>
      <Clip name="Cam_dashin_far" x="0, 0.5: 20"/>
      <Clip name="Cam_btlin_btlout" x="0, 0.5: 30"/>
      <Clip name="Cam_dashout" x="0, 0.5: 40"/>
    </Object>)");
};

TEST_F(ExploreCamera, PlaysTheFirstClipOfAKindAndEndsAPendingMoveFirst) {
  int32_t ended = 0;
  EXPECT_TRUE(camera->ChangeAnimation(EXPLORE_CAMERA_ANIM::dashin, [&] { ++ended; }));
  EXPECT_TRUE(camera->camera_animation()->isPlaying("Cam_dashin_near"));
  // A kind without a clip leaves the move and its callback alone.
  EXPECT_FALSE(camera->ChangeAnimation(EXPLORE_CAMERA_ANIM::fld));
  EXPECT_FALSE(camera->animation_end());
  // The dash-in is still running here. Replacing it has to call its callback first, or whoever
  // waited for it would never hear; that is the 1 expected below.
  EXPECT_TRUE(camera->ChangeAnimation(EXPLORE_CAMERA_ANIM::dashout));
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(camera->now_anim(), EXPLORE_CAMERA_ANIM::dashout);
  EXPECT_TRUE(camera->ChangeAnimation(EXPLORE_CAMERA_ANIM::btlout, [&] { ++ended; }));
  EXPECT_TRUE(camera->camera_animation()->isPlaying("Cam_btlin_btlout"));
  // Longer than the half-second clip, so the move ends by itself and its callback brings the count
  // from 1 to 2.
  stepSeconds(0.7);
  EXPECT_EQ(ended, 2);
  EXPECT_TRUE(camera->animation_end());
  EXPECT_FALSE(camera->SetActiveFade(true));
}

class ExploreParts : public UiTest {};

TEST_F(ExploreParts, SlideAndHideAsTheirClipsAllow) {
  // The part has a clip for coming in and none for going out. The first call below fails because
  // its type is not the part's, the second because the clip is missing, and a refused slide must
  // not hide the part.
  const auto part = show<Explore::Explore_InOut>(
      R"(<Object component="Explore_InOut"><Clip name="Hud_In" x="0, 0.2: 1"/></Object>)");
  EXPECT_TRUE(part->CheckEnable(Explore::IN_OUT_TYPE::Explore));
  EXPECT_FALSE(part->ChangeInOut(Explore::IN_OUT_TYPE::Treasure, Explore::IN_OUT_ANIMATION::In));
  EXPECT_FALSE(part->ChangeInOut(Explore::IN_OUT_TYPE::Explore, Explore::IN_OUT_ANIMATION::Out));
  EXPECT_TRUE(part->object()->activeSelf());

  const auto mark = show<Explore::Explore_EventMark>(R"(<Object component="Explore_EventMark"/>)");
  mark->SetActive(false);
  EXPECT_FALSE(mark->CallAnimation());
  EXPECT_FALSE(mark->object()->activeSelf());

  const auto line =
      show<Explore::Explore_ConcertLine>(R"(<Object component="Explore_ConcertLine"/>)");
  // A Ref turns false once its object is destroyed, so it is taken before CallEnd, and two frames
  // are given for the destruction to happen.
  const Ref<SceneObject> line_object = line->object();
  line->CallEnd();
  step(2);
  EXPECT_FALSE(line_object);

  const auto box = show<Explore::Explore_DeleteAddChild>(
      R"(<Object component="Explore_DeleteAddChild"><Object name="A"/><Object name="B"/></Object>)");
  // A and B belong to the markup, C, D and E are added at run time. Deactivating the box removes
  // the added ones only, so five children become two.
  for (const char* name : {"C", "D", "E"}) SceneObject::create(name, box->object());
  box->object()->setActive(false);
  step();
  EXPECT_EQ(box->object()->children().size(), 2u);
}

TEST_F(ExploreParts, AMessageThatMovesOnByItselfStaysASecondAfterOneThatWasReadLong) {
  const auto talk = show<Explore::Explore_NPCMsgWindow>(R"(
    <Object component="Explore_NPCMsgWindow">
      <Object id="m_wnd_obj" touch="600 200"><Label id="m_msg_lbl"/></Object>
    </Object>)");
  talk->setMessage("", "Maren", 0, "Hold.");
  // Set while the first line is still up, this one has to queue behind it rather than replace it.
  talk->setMessage("", "Maren", 0, "Go.");
  player.waitFor([&] { return talk->is_idle() && talk->isMsgDispEnd(); }, "the first line");
  // Read for long, then tapped on; the next line moves on by itself.
  player.wait(3);
  talk->onClick();
  int32_t moved_on = 0;
  // Registered only after the tap on the first line, so the count covers the second line's own
  // move.
  talk->SetMessageCallback([&] { ++moved_on; });
  player.waitFor([&] { return talk->isMsgDispEnd(); }, "the second line");
  // The second is counted from the end of this line's text: at 0.8 s it still stands, at 1.2 s it
  // has gone. Were the three seconds spent on the first line counted in, it would have moved on at
  // once.
  player.wait(0.8);
  EXPECT_EQ(moved_on, 0);
  player.wait(0.4);
  EXPECT_EQ(moved_on, 1);
}

class ExploreScripts : public ScriptFixture<AppTest> {
 protected:
  ExploreScripts() {
    // The camera has no explore clips, which the dash test further down relies on.
    setScene("Home", R"(<Object component="SceneBaseBehaviour"><MainCamera/><UiRoot/></Object>)");
    launchInto(SCENE_HOME);
  }

  void playExplore(std::string_view text) {
    script = ScriptorMgr::Instance()->createScriptor<ExploreScriptor>("test");
    // Keeps the script after its last line, so that isEnd and its variables can still be asked.
    script->autoDestroy(false);
    script->setScript(text);
    script->start(true);
  }
  void waitForEnd() {
    player.waitFor([&] { return script->isEnd(); }, "the script's end");
  }
};

TEST_F(ExploreScripts, ATalkIsReadAndTappedAway) {
  // Three lines are meant to fail: Set 99, Set 10002001.0 and SetVoice 2.5. The script runs on
  // past them, and the first Set must outlast the failed ones, since the speaker's name is still
  // shown.
  playExplore(
      "Explore_Talk talk\ntalk Set 10002001\ntalk Set 99\ntalk Set 10002001.0\n"
      "talk SetVoice 2.5\ntalk SetText \"The road bends here.\"\ntalk ShowWait\nWait talk\n");
  player.sees("The road bends here.");
  player.sees("Vendra");
  player.wait(1.5);
  player.screenshot("explore_script_talk");
  EXPECT_FALSE(script->isEnd());
  player.tapScreen();
  waitForEnd();
  // An unknown card, and a number that is not a whole one where an id is wanted.
  EXPECT_EQ(failedLines(), 3);
}

// Nothing could ever end these two waits; they end at once.
TEST_F(ExploreScripts, AWaitOnATalkWithoutWindowOrOnAnIdleBoxEnds) {
  const Ref<SceneObject> plain = SceneObject::create("Plain");
  // The first two waits have nothing to wait for. The third follows Show and must hold until the
  // box has come in; done is a marker that exists only once that wait is over.
  playExplore("Explore_Treasure box 1\nWait box\nWait quiet\nbox Show\nWait box\nInt done = 1\n");
  // No line of the script creates this variable. It is put in straight after the start, before the
  // test lets more frames pass, and it wraps an object that has no talk window.
  script->setValue("quiet", makePtr<ScriptorVariableExploreTalk>(plain, false));
  player.waitFor([&] { return script->isValidValue("box"); }, "the box");
  const auto box = script->getValue<ScriptorVariableExploreTreasure>("box");
  player.waitFor(
      [&] {
        return box->anim() == Explore::EXPLORE_TREASURE_ANIM::Entry &&
               box->getSceneObject()->activeSelf();
      },
      "the box to come in");
  // The entry is still playing, so the wait after Show has to be holding the script here.
  EXPECT_FALSE(script->isValidValue("done"));
  waitForEnd();
  EXPECT_EQ(box->anim(), Explore::EXPLORE_TREASURE_ANIM::Wait);
}

// Without a camera that can play the dash-in, nothing would ever end it: the dash sets off at once.
TEST_F(ExploreScripts, ADashWithoutItsCameraMoveSetsOffAtOnce) {
  Explore_ActionDash dash;
  dash.onCreate();
  // Loop right after Init, with no frame in between, shows that the dash did not stay waiting for
  // a camera callback.
  dash.Init();
  EXPECT_EQ(dash.update_type(), Explore_ActionDash::UPDATE_TYPE::Loop);
  dash.Exit();
}

// The using declarations make these two static helpers public, so tests can call them without
// building an action.
struct EventScripts : Explore::Explore_ActionBase {
  using Explore_ActionBase::changeRateOf;
  using Explore_ActionBase::startEventScript;
};

// A dash that waited for a change of the field's pace that is not made would wait for good: the
// pace is there already (after a box whose commander could not brake), or the field has not
// started.
TEST_F(ExploreScripts, AChangeOfPaceThatIsNotMadeGoesOnAtOnce) {
  const auto field = Template::parse(R"(<Object component="AnimationRateControl"/>)")
                         ->instantiate(Global::getAnchor(Global::ANCHOR::C))
                         ->getComponent<AnimationRateControl>();
  int32_t calls = 0;
  const auto count = [&] { ++calls; };
  // No frame has run since the field was made, so it has not started; the callback must come
  // within the call itself.
  EventScripts::changeRateOf(*field, 2, 0.25f, count);
  EXPECT_EQ(calls, 1);
  player.wait(0.5);
  // Half a second leaves room for the quarter-second change to finish before the count is read.
  EventScripts::changeRateOf(*field, 1, 0.25f, count);
  player.wait(0.5);
  EXPECT_EQ(calls, 2);
  // The pace was brought to 1 just before, so there is nothing to change and the third call comes
  // without any wait.
  EventScripts::changeRateOf(*field, 1, 0.25f, count);
  EXPECT_EQ(calls, 3);
}

// Without its end the stage would wait for such a script for good.
TEST_F(ExploreScripts, AnEventScriptEndsOnceAlsoWhenItCannotBeRead) {
  // The callback is bound to this object, which is declared outside the loop so that it outlives
  // both scripts.
  Object owner;
  int32_t ended = 0;
  for (const char* path : {"script/explore/no_such_script", "script/explore/symbol_item"}) {
    SCOPED_TRACE(path);
    const auto event = ScriptorMgr::Instance()->createScriptor<ExploreScriptor>("event");
    EventScripts::startEventScript(*event, path, bind(&owner, [&](ScriptorBase&) { ++ended; }));
    player.wait(2);
    // Exactly 1 rules out both a missing end and an end reported twice, say once for the failed
    // read and once for the script itself.
    EXPECT_EQ(ended, 1);
    ended = 0;
  }
}

TEST_F(ExploreScripts, TheCountersNeedTheStageAndAWordInItsCase) {
  // Each line fails for its own reason: no stage holds the counters, the word in is in the wrong
  // case, and the talk is given no variable name. The script still has to reach its end.
  playExplore("Explore_GetItemSet Update\nExplore_GetItemSet in\nExplore_Talk\n");
  waitForEnd();
  EXPECT_EQ(failedLines(), 3);
}

TEST_F(ExploreScripts, ATreasureScriptIsToldWhatItsBoxHolds) {
  // Takes whichever super rare card the card table lists first, so the test does not depend on a
  // fixed id.
  const auto rareCard = [] {
    for (const auto& [id, row] : CardDataContainer::Instance()->datacontainer()) {
      if (row->rarity == toInt(RARITY::SUPERRARE)) return id;
    }
    return 0;
  }();
  const auto valuesOf = [](const proto::RewardInfo& reward) {
    // A fresh scriptor for each reward keeps values from one out of the next; -1 below stands for
    // a value that was never set.
    ExploreScriptor values;
    Explore_ScriptTreasure::setTreasureValues(values, {.reward = {reward}, .is_rare = 1});
    const auto number = [&](std::string_view name) {
      const auto value = values.findValue<ScriptorVariableNumber>(name);
      return value ? value->getInt() : -1;
    };
    return std::array{number("box_rank"), number("item_id"), number("item_num"),
                      number("card_rarityrank")};
  };
  // Coins are told under item id 10050, not under their reward_typeid of 7, and have no card rank.
  EXPECT_EQ(valuesOf({.type = REWARD_TYPE::COIN, .num = 300, .reward_typeid = 7}),
            (std::array{1, 10050, 300, -1}));
  // A card passes its own id and rank, but its number is left unset although the reward says 1.
  EXPECT_EQ(valuesOf({.type = REWARD_TYPE::CARD, .num = 1, .reward_typeid = rareCard}),
            (std::array{1, rareCard, -1, 3}));
}

// The counters add up what the run has found, cards, stacked cards and spheres as one.
TEST_F(ExploreScripts, TheCountersAddUpTheFindsAndCountUpOnlyWhatChanged) {
  RewardMgr::Instance()->initialize();
  // A reference into the manager's live run data, so the assignment below is what the counters
  // read.
  auto& found = ServiceLocator<ExploreMgr>::Instance()->exec_data().reward_list;
  // Adds up to gold 100 + 50 = 150, experience 40, and 3 for the card, the stacked card and the
  // sphere together.
  found = {{.type = REWARD_TYPE::GOLD, .num = 100}, {.type = REWARD_TYPE::GOLD, .num = 50},
           {.type = REWARD_TYPE::CARD, .num = 1},   {.type = REWARD_TYPE::CARD_STACK, .num = 1},
           {.type = REWARD_TYPE::SPHR, .num = 1},   {.type = REWARD_TYPE::EXP, .num = 40}};
  const auto counters =
      Template::parse(R"(<Object component="Explore_GetItemSet" gold_lbl="G" exp_lbl="E"
                          bp_lbl="B" cardLabel="C" coinLabel="K" coinBase="K">
                          <Label name="G"/><Label name="E"/><Label name="B"/><Label name="C"/>
                          <Label name="K"/></Object>)")
          ->instantiate(Global::getAnchor(Global::ANCHOR::C))
          ->getComponent<Explore::Explore_GetItemSet>();
  counters->initialize();
  for (const char* shown : {"150", "40", "3"}) player.sees(shown);
  // The setter takes the new total, not an amount to add: 150 becomes 200, not 350. It returns
  // true only when the shown number changes, so repeating 200 or setting experience to its present
  // 40 gives false.
  EXPECT_TRUE(counters->setGetGoldNum(200, true));
  EXPECT_FALSE(counters->setGetGoldNum(200, true));
  EXPECT_FALSE(counters->setGetExpNum(40, true));
  player.sees("200");

  EXPECT_TRUE(SceneObject::find("K"));
  // The flag is read in initialize, so the counters have to be set up again before the crystal
  // display disappears.
  gameMgr().cl_behavior_flag |= 1 << toInt(CL_BEHAVIOR::EXPLORE_CRYSTAL_OFF);
  counters->initialize();
  EXPECT_FALSE(SceneObject::find("K"));
}

class ExploreRequests : public AppTest {
 protected:
  ExploreRequests() {
    setScene("Home", R"(<Object component="SceneBaseBehaviour"><UiRoot/></Object>)");
    launchInto(SCENE_HOME);
  }
  Ref<ExploreMgr> explores = ServiceLocator<ExploreMgr>::Instance();
};

TEST_F(ExploreRequests, AnAlchemistDeckSetsOutWithTheActiveCommandersDeck) {
  // Read before the selection below is changed, because the request must carry the active
  // commander and not the selected alchemist.
  const DRAVEL_TYPE active = gameMgr().user_info()->active_dravel_type;
  cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::ALCHEMIST);
  // The card list comes first, when it has not been fetched.
  explores->ExploreStartSend();
  player.waitFor([&] { return explores->is_busy(); }, "the start request");
  // Sent while the first request is busy, this one has to be dropped; the count of one
  // ExploreStart below depends on it.
  explores->ExploreStartSend();
  waitForScene(SCENE_STAGE);
  EXPECT_EQ(std::ranges::count(server.requests, "ExploreStart"), 1);
  const Ptr<proto::DeckInfo> deck = cardMgr().GetActiveDeckInfo(active);
  // The whole body is compared, so an extra or renamed field fails as well as a wrong deck.
  EXPECT_EQ(server.lastJson("ExploreStart"),
            fmt::format(R"({{"dravel_type":{},"deck_idx":{}}})", toInt(active), deck->idx));
  EXPECT_FALSE(explores->is_busy());
  EXPECT_EQ(explores->exec_data().stage_name(), "Mossway");
}

// A card list that is still of no use once fetched is not asked for again and again: the start
// goes out, and the server says what is wrong.
TEST_F(ExploreRequests, ACardListWithoutDecksIsFetchedOnce) {
  // Empties the decks on the server's side, so the fetched list is valid but holds nothing to
  // start with.
  server.edit([](sandbox::Call& call) { call.state<sandbox::Collection>().decks.clear(); });
  explores->ExploreStartSend();
  player.sees("There is no such deck.");
  EXPECT_EQ(std::ranges::count(server.requests, "CardShow2"), 1);
  EXPECT_EQ(std::ranges::count(server.requests, "ExploreStart"), 1);
  EXPECT_FALSE(explores->is_busy());
}

// An end that the server refuses shows its message and applies nothing, also with a code above 0
// and no error action, which the transport leaves alone; the player goes home from the message.
TEST_F(ExploreRequests, ARefusedEndChangesNothing) {
  for (const SV_ERR code : {SV_ERR::GENERIC, SV_ERR(3)}) {
    SCOPED_TRACE(toInt(code));
    server.inject("ExploreEnd", Fault::refusal(code, "The trail has gone cold."));
    explores->ExploreEndSend();
    player.sees("The trail has gone cold.");
    EXPECT_FALSE(explores->is_busy());
    // Either there is no result manager at all or it holds no reply; both mean that nothing was
    // applied.
    EXPECT_FALSE(ResultMgr::getInstance() && ResultMgr::getInstance()->res_data());
    EXPECT_FALSE(sceneMgr().isNowSceneID(SCENE_RESULT));
    player.wait(1);
    player.tapScreen();
    // The message must be gone before the next round, or that round would find the old text and
    // pass without its own refusal.
    player.waitFor([&] { return !player.canSee("The trail has gone cold."); }, "the message");
  }
}

// A start refused with a code above 0 and no error action says so too, and stays where it was.
TEST_F(ExploreRequests, AStartRefusedAbove0SaysSo) {
  server.inject("ExploreStart", Fault::refusal(SV_ERR(3), "The trails are closed today."));
  explores->ExploreStartSend();
  player.sees("The trails are closed today.");
  EXPECT_FALSE(explores->is_busy());
  // The refusal must not have begun a change of scene.
  EXPECT_TRUE(sceneMgr().isNowSceneID(SCENE_HOME));
}

// A request that the transport gives up after its dialog has no reply; the next explore can still
// set out, and its end can still be sent.
TEST_F(ExploreRequests, ARequestThatTheTransportGaveUpLeavesTheNextFree) {
  for (const char* request : {"ExploreStart", "ExploreEnd"}) {
    SCOPED_TRACE(request);
    server.inject(request, Fault::cut());
    request == std::string_view("ExploreStart") ? explores->ExploreStartSend()
                                                : explores->ExploreEndSend();
    player.sees("could not be reached");
    // The busy mark has to be cleared although no reply came, since a send made while it is set is
    // dropped.
    EXPECT_FALSE(explores->is_busy());
    // Counted only now, after the failed attempt, so whatever that attempt sent is already
    // included and just a new request can raise the number.
    const auto sent = std::ranges::count(server.requests, request);
    request == std::string_view("ExploreStart") ? explores->ExploreStartSend()
                                                : explores->ExploreEndSend();
    player.waitFor([&] { return std::ranges::count(server.requests, request) > sent; },
                   "the request again");
  }
}

}  // namespace
