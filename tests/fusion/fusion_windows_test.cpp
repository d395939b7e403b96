#include "cards/box/card_mgr.h"
#include "cards/rules/master_rows.h"
#include "engine/core/text.h"
#include "engine/io/resources.h"
#include "fusion/result/card_fusion_result.h"
#include "fusion/result/exp_fusion_result_status_disp.h"
#include "fusion/result/gear_fusion_result.h"
#include "fusion/select/display_updaters.h"
#include "fusion/select/evo_fusion_fame_confirm_window.h"
#include "rules/battle_plugin_mgr.h"
#include "shared/text/str_table.h"
#include "support/touch_prompt.h"
#include "support/window_test.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/parts/card_icons/card_icons.h"

namespace {

using namespace proto;
using ui::fusion::EvoFusionFameConfirmWindow;

class FusionWindows : public WindowTest {
 protected:
  // A status window whose tap catcher and icon have come.
  template <class Window>
  Ref<Window> ready(std::string_view name) {
    const auto window = create<Window>(name);
    bool is_ready = false;
    window->initialize([&] { is_ready = true; });
    player.waitFor([&] { return is_ready; }, "the window's parts");
    return window;
  }
};

TEST_F(FusionWindows, TheFameConfirmationListsOnlyCardsThatKeepFame) {
  // The fixture's cards have no rarity, so no frame of the atlas.
  allowError("no sprite \"Card20_Frame_00\"");
  CardDataContainer::Instance()->loadNow([](const std::string& path) {
    return split(path, '/').back() == "card.csv" ? std::string("1\n") : std::string();
  });
  const std::pair<int64_t, int32_t> cards[] = {{11, 5}, {12, 30}, {13, 12}};
  for (const auto& [uniqid, fame] : cards) {
    cardMgr().addCardInfo(makePtr<CardInfo>(CardInfo{.uniqid = uniqid, .cardid = 1, .fame = fame}));
  }
  const auto window = create<EvoFusionFameConfirmWindow>("Fusion_Window01");
  // The rows are given their cards before their icons have come, and show them once they come.
  window->SetDeckCardUniqIds({10, 10, 10}, {11, 12, 13});
  const auto shown = [&] {
    std::vector<std::string> figures;
    for (const auto& label : window->getComponentsInChildren<Label>()) {
      const std::string& text = label->text();
      if (label->enabled() && !text.empty() &&
          std::isdigit(static_cast<unsigned char>(text.front()))) {
        figures.push_back(text);
      }
    }
    return figures;
  };
  player.waitFor([&] { return !shown().empty(); }, "the rows' icons");
  EXPECT_THAT(shown(), testing::ElementsAre("30", "20", "12", "2"));
  const auto icons = window->getComponentsInChildren<ui::common::CardIcon20_00>();
  EXPECT_EQ(icons.size(), 2u);
}

// A status window that has nothing to show ends at once, so that a result or a chain of automatic
// fusions that waits for it goes on.
TEST_F(FusionWindows, TheStatusWindowWithNothingToShowEndsAtOnce) {
  using PlayType = fusion::CardFusionResult::PlayType;
  const auto window = ready<fusion::CardFusionResult>("FusionRe_Window");
  const auto card = makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 2});
  const struct {
    const char* what;
    PlayType type;
    FusionResultCardInfo result;
  } cases[] = {
      {"no cards", PlayType::FUSION, {.card = nullptr, .old_card = nullptr}},
      {"no old card", PlayType::ALL, {.card = card, .old_card = nullptr}},
      {"no play type", PlayType::NONE, {.card = card, .old_card = card}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    int ended = 0;
    window->startEffect(each.type, each.result, false, {}, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(window->isPlaying());
  }
}

// A sphere or a buddy whose row is gone says that it has no skill, in place of the texts that
// the window showed before.
TEST_F(FusionWindows, AStatusWithoutItsRowSaysItHasNoSkills) {
  const std::string none = StrTable::getString(StrTable::CARD_INFO, 0, 0);
  const auto saysNone = [&](const Ref<SceneObject>& window) {
    return std::ranges::count_if(window->getComponentsInChildren<Label>(Search::All),
                                 [&](const Ref<Label>& label) { return label->text() == none; });
  };
  const auto spoil = [](const Ref<SceneObject>& window) {
    for (const auto& label : window->getComponentsInChildren<Label>(Search::All)) {
      label->set_text("earlier");
    }
  };
  const auto sphere = ready<fusion::SphereFusionResult>("FusionRe_SphereWindow");
  spoil(sphere->object());
  sphere->startEffect({.sphrid = 999, .lv = 1}, {.sphrid = 999, .lv = 2}, false, {}, {});
  EXPECT_EQ(saysNone(sphere->object()), 2) << "its skill and its passive";

  const auto buddy = ready<fusion::BuddyFusionResult>("FusionRe_BuddyWindow");
  spoil(buddy->object());
  buddy->startEffect({.buddyid = 999, .lv = 1}, {.buddyid = 999, .lv = 2}, false, {}, {});
  EXPECT_GE(saysNone(buddy->object()), 3) << "its passive and a slot's name and text";
}

// The automatic fusions start the next card's run from the end of the last one: that run plays
// through its own pages and ends in its turn.
TEST_F(FusionWindows, TheStatusWindowStartedFromItsEndPlaysTheNextRun) {
  using PlayType = fusion::CardFusionResult::PlayType;
  const auto window = ready<fusion::CardFusionResult>("FusionRe_Window");
  const auto card = makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 2});
  const FusionResultCardInfo result{.card = card, .old_card = card};
  int ended = 0;
  const auto tapUntilEnded = [&](int runs) {
    tapTouchPromptsUntil(
        player, [&] { return ended >= runs; }, "the run's end");
  };
  window->startEffect(PlayType::FUSION, result, false, {}, [&] {
    ++ended;
    window->startEffect(PlayType::FUSION, result, false, {}, [&] { ++ended; });
  });
  tapUntilEnded(1);
  ASSERT_EQ(ended, 1);
  step();
  step();
  EXPECT_TRUE(window->isPlaying());
  tapUntilEnded(2);
  EXPECT_EQ(ended, 2);
}

