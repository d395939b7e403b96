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

void MarkRow::Setup() {
  const Layout row = layout();
  if (*row.setup || !*row.target) return;
  *row.pos = object()->localPosition();
  *row.setup = true;
}

bool MarkRow::isSetUp() {
  Setup();
  return *layout().setup;
}

// A row that shows more marks than it has open ones (a card above its evolution maximum) is
// centred on those it shows, as is one that asks for more marks than it has.
void MarkRow::showMarks(const std::vector<Ref<Sprite>>& marks, int32_t filled, int32_t total,
                        std::string_view filled_name, std::string_view open_name) {
  const int32_t shown = std::min<int32_t>(std::max(filled, total), std::ssize(marks));
  for (int32_t i = 0; i < std::ssize(marks); ++i) {
    marks[i]->object()->setActive(i < shown);
    if (i < shown) marks[i]->set_spriteName(i < filled ? filled_name : open_name);
  }
  if (layout().align_flag == ALIGN_FLAG::CENTER) adjustPos(shown);
}

// The target's size stands for its scale here: a sprite's scale is its size.
void MarkRow::adjustPos(int32_t count) {
  const Layout row = layout();
  const Vec3 pos = *row.pos;
  const int32_t to_middle =
      static_cast<int32_t>(row.max_width) / 2 - static_cast<int32_t>((*row.target)->size().x) / 2;
  object()->set_localPosition(
      {pos.x + to_middle - row.space_width * 0.5f * (count - 1), pos.y, pos.z});
}

void RaritySprite::setCardRarity(int32_t card_id, int32_t rarity, int32_t rarity_plus) {
  m_now_rarity = rarity;
  m_max_rarity = toInt(CardUtility::getEvolutionMaxRarity(card_id));
  m_rarity_plus = rarity_plus;
  updateRarity();
}

void RaritySprite::setSphrRarity(int32_t /*sphr_id*/, int32_t rarity) {
  m_rarity_plus = toInt(RARITYPLUS::NONE);
  m_now_rarity = m_max_rarity = ConvertRarityNum(RARITY(rarity));
  updateRarity();
}

int32_t RaritySprite::ConvertRarityNum(RARITY rarity) {
  if (rarity == RARITY::QUORVEXRARE) return 3;
  return rarity == RARITY::RARE ? 2 : 1;
}

void RaritySprite::updateRarity() {
  if (isSetUp()) updateRaritySprite();
}

// The open stars run up to the evolution maximum; at it, or without one, there are none.
void RaritySprite::updateRaritySprite() {
  const std::string& name = TargetSprite->spriteName();
  const std::string family = name.substr(0, name.size() - 2);
  const auto star = [&](int32_t style) { return formatText("{0}{1:d2}", family, style); };
  const int32_t style = toInt(shownRarityPlus(RARITYPLUS(m_rarity_plus)));
  const bool is_known = style >= 0 && style < toInt(RARITYPLUS::sizeof_RARITYPLUS);
  showMarks(star_sprite_num, m_now_rarity, m_max_rarity,
            star(is_known ? kFirstFilledStar + style : kUnknownStar), star(kOpenStar));
}

void LimitBreakSprite::SetCardLimitBreak(int32_t card_id, int32_t /*rarity*/, int32_t limit_count) {
  m_now_count = limit_count;
  m_max_count = CardUtility::getMaxLimitBreak(card_id);
  object()->setActive(m_max_count > 0);
  if (m_max_count > 0) onUpdate();
}

void LimitBreakSprite::onUpdate() {
  if (isSetUp()) updateSprite();
}

void LimitBreakSprite::updateSprite() {
  showMarks(sprite_num, std::min(m_now_count, m_max_count), m_max_count, enable_sprite_name,
            disable_sprite_name);
}

RARITYPLUS shownRarityPlus(RARITYPLUS rarity_plus) {
  const bool is_hidden =
      rarity_plus == RARITYPLUS::WHITE && !(gameMgr().cl_behavior_flag & kShowsWhiteRarity);
  return is_hidden ? RARITYPLUS::NONE : rarity_plus;
}

}  // namespace ui::common
