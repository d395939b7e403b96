#include "cards/box/card_mgr.h"
#include "cards/rules/master_rows.h"
#include "engine/core/text.h"
#include "fusion/result/card_fusion_result.h"
#include "fusion/select/evo_fusion_fame_confirm_window.h"
#include "support/window_test.h"

namespace {

using namespace proto;
using ui::fusion::EvoFusionFameConfirmWindow;

class FusionWindows : public WindowTest {};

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
  window->SetDeckCardUniqIds({10, 10, 10}, {11, 12, 13});
  step();
  std::vector<std::string> shown;
  for (const auto& label : window->getComponentsInChildren<Label>()) {
    const std::string& text = label->text();
    if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
      shown.push_back(text);
    }
  }
  EXPECT_THAT(shown, testing::ElementsAre("30", "20", "12", "2"));
}

// A status window that has nothing to show ends at once, so that a result or a chain of automatic
// fusions that waits for it goes on.
TEST_F(FusionWindows, TheStatusWindowWithNothingToShowEndsAtOnce) {
  using PlayType = fusion::CardFusionResult::PlayType;
  const auto window = create<fusion::CardFusionResult>("FusionRe_Window");
  window->initialize();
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

}  // namespace
