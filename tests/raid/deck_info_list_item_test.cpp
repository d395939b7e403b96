/*
 * Runs the raid deck list inside the launched app, against a sandbox server whose collection gets
 * a second deck, and checks what rows show and what taps on them do. The fixture prepares the
 * decks, loads the box and installs the rows' static callbacks; a test then fills verdicts and
 * calls showList. The rows ask for warnings through one callback and report a chosen index through
 * the other. The page of parameters is a static of the row class, so a tap on one row turns it for
 * the rest.
 */
#include "cards/box/card_mgr.h"
#include "engine/render/camera.h"
#include "engine/widgets/controls/button.h"
#include "raid/stage_select/team_sl_st_deck_info_list_item.h"
#include "rules/battle_plugin_mgr.h"
#include "sandbox/server/handlers/collection.h"
#include "support/app_test.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"

namespace {

using ui::teamsl::PARAM_MODE;
using ui::teamsl::TeamSlStDeckInfoListItem;
using ui::teamsl::WARNING_TYPE;
using ui::teamsl::WarningList;
using enum WARNING_TYPE;

// The mercenary's decks: the starter (0), a copy named "Second" (1), and no deck at 2.
class DeckInfoRows : public AppTest {
 protected:
  DeckInfoRows() {
    createUser();
    // The server's collection is changed before the launch and the CardShowSend below, so the box
    // that the client loads already holds both decks.
    server.edit([](sandbox::Call& call) {
      auto& decks = call.state<sandbox::Collection>().decks;
      // Copies the starter's contents into a new deck, so changing idx and name leaves the starter
      // as it was.
      auto second = makePtr<proto::DeckInfo>(*decks.front());
      second->idx = 1;
      second->name = "Second";
      second->is_rental = 0;
      decks.push_back(second);
    });
    launchInto(SCENE_DECKSELECT);
    cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
    // The request is answered later; selecting a deck has to wait until the manager is no longer
    // busy.
    player.waitFor([] { return !cardMgr().is_busy(); }, "the box");
    cardMgr().set_select_deck_dravel_type(DRAVEL_TYPE::MERCENARY);
    cardMgr().select_deck_dravel_type_idx = 0;
    // Looks up verdicts at call time, by the deck's idx. A deck without an entry gets an empty
    // list, which means no warning from this check.
    TeamSlStDeckInfoListItem::OnDeckCheckFunc =
        bind(&m_owner, [this](const Ptr<proto::DeckInfo>& deck) {
          const auto found = verdicts.find(deck->idx);
          return found == verdicts.end() ? WarningList{} : found->second;
        });
    TeamSlStDeckInfoListItem::OnClickButtonFunc +=
        bind(&m_owner, [this](int32_t index) { chosen.push_back(index); });
  }
  ~DeckInfoRows() override {
    // Both callbacks are static and their lambdas capture this fixture, so they must be gone
    // before it is, or rows of a later test would reach a dead object.
    TeamSlStDeckInfoListItem::OnDeckCheckFunc = {};
    TeamSlStDeckInfoListItem::OnClickButtonFunc.clear();
  }

  void showList() {
    // The callback writes to this local by reference, so the function must not return before it
    // has run; the wait below sees to that.
    bool made = false;
    UIMgr::create2DAsync("TeamSlSt_DeckInfoList", Global::ANCHOR::C, Global::LAYER::N,
                         [&](const Ref<SceneObject>& obj) {
                           m_list =
                               obj->getComponentInChildren<ui::common::DynamicList>(Search::All);
                           made = true;
                         });
    player.waitFor([&] { return made; }, "the list");
    // One more than the two decks, so that row 2 has none.
    m_list->setItemCount(3, true);
    m_list->updateItems();
    player.wait(0.5);
  }

  // Matches on the row's own index rather than its place among the children. It returns null for
  // an index that no row has, and the helpers below use the result unchecked, so ask for 0 to 2
  // after showList.
  Ref<TeamSlStDeckInfoListItem> row(int32_t index) const {
    for (const auto& item : m_list->object()->getComponentsInChildren<TeamSlStDeckInfoListItem>())
      if (item->index() == index) return item;
    return nullptr;
  }
  // The middle of an object of a row on the screen, whether or not it takes touches.
  static Vec2 spotOf(const Ref<SceneObject>& object) {
    const Vec3 point = Camera::forLayer(object->layer())->worldToScreen(object->position());
    return {point.x, point.y};
  }
  // The name of the row's sprite whose name begins so, or empty.
  std::string spriteOf(int32_t index, std::string_view prefix) const {
    for (const auto& sprite : row(index)->object()->getComponentsInChildren<Sprite>(Search::All))
      if (sprite->spriteName().starts_with(prefix)) return sprite->spriteName();
    return {};
  }
  // Unlike spriteOf, this compares the whole name and searches without Search::All.
  bool shows(int32_t index, std::string_view name) const {
    for (const auto& sprite : row(index)->object()->getComponentsInChildren<Sprite>())
      if (sprite->spriteName() == name) return true;
    return false;
  }
  Ref<SceneObject> buttonOf(int32_t index) const {
    return row(index)->object()->findDescendant("m_select_btn");
  }

  std::map<int32_t, WarningList> verdicts;
  std::vector<int32_t> chosen;

