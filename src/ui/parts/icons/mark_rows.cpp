#include "ui/parts/icons/mark_rows.h"

#include "app/session/game_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/core/text.h"

namespace ui::common {
namespace {

// The last two digits of a star's sprite. The filled ones go in the order of `RARITYPLUS`.
constexpr int32_t kOpenStar = 7;
constexpr int32_t kFirstFilledStar = 8;
// That of a style that no star is drawn in.
constexpr int32_t kUnknownStar = 0;

constexpr int64_t kShowsWhiteRarity = 8;

}  // namespace

REGISTER_COMPONENT(RaritySprite);
REGISTER_COMPONENT(LimitBreakSprite);

void MarkRow::showMarks(int32_t filled, int32_t total, std::string_view filled_name,
                        std::string_view open_name) {
  if (!TargetSprite) return;
  const int32_t shown = std::min<int32_t>(total, std::ssize(m_marks));
  for (int32_t i = 0; i < std::ssize(m_marks); ++i) {
    m_marks[i]->object()->setActive(i < shown);
    if (i < shown) m_marks[i]->set_spriteName(i < filled ? filled_name : open_name);
  }
  if (align_flag == ALIGN_FLAG::CENTER) adjustPos(shown);
}

void MarkRow::adjustPos(int32_t count) {
  if (!m_pos) m_pos = object()->localPosition();
  const int32_t to_middle =
      static_cast<int32_t>(max_width) / 2 - static_cast<int32_t>(TargetSprite->size().x) / 2;
  object()->set_localPosition(
      {m_pos->x + to_middle - space_width * 0.5f * (count - 1), m_pos->y, m_pos->z});
}

void RaritySprite::setCardRarity(int32_t card_id, RARITY rarity, RARITYPLUS rarity_plus) {
  updateRarity(toInt(rarity), toInt(CardUtility::getEvolutionMaxRarity(card_id)), rarity_plus);
}

void RaritySprite::setSphrRarity(int32_t /*sphr_id*/, RARITY rarity) {
  updateRarity(ConvertRarityNum(rarity), ConvertRarityNum(rarity), RARITYPLUS::NONE);
}

int32_t RaritySprite::ConvertRarityNum(RARITY rarity) {
  if (rarity == RARITY::QUORVEXRARE) return 3;
  return rarity == RARITY::RARE ? 2 : 1;
}

void RaritySprite::updateRarity(int32_t now_rarity, int32_t max_rarity, RARITYPLUS rarity_plus) {
  if (!TargetSprite) return;
  const std::string& name = TargetSprite->spriteName();
  const std::string family = name.substr(0, name.size() - 2);
  const auto star = [&](int32_t style) { return formatText("{0}{1:d2}", family, style); };
  const int32_t style = toInt(shownRarityPlus(rarity_plus));
  const bool is_known = style >= 0 && style < toInt(RARITYPLUS::sizeof_RARITYPLUS);
  showMarks(now_rarity, std::max(now_rarity, max_rarity),
            star(is_known ? kFirstFilledStar + style : kUnknownStar), star(kOpenStar));
}

void LimitBreakSprite::SetCardLimitBreak(int32_t card_id, RARITY /*rarity*/, int32_t limit_count) {
  const int32_t max_count = CardUtility::getMaxLimitBreak(card_id);
  object()->setActive(max_count > 0);
  showMarks(limit_count, max_count, enable_sprite_name, disable_sprite_name);
}

RARITYPLUS shownRarityPlus(RARITYPLUS rarity_plus) {
  const bool is_hidden =
      rarity_plus == RARITYPLUS::WHITE && !(gameMgr().cl_behavior_flag & kShowsWhiteRarity);
  return is_hidden ? RARITYPLUS::NONE : rarity_plus;
}

}  // namespace ui::common