// A card without a summon goes from its status page straight out, also in a window whose summon
// page showed the card before.
TEST_F(FusionWindows, ACardWithoutASummonSkipsTheSummonPageOfTheCardBefore) {
  using PlayType = fusion::CardFusionResult::PlayType;
  // The fixture's card has no rarity and no skill kind, so no pictures of the atlas.
  allowError("no sprite \"Card10_Skill_00\"");
  allowError("no sprite \"Card10_Frame_00\"");
  CardDataContainer::Instance()->loadNow([](const std::string& path) {
    return split(path, '/').back() == "card.csv" ? std::string("1\n") : std::string();
  });
  const auto window = ready<fusion::CardFusionResult>("FusionRe_Window");
  const Ref<SceneObject> summon = window->object()->findDescendant("summonSkillDescriptLabel");
  ASSERT_TRUE(summon);
  summon->getComponent<Label>()->set_text("the summon of the card before");
  const auto card = makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 2, .lv_max = 9});
  int ended = 0;
  window->startEffect(PlayType::FUSION, {.card = card, .old_card = card}, false, {},
                      [&] { ++ended; });
  using Step = fusion::CardFusionResult::StatusState::Step;
  const auto step = [&] {
    const auto* status =
        dynamic_cast<const fusion::CardFusionResult::StatusState*>(window->state());
    return status ? status->step() : Step::END;
  };
  const Ref<SceneObject> growth = window->object()->findDescendant("m_grow_obj");
  ASSERT_TRUE(growth);
  player.waitFor([&] { return step() == Step::SKILL; }, "the skill page");
  EXPECT_FALSE(growth->activeInHierarchy()) << "the status page waits for its turn";
  tapTouchPrompt(player);
  player.waitFor([&] { return step() == Step::STATUS; }, "the status page");
  EXPECT_TRUE(growth->activeInHierarchy());
  tapTouchPrompt(player);
  player.waitFor([&] { return ended == 1; }, "the run's end");
  EXPECT_FALSE(window->isPlaying());
}

