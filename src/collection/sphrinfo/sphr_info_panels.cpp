/*
 * Fills the labels, sprites and gauge of the sphere info screen from a sphere record or directly
 * from a master-data row. A record's `set` looks up the row by `sphrid`, hides the object when
 * there is none, and otherwise passes the needed fields to a narrower overload that writes the
 * widgets. Callers can use the narrower overloads themselves to show a row that is not the
 * record's own, such as a later evolution stage. The row lookup hides a panel but does not show
 * one, so making it visible again is left to the narrower overloads.
 */
#include "collection/sphrinfo/sphr_info_panels.h"

#include "decks/select/deck_sl.h"
#include "engine/core/text.h"
#include "rules/card_rules.h"
#include "shared/masterdata/skill_table.h"
#include "shared/text/str_table.h"
#include "ui/gauges/bar_base.h"
#include "ui/gauges/number_tip_sprite.h"
#include "ui/lists/label_clip.h"

REGISTER_COMPONENT(ui::sphrinfo::SphrInfoLevel);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoExpBar);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoCost);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoEquipLimit);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoRarity);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoText);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoSkill);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoProtect);
REGISTER_COMPONENT(ui::sphrinfo::SphrInfoWayToUse);

namespace ui::sphrinfo {

namespace {

// A null record gives a null row, so callers need a single test for a missing record and a missing
// row.
Ptr<const SphrCsvData> rowOf(const Ptr<proto::SphrInfo>& info) {
  return info ? SphrContainer::Instance()->getData(info->sphrid) : nullptr;
}

// The row of the shown record, or nothing, which hides the panel.
template <class Panel>
Ptr<const SphrCsvData> rowOrHide(Panel& panel, const Ptr<proto::SphrInfo>& info) {
  Ptr<const SphrCsvData> row = rowOf(info);
  if (!row) panel.object()->setActive(false);
  return row;
}

// A panel hidden for a sphere without its row comes back for the next sphere that has one.
template <class Panel>
bool showIfAny(Panel& panel, bool has_data) {
  panel.object()->setActive(has_data);
  return has_data;
}

// Without a deck select instance the answer is false, so the bar is then drawn from the real
// experience.
bool isDeckView() {
  const Ref<DeckSl> deck_select = DeckSl::getInstance();
  return deck_select && deck_select->isDeckView();
}

// A skill's explanation at a level, with the numbers that the rules give it.
std::string skillText(int32_t skill_id, int32_t lv) {
  // An id of 0 or below skips the lookup. It shares the fallback text with an id that has no row,
  // so the panel stays up with that text.
  const Ptr<const SkillCsvData> skill =
      skill_id > 0 ? SkillDataContainer::Instance()->getPlayerSkillCsvData(skill_id) : nullptr;
  if (!skill) return StrTable::format(StrTable::CARD_INFO, 0, 0);
  return battle::CardRules::GetSkillInfo2Explan(skill->explan(), skill, lv);
}

}  // namespace

int32_t rarityColor(RARITY rarity) {
  if (rarity == RARITY::QUORVEXRARE) return 3;
  return rarity == RARITY::RARE ? 2 : 1;
}

void SphrInfoLevel::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) set(row->type, info->lv, row->max_level);
}

// Sets the visibility both ways, so a panel hidden for one sphere returns with the next chalice.
void SphrInfoLevel::set(SPHR_TYPE type, int32_t sphr_now_lv, int32_t sphr_max_lv) {
  object()->setActive(type == SPHR_TYPE::CHALICE);
  if (nowLevelNumber) nowLevelNumber->set_paramNum(sphr_now_lv);
  if (maxLevelLabel) maxLevelLabel->set_text(std::to_string(sphr_max_lv));
}

// `next_lv_exp` counts what is still missing, not the level's total, so the two are added: 30
// gained and 70 to go give 30 / 100 = 0.3. The sum is taken in double because two large int32
// values could overflow. A sum of 0 gives an empty bar instead of a division by zero.
float SphrInfoExpBar::ratio(int32_t now_lv_exp, int32_t next_lv_exp, int32_t sphr_now_lv,
                            int32_t sphr_max_lv, bool is_deck_view) {
  if (sphr_now_lv >= sphr_max_lv || is_deck_view) return 1;
  const double sum = static_cast<double>(now_lv_exp) + next_lv_exp;
  return sum < 1 ? 0 : static_cast<float>(now_lv_exp / sum);
}

void SphrInfoExpBar::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) {
    set(row->type, info->now_lv_exp, info->next_lv_exp, info->lv, row->max_level);
  }
}

void SphrInfoExpBar::set(SPHR_TYPE type, int32_t now_lv_exp, int32_t next_lv_exp,
                         int32_t sphr_now_lv, int32_t sphr_max_lv) {
  object()->setActive(type == SPHR_TYPE::CHALICE);
  show(ratio(now_lv_exp, next_lv_exp, sphr_now_lv, sphr_max_lv, isDeckView()));
}

