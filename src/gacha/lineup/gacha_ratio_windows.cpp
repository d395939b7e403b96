#include "gacha/lineup/gacha_ratio_windows.h"

#include "gacha/gacha_mgr.h"
#include "gacha/gacha_text.h"
#include "gacha/lineup/reward_names.h"
#include "shared/text/str_table.h"

using proto::GachaInfo;
using proto::GachaLineupOddsInfo;

using ::gacha::gachaText;

namespace ui::gacha {

REGISTER_COMPONENT(GachaUnitRatioWindow);
REGISTER_COMPONENT(GachaUnitRatioListItem);
REGISTER_COMPONENT(GachaUnitRatioWindow02);
REGISTER_COMPONENT(GachaUnitRatioMessageBtn);

namespace {

constexpr int32_t kTitleTexts = 100;
constexpr int32_t kMessageTexts = 110;
constexpr int32_t kSummaryTexts = 120;
constexpr int32_t kCardRarityTexts = 130;
constexpr int32_t kSphereRarityTexts = 140;
constexpr int32_t kBuddyTexts = 150;
constexpr int32_t kRarities = 11;

Ref<GachaMgr> gachaMgr() { return ServiceLocator<GachaMgr>::getInstance(); }

std::string titleOf(const GachaInfo& info) {
  std::string prefix;
  if (info.stepup_count >= 1)
    prefix = gachaText(kTitleTexts, info.is_last_step == 1 ? 2 : 1, info.stepup_count);
  return prefix + gachaText(kTitleTexts, 0);
}

// The server's message, or else one made of the gacha's name and steps.
std::string messageOf(const proto::GachaOddsShowReceiveData& odds, const GachaInfo& info,
                      bool lists_lineups) {
  std::string text = StrTable::convTag(odds.odds_msg);
  if (!text.empty()) return text;
  text = gachaText(kMessageTexts, 0, info.gacha_name);
  if (lists_lineups) {
    for (const GachaLineupOddsInfo& lineup : odds.lineup_infos)
      text += gachaText(kMessageTexts, 2, lineup.lineup_name, lineup.select_num);
  }
  if (info.stepup_count > 0) {
    text += gachaText(kMessageTexts, info.is_last_step == 1 ? 4 : 3, info.stepup_count);
    text += gachaText(kMessageTexts, 5);
  }
  return text + gachaText(kMessageTexts, 1) + gachaText(kMessageTexts, 6, info.gacha_name);
}

std::string percentOf(int64_t odds) {
  return gachaText(kSummaryTexts, 0,
                   fmt::format("{:.1f}", GachaUnitRatioWindow::getRarityOdd(odds)));
}

using Tally = std::optional<std::array<int64_t, kRarities>>;

std::string tallyText(const Tally& tally, const auto& label) {
  std::string text;
  for (int32_t r = kRarities - 1; r >= 1; --r) {
    if ((*tally)[r] > 0) text += label(r) + percentOf((*tally)[r]);
  }
  return text;
}

}  // namespace

std::string GachaUnitRatioWindow::rarityRatioText(const GachaLineupOddsInfo& lineup) {
  Tally cards, spheres, buddys;
  for (const proto::GachaPrizeOddsInfo& prize : lineup.prize_list) {
    using enum REWARD_TYPE;
    const REWARD_TYPE type = prize.prize.type;
    Tally& tally = type == CARD || type == CARD_STACK ? cards
                   : type == SPHR                     ? spheres
                   : type == BUDDY                    ? buddys
                                                      : cards;
    if (type != CARD && type != CARD_STACK && type != SPHR && type != BUDDY) continue;
    if (!tally) tally.emplace().fill(0);
    const int32_t rarity = toInt(::gacha::rewardRarity(prize.prize));
    if (rarity > 0 && rarity < kRarities) (*tally)[rarity] += prize.odds;
  }
  std::string text;
  if (cards) {
    text += gachaText(kSummaryTexts, 1) +
            tallyText(cards, [](int32_t r) { return gachaText(kCardRarityTexts, r); });
  }
  if (buddys) {
    if (cards) text += "\n";
    text += gachaText(kSummaryTexts, 3) +
            tallyText(buddys, [](int32_t) { return gachaText(kBuddyTexts, 1); });
  }
  if (spheres) {
    if (cards && !buddys) text += "\n";
    text += gachaText(kSummaryTexts, 2) + tallyText(spheres, [](int32_t r) {
              return r == 6   ? gachaText(kSphereRarityTexts, 3)
                     : r == 3 ? gachaText(kSphereRarityTexts, 2)
                     : r == 1 ? gachaText(kSphereRarityTexts, 1)
                              : std::string();
            });
  }
  return text;
}

void GachaUnitRatioWindow::open(int32_t lineup_idx, Action callback) {
  const Ref<GachaMgr> gachas = gachaMgr();
  if (!gachas || !gachas->gachaOddData() || !gachas->selectGachaInfo) return;
  const auto& lineups = gachas->gachaOddData()->lineup_infos;
  if (lineup_idx < 0 || std::ssize(lineups) <= lineup_idx) return;
  close_callback = std::move(callback);
  m_odd_info = lineups.at(lineup_idx);
  m_window_title_lbl->set_text(titleOf(*gachas->selectGachaInfo));
  m_message_lbl->set_text(messageOf(*gachas->gachaOddData(), *gachas->selectGachaInfo, false));
  m_rarity_ratio_lbl->set_text(rarityRatioText(m_odd_info));
  object()->setActive(true);
  Open();
}

void GachaUnitRatioWindow::DoOpen() {
  m_unit_ratio_list->setItemCount(static_cast<int32_t>(m_odd_info.prize_list.size()));
  m_unit_ratio_list->setItemIndex(0, false);
  m_unit_ratio_list->updateItems();
}

void GachaUnitRatioWindow::OnCloseButton() {
  Close();
  close_callback.take()();
}

bool GachaUnitRatioListItem::updateItem() {
  const auto& prizes = m_window->oddInfo().prize_list;
  // A row past the last prize shows nothing of the lineup that it showed before.
  if (m_index < 0 || m_index >= std::ssize(prizes)) {
    m_rarity_lbl->set_text("");
    m_unit_name->set_text("");
    m_ratio_lbl->set_text("");
    return false;
  }
  const proto::GachaPrizeOddsInfo& prize = prizes.at(m_index);
  const RARITY rarity = ::gacha::rewardRarity(prize.prize);
  const bool is_sphere = prize.prize.type == REWARD_TYPE::SPHR;
  m_rarity_lbl->set_text(rarity == RARITY::NULL_ ? ""
                         : is_sphere ? gachaText(kSphereRarityTexts, toInt(rarity) == 6   ? 3
                                                                     : toInt(rarity) == 3 ? 2
                                                                                          : 1)
                                     : gachaText(kCardRarityTexts, toInt(rarity)));
  m_unit_name->set_text(::gacha::rewardName(prize.prize));
  m_ratio_lbl->set_text(percentOf(prize.odds));
  return true;
}

void GachaUnitRatioWindow02::open(Action callback) {
  const Ref<GachaMgr> gachas = gachaMgr();
  if (!gachas || !gachas->gachaOddData() || !gachas->selectGachaInfo) return;
  close_callback = std::move(callback);
  m_window_title_lbl->set_text(titleOf(*gachas->selectGachaInfo));
  m_message_lbl->set_text(messageOf(*gachas->gachaOddData(), *gachas->selectGachaInfo, true));
  object()->setActive(true);
  Open();
  message_list->setItemCount(static_cast<int32_t>(gachas->gachaOddData()->lineup_infos.size()));
  message_list->updateItems();
}

void GachaUnitRatioWindow02::OpenLineup(int32_t index) {
  Close();
  unitRatioWindow.use(bind(this, [this, index](Ref<GachaUnitRatioWindow> window) {
    window->open(index, bind(this, [this] {
                   object()->setActive(true);
                   Open();
                 }));
  }));
}

void GachaUnitRatioWindow02::OnCloseButton() {
  Close();
  close_callback.take()();
}

bool GachaUnitRatioMessageBtn::updateItem() {
  const Ref<GachaMgr> gachas = gachaMgr();
  if (!gachas || !gachas->gachaOddData()) return false;
  const auto& lineups = gachas->gachaOddData()->lineup_infos;
  if (m_index >= std::ssize(lineups)) return false;
  m_btn_name->set_text(lineups.at(m_index).lineup_name);
  return true;
}

void GachaUnitRatioMessageBtn::onClick() { m_window->OpenLineup(m_index); }

}  // namespace ui::gacha
