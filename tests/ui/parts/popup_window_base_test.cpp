/*
 * Checks the pop-up windows in a running UI: the offer's texts, warning and button, the lane that
 * pop-ups queue in, the big banner, and the gacha lineup opened from a pop-up. A test makes a
 * record, usually sets it as the current one in PopupMgr, turns it into a dictionary through
 * PopupModel and hands that to the window. The order matters for the banner, which reads the
 * current record as well as its dictionary. The last fixture serves the lineup from a bundle that
 * arrives late, to catch a pop-up that is destroyed in between.
 */
#include "ui/parts/popups/popup_window_base.h"

#include "app/session/game_mgr.h"
#include "assets/patch_test.h"
#include "collection/cardinfo/card_info_window.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/templates/template.h"
#include "engine/widgets/label.h"
#include "gacha/lineup/gacha_lineup_window.h"
#include "net/api/core/popup.h"
#include "net/api/records/user.h"
#include "support/window_test.h"
#include "ui/looks/color_change.h"
#include "ui/parts/popups/popup_mgr.h"
#include "ui/parts/popups/popup_windows.h"
#include "ui/windows/cmn_window_base.h"
#include "ui/windows/window_mgr.h"

namespace {

// An offer's window: what it costs, what the player has, and whether it can be had.
class PopupOffer : public WindowTest {
 protected:
  // An empty user record starts the player with no crystals, and gives setUserInfoCoin() something
  // to change.
  PopupOffer() { gameMgr().setUserInfo(makePtr<proto::UserInfo>()); }

  // Builds a small window that has just the widgets these tests read, and fills it as a real
  // pop-up would be. The same record is made current and turned into the dictionary, so the two
  // cannot disagree.
  Ref<ui::PopupWindowBase> offer(proto::ItemShopLineupInfo item) {
    const auto info = makePtr<proto::PopupInfo>(
        proto::PopupInfo{.popup_type = POPUP_TYPE::ITEM_SHOP, .item_lineup = {item}});
    ServiceLocator<PopupMgr>::Instance()->set_currentPopupInfo(info);
    const auto window = show<ui::PopupWindowBase>(R"(
      <Window component="PopupWindowBase PopupModel" size="600 400">
        <Label id="m_crystal_num" width="400" y="100"/>
        <Label id="m_price" width="400" y="50"/>
        <Label id="m_warning_lbl" width="400"/>
        <Object id="m_btn_color" component="WidgetChildColorChange"/>
      </Window>)");
    window->UpdateUI(PopupModel::CreateUpdateDictionaly(info));
    // Kept for textOf() and isWarned(), which look labels up with at(): a name outside this list,
    // or a call before offer(), throws.
    for (const char* name : {"m_crystal_num", "m_price", "m_warning_lbl"})
      m_labels[name] = SceneObject::find(name)->getComponent<Label>();
    return window;
  }
  // Waits until the banner has opened and not just until it exists, so that its buttons are laid
  // out and can be tapped.
  Ref<ui::SpecialBigBannerWindow> bigBanner() {
    Ref<ui::SpecialBigBannerWindow> window;
    player.waitFor(
        [&] {
          window = center->getComponentInChildren<ui::SpecialBigBannerWindow>(Search::All);
          return window && window->isOpen();
        },
        "the big banner");
    return window;
  }
  std::string textOf(const std::string& name) const { return m_labels.at(name)->text(); }
  // Goes by whether the label is visible, not by its text, since a hidden label may still hold an
  // old warning.
  bool isWarned() const { return m_labels.at("m_warning_lbl")->object()->activeInHierarchy(); }