 private:
  Object m_owner;
  Ref<ui::common::DynamicList> m_list;
};

TEST_F(DeckInfoRows, ARowShowsItsDeckAndATapTurnsEveryRowsPage) {
  showList();
  player.sees("Deck 1");
  player.sees("Second");
  // No deck at index 2 takes the commander's default name, and cannot be chosen.
  player.sees("Deck 3");
  // The verdicts are empty in this test, so this warning comes from the row itself.
  EXPECT_EQ(row(2)->warnings(), WarningList{UNFINISH});
  EXPECT_EQ(spriteOf(2, "TeamLo_Job"), "TeamLo_Job01_01");
  EXPECT_TRUE(shows(0, "TeamSlSt_DeckChosen_00"));
  EXPECT_FALSE(shows(1, "TeamSlSt_DeckChosen_00"));
  player.screenshot("raid_deck_info_rows");

  // Without the rules the parameters are skipped: attributes, skill kinds, attributes. The deck
  // select runs the rules while it lives, so they are taken away here.
  if (const auto rules = battle::BattlePluginMgr::getInstance()) rules->release();
  // getInstance returns null when there is no instance, so it can be used to ask without making
  // one. The page order tested next holds only while the rules are absent.
  ASSERT_FALSE(battle::BattlePluginMgr::getInstance());
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::ATTR);
  player.tap(row(0)->object()->findDescendant("m_deck_name"));
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::SKILL);
  player.sees("Hex");
  // Tapping another row goes on from the page that row 0 reached, and without the rules the second
  // tap leads back to the attributes.
  player.tap(row(1)->object()->findDescendant("m_deck_name"));
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::ATTR);
  // With them: the parameters follow, on every row.
  battle::BattlePluginMgr::Instance();
  // Two taps are needed: attributes to skill kinds, then skill kinds to the parameters, where the
  // same second step went back to the attributes before.
  player.tap(row(0)->object()->findDescendant("m_deck_name"));
  player.tap(row(0)->object()->findDescendant("m_deck_name"));
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::PARAM);
  player.sees("MND");
  player.screenshot("raid_deck_info_parameters");
  EXPECT_TRUE(chosen.empty()) << "a tap on the row chooses nothing";

  player.tap(buttonOf(1));
  EXPECT_EQ(chosen, std::vector<int32_t>{1});
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::PARAM)
      << "the button's tap is not the row's";
}

TEST_F(DeckInfoRows, AWarnedRowIsGreyAndCannotBeChosenYetTurnsThePages) {
  // Set before showList, because rows ask for their verdict when they are updated.
  verdicts[1] = {UNDER_RANK};
  showList();
  // Taking the rules away leaves two pages, so the taps below alternate between SKILL and ATTR.
  if (const auto rules = battle::BattlePluginMgr::getInstance()) rules->release();
  const auto warned = row(1);
  EXPECT_EQ(warned->warnings(), WarningList{UNDER_RANK});
  EXPECT_FALSE(buttonOf(1)->getComponent<Button>()->isEnabled());
  EXPECT_TRUE(buttonOf(0)->getComponent<Button>()->isEnabled());
  player.sees("Deck rank too low");
  // The disabled button chooses nothing: its tap is the row's, which turns every row's page.
  player.tap(spotOf(buttonOf(1)));
  EXPECT_TRUE(chosen.empty());
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::SKILL);
  // A point is tapped rather than the object, so whatever takes touches at that spot receives it,
  // as for the disabled button above.
  player.tap(spotOf(warned->object()->findDescendant("m_deck_name")));
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::ATTR);
  EXPECT_TRUE(chosen.empty());
  // The starter beside it takes both as before.
  player.tap(spotOf(row(0)->object()->findDescendant("m_deck_name")));
  EXPECT_EQ(TeamSlStDeckInfoListItem::paramMode(), PARAM_MODE::SKILL);
  player.tap(buttonOf(0));
  EXPECT_EQ(chosen, std::vector<int32_t>{0});
}

// The plate steps through the row's warnings; that of the deck conditions, once shown, stays.
TEST_F(DeckInfoRows, ThePlateStepsThroughTheWarnings) {
  struct Case {
    WarningList found;
    std::vector<std::string> plates;
  };
  // The plates stand for the warnings: _02 UNDER_RANK, _03 UNDER_HP, _04 UNDER_FAME, _05
  // NOT_ARCHIVED. The second case wraps round to its first plate, while the first case stops at
  // _05.
  const Case cases[] = {
      {{UNDER_RANK, NOT_ARCHIVED}, {"_02", "_05", "_05"}},
      {{UNDER_RANK, UNDER_HP}, {"_02", "_03", "_02"}},
      {{UNDER_FAME}, {"_04", "_04", "_04"}},
  };
  showList();
  for (const Case& c : cases) {
    verdicts[0] = c.found;
    const auto item = row(0);
    // Makes the row fetch the new verdict and start again at its first warning; the second case
    // begins at _02 although the first one ended at _05.
    item->updateItem();
    std::vector<std::string> shown;
    for (int step = 0; step < 3; ++step) {
      const std::string plate = spriteOf(0, "TeamSlSt_DeckWarn_");
      // Keeps the last three characters, such as _02. The row must have a plate here, which holds
      // because no case has an empty warning list.
      shown.push_back(plate.substr(plate.size() - 3));
      // Called after the plate is read, so the first entry is what updateItem showed and the next
      // two follow one step each.
      item->ChangeText();
    }
    EXPECT_EQ(shown, c.plates);
  }
}

}  // namespace