// The fame-max page comes first and shows the card; its touch starts the status pages
// at once under the same background, and each page tells its end once, before the run's end. A
// run of the status pages alone never shows the card icon.
TEST_F(FusionWindows, AFameRunTellsItsPagesInTurnAndAStatusRunShowsNoCard) {
  using PlayType = fusion::CardFusionResult::PlayType;
  using StateType = fusion::CardFusionResult::StateType;
  const auto window = ready<fusion::CardFusionResult>("FusionRe_Window");
  const auto card = makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 2});
  const FusionResultCardInfo result{.card = card, .old_card = card};
  const auto icon =
      window->object()->getComponentInChildren<ui::common::CardIcon10_00>(Search::All);
  const Ref<SceneObject> background = window->object()->findDescendant("m_background");
  ASSERT_TRUE(icon && background);
  // The effects' bundle is not loaded here.
  allowError("bin_VoG_Cmn_FameComplete00");
  std::vector<std::string> told;
  window->startEffect(
      PlayType::ALL, result, false, [&](StateType type) { told.emplace_back(enumName(type)); },
      [&] { told.emplace_back("end"); });
  player.waitFor([&] { return icon->object()->activeInHierarchy(); }, "the fame-max page");
  const std::string ribbon = StrTable::getString(StrTable::CARD_FUSION, 1, 80);
  player.sees(ribbon);
  player.screenshot("fusion_fame_max_page");
  tapTouchPrompt(player);
  player.waitFor([&] { return window->currentState() == StateType::FUSION; }, "the status pages");
  EXPECT_EQ(told, std::vector<std::string>{"FAME"});
  EXPECT_TRUE(background->activeSelf()) << "the background stays up between the pages";
  EXPECT_FALSE(icon->object()->activeInHierarchy());
  player.doesNotSee(ribbon);
  tapTouchPromptsUntil(
      player, [&] { return told.size() == 3; }, "the run's end");
  EXPECT_EQ(told, (std::vector<std::string>{"FAME", "FUSION", "end"}));
  EXPECT_FALSE(background->activeSelf());

  bool ended = false;
  window->startEffect(PlayType::FUSION, result, false, {}, [&] { ended = true; });
  for (int frames = 0; frames < 5; ++frames) step();
  EXPECT_FALSE(icon->object()->activeInHierarchy());
  tapTouchPromptsUntil(
      player, [&] { return ended; }, "the run's end");
  EXPECT_FALSE(icon->object()->activeInHierarchy());
}

// Materials that came back are told last: the caller hears the end once the notice has gone.
TEST_F(FusionWindows, TheReturnedMaterialsNoticeComesBeforeTheEnd) {
  using PlayType = fusion::CardFusionResult::PlayType;
  const auto window = ready<fusion::CardFusionResult>("FusionRe_Window");
  const auto card = makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 2});
  bool ended = false;
  window->startEffect(PlayType::FUSION, {.card = card, .old_card = card}, true, {},
                      [&] { ended = true; });
  tapTouchPromptsUntil(
      player, [] { return DialogMgr::Instance()->isOpenBeltDialog(); }, "the notice");
  player.sees(StrTable::getString(StrTable::CARD_FUSION, 3, 0));
  EXPECT_FALSE(ended);
  player.waitFor([&] { return ended; }, "the end after the notice");
  EXPECT_FALSE(DialogMgr::Instance()->isOpenBeltDialog());
}

