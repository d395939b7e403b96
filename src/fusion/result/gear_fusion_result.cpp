#include "fusion/result/gear_fusion_result.h"

#include "fusion/rules/fusion_calculator.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

REGISTER_COMPONENT(fusion::GearFusionResult);
REGISTER_COMPONENT(fusion::SphereFusionResult);
REGISTER_COMPONENT(fusion::BuddyFusionResult);

namespace fusion {
namespace {

void show(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}

void setText(const Ref<Label>& label, const std::string& text) {
  if (label) label->set_text(text);
}

}  // namespace

void GearFusionResult::onCreate() {
  OZMComponent::onCreate();
  show(m_background, false);
  show(m_status_page, false);
}

void GearFusionResult::initialize(Action callback) {
  m_is_playing = false;
  if (callback) callback();
}

void GearFusionResult::start(Page page, Action on_effect_end) {
  m_page = std::move(page);
  m_on_effect_end_callback = std::move(on_effect_end);
  m_is_playing = true;
  show(m_background, true);
  show(m_status_page, true);
  if (m_status_anim) m_status_anim->play();
  setText(m_name_lbl, m_page.name);
  setText(m_level_before, std::to_string(m_page.level_before));
  setText(m_level_after, std::to_string(m_page.level_after));
  setText(m_growth_lbl, StrTable::format(StrTable::CARD_FUSION, 1, 52, m_page.growth));
}

void GearFusionResult::OnTouch() {
  if (!m_is_playing) return;
  m_is_playing = false;
  show(m_status_page, false);
  if (m_page.release_text.empty()) return tellReturned();
  DialogMgr::Instance()->openBeltDialog(std::exchange(m_page.release_text, {}),
                                        bind(this, &GearFusionResult::tellReturned));
}

void GearFusionResult::tellReturned() {
  if (m_page.return_text.empty()) return finish();
  DialogMgr::Instance()->openBeltDialog(std::exchange(m_page.return_text, {}),
                                        bind(this, &GearFusionResult::finish));
}

void GearFusionResult::finish() {
  show(m_background, false);
  if (Action done = std::exchange(m_on_effect_end_callback, {})) done();
}

void SphereFusionResult::startEffect(const proto::SphrInfo& before, const proto::SphrInfo& after,
                                     bool is_return, Action on_effect_end) {
  const auto row = SphrContainer::Instance()->getData(after.sphrid);
  start({.name = row ? row->name : std::string(),
         .level_before = before.lv,
         .level_after = after.lv,
         .growth = FusionCalculator::CalcGrowthRate(makePtr<proto::SphrInfo>(before),
                                                    makePtr<proto::SphrInfo>(after)),
         .return_text = is_return ? StrTable::getString(StrTable::CARD_FUSION, 3, 1) : ""},
        std::move(on_effect_end));
}

bool BuddyFusionResult::releasesSkill(const proto::BuddyInfo& before,
                                      const proto::BuddyInfo& after) {
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const auto row = buddies.getBuddyCsvData(after.buddyid);
  if (!row) return false;
  const auto skills = buddies.GetSkills(*row);
  for (int32_t i = 0; i < std::ssize(skills); ++i) {
    if (row->limit_count < buddies.GetMissingLimitCount(*row, i)) continue;
    const int32_t release = skills[static_cast<size_t>(i)].release_lv;
    if (after.lv >= release && before.lv < release) return true;
  }
  return false;
}

void BuddyFusionResult::startEffect(const proto::BuddyInfo& before, const proto::BuddyInfo& after,
                                    bool is_return, Action on_effect_end) {
  const auto row = BuddyDataContainer::Instance()->getBuddyCsvData(after.buddyid);
  start({.name = row ? row->name : std::string(),
         .level_before = before.lv,
         .level_after = after.lv,
         .growth = FusionCalculator::CalcGrowthRate(makePtr<proto::BuddyInfo>(before),
                                                    makePtr<proto::BuddyInfo>(after)),
         .release_text =
             releasesSkill(before, after) ? StrTable::getString(StrTable::CARD_FUSION, 4, 1) : "",
         .return_text = is_return ? StrTable::getString(StrTable::CARD_FUSION, 3, 2) : ""},
        std::move(on_effect_end));
}

}  // namespace fusion
