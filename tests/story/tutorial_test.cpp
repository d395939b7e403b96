/*
 * Runs tutorial scripts, quest guides and mini stories in a launched app, and checks what is
 * shown, what is stored and what the sandbox account receives. The fixture's run() starts a
 * tutorial and counts its end callbacks in a shared counter, which tests wait on instead of the
 * screen. Guides and mini stories are fed from tables written in the tests.
 */
#include "assets/file_loader.h"
#include "engine/io/resources.h"
#include "engine/io/stored_settings.h"
#include "script/scriptor_mgr.h"
#include "story/events/npc_event_mgr.h"
#include "story/tutorial/quest_guide_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "support/app_test.h"

namespace {

using tutorial::TutorialMgr;

class Tutorials : public AppTest {
 protected:
  Tutorials() {
    for (const SCENE_ID scene : {SCENE_STORY_MENU, SCENE_RESULT}) {
      // Near and Far are the targets that the guide test points at; both scenes get them.
      setScene(scene::nameOf(scene), R"(<Object component="SceneBaseBehaviour"><UiRoot><Backdrop/>
          <Button name="Near" x="-200"/><Button name="Far" x="200"/></UiRoot></Object>)");
    }
    launchInto(SCENE_STORY_MENU);
  }

  static Ref<TutorialMgr> tutorials() { return TutorialMgr::Instance(); }
  // Gives null if the tutorial has already been run. The callback also fires when the script fails
  // to load, so a caller waiting for the end is not left hanging.
  Ptr<Scriptor> run(TUTORIAL_FLAG kind) {
    return tutorials()->runScript(kind, [this](ScriptorBase&) { ++ended; });
  }
  int64_t serverFlag() { return server.state<sandbox::Account>().tutorial_flag; }

