/*
 * Lights the first marks of a row by swapping sprite names. The overloads narrow a record to its
 * table row and the row to a count, and both families end in `light`. A sphere's row is shown or
 * hidden by type, a buddy's by whether its table row exists.
 */
#include "collection/info/over_power.h"

#include "engine/core/text.h"
#include "ui/parts/icons/mark_rows.h"

REGISTER_COMPONENT(ui::sphrinfo::SphrInfoOverPower);
REGISTER_COMPONENT(ui::buddyinfo::BuddyInfoOverPower);

// With a count of 2 and four marks, marks 0 and 1 get the lit name and 2 and 3 the dark one. A
// count of 0 or less darkens the row, and one beyond its length lights it whole.
void OverPowerMarks::light(int32_t count, std::string_view lit_name, std::string_view dark_name) {
  // A mark that is gone ends the row.
  for (int32_t i = 0; i < std::ssize(overPowersprites) && overPowersprites[i]; ++i) {
    overPowersprites[i]->set_spriteName(i < count ? lit_name : dark_name);
  }
}

namespace ui::sphrinfo {

void SphrInfoOverPower::set(SPHR_TYPE type, int32_t rarity, int32_t overpower,
                            std::string_view sprite_format) {
  object()->setActive(type == SPHR_TYPE::CHALICE);
  // The rarity picks the colour for lit and dark marks alike; the two names differ only in the
  // last argument.
  const int32_t color = common::RaritySprite::ConvertRarityNum(RARITY(rarity));
  light(overpower, formatText(sprite_format, color, 1), formatText(sprite_format, color, 0));
}

void SphrInfoOverPower::set(const Ptr<const SphrCsvData>& sphr_data,
                            std::string_view sprite_format) {
  if (!sphr_data) return object()->setActive(false);
  set(sphr_data->type, sphr_data->rarity, sphr_data->evo_count, sprite_format);
}

// A missing record is passed on as a missing row, which the overload above hides.
void SphrInfoOverPower::set(const Ptr<proto::SphrInfo>& sphr_info, std::string_view sprite_format) {
  set(sphr_info ? SphrContainer::Instance()->getData(sphr_info->sphrid) : nullptr, sprite_format);
}

}  // namespace ui::sphrinfo

namespace ui::buddyinfo {

void BuddyInfoOverPower::set(int32_t overpower, std::string_view sprite_format) {
  if (!object()->activeSelf()) return;
  light(overpower, formatText(sprite_format, 1, 1), formatText(sprite_format, 1, 0));
}

void BuddyInfoOverPower::set(const Ptr<const BuddyCsvData>& data, std::string_view sprite_format) {
  // Visibility has to be set first: the overload for a bare count returns early while the object
  // is inactive, so a gauge hidden before would keep its old marks.
  object()->setActive(static_cast<bool>(data));
  if (data) set(data->limit_count, sprite_format);
}

void BuddyInfoOverPower::set(const Ptr<proto::BuddyInfo>& buddy_info,
                             std::string_view sprite_format) {
  set(buddy_info ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy_info->buddyid) : nullptr,
      sprite_format);
}

void BuddyInfoOverPower::SetLimitGauge(int32_t overpower, std::string_view sprite_format) {
  if (!object()->activeSelf()) return;
  light(overpower, formatText(sprite_format, 1), formatText(sprite_format, 0));
}

void BuddyInfoOverPower::SetLimitGauge(const Ptr<const BuddyCsvData>& data,
                                       std::string_view sprite_format) {
  // Activated before the count is passed on, for the same reason as in `set`.
  object()->setActive(static_cast<bool>(data));
  if (data) SetLimitGauge(data->limit_count, sprite_format);
}

}  // namespace ui::buddyinfo