 private:
  std::map<std::string, Ref<Label>> m_labels;
};

// A shortage warns but leaves the button enabled, unlike a sold-out offer.
TEST_F(PopupOffer, AShortageIsToldUntilTheCrystalsAreEnough) {
  const Ref<ui::PopupWindowBase> window = offer({.price = 10, .stock_remain_num = 5});
  EXPECT_EQ(textOf("m_price"), "10 crystals");
  EXPECT_EQ(textOf("m_crystal_num"), "0");
  EXPECT_TRUE(isWarned());
  EXPECT_EQ(textOf("m_warning_lbl"), "You do not have enough crystals.");
  EXPECT_TRUE(window->isBtnEnabled());

  // 4 and 6 add up to 10, exactly the price, and that is enough. Nobody calls UpdateUI() here: the
  // window has to hear of the change by itself.
  gameMgr().setUserInfoCoin(4, 6);
  EXPECT_EQ(textOf("m_crystal_num"), "10");
  EXPECT_FALSE(isWarned());
  EXPECT_TRUE(window->isBtnEnabled());
}

TEST_F(PopupOffer, ASoldOutOfferGreysItsButton) {
  // With 20 crystals against a price of 10, the stock is the one thing left that can raise the
  // warning.
  gameMgr().setUserInfoCoin(20, 0);
  const Ref<ui::PopupWindowBase> window =
      offer({.price = 10, .stock_remain_num = 0, .stock_type = 1});
  EXPECT_TRUE(isWarned());
  EXPECT_EQ(textOf("m_warning_lbl"), "This offer is sold out.");
  EXPECT_FALSE(window->isBtnEnabled());
}

// While its lane still shows another window, a pop-up waits out of sight, also when the crystals
// change and it is filled again.
TEST_F(PopupOffer, APopUpWaitsHiddenForItsLane) {
  // Holds the pop-up lane, so that whatever is requested next has to wait behind it.
  const Ref<SceneObject> shown = SceneObject::create("Shown");
  WindowMgr::Instance()->add(shown, WindowMgr::KIND::POPUP, false);
  // Each kind has a create function of its own, so each must keep to the rule by itself; the table
  // runs them through the same steps.
  const struct {
    POPUP_TYPE type;
    WindowMgr::CreateData (*request)(const PopupParam&);
  } kinds[] = {{POPUP_TYPE::MISSION, &ui::InduceMissionWindow::create},
               {POPUP_TYPE::QUEST, &ui::InduceQuestWindow::create},
               {POPUP_TYPE::INFOMATION, &ui::InformationWindow::create},
               {POPUP_TYPE::PRESENT, &ui::PresentWindow::create}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(toInt(kind.type));
    const auto info = makePtr<proto::PopupInfo>(proto::PopupInfo{
        .popup_type = kind.type, .title_text = "Waiting", .mission = {{.title = "Report"}}});
    ServiceLocator<PopupMgr>::Instance()->set_currentPopupInfo(info);
    WindowMgr::Instance()->addOpenRequest(kind.request(PopupModel::CreateUpdateDictionaly(info)));
    Ref<ui::PopupWindowBase> window;
    // The search includes inactive objects, since the window is made at once but kept hidden.
    player.waitFor(
        [&] {
          return bool(window = center->getComponentInChildren<ui::PopupWindowBase>(Search::All));
        },
        "the pop-up");
    // Long enough for a window that wrongly opens to be caught.
    stepSeconds(1);
    EXPECT_FALSE(window->object()->activeSelf());
    // New crystals make the window fill itself again, and that must not switch it on.
    gameMgr().setUserInfoCoin(3, 4);
    step();
    EXPECT_FALSE(window->object()->activeSelf());
    // Emptying the lane removes this kind's window, which the next round's search would otherwise
    // find first. The blocking window is then entered again, and the step lets the removal finish.
    WindowMgr::Instance()->clear(WindowMgr::KIND::POPUP);
    WindowMgr::Instance()->add(shown, WindowMgr::KIND::POPUP, false);
    step();
  }
}

// A screen that holds no card window gets one with the lineup, for the details of its cards.
TEST_F(PopupOffer, TheLineupBringsTheCardWindowWhereThereIsNone) {
  const auto info = makePtr<proto::PopupInfo>(
      proto::PopupInfo{.popup_type = POPUP_TYPE::GACHA, .gacha = {{.gachaid = 201, .groupid = 2}}});
  const auto model = show<PopupModel>(R"(<Object component="PopupModel"/>)");
  model->Init(info);
  // If a card window were there already, the wait below would prove nothing.
  ASSERT_FALSE(ui::cardinfo::CardInfoWindow::Instance());
  model->OpenGachaLineUpWindow();
  // The lineup is made hidden, to show with its prizes.
  Ref<SceneObject> root = model->object();
  while (root->parent()) root = root->parent();
  // Searched from the topmost object, because the lineup is not made beneath the model that asked
  // for it.
  player.waitFor(
      [&] {
        return ui::cardinfo::CardInfoWindow::Instance() &&
               root->getComponentInChildren<ui::gacha::GachaLineupWindow>(Search::All);
      },
      "the lineup and the card window");
  // The card window comes under the UI camera itself, not an anchor, and both share one wall.
  const Ref<SceneObject> card_window = ui::cardinfo::CardInfoWindow::Instance()->object();
  EXPECT_TRUE(card_window->isChildOf(Global::getUICamera()->object()));
  EXPECT_FALSE(card_window->isChildOf(Global::getAnchor(Global::ANCHOR::C)));
  // One frame after both have come, the wall must be gone. Had each raised a wall and just one
  // been taken down, the screen would still be blocked.
  step();
  EXPECT_TRUE(isScreenFree());
}

// The big banner lays itself out by the type of the pop-up that is current.
TEST_F(PopupOffer, TheBigBannerShowsTheButtonsOfItsPopupsType) {
  struct Case {
    POPUP_TYPE type;
    bool gacha_buttons;
    bool decision_button;
  };
  // A gacha shows its own set of buttons; the two shops show the single decision button, labelled
  // with the record's text.
  for (const Case& c :
       {Case{POPUP_TYPE::GACHA, true, false}, Case{POPUP_TYPE::ITEM_SHOP, false, true},
        Case{POPUP_TYPE::CRYSTAL_SHOP, false, true}}) {
    SCOPED_TRACE(toInt(c.type));
    const auto info =
        makePtr<proto::PopupInfo>(proto::PopupInfo{.popup_type = c.type, .button_text = "Take it"});
    ServiceLocator<PopupMgr>::Instance()->set_currentPopupInfo(info);
    WindowMgr::Instance()->addOpenRequest(
        ui::SpecialBigBannerWindow::create(PopupModel::CreateUpdateDictionaly(info)));
    const Ref<ui::SpecialBigBannerWindow> window = bigBanner();
    const Ref<SceneObject> shown = window->object();
    EXPECT_EQ(shown->findDescendant("m_gacha_root")->activeInHierarchy(), c.gacha_buttons);
    EXPECT_EQ(shown->findDescendant("m_button_event")->activeInHierarchy(), c.decision_button);
    if (c.decision_button) {
      const Ref<SceneObject> decision = shown->findDescendant("m_button_event");
      EXPECT_EQ(decision->getComponentInChildren<Label>(Search::All)->text(), "Take it");
    }
    // Removed before the next type, as bigBanner() takes the first banner it finds and could
    // return this one.
    destroy(shown);
    step();
  }
}

// Its decision button makes the plain window and keeps it out of sight.
TEST_F(PopupOffer, TheBigBannersDecisionMakesAHiddenWindow) {
  const auto info =
      makePtr<proto::PopupInfo>(proto::PopupInfo{.popup_type = POPUP_TYPE::ITEM_SHOP});
  ServiceLocator<PopupMgr>::Instance()->set_currentPopupInfo(info);
  WindowMgr::Instance()->addOpenRequest(
      ui::SpecialBigBannerWindow::create(PopupModel::CreateUpdateDictionaly(info)));
  bigBanner();
  player.tap("m_button_event");
  Ref<ui::cmn::CmnWindowBase> made;
  player.waitFor(
      [&] {
        for (const Ref<ui::cmn::CmnWindowBase>& window :
             center->getComponentsInChildren<ui::cmn::CmnWindowBase>(Search::All)) {
          // The banner's own object can answer the same search, so it is passed over; what remains
          // is the window that the tap made.
          if (!window->getComponent<ui::SpecialBigBannerWindow>()) made = window;
        }
        return bool(made);
      },
      "the plain window");
  // The new window exists but stays inactive, as the banner is still in front.
  EXPECT_FALSE(made->object()->activeSelf());
}

// The lineup's template comes in a bundle that is fetched on first use, a few frames after it was
// asked for, and the screen already holds the card window.
class PopupLineupLoadingLate : public PatchTest {
 protected:
  // Publishes the lineup as an on-demand bundle, so update() learns of it without fetching its
  // content. The UI root and the card window are made by hand, which leaves the lineup as the one
  // thing to wait for.
  PopupLineupLoadingLate() {
    publish(
        {{"lineup",
          {kOnDemand,
           {{"03_UI_Assets/Gacha/Gacha_WindowLineup.xml", R"(<Object name="LateLineup"/>)"}}}}});
    EXPECT_TRUE(update());
    Template::parse("<UiRoot/>")->instantiate()->set_name(std::string(Global::UI_ROOT_NAME));
    SceneObject::create("Cards")->addComponent<ui::cardinfo::CardInfoWindow>();
  }

