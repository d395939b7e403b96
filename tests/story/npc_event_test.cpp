#include "battle/presentation/battle_direction_base.h"
#include "battle/session/battle_mgr.h"
#include "engine/input/box_collider.h"
#include "engine/input/pointer.h"
#include "engine/io/resources.h"
#include "engine/render/screen.h"
#include "script/scriptor_mgr.h"
#include "story/events/npc_event_mgr.h"
#include "story/events/npc_event_scriptor.h"
#include "support/app_test.h"

namespace {

using Type = NPCEventMgr::EVENT_TYPE;
using STEP = battle::BattleDirectionBase::STEP;

// The scripted events of battles, over a screen of the game.
class NpcEvents : public AppTest {
 protected:
  NpcEvents() {
    launchInto(SCENE_HOME);
    events->readEvents(
        "# type,script,battle,tutorial,step,end or turn\n"
        "STORYBATTLE,1200001,7,1,BATTLESTART_END\n"
        "STORYBATTLE,1200002,7,1,USER_PHASE_INPUT,2\n"
        "STORYBATTLE,X,7,1,USER_PHASE_INPUT,3\n"
        "STORYBATTLE,1200003,7,1,USER_PHASE_INPUT,3\n"
        "STORYBATTLE,1200004,7,0,BATTLEEND,DRAW\n");
    Resources::add("script/npcevent/storybattle/12000/1200001.txt", "Wait 1\n");
    Resources::add("npcevent/storybattle/12000/1200001.csv", "0,1,2,Welcome aboard.\n");
  }
  ~NpcEvents() override {
    if (const auto battles = battle::BattleMgr::getInstance()) battles->release();
  }

  static std::vector<int32_t> args(int32_t tutorial, STEP step, std::optional<int32_t> last = {}) {
    std::vector<int32_t> made{7, tutorial, toInt(step)};
    if (last) made.push_back(*last);
    return made;
  }
  static Ref<BoxCollider> touched() { return Pointer::raycast(Screen::size() / 2.0f); }

