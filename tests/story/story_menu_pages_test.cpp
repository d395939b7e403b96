#include "story/menu/story_menu.h"

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/image.h"
#include "sandbox/server/handlers/account.h"
#include "story/menu/story_menu_items.h"
#include "story/menu/story_release_window.h"
#include "story/playback/story_mgr.h"
#include "support/app_test.h"

namespace {

using proto::StoryUnlockMaterialInfo;

constexpr int32_t kMedal = 4001;

class StoryMenuPages : public AppTest {
 protected:
  void enter(bool with_alchemist = true) {
    launchInto(SCENE_HOME);
    if (!with_alchemist) {
      server.edit([](sandbox::Call& call) {
        call.state<sandbox::Account>().unlock_feature_flag &=
            ~(int64_t{1} << toInt(FEATURE_TYPE::DRAVEL_ALCHEMIST));
      });
    }
    sceneMgr().setNextSceneID(SCENE_STORY_MENU);
    waitForScene(SCENE_STORY_MENU);
    player.waitFor([] { return StoryMenu::getInstance() && StoryMgr::Instance()->event_storyinfo; },
                   "the story lists");
    player.wait(1);
  }
  // The window's object of that name.
  static Ref<SceneObject> part(std::string_view name) {
    const auto window = SceneObject::findComponent<StoryReleaseWindow>();
    std::vector<Ref<SceneObject>> open{window->object()};
    while (!open.empty()) {
      const Ref<SceneObject> each = open.back();
      open.pop_back();
      if (each->name() == name) return each;
      for (const Ref<SceneObject>& child : each->children()) open.push_back(child);
    }
    ADD_FAILURE() << "no " << name;
    return {};
  }
  // The indexes of the rows of that kind that are shown, from the top down; each must lie in its
  // list's view in full.
  template <class Row>
  static std::vector<int32_t> rowsInFull() {
    std::vector<Ref<Row>> rows = SceneObject::findComponents<Row>();
    std::ranges::sort(rows, {}, [](const Ref<Row>& row) { return -row->pos().y; });
    std::vector<int32_t> indexes;
    for (const Ref<Row>& row : rows) {
      const float view = row->template getComponentInParents<ui::common::DynamicPicker>()->size().y;
      EXPECT_LE(row->pos().y, 0) << "row " << row->index() << " is cut at the top";
      EXPECT_GE(row->pos().y - row->size().y, -view) << "row " << row->index() << " is cut below";
      indexes.push_back(row->index());
    }
    return indexes;
  }
};

// The first page opens on the part's newest chapter, and a part of four shows all four.
TEST_F(StoryMenuPages, TheChapterListOpensOnItsNewestChapterWithEveryChapterInView) {
  enter();
  const auto rows = SceneObject::findComponents<ui::story::MainStoryListItem>();
  ASSERT_EQ(rows.size(), 4u);
  const auto picker = rows.front()->getComponentInParents<ui::common::DynamicPicker>();
  EXPECT_EQ(picker->item_select_index(), 3);
  EXPECT_EQ(StoryMgr::Instance()->select_chapter_idx, 3);
  EXPECT_THAT(rowsInFull<ui::story::MainStoryListItem>(), testing::ElementsAre(0, 1, 2, 3));
}

// The newest part with chapters opens first, but not the alchemist's while that commander is
// locked.
class FirstPart : public StoryMenuPages, public testing::WithParamInterface<bool> {};

TEST_P(FirstPart, PassesOverTheAlchemistPartWhileItIsLocked) {
  const bool with_alchemist = GetParam();
  server.inject("StoryMainShow",
                Fault::body(R"({"parts":[)"
                            R"({"name":"One","sections":[{"story_main_sectionid":100}]},)"
                            R"({"name":"Two","sections":[{"story_main_sectionid":200}]},)"
                            R"({"name":"Three","sections":[{"story_main_sectionid":300}]}]})"));
  enter(with_alchemist);
  ASSERT_EQ(gameMgr().isUnlockFeature(FEATURE_TYPE::DRAVEL_ALCHEMIST), with_alchemist);
  const int32_t expected = with_alchemist ? 2 : 1;
  EXPECT_EQ(StoryMenu::Instance()->part_index(), expected);
  EXPECT_EQ(StoryMgr::Instance()->select_part_idx, expected);
}

INSTANTIATE_TEST_SUITE_P(Alchemist, FirstPart, testing::Bool());

struct EpisodeCase {
  std::string name;
  // Of each episode of the chapter, in order.
  std::vector<int32_t> state_flags;
  int32_t shown;
};

// A chapter of two episodes or more whose last one is new or locked opens at its end, any other
// at its start, and Start takes the episode shown.
class EpisodePage : public StoryMenuPages, public testing::WithParamInterface<EpisodeCase> {};

TEST_P(EpisodePage, OpensAtTheEndAfterANewOrLockedLastEpisode) {
  std::string stories;
  for (size_t i = 0; i < GetParam().state_flags.size(); ++i) {
    stories += fmt::format(R"({}{{"story_mainid":{},"state_flag":{},"title":"Episode {}"}})",
                           i == 0 ? "" : ",", 10001 + i, GetParam().state_flags[i], i);
  }
  server.inject("StoryMainShow",
                Fault::body(fmt::format(R"({{"parts":[{{"name":"One","sections":[)"
                                        R"({{"story_main_sectionid":100,"stories":[{}]}}]}}]}})",
                                        stories)));
  enter();
  StoryMgr::Instance()->select_chapter_idx = 0;
  StoryMenu::Instance()->selectBtnClick();
  player.wait(0.5);
  EXPECT_EQ(StoryMgr::Instance()->select_story_idx, GetParam().shown);
  EXPECT_EQ(rowsInFull<ui::story::MainStorySubListItem>().size(), GetParam().state_flags.size())
      << "every episode in view";
}

constexpr int32_t kNew = 1;
constexpr int32_t kCleared = 2;
constexpr int32_t kLocked = 4;

// The look of each episode row, by index: the last two digits of its panel's name, and the colour
// drawn on its face beside the title.
struct EpisodeLook {
  std::string look;
  Vec3 face;
};

std::map<int32_t, EpisodeLook> episodeLooks() {
  const Image screen = Graphics::capture();
  std::map<int32_t, EpisodeLook> looks;
  for (const auto& row : SceneObject::findComponents<ui::story::MainStorySubListItem>()) {
    for (const auto& panel : row->getComponentsInChildren<Sprite>()) {
      const std::string& name = panel->spriteName();
      if (!name.starts_with("ListBase04_")) continue;
      const Ref<Camera> camera = Camera::forLayer(panel->object()->layer());
      // A sprite's object is scaled to its size: this is 60 units right of its middle.
      const Vec3 beside{60 / panel->size().x, 0, 0};
      const Vec3 point = camera->worldToScreen(panel->object()->localToWorld(beside));
      // The screen counts rows from the bottom, the picture from the top.
      const Color32 pixel = screen.at(static_cast<int32_t>(point.x),
                                      screen.height - 1 - static_cast<int32_t>(point.y));
      looks[row->index()] = {name.substr(name.size() - 2), Vec3(pixel.r, pixel.g, pixel.b)};
    }
  }
  return looks;
}

std::map<int32_t, std::string> suffixes(const std::map<int32_t, EpisodeLook>& looks) {
  std::map<int32_t, std::string> names;
  for (const auto& [index, look] : looks) names[index] = look.look;
  return names;
}

// Only the episode that Start would begin shows the selected look, at opening and after a tap
// moves the selection; and the selected look stands apart from an open and a locked one, which
// differ less between themselves.
TEST_F(StoryMenuPages, OnlyTheSelectedEpisodeLooksSelected) {
  server.inject("StoryMainShow",
                Fault::body(R"({"parts":[{"name":"One","sections":[{"story_main_sectionid":100,)"
                            R"("stories":[{"story_mainid":10001,"state_flag":1,"title":"First"},)"
                            R"({"story_mainid":10002,"state_flag":5,"title":"Second"},)"
                            R"({"story_mainid":10003,"state_flag":5,"title":"Third"}]}]}]})"));
  enter();
  StoryMgr::Instance()->select_chapter_idx = 0;
  StoryMenu::Instance()->selectBtnClick();
  player.wait(0.5);
  player.screenshot("story_menu_episodes_opened");
  ASSERT_EQ(StoryMgr::Instance()->select_story_idx, 2);
  const auto opened = episodeLooks();
  // A locked episode keeps its locked look, selected or not.
  EXPECT_THAT(suffixes(opened), testing::ElementsAre(testing::Pair(0, "00"), testing::Pair(1, "02"),
                                                     testing::Pair(2, "02")));

  player.tap("First");
  player.wait(1);
  player.screenshot("story_menu_episodes_first_chosen");
  EXPECT_EQ(StoryMgr::Instance()->select_story_idx, 0);
  const auto chosen = episodeLooks();
  EXPECT_THAT(suffixes(chosen), testing::ElementsAre(testing::Pair(0, "01"), testing::Pair(1, "02"),
                                                     testing::Pair(2, "02")));

  const Vec3 open = opened.at(0).face;
  const Vec3 locked = opened.at(1).face;
  const Vec3 selected = chosen.at(0).face;
  EXPECT_GT(glm::distance(open, selected), 2 * glm::distance(open, locked))
      << fmt::format("open {} {} {}, selected {} {} {}, locked {} {} {}", open.x, open.y, open.z,
                     selected.x, selected.y, selected.z, locked.x, locked.y, locked.z);
}

INSTANTIATE_TEST_SUITE_P(LastEpisode, EpisodePage,
                         testing::Values(EpisodeCase{"New", {kCleared, kCleared, kNew}, 2},
                                         EpisodeCase{"Locked", {kCleared, kNew, kLocked}, 2},
                                         EpisodeCase{"TheOnlyOneNew", {kNew}, 0},
                                         EpisodeCase{"Cleared", {kCleared, kCleared, kCleared}, 0}),
                         [](const testing::TestParamInfo<EpisodeCase>& info) {
                           return info.param.name;
                         });

struct PriceCase {
  std::vector<StoryUnlockMaterialInfo> materials;
  bool payable;
  bool affordable;
  // How far the row of slots moves from its place, in slot distances.
  float shift;
};

// The slots in use are centred, and the unlock is offered only when every price is held.
TEST_F(StoryMenuPages, TheReleaseWindowCentresItsPricesAndOffersWhatCanBePaid) {
  const StoryUnlockMaterialInfo held{.pay_type = PAY_TYPE::ITEM, .pay_typeid = kMedal, .price = 50};
  const StoryUnlockMaterialInfo more{.pay_type = PAY_TYPE::ITEM, .pay_typeid = kMedal, .price = 51};
  const StoryUnlockMaterialInfo gold{.pay_type = PAY_TYPE::GOLD, .price = 100};
  const PriceCase cases[] = {
      {{held}, true, true, 1},
      {{gold, more}, true, false, 0.5f},
      {{held, gold, held}, true, true, 0},
      {{}, false, false, 0},
  };
  enter();
  const Ref<StoryMenu> menu = StoryMenu::Instance();
  std::optional<float> first_x;
  float slot_distance = 0;
  for (const PriceCase& each : cases) {
    proto::StorySubEventInfo story{.sub = {.story_subid = 30010002, .title = "A Test"},
                                   .materials = each.materials};
    menu->openStoryReleaseWindow(story);
    player.sees("Open a Story");
    const Ref<SceneObject> row = part("itemListPos");
    if (!first_x) {
      // The first case has one slot of three in use, shifted by one slot distance.
      slot_distance = row->child(1)->localPosition().x - row->child(0)->localPosition().x;
      first_x = row->localPosition().x - slot_distance;
    }
    EXPECT_EQ(part("releaseObj")->activeSelf(), each.payable);
    EXPECT_EQ(part("lockObj")->activeSelf(), !each.payable);
    if (each.payable) {
      EXPECT_EQ(part("btnObj")->activeSelf(), each.affordable);
      EXPECT_EQ(part("errTextLabel")->activeSelf(), !each.affordable);
      EXPECT_FLOAT_EQ(row->localPosition().x, *first_x + slot_distance * each.shift);
    }
    player.tap(each.payable ? "Cancel" : "Close");
    player.doesNotSee("Open a Story");
  }
}

// The unlock button sends once, however often it is pressed before the answer.
TEST_F(StoryMenuPages, TappingReleaseTwiceSendsOneRequest) {
  enter();
  StoryMenu::Instance()->openStoryReleaseWindow(
      {.sub = {.story_subid = 30010002, .title = "The Last Float"},
       .materials = {{.pay_type = PAY_TYPE::ITEM, .pay_typeid = kMedal, .price = 30}}});
  player.sees("Open a Story");
  const auto window = SceneObject::findComponent<StoryReleaseWindow>();
  window->receive("OnClickRelease");
  window->receive("OnClickRelease");
  player.doesNotSee("Open a Story");
  EXPECT_EQ(std::ranges::count(server.requests, "StoryEventUnlock"), 1);
}

// An unlock pressed while another story request is on its way is dropped; the window must not
// wait for an answer that never comes.
TEST_F(StoryMenuPages, AnUnlockDroppedWhileBusyLeavesTheWindowUsable) {
  enter();
  StoryMenu::Instance()->openStoryReleaseWindow(
      {.sub = {.story_subid = 30010002, .title = "The Last Float"},
       .materials = {{.pay_type = PAY_TYPE::ITEM, .pay_typeid = kMedal, .price = 30}}});
  player.sees("Open a Story");
  const auto window = SceneObject::findComponent<StoryReleaseWindow>();
  StoryMgr::Instance()->is_busy = true;
  window->receive("OnClickRelease");
  EXPECT_FALSE(window->is_busy());
  StoryMgr::Instance()->is_busy = false;
  player.tap("Cancel");
  player.doesNotSee("Open a Story");
  EXPECT_EQ(std::ranges::count(server.requests, "StoryEventUnlock"), 0);
}

}  // namespace

namespace {

// A second start while the first is on its way sends nothing more.
TEST_F(StoryMenuPages, AStartWhileOneIsOnItsWaySendsNothing) {
  enter();
  player.tap("Prologue");
  player.sees("The Last Lamp");
  const Ref<StoryMenu> menu = StoryMenu::Instance();
  menu->receive("onEnter");
  menu->receive("onEnter");
  waitForScene(SCENE_STORY);
  EXPECT_EQ(std::ranges::count(server.requests, "StoryMainStart"), 1);
}

// The chapter's voices are on the device, so they take frames to bind after the start is
// answered; a start pressed meanwhile sends nothing either.
TEST_F(StoryMenuPages, AStartWhileTheVoicesBindSendsNothing) {
  enter();
  installArchives({"cv_ep0100.cpk"});
  player.tap("Prologue");
  player.sees("The Last Lamp");
  const Ref<StoryMenu> menu = StoryMenu::Instance();
  menu->receive("onEnter");
  player.waitFor([] { return StoryMgr::Instance()->mainstart_data != nullptr; },
                 "the start's answer");
  menu->receive("onEnter");
  waitForScene(SCENE_STORY);
  EXPECT_EQ(std::ranges::count(server.requests, "StoryMainStart"), 1);
}

}  // namespace