// A tap catcher that cannot be made still lets the caller go on: the window is told ready, and
// its runs end at once.
TEST_F(FusionWindows, AWindowWhoseCatcherFailsEndsItsRunsAtOnce) {
  for (const std::string& path : Resources::list("03_UI_Assets")) {
    if (containsText(path, "Cmn_TouchScreen")) Resources::add(path, "<Broken");
  }
  expectError("Cmn_TouchScreen");
  const auto window = ready<fusion::SphereFusionResult>("FusionRe_SphereWindow");
  bool ended = false;
  window->startEffect({.sphrid = 999, .lv = 1}, {.sphrid = 999, .lv = 2}, false, {},
                      [&] { ended = true; });
  EXPECT_TRUE(ended);
  EXPECT_FALSE(window->isPlaying());
}

// A window whose template brings no icon of its own makes one, and its runs then play.
TEST_F(FusionWindows, AWindowWhoseTemplateHasNoIconMakesOne) {
  const struct {
    std::string path;
    std::string_view icon, end;
  } templates[] = {
      {"03_UI_Assets/FusionRe/FusionRe_Window.xml", "<Include id=\"m_card_icon\"", "</Include>"},
      {"03_UI_Assets/FusionRe/FusionRe_SphereWindow.xml", "<Include id=\"m_sphere_icon\"", "/>"},
      {"03_UI_Assets/FusionRe/FusionRe_BuddyWindow.xml", "<Include id=\"buddyIcon\"", "/>"},
  };
  for (const auto& [path, icon, end] : templates) {
    std::string xml = Resources::read(path).value();
    const size_t at = xml.find(icon);
    ASSERT_NE(at, std::string::npos) << path;
    xml.erase(at, xml.find(end, at) + end.size() - at);
    Resources::add(path, xml);
  }
  using PlayType = fusion::CardFusionResult::PlayType;
  const auto card = makePtr<CardInfo>(CardInfo{.uniqid = 11, .cardid = 1, .lv = 2});
  const auto cards = ready<fusion::CardFusionResult>("FusionRe_Window");
  cards->startEffect(PlayType::FUSION, {.card = card, .old_card = card}, false, {}, {});
  EXPECT_TRUE(cards->isPlaying());
  const auto sphere = ready<fusion::SphereFusionResult>("FusionRe_SphereWindow");
  sphere->startEffect({.sphrid = 999, .lv = 1}, {.sphrid = 999, .lv = 2}, false, {}, {});
  EXPECT_TRUE(sphere->isPlaying());
  const auto buddy = ready<fusion::BuddyFusionResult>("FusionRe_BuddyWindow");
  buddy->startEffect({.buddyid = 999, .lv = 1}, {.buddyid = 999, .lv = 2}, false, {}, {});
  EXPECT_TRUE(buddy->isPlaying());
}

// The parameter page puts each value before and after into its own row, and the summon page its
// summon's, with the attack row only for a summon whose attack is above its intelligence.
TEST_F(FusionWindows, TheParameterPagesShowEachValueInItsRow) {
  const auto window = ready<fusion::CardFusionResult>("FusionRe_Window");
  const Ref<SceneObject> root = window->object();
  const auto disp =
      root->findDescendant("m_status_disp")->getComponent<fusion::ExpFusionResultStatusBonusDisp>();
  ASSERT_TRUE(disp);
  const auto number = [&](std::string_view name) {
    const Ref<SceneObject> digits = root->findDescendant(name);
    return digits ? digits->getComponent<ui::common::NumberTipSpriteLong>()->paramNum() : -1;
  };
  const auto shown = [&](std::string_view name) {
    return root->findDescendant(name)->activeSelf();
  };
  CardInfo before{.hp = 100, .atkp = 20, .intp = 30, .mndp = 40};
  CardInfo after{.hp = 110, .atkp = 25, .intp = 35, .mndp = 45};
  before.summons_param = {{.hp = 7, .atkp = 8, .intp = 9, .defp = 3, .mdefp = 4}};
  after.summons_param = {{.hp = 17, .atkp = 19, .intp = 18, .defp = 13, .mdefp = 14}};
  disp->SetBonusStatus(before, after);
  const std::pair<std::string_view, int32_t> bonus[] = {
      {"BonusOldHP", 100}, {"BonusNewHP", 110}, {"BonusOldAtk", 20}, {"BonusNewAtk", 25},
      {"BonusOldInt", 30}, {"BonusNewInt", 35}, {"BonusOldMnd", 40}, {"BonusNewMnd", 45}};
  for (const auto& [name, value] : bonus) EXPECT_EQ(number(name), value) << name;
  EXPECT_TRUE(shown("BonusGroup"));
  EXPECT_FALSE(shown("SummonGroup"));

  disp->ChangeSummonStatus();
  const std::pair<std::string_view, int32_t> summon[] = {
      {"SummonOldHP", 7},  {"SummonNewHP", 17},  {"SummonOldAtk", 8},  {"SummonNewAtk", 19},
      {"SummonOldDef", 3}, {"SummonNewDef", 13}, {"SummonOldMdef", 4}, {"SummonNewMdef", 14}};
  for (const auto& [name, value] : summon) EXPECT_EQ(number(name), value) << name;
  EXPECT_FALSE(shown("BonusGroup"));
  EXPECT_TRUE(shown("SummonGroup"));
  EXPECT_TRUE(shown("SummonAtk"));
  EXPECT_FALSE(shown("SummonInt"));
}

