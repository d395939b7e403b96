/*
 * Drives the costume window as a player would, against a sandbox server whose replies are queued
 * before the step that asks for them. Opening sends CostumeShow, the reply's ids become rows, a
 * tap on a row previews it, and the close button sends the choice as CostumeSet. The tests compare
 * the text on screen with the requests the server received, so a choice that is shown but not yet
 * saved can be told from a saved one.
 */
#include "assets/local_content.h"
#include "decks/costume/cmn_model_change_window.h"
#include "engine/templates/template.h"
#include "engine/widgets/texture_widget.h"
#include "support/player.h"
#include "support/sandbox_test.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/ui_host.h"
#include "ui/windows/lazy_window.h"

using ui::cmn::CmnModelChangeItem;
using ui::cmn::CmnModelChangeWindow;

namespace {

class CostumeWindow : public SandboxTest {
 protected:
  CostumeWindow() {
    logInAsUser();
    installLocalContent();
    // The window needs a root object with this exact name in the scene; the test scene starts
    // without the game's own, so a bare one is made here.
    Template::parse("<UiRoot/>")->instantiate()->set_name(std::string(Global::UI_ROOT_NAME));
    CostumeContainer::Instance()->loadNow(
        [](const std::string&) { return "7,Night Cloak,1,1,1,1\n"; });
  }

  void openAndChooseTheCloak() {
    // The reply has to be queued first, since opening the window sends the request.
    server.inject("CostumeShow", sandbox::Fault::body(R"({"costumeids":[7]})"));
    m_window.use([](Ref<CmnModelChangeWindow> window) { window->open(DRAVEL_TYPE::THIEF); });
    player.tap(entry(1));
    player.sees("Night Cloak");
  }
  // The list's row that shows that entry, once the window shows it.
  Ref<CmnModelChangeItem> entry(int32_t index) {
    Ref<CmnModelChangeItem> found;
    player.waitFor(
        [&] {
          // The window is made some time after it is asked for, so each try fetches it anew and
          // gives up early while it is absent or shut. The rows are searched only after that.
          const Ref<CmnModelChangeWindow> window = m_window.get();
          if (!window || !window->isOpen()) return false;
          for (const auto& item : window->object()->getComponentsInChildren<CmnModelChangeItem>()) {
            if (item->index() == index) found = item;
          }
          return bool(found);
        },
        "the entry");
    return found;
  }

  Player player{[] { step(); }};
  LazyWindow<CmnModelChangeWindow> m_window{"Cmn_WindowModelChange"};
};

TEST_F(CostumeWindow, OnlyTheCloseButtonSavesTheChoice) {
  openAndChooseTheCloak();
  // Leaving by the back key drops the choice: the request list still holds CostumeShow alone, with
  // no CostumeSet.
  UiHost::back_key();
  player.doesNotSee("Night Cloak");
  EXPECT_THAT(server.requests, testing::ElementsAre("CostumeShow"));

  openAndChooseTheCloak();
  server.inject("CostumeSet", sandbox::Fault::body(R"({"dravel_type":3,"costumeid":7})"));
  player.tap("CloseButton");
  finishRequests();
  EXPECT_EQ(server.lastJson("CostumeSet"), R"({"dravel_type":3,"costumeid":7})");
}

// Such an entry shows the standard look, and choosing it saves the standard look.
TEST_F(CostumeWindow, ACostumeThatTheTableLacksLooksAndIsSavedAsTheStandardLook) {
  // Rows follow the order of the server's ids, counted from 1: 9 is row 1 and 7 is row 2. The
  // table has no row for 9, so choosing row 1 must save costume 0, not 9.
  server.inject("CostumeShow", sandbox::Fault::body(R"({"costumeids":[9,7]})"));
  m_window.use([](Ref<CmnModelChangeWindow> window) { window->open(DRAVEL_TYPE::THIEF); });
  player.tap(entry(2));
  player.sees("Night Cloak");
  m_window.get()->notifySelectModel(1);
  player.doesNotSee("Night Cloak");
  server.inject("CostumeSet", sandbox::Fault::body(R"({"dravel_type":3,"costumeid":0})"));
  player.tap("CloseButton");
  finishRequests();
  EXPECT_EQ(server.lastJson("CostumeSet"), R"({"dravel_type":3,"costumeid":0})");
}

TEST_F(CostumeWindow, TheChosenEntryAloneCarriesTheSelectPicture) {
  openAndChooseTheCloak();
  player.wait(0.5);
  // The search takes in inactive objects too, so the loop has to pass over rows that are not on
  // screen and marks that are switched off before it counts.
  const auto items =
      m_window.get()->object()->getComponentsInChildren<CmnModelChangeItem>(Search::All);
  int32_t marked = 0;
  for (const Ref<CmnModelChangeItem>& item : items) {
    const Ref<SceneObject> mark = item->object()->findDescendant("m_select_icon");
    if (!item->object()->activeInHierarchy() || !mark->activeSelf()) continue;
    ++marked;
    EXPECT_EQ(item->index(), 1) << "the cloak's entry";
    EXPECT_TRUE(mark->getComponent<TextureWidget>()->texture()) << "the picture has loaded";
  }
  EXPECT_EQ(marked, 1);
}

TEST_F(CostumeWindow, AskingWithTheTableAtHandLeavesAnotherWallStanding) {
  // The window is made first without opening it, so that open can be called directly below and the
  // wall checked before another step runs.
  Ref<CmnModelChangeWindow> made;
  m_window.use([&](Ref<CmnModelChangeWindow> window) { made = window; });
  player.waitFor([&] { return bool(made); }, "the window");
  ScreenEffectMgr::Instance()->createWall();
  server.inject("CostumeShow", sandbox::Fault::body(R"({"costumeids":[7]})"));
  made->open(DRAVEL_TYPE::THIEF);
  EXPECT_TRUE(ScreenEffectMgr::Instance()->findEvent("CreateWall"));
  // The wall has done its part in the check and is taken down before the player taps.
  ScreenEffectMgr::Instance()->clearCreateWall();
  player.tap(entry(1));
  player.sees("Night Cloak");
}

TEST_F(CostumeWindow, StaysShutWhenTheServerRefusesTheList) {
  server.inject("CostumeShow", sandbox::Fault::refusal(SV_ERR{-1}));
  m_window.use([](Ref<CmnModelChangeWindow> window) { window->open(DRAVEL_TYPE::THIEF); });
  player.wait(1);
  EXPECT_THAT(server.requests, testing::ElementsAre("CostumeShow"));
  // The window object exists even though the list was refused; it just never opened.
  EXPECT_FALSE(m_window.get()->isOpen());
}

}  // namespace