  // Free means that a ray through the middle of the screen meets no collider; a wall would be hit
  // there.
  static bool isScreenFree() { return !Pointer::raycast(Screen::size() / 2.0f); }
};

// A pop-up that goes before its lineup has come takes the lineup's wall down with it: the lineup's
// arrival, which would have, is no longer heard.
TEST_F(PopupLineupLoadingLate, APopupThatGoesFirstTakesTheWallWithIt) {
  const auto info = makePtr<proto::PopupInfo>(
      proto::PopupInfo{.popup_type = POPUP_TYPE::GACHA, .gacha = {{.gachaid = 201, .groupid = 2}}});
  const Ref<SceneObject> holder = SceneObject::create("Popup");
  const Ref<PopupModel> model = holder->addComponent<PopupModel>();
  model->Init(info);
  model->OpenGachaLineUpWindow();
  // Guards the test's premise: if the lineup had come at once, destroying the pop-up would no
  // longer fall into the loading time.
  ASSERT_FALSE(isScreenFree()) << "the lineup was to be still loading, behind its wall";
  destroy(holder);
  // Gives the bundle time to arrive after its asker has gone. The wall must be down by then, and
  // the template must not have been made into an object.
  stepSeconds(1);
  EXPECT_TRUE(isScreenFree());
  EXPECT_FALSE(SceneObject::find("LateLineup"));
}

}  // namespace