// A window whose parts are there is ready at once when initialised again, and keeps its one
// catcher.
TEST_F(FusionWindows, AWindowInitialisedAgainIsReadyAtOnce) {
  const auto window = ready<fusion::BuddyFusionResult>("FusionRe_BuddyWindow");
  bool is_ready = false;
  window->initialize([&] { is_ready = true; });
  EXPECT_TRUE(is_ready);
  EXPECT_EQ(SceneObject::findComponents<ui::common::TouchScreen>().size(), 1u);
}

// Each status window is the one instance of its type while it lives.
TEST_F(FusionWindows, EachStatusWindowIsReachedByItsType) {
  const auto card = ready<fusion::CardFusionResult>("FusionRe_Window");
  const auto sphere = ready<fusion::SphereFusionResult>("FusionRe_SphereWindow");
  const auto buddy = ready<fusion::BuddyFusionResult>("FusionRe_BuddyWindow");
  EXPECT_EQ(fusion::CardFusionResult::getInstance(), card);
  EXPECT_EQ(fusion::SphereFusionResult::getInstance(), sphere);
  EXPECT_EQ(fusion::BuddyFusionResult::getInstance(), buddy);
  destroy(sphere->object());
  destroy(buddy->object());
  step();
  EXPECT_FALSE(fusion::SphereFusionResult::getInstance());
  EXPECT_FALSE(fusion::BuddyFusionResult::getInstance());
}

// Each window starts the rules bridge that its displays read skill texts through when none runs,
// ends the one it started, and leaves running one that another screen started.
TEST_F(FusionWindows, AWindowStartsTheRulesBridgeWhenNoneRunsAndEndsOnlyItsOwn) {
  using battle::BattlePluginMgr;
  const std::function<Ref<SceneObject>()> windows[] = {
      [&] { return ready<fusion::CardFusionResult>("FusionRe_Window")->object(); },
      [&] { return ready<fusion::SphereFusionResult>("FusionRe_SphereWindow")->object(); },
      [&] { return ready<fusion::BuddyFusionResult>("FusionRe_BuddyWindow")->object(); },
  };
  for (const auto& make : windows) {
    ASSERT_FALSE(BattlePluginMgr::getInstance());
    Ref<SceneObject> window = make();
    EXPECT_TRUE(BattlePluginMgr::getInstance());
    destroy(window);
    step();
    EXPECT_FALSE(BattlePluginMgr::getInstance());
  }
  BattlePluginMgr::Instance()->initialize(BATTLE5_MODE::TEAMBATTLE, true);
  Ref<SceneObject> window = windows[0]();
  destroy(window);
  step();
  EXPECT_TRUE(BattlePluginMgr::getInstance());
  BattlePluginMgr::getInstance()->release();
}