  int32_t ended = 0;
};

TEST_F(Tutorials, OneRunsOnceAndIsReportedAsItStarts) {
  EXPECT_TRUE(run(TUTORIAL_FLAG::DECKEDIT));
  EXPECT_FALSE(run(TUTORIAL_FLAG::DECKEDIT));
  for (int32_t page = 0;
       const char* ending : {"the card in it.", "behind the line.", "feels right!"}) {
    player.sees(ending);
    EXPECT_TRUE(tutorials()->IsScriptPlaying());
    player.wait(0.1);
    player.screenshot(fmt::format("tutorial_talk_{}", page++));
    player.tapScreen();
  }
  // 0x10 is 1 << 4, the one bit of the one tutorial run. It is checked before the end is awaited,
  // because the report goes out at the start.
  EXPECT_EQ(serverFlag(), 0x10);
  player.waitFor([&] { return ended == 1; });
  EXPECT_FALSE(tutorials()->IsScriptPlaying());
}

TEST_F(Tutorials, EveryKindHasAScriptThatSaysSomethingAndEnds) {
  // The bound is the last kind by value; a kind added after it would go untested until the bound
  // moves.
  for (int32_t kind = 0; kind <= toInt(TUTORIAL_FLAG::ALCHEMIST_DECKEDIT); ++kind) {
    SCOPED_TRACE(kind);
    run(static_cast<TUTORIAL_FLAG>(kind));
    // A space stands for any sentence, whatever its words.
    player.waitFor([&] { return player.canSee(" "); }, "a line");
    // Kinds run in order, so `ended` equals `kind` until the current one finishes: kind 3 starts
    // at 3 and leaves 4. Twenty taps of 0.3 seconds limit a script that never ends.
    for (int32_t taps = 0; ended == kind && taps < 20; ++taps) {
      player.tapScreen();
      player.wait(0.3);
    }
    ASSERT_EQ(ended, kind + 1);
  }
}

TEST_F(Tutorials, OneThatCannotLoadStillEndsAndOneThatIsLeftNoLongerPlays) {
  run(TUTORIAL_FLAG::EXPLORE);
  sceneMgr().setNextSceneID(SCENE_RESULT);
  waitForScene(SCENE_RESULT);
  EXPECT_FALSE(tutorials()->IsScriptPlaying());

  // With no catalog and just an empty resource at its path, the script has nothing to load.
  fileLoader().clearCatalog();
  Resources::add("script/tutorial/card_inve/card_inve.txt", "");
  run(TUTORIAL_FLAG::CARDINVE);
  player.waitFor([&] { return ended == 1; });
  EXPECT_FALSE(tutorials()->IsScriptPlaying());
}

TEST_F(Tutorials, StoredBitsWinOverTheServersUntilItHasThem) {
  // 5 is bits 0 and 2, while the server's 2 is bit 1. The stored value replaces the server's and
  // is not merged with it: the account ends at 5, not 7.
  StoredSettings::setInt(TutorialMgr::TutorialFlagKey, 5);
  // Drops the instance so that the next one starts from the value just stored.
  TutorialMgr::delete_();
  // The first upload is refused, so the stored bits must survive for the second call, which
  // delivers them and clears the store.
  server.inject("SetTutorialFlag", Fault::refusal(SV_ERR::GENERIC));
  TutorialMgr::adoptServerFlag(2);
  player.wait(1);
  EXPECT_TRUE(TutorialMgr::HasStoredFlags());
  EXPECT_FALSE(tutorials()->isFinished(TUTORIAL_FLAG::EXPFUSION_BASESELECT));

  TutorialMgr::adoptServerFlag(2);
  player.waitFor([] { return !TutorialMgr::HasStoredFlags(); });
  EXPECT_EQ(serverFlag(), 5);
}

TEST_F(Tutorials, TheGuidePointsAtTheHighestPriorityThatIsThere) {
  // Far has priority 10 and Near 5. The 99 on Near belongs to a CLEAR row, which does not apply to
  // this quest's progress. Gone is not in the scene, yet its row still sets DisableUnlock.
  QuestGuideContainer::Instance()->loadNow([](const std::string&) {
    return "0,105,0,0,RECEIVE,*,Near,,5\n105,,,,,Home/"
           "StoryMenu,Far,,10\n105,,,,,*,Gone,DisableUnlock\n"
           "105,,,,CLEAR,*,Near,,99,,,,,1\n";
  });
  gameMgr().notification_info()->quest_progress = {{105, 0}};
  const Ref<QuestGuideMgr> guides = QuestGuideMgr::Instance();
  // Takes the target's last child to be the guide's pointer, so the target must have a child by
  // then.
  const auto isPointedAt = [](Ref<SceneObject> target) {
    return target->children().back()->child(0)->activeInHierarchy();
  };
  const Ref<SceneObject> near = SceneObject::find("Near");
  const Ref<SceneObject> far = SceneObject::find("Far");

  guides->SetupGuide(0);
  player.wait(2);
  player.screenshot("quest_guide");
  EXPECT_TRUE(guides->HasFlag(QuestGuide::Flags::DisableUnlock));
  EXPECT_FALSE(guides->HasGuide(1));
  EXPECT_TRUE(isPointedAt(far));
  EXPECT_FALSE(isPointedAt(near));
  // Hiding the target is enough for the guide to move on; SetupGuide is not called again.
  far->setActive(false);
  player.wait(0.1);
  EXPECT_TRUE(isPointedAt(near));
}

TEST_F(Tutorials, AMiniStoryKeepsOneVariantAndShowsItsSpeaker) {
  // Rows of id 4 and the row with 0 in its second column are left out. The two rows kept are
  // numbered from 0, so 1 is Ben's and 2 is null.
  Resources::add("npcevent/ministory/ministory.csv",
                 "4,1,71,50001000,1,Other,Wrong\n5,0,71,50001000,1,Never,Wrong\n"
                 "5,1,70,50001000,1,Ann,First\n5,1,10,10001000,,Ben,Second\n");
  const Ptr<Scriptor> script = ScriptorMgr::Instance()->createScriptor("mini");
  script->setScript(
      "MsgWindow msg CreateStory\nCharacterImage a Create01\nCharacterImage b Create01\n"
      "msg SetMiniStoryTalk 0 a b\nmsg Open\nWait msg\n");
  // Must come before start(), since the script's SetMiniStoryTalk asks for row 0 of this table.
  NPCEventMgr::Instance()->loadTalkCsvData(NPCEventMgr::EVENT_TYPE::MINISTORY_STAGEQUEST, 5, -1,
                                           script);
  script->start();
  player.sees("First");
  EXPECT_TRUE(player.canSee("Ann"));
  EXPECT_FALSE(player.canSee("Auto"));
  EXPECT_EQ(script->getValue<ScriptorVariableNumber>("a.active")->getInt(), 1);
  EXPECT_EQ(NPCEventMgr::Instance()->getTalkCsvData(1)->picture->topic, 10);
  EXPECT_FALSE(NPCEventMgr::Instance()->getTalkCsvData(2));
}

}  // namespace
