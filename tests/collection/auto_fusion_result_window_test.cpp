#include "collection/inventory/auto_fusion_result_window.h"
#include "collection/inventory/auto_fusion_settings.h"
#include "engine/core/text.h"
#include "engine/io/resources.h"
#include "fusion/result/auto_fusion_result_executor.h"
#include "fusion/result/card_fusion_result.h"
#include "shared/text/str_table.h"
#include "support/fake_asset_source.h"
#include "support/touch_prompt.h"
#include "support/window_test.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/parts/card_icons/card_icons.h"

namespace {

using ui::card_inve::AutoFusionResultWindow;

class AutoFusionResultWindowTest : public WindowTest {};

template <class T>
Ptr<const std::vector<T>> shared(std::vector<T> results) {
  return makePtr<const std::vector<T>>(std::move(results));
}

proto::FusionResultCardInfo fused(std::vector<proto::CardFusionExpUpInfo> exp,
                                  std::vector<proto::CardFusionFameUpInfo> fame) {
  proto::FusionResultCardInfo result;
  result.card->uniqid = 1;
  result.exp_up = std::move(exp);
  result.fame_up = std::move(fame);
  return result;
}

// The level goes on the top line and the fame below it, or in its place; a maximum names only the
// value before. The love-up list shows the love alone, and no line keeps another card's text.
TEST_F(AutoFusionResultWindowTest, EachCardSaysWhatChangedOnOneOrTwoLines) {
  const auto window = create<AutoFusionResultWindow>("CardInve_AutoFusionResult");
  window->setFusionResultInfo(shared<proto::FusionResultCardInfo>({
      fused({{.old_lv = 3, .new_lv = 9}}, {{.old_fame = 1, .new_fame = 2}}),
      fused({}, {{.old_fame = 4, .is_fame_max = 1}}),
      fused({{.old_lv = 7, .is_lv_max = 1}}, {}),
  }));
  window->Open();
  player.sees("Automatic Fusion");
  player.sees("Lv 3 to 9");
  player.sees("Fame 1 to 2");
  player.sees("Fame 4 to MAX");
  player.sees("Lv 7 to MAX");
  player.wait(0.5);
  player.screenshot("auto_fusion_result");
  // Each line made its icon in its place, and the icon shows no value of its own under the picture.
  const auto icons = window->getComponentsInChildren<ui::common::CardIcon20_00>();
  ASSERT_FALSE(icons.empty());
  for (const auto& icon : icons) {
    EXPECT_EQ(icon->viewMode(), ui::common::IconViewMode::None);
    EXPECT_EQ(icon->object()->parent()->name(), "m_card_icon_link");
  }
  EXPECT_FALSE(window->getFusionResultInfo(3));
  EXPECT_FALSE(window->getFusionResultInfo(-1));

  proto::CardLoveupResultInfo love;
  love.love_up = {{.old_love = 20, .new_love = 60}};
  window->setLoveupResultInfo(shared<proto::CardLoveupResultInfo>({love}));
  window->updateCardIcon();
  player.wait(0.2);
  player.sees("Automatic Love-Up");
  player.sees("Love 20% to 60%");
  player.doesNotSee("Fame 1 to 2");
  player.doesNotSee("Lv 7 to MAX");
}

// A line draws once its icon has come, and not before: one whose icon cannot be made stays blank.
TEST_F(AutoFusionResultWindowTest, ALineWithoutItsIconDrawsNothing) {
  for (const std::string& path : Resources::list("03_UI_Assets")) {
    if (containsText(path, "Card20_00")) Resources::add(path, "<Broken");
  }
  expectError("Card20_00");
  const auto window = create<AutoFusionResultWindow>("CardInve_AutoFusionResult");
  window->setFusionResultInfo(
      shared<proto::FusionResultCardInfo>({fused({{.old_lv = 3, .new_lv = 9}}, {})}));
  window->Open();
  player.sees("Automatic Fusion");
  player.wait(0.5);
  player.doesNotSee("Lv 3 to 9");
}

// A list handed over while the window is open shows from its next open; a missing one shows no
// lines.
TEST_F(AutoFusionResultWindowTest, AMissingListShowsNoLinesFromTheNextOpen) {
  const auto window = create<AutoFusionResultWindow>("CardInve_AutoFusionResult");
  window->setFusionResultInfo(
      shared<proto::FusionResultCardInfo>({fused({{.old_lv = 3, .new_lv = 9}}, {})}));
  window->Open();
  player.sees("Lv 3 to 9");
  window->setFusionResultInfo(nullptr);
  player.wait(0.2);
  player.sees("Lv 3 to 9");
  EXPECT_FALSE(window->getFusionResultInfo(0));
  window->Close();
  player.waitFor([&] { return !window->isClosing(); }, "the window's close");
  window->Open();
  player.sees("Automatic Fusion");
  player.doesNotSee("Lv 3 to 9");
}

// The results go on however the window is closed, by its button or by the back key, as soon as
// the window begins to close.
TEST_F(AutoFusionResultWindowTest, EveryCloseTellsItsListenersOnce) {
  const auto window = create<AutoFusionResultWindow>("CardInve_AutoFusionResult");
  window->setFusionResultInfo(
      shared<proto::FusionResultCardInfo>({fused({{.old_lv = 3, .new_lv = 9}}, {})}));
  int closes = 0;
  Object owner;
  window->m_on_close_func += bind(&owner, [&] {
    ++closes;
    EXPECT_TRUE(window->isClosing());
  });
  for (const bool by_back_key : {false, true}) {
    SCOPED_TRACE(by_back_key ? "back key" : "button");
    window->Open();
    player.sees("Lv 3 to 9");
    player.wait(0.5);
    if (by_back_key) {
      player.back();
    } else {
      player.tap("Close");
    }
    player.waitFor([&] { return !window->isOpen() && !window->isClosing(); }, "the window's close");
    EXPECT_EQ(closes, by_back_key ? 2 : 1);
  }
}

// A result whose window or presentation cannot be made is passed over: the caller, which may be
// waiting to go on, still hears the end.
TEST_F(AutoFusionResultWindowTest, AWindowThatCannotBeMadeStillEndsTheResults) {
  for (const std::string& path : Resources::list("03_UI_Assets")) {
    if (containsText(path, "CardInve_AutoFusionResult") || containsText(path, "Cmn_LoyaltyMax") ||
        containsText(path, "FusionRe_Window"))
      Resources::add(path, "<Broken");
  }
  expectError("CardInve_AutoFusionResult");
  expectError("Cmn_LoyaltyMax");
  expectError("FusionRe_Window");
  proto::AutoFusionResultInfo fusion{
      .notify_type = AUTO_FUSION_NOTIFY_TYPE::ON,
      .card = {fused({{.old_lv = 3, .new_lv = 9, .is_lv_max = 1}}, {}),
               fused({{.old_lv = 3, .new_lv = 9}}, {})}};
  proto::AutoLoveupResultInfo love{.notify_type = AUTO_FUSION_NOTIFY_TYPE::ON};
  love.card.emplace_back().love_up = {{.old_love = 90, .new_love = 100, .is_max = 1}};
  AutoFusionResultExecutor executor;
  bool ended = false;
  executor.execAutoFusionResult({fusion}, {love}, false, [&] { ended = true; });
  player.waitFor([&] { return ended; }, "the end of the results");
  EXPECT_TRUE(isScreenFree());
}

// A card that reached its maximum level follows the list in the status window, made once its tap
// catcher has come; its pages ask for their touches, and the results end after the last one.
TEST_F(AutoFusionResultWindowTest, ACardAtItsMaximumFollowsTheListPageByPage) {
  proto::FusionResultCardInfo card = fused({{.old_lv = 3, .new_lv = 9, .is_lv_max = 1}}, {});
  card.old_card = makePtr<proto::CardInfo>(*card.card);
  proto::AutoFusionResultInfo fusion{.notify_type = AUTO_FUSION_NOTIFY_TYPE::ON, .card = {card}};
  AutoFusionResultExecutor executor;
  bool ended = false;
  executor.execAutoFusionResult({fusion}, {}, false, [&] { ended = true; });
  player.wait(0.5);
  player.tap("Close");
  const auto window = [] { return SceneObject::findComponent<fusion::CardFusionResult>(); };
  player.waitFor([&] { return window() && window()->isPlaying(); }, "the status window");
  EXPECT_FALSE(ended);
  tapTouchPromptsUntil(
      player, [&] { return ended; }, "the end of the results");
  EXPECT_FALSE(window()->isPlaying());
}

// The rarity limit goes in and out as the rarity it names. A limit without a text gets no line of
// the picker, and every other line still stands for the limit written on it.
TEST_F(AutoFusionResultWindowTest, EachPickerLineOfTheMaterialRulesIsTheLimitItNames) {
  using ui::card::AutoFusionMaterialSettingWindow;
  const auto window = create<AutoFusionMaterialSettingWindow>("CardInve_MaterialSet");
  std::vector<AutoFusionMaterialSettingWindow::SelectionDesc> decided;
  Object owner;
  window->m_on_decision_setting_func +=
      bind(&owner,
           [&](AutoFusionMaterialSettingWindow::SelectionDesc desc) { decided.push_back(desc); });
  window->Open({.rarity_less_equal = RARITY::SUPERRARE, .is_same_card_prio = true});
  player.sees("Super Rare");
  window->onDecisionButton();
  ASSERT_EQ(decided.size(), 1u);
  EXPECT_EQ(decided[0].rarity_less_equal, RARITY::SUPERRARE);
  EXPECT_TRUE(decided[0].is_same_card_prio);
  EXPECT_FALSE(decided[0].is_lowest_only);
  player.waitFor([&] { return !window->isOpen() && !window->isClosing(); }, "the window's close");

  const auto source = FakeAssetSource::make();
  source->texts = {{std::string(StrTable::STR_TABLE_CSV_FILE_PATH),
                    "222,21,0,\n222,21,1,Rare\n222,21,2,Super Rare\n222,21,3,Ultra Rare\n"
                    "222,21,4,Quorvex Rare\n222,21,5,Extra Rare\n"}};
  StrTable::load();
  window->Open({.rarity_less_equal = RARITY::RARE});
  player.sees("Rare");
  window->onPickerOpen(nullptr);
  const auto picker = SceneObject::findComponent<ui::cmn::CmnTextPickerWindow>();
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->nowSelectedIndex(), 0);
  EXPECT_EQ(picker->GetString(1), "Super Rare");
  window->OnDecisionPicker(1);
  window->OnDecisionPicker(5);
  window->onDecisionButton();
  ASSERT_EQ(decided.size(), 2u);
  EXPECT_EQ(decided[1].rarity_less_equal, RARITY::SUPERRARE);
}

}  // namespace