// The experience panel as the fusion screen lays it out: the bars never pass full, and a level that
// gives nothing to gather leaves them at a number.
TEST_F(FusionWindows, TheExperiencePanelFillsItsBarsNoFurtherThanFull) {
  constexpr std::string_view kSwitch = R"(
    <Object id="{}" component="ui::fusion::SwitchHyphenOrMax" active="false">
      <Sprite id="hyphenIcon" sprite="Num_White_Minus" size="28 40"/>
      <Sprite id="maxIcon" sprite="Cmn_Max_00" size="84 36" active="false"/>
    </Object>)";
  Resources::add("03_UI_Assets/Test/Test_ExpPanel.xml",
                 fmt::format(R"(<Object component="ExpDisplayUpdater">
    <Digits id="nowLevelNumber" count="3" height="34"/>{}
    <Object id="arrowAnimation">
      <Clip name="Fusion_Arrow_Disp_00" alpha="0.35"/>
      <Clip name="Fusion_Arrow_Disp_01" wrap="loop" alpha="1"/>
    </Object>
    <Digits id="afterLevelNumber" count="3" height="34"/>
    <Digits id="afterLevelUpNumber" count="3" height="34"/>{}
    <Gauge barId="expAddBar" size="520 18" max="1">
      <Sprite name="Own" id="expBar" sprite="Cmn_GaugeBar_02" size="514 12" component="BarBase" m_max="1"/>
    </Gauge>
    <Label id="nextLevelExpLabel" style="figure"/>
  </Object>)",
                             fmt::format(kSwitch, "currentLevelDispSwitch"),
                             fmt::format(kSwitch, "afterLevelDispSwitch")));
  const auto panel = create<ExpDisplayUpdater>("Test_ExpPanel");
  ASSERT_TRUE(panel);
  const auto bars = panel->getComponentsInChildren<ui::common::BarBase>(Search::All);
  ASSERT_EQ(bars.size(), 2u);
  // The gauge's own bar is the experience with the materials; the one laid over it, without.
  const auto bar = [&](std::string_view name) {
    const auto found = std::ranges::find_if(
        bars, [&](const auto& each) { return each->object()->name() == name; });
    return found != bars.end() ? (*found)->val() : -1.0;
  };
  const auto label = [&] {
    const auto labels = panel->getComponentsInChildren<Label>(Search::All);
    const auto found = std::ranges::find_if(
        labels, [](const auto& each) { return each->object()->name() == "nextLevelExpLabel"; });
    return found != labels.end() ? (*found)->text() : std::string("no label");
  };
  const auto arrow = panel->getComponentInChildren<Animation>(Search::All);
  ASSERT_TRUE(arrow);
  const auto material = [](int32_t add_exp) {
    return makePtr<CardInfo>(CardInfo{.uniqid = 20, .cardid = 1, .add_exp = add_exp});
  };
  const struct {
    const char* what;
    CardInfo base;
    int32_t add_exp;
    std::string shown;
    double exp, with_materials;
    const char* clip;
  } cases[] = {
      {"within the level",
       {.lv = 5, .lv_max = 10, .next_lv_exp = 70, .now_lv_exp = 30},
       20,
       "70",
       0.3,
       0.5,
       "Fusion_Arrow_Disp_01"},
      {"past the level",
       {.lv = 5, .lv_max = 10, .next_lv_exp = 70, .now_lv_exp = 30},
       500,
       "70",
       0.3,
       1,
       "Fusion_Arrow_Disp_01"},
      {"nothing to gather", {.lv = 5, .lv_max = 10}, 0, "0", 0, 1, "Fusion_Arrow_Disp_00"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    panel->UpdateDisp(makePtr<CardInfo>(each.base), {material(each.add_exp)});
    EXPECT_EQ(label(), each.shown);
    EXPECT_NEAR(bar("Own"), each.exp, 1e-6);
    EXPECT_NEAR(bar("Bar"), each.with_materials, 1e-6);
    EXPECT_TRUE(arrow->isPlaying(each.clip));
  }
}

}  // namespace
