#include "fusion/result/gear_fusion_result.h"

#include "engine/input/box_collider.h"
#include "shared/global/global.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/icons/buddy_icons.h"
#include "ui/parts/icons/sphere_icons.h"

REGISTER_COMPONENT(fusion::SphereFusionResult);
REGISTER_COMPONENT(fusion::BuddyFusionResult);

namespace fusion {
namespace {

// The icons only show; a touch anywhere moves the window on.
void untouchable(const Ref<SceneObject>& icon) {
  if (!icon) return;
  for (const auto& collider : icon->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
}

}  // namespace

void GearFusionResult::show(const Ref<SceneObject>& object, bool is_shown) {
  if (object) object->setActive(is_shown);
}

void GearFusionResult::play(const Ref<Animation>& animation, std::string_view clip) {
  if (!animation) return;
  animation->object()->setActive(true);
  animation->play(clip);
}

void GearFusionResult::onDestroyed() {
  m_on_state_end_callback = {};
  m_on_effect_end_callback = {};
  OZMComponent::onDestroyed();
}

void GearFusionResult::initialize(Action init_end_callback) {
  m_is_playing = false;
  if (init_end_callback) init_end_callback();
}

void GearFusionResult::begin(const Ref<SceneObject>& background, bool is_return,
                             std::string return_text, StateEnd on_state_end, Action on_effect_end) {
  m_is_playing = true;
  m_is_return = is_return;
  m_return_text = std::move(return_text);
  m_shown_background = background;
  m_on_state_end_callback = std::move(on_state_end);
  m_on_effect_end_callback = std::move(on_effect_end);
  show(background, true);
}

void GearFusionResult::OnTouch() {
  if (m_is_playing) onClick();
}

void GearFusionResult::endEffect() {
  m_is_playing = false;
  if (m_on_state_end_callback) m_on_state_end_callback(StateType::FUSION);
  if (!m_is_return) return _endEffect();
  DialogMgr::Instance()->openBeltDialog(m_return_text, {},
                                        bind(this, &GearFusionResult::_endEffect),
                                        Global::getAnchor(Global::ANCHOR::C));
}

void GearFusionResult::_endEffect() {
  show(m_shown_background, false);
  m_on_state_end_callback = {};
  if (Action done = std::exchange(m_on_effect_end_callback, {})) done();
}

void SphereFusionResult::startEffect(const proto::SphrInfo& before_sphr_info,
                                     const proto::SphrInfo& after_sphr_info, bool is_return,
                                     StateEnd on_state_end, Action on_effect_end) {
  if (m_sphere_skill_disp) m_sphere_skill_disp->SetSphereInfo(before_sphr_info, after_sphr_info);
  if (m_sphere_icon) {
    m_sphere_icon->setDataFromSphrInfo(makePtr<proto::SphrInfo>(after_sphr_info));
    m_sphere_icon->setVisibleLock(false);
    untouchable(m_sphere_icon->object());
  }
  begin(m_background, is_return, StrTable::getString(StrTable::CARD_FUSION, 3, 1),
        std::move(on_state_end), std::move(on_effect_end));
  // The page comes in at once and waits for a touch.
  show(m_skill_obj, true);
  show(m_sphere_icon_link, true);
  play(m_chara_image_anim, "FusionRe_Chr_In_00");
  play(m_skill_anim, "FusionRe_Status_In_00");
  m_current_step = Step::SKILL;
}

bool SphereFusionResult::onClick() {
  if (m_current_step != Step::SKILL) return false;
  show(m_sphere_icon_link, false);
  play(m_chara_image_anim, "FusionRe_Chr_Out_00");
  play(m_skill_anim, "FusionRe_Status_Out_00");
  m_current_step = Step::END;
  endEffect();
  return true;
}

void BuddyFusionResult::startEffect(const proto::BuddyInfo& before_buddy_info,
                                    const proto::BuddyInfo& after_buddy_info, bool is_return,
                                    StateEnd on_state_end, Action on_effect_end) {
  if (buddyStatusDisp) buddyStatusDisp->SetBuddyInfo(before_buddy_info, after_buddy_info);
  if (buddySkillDisp) buddySkillDisp->SetBuddyInfo(before_buddy_info, after_buddy_info);
  if (buddyIcon) {
    buddyIcon->setDataFromBuddyInfo(makePtr<proto::BuddyInfo>(after_buddy_info));
    buddyIcon->SetVisibleLockIcon(false);
    untouchable(buddyIcon->object());
  }
  markReleasedSkills(before_buddy_info, after_buddy_info);
  begin(backGround, is_return, StrTable::getString(StrTable::CARD_FUSION, 3, 2),
        std::move(on_state_end), std::move(on_effect_end));
  show(skillObj, true);
  show(skillPage, false);
  show(buddyIconLink, true);
  play(charaImageAnim, "FusionRe_Chr_In_00");
  play(statusAnim, "FusionRe_Status_In_00");
  currentStep_ = Step::STATUS;
}

// A slot shows its mark when the new level passed its release level; a slot that the buddy's
// stage does not open yet keeps its mark as it is.
void BuddyFusionResult::markReleasedSkills(const proto::BuddyInfo& before,
                                           const proto::BuddyInfo& after) {
  const BuddyDataContainer& buddies = *BuddyDataContainer::Instance();
  const auto row = buddies.getBuddyCsvData(after.buddyid);
  if (!row) return;
  const BuddyCsvData::Skills skills = buddies.GetSkills(*row);
  for (size_t i = 0; i < skills.size(); ++i) {
    if (row->limit_count < buddies.GetMissingLimitCount(*row, static_cast<int32_t>(i))) continue;
    const int32_t release = skills[i].release_lv;
    const bool released = after.lv >= release && before.lv < release;
    if (i < newImage.size()) show(newImage[i], released);
    if (released) isSkillRelease = true;
  }
}

bool BuddyFusionResult::onClick() {
  switch (currentStep_) {
    case Step::STATUS: toSkillPage(); return true;
    case Step::SKILL:
      show(buddyIconLink, false);
      play(charaImageAnim, "FusionRe_Chr_Out_00");
      play(skillAnim, "FusionRe_Status_Out_00");
      currentStep_ = Step::END;
      endEffect();
      return true;
    default: return false;
  }
}

void BuddyFusionResult::toSkillPage() {
  show(skillObj, false);
  play(statusAnim, "FusionRe_Status_Out_00");
  show(skillPage, true);
  play(skillAnim, "FusionRe_Status_In_00");
  if (!isSkillRelease) {
    currentStep_ = Step::SKILL;
    return;
  }
  currentStep_ = Step::SKILL_RELEASE_START;
  startRoutine(ReleaseNotice());
}

// Once the skill page has come in, the notice of the released skill; its closing lets the page
// take touches.
Routine BuddyFusionResult::ReleaseNotice() {
  co_await animationEnded(skillAnim);
  currentStep_ = Step::SKILL_RELEASE_OPEN;
  DialogMgr::Instance()->openBeltDialog(StrTable::getString(StrTable::CARD_FUSION, 4, 1), {},
                                        bind(this, [this] { currentStep_ = Step::SKILL; }));
}

}  // namespace fusion