// Changes the fill alone; whether the bar is visible stays as the last `set` left it.
void SphrInfoExpBar::setMax() { show(1); }

void SphrInfoExpBar::show(float value) {
  // Kept even when no bar is bound, so `value()` still reports what was asked for.
  m_value = value;
  if (expBar) expBar->setValue(value);
}

void SphrInfoCost::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) set(row);
}

void SphrInfoCost::set(const Ptr<const SphrCsvData>& csv_data) {
  // The cost is a field of the sphere's skill, not of its row, so a row whose skill is not found
  // hides the panel too. `showIfAny` has to run before the last call, which leaves an inactive
  // panel untouched.
  const Ptr<const SkillCsvData> skill =
      csv_data ? SkillDataContainer::Instance()->getPlayerSkillCsvData(csv_data->skill_id)
               : nullptr;
  if (!showIfAny(*this, skill != nullptr)) return;
  set(csv_data->type, skill->cost);
}

void SphrInfoCost::set(SPHR_TYPE type, int32_t cost) {
  if (!object()->activeSelf() || !costLabel) return;
  costLabel->set_text(type == SPHR_TYPE::CHALICE ? StrTable::format(StrTable::CARD_INFO, 0, 5)
                                                 : std::to_string(cost));
}

std::string SphrInfoEquipLimit::spriteName(std::span<const bool> equip_limit, int32_t type) {
  // For type 0 the subtraction wraps to a huge index, but `type >= 1` is tested first and
  // `equip_limit` is not read. With flags {true, false}, type 1 formats the pair 1, 1 and type 2
  // the pair 1's successor 2 with 0; type 3 lies past the end and also gets 0.
  const size_t at = static_cast<size_t>(type - 1);
  const bool is_set = type >= 1 && at < equip_limit.size() && equip_limit[at];
  return formatText(DRAVEL_ICON_SPRITENAME, type, is_set ? 1 : 0);
}

void SphrInfoEquipLimit::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) set(row);
}

void SphrInfoEquipLimit::set(const Ptr<const SphrCsvData>& csv_data) {
  if (!showIfAny(*this, csv_data != nullptr)) return;
  set(flagsOf(*csv_data));
}

std::array<bool, Const::DRAVEL_TYPE_MAX> SphrInfoEquipLimit::flagsOf(const SphrCsvData& csv_data) {
  std::array<bool, Const::DRAVEL_TYPE_MAX> flags{};
  for (size_t i = 0; i < flags.size(); ++i) {
    // Types count from 1 and the array from 0, so flag `i` belongs to type `i + 1`; `spriteName`
    // undoes the same shift.
    flags[i] = csv_data.isEquipLimit(static_cast<DRAVEL_TYPE>(i + 1));
  }
  return flags;
}

void SphrInfoEquipLimit::set(std::span<const bool> equip_limit) {
  for (int32_t type = 1; type <= Const::DRAVEL_TYPE_MAX; ++type) {
    // A layout with fewer icons than types ends the loop here instead of reading past the list.
    if (type > std::ssize(dravelIconSprites)) break;
    const Ref<Sprite>& sprite = dravelIconSprites[type - 1];
    if (sprite) sprite->set_spriteName(spriteName(equip_limit, type));
  }
}

void SphrInfoRarity::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) set(row->type, row->rarity);
}

void SphrInfoRarity::set(SPHR_TYPE type, int32_t rarity) {
  object()->setActive(type == SPHR_TYPE::CHALICE);
  if (sprite) sprite->set_spriteName(formatText(RARITY_SPRITENAME, rarityColor(RARITY(rarity))));
}

void SphrInfoText::set(std::string_view text) {
  if (LabelClip) LabelClip->setText(text);
}

std::string SphrInfoText::text() const { return LabelClip ? LabelClip->_text() : std::string(); }

void SphrInfoSkill::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) set(row, info->lv);
}

void SphrInfoSkill::set(const Ptr<const SphrCsvData>& csv_data, int32_t lv) {
  if (!showIfAny(*this, csv_data != nullptr)) return;
  set(skillText(csv_data->skill_id, lv));
}

void SphrInfoProtect::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) set(row, info->lv);
}

// Built like the skill panel but from `passive_skill_id`. A sphere without such a skill keeps the
// panel, with the fallback text.
void SphrInfoProtect::set(const Ptr<const SphrCsvData>& csv_data, int32_t lv) {
  if (!showIfAny(*this, csv_data != nullptr)) return;
  set(skillText(csv_data->passive_skill_id, lv));
}

void SphrInfoWayToUse::set(const Ptr<proto::SphrInfo>& info) {
  if (const auto row = rowOrHide(*this, info)) set(row);
}

void SphrInfoWayToUse::set(const Ptr<const SphrCsvData>& csv_data) {
  if (!showIfAny(*this, csv_data != nullptr)) return;
  set(csv_data->getPlayCondText(SphrCsvData::PLAY_CONDITION_TEXT_TYPE::NORMAL));
}

}  // namespace ui::sphrinfo