  Ref<NPCEventMgr> events = NPCEventMgr::Instance();
};

TEST_F(NpcEvents, TheRowOfTheBattleTheTutorialAndTheStepPlaysItsScriptWithItsTalk) {
  const Ref<BoxCollider> home = touched();
  EXPECT_FALSE(events->play(Type::STORYBATTLE, args(0, STEP::BATTLESTART_END)));
  const Ptr<NPCEventScriptor> event =
      events->play(Type::STORYBATTLE, args(1, STEP::BATTLESTART_END));
  ASSERT_TRUE(event);
  EXPECT_EQ(event->name(), "1200001");
  EXPECT_EQ(events->_state(), NPCEventMgr::STATE::INIT);
  // One event at a time.
  EXPECT_FALSE(events->play(Type::STORYBATTLE, args(1, STEP::BATTLESTART_END)));
  player.waitFor([&] { return events->_state() == NPCEventMgr::STATE::NONE; }, "the talk");
  EXPECT_EQ(touched(), home);
  ASSERT_TRUE(events->getTalkCsvData(0));
  EXPECT_EQ(events->getTalkCsvData(0)->msg, "Welcome aboard.");
  bool ended = false;
  event->start(false, [&](ScriptorBase&) { ended = true; });
  player.waitFor([&] { return ended && !events->isEvent(); }, "the event's end");
}

TEST_F(NpcEvents, ARowWithAShortNameStopsTheSearchAndAnEndIsComparedByItsName) {
  // The row before matches only turn 2; the row named X matches turn 3 and plays nothing.
  EXPECT_FALSE(events->play(Type::STORYBATTLE, args(1, STEP::USER_PHASE_INPUT, 3)));
  // "DRAW" is the battle's draw, and not another end that happens to share its number.
  EXPECT_FALSE(events->play(Type::STORYBATTLE,
                            args(0, STEP::BATTLEEND, toInt(battle::BATTLE_END_TYPE::EVENT_END))));
  const auto draw = events->play(Type::STORYBATTLE,
                                 args(0, STEP::BATTLEEND, toInt(battle::BATTLE_END_TYPE::DRAW)));
  ASSERT_TRUE(draw);
  EXPECT_EQ(draw->name(), "1200004");
}

TEST_F(NpcEvents, AnEventWhoseScriptIsMissingEndsAndTakesItsWallAlong) {
  const Ref<BoxCollider> home = touched();
  const auto event = events->play(Type::STORYBATTLE, args(1, STEP::USER_PHASE_INPUT, 2));
  ASSERT_TRUE(event);
  bool ended = false;
  event->start(false, [&](ScriptorBase&) { ended = true; });
  EXPECT_NE(touched(), home);
  player.waitFor([&] { return !events->isEvent(); }, "the event to be cleared");
  EXPECT_TRUE(ended);
  player.wait(0.1);
  EXPECT_EQ(touched(), home);

  // Cleared while its files still load, it leaves no wall either.
  ASSERT_TRUE(events->play(Type::STORYBATTLE, args(1, STEP::BATTLESTART_END)));
  events->clearEvent();
  player.wait(0.1);
  EXPECT_EQ(touched(), home);
}

// A mini story speaks from the shared table, with a picture for each line, or from a table of
// its own; each line knows which, and a line of its own table is not shown as a shared one.
TEST_F(NpcEvents, EachMiniStoryLineKnowsTheTableItCameFrom) {
  using Talk = NPCEventMgr::TalkCsvData;
  Resources::add("script/npcevent/ministory/script/tale.txt", "Wait 1\n");
  Resources::add("npcevent/ministory/script/tale.csv", "0,Orlo,Mind the gap.,-1\n");
  Resources::add("script/npcevent/ministory/shared.txt", "Wait 1\n");
  Resources::add("npcevent/ministory/ministory.csv",
                 "5,1,71,40001002,3,Mira,Over here.,-1\n6,1,71,40001002,3,Ness,Not this.,-1\n");
  struct Case {
    std::string script;
    int32_t event_id;
    int32_t sub_type;
    std::string msg;
    bool has_picture;
  };
  for (const Case& each :
       std::vector<Case>{{"tale", -1, Talk::SUB_TYPE_OWN, "Mind the gap.", false},
                         {"shared", 5, Talk::SUB_TYPE_SHARED, "Over here.", true}}) {
    SCOPED_TRACE(each.script);
    ASSERT_TRUE(events->play(Type::MINISTORY_BATTLE, each.script, each.event_id, -1));
    player.waitFor([&] { return events->_state() == NPCEventMgr::STATE::NONE; }, "the talk");
    const auto line = events->getTalkCsvData(0);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->sub_type, each.sub_type);
    EXPECT_EQ(line->msg, each.msg);
    EXPECT_EQ(line->picture.has_value(), each.has_picture);
    events->clearEvent();
  }
}

// The navigator is a story battle's; a mini story's line, which names no navigator, is not hers to
// speak, and the script goes on without waiting for a tap.
TEST_F(NpcEvents, TheNavigatorSpeaksOnlyTheLinesOfAStoryBattle) {
  Resources::add("script/npcevent/ministory/script/tale.txt",
                 "MsgWindow guide CreateNPC\nguide SetNPCTalk 0\nguide Open\nWait guide\n");
  Resources::add("npcevent/ministory/script/tale.csv", "0,Orlo,Mind the gap.,-1\n");
  const auto event = events->play(Type::MINISTORY_BATTLE, "tale", -1, -1);
  ASSERT_TRUE(event);
  player.waitFor([&] { return events->_state() == NPCEventMgr::STATE::NONE; }, "the talk");
  bool ended = false;
  event->start(false, [&](ScriptorBase&) { ended = true; });
  player.waitFor([&] { return ended; }, "the event's end");
  player.doesNotSee("Mind the gap.");
}

}  // namespace
