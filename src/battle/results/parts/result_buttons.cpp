/*
 * Runs the buttons and the heading panel of the result screen. A button stays hidden and
 * unpressable until uiInOut(true) activates it, enables its collider and plays the slide. Its
 * click handler then asks takePress, which grants one press for each slide in, and passes that
 * press to Result as onNext, onRetry or onReplay. ChallengeResultBtn does without takePress and
 * runs its own callback instead. ClearInfoSet picks its two texts by the kind of the result data
 * and slides with its own clips.
 */
#include "battle/results/parts/result_buttons.h"

#include "arena/pvp_mgr.h"
#include "ui/parts/menu/locks.h"

#include "battle/results/result.h"
#include "engine/input/box_collider.h"
#include "engine/widgets/controls/button.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace ui::result {

REGISTER_COMPONENT(NextBtn);
REGISTER_COMPONENT(ExploreNextBtn);
REGISTER_COMPONENT(RetryBtn);
REGISTER_COMPONENT(ChallengeResultBtn);
REGISTER_COMPONENT(ClearInfoSet);

namespace {

using RESULT_KIND = results::RESULT_KIND;

void playOn(Ref<Animation> anim, std::string_view clip) {
  if (!anim) return;
  anim->stop();
  anim->play(clip);
}

// A missing animation counts as finished, so a flow that waits for isAnimEnd is not held up by an
// object without one.
bool notPlaying(Ref<Animation> anim) { return !anim || !anim->isPlaying(); }

bool isShownInScene(const Ref<SceneObject>& object) {
  return object && object->activeInHierarchy();
}

}  // namespace

void ResultButton::onCreate() {
  OZMComponent::onCreate();
  m_collider = object()->getComponentInChildren<BoxCollider>();
  // The collider has to be looked up before this, since setPressable does nothing while m_collider
  // is null.
  setPressable(false);
  // Out of sight until it first slides in.
  object()->setActive(false);
}

void ResultButton::uiInOut(bool is_in) {
  // Nothing here deactivates the object again: after a slide out it stays active and merely takes
  // no press.
  if (is_in) object()->setActive(true);
  setPressable(is_in);
  playOn(getComponent<Animation>(), is_in ? UI_IN02_ANIM00_NAME : UI_OUT02_ANIM00_NAME);
}

bool ResultButton::isAnimEnd() const { return notPlaying(getComponent<Animation>()); }

bool ResultButton::isPressable() const { return m_collider && m_collider->enabled(); }

bool ResultButton::takePress() {
  // Refused while a slide still plays, and after a granted press until the next uiInOut(true). Of
  // two quick taps the first disables the collider and returns true, the second finds isPressable
  // false, so the flow hears of one.
  if (!isAnimEnd() || !isPressable()) return false;
  setPressable(false);
  return true;
}

// Through the button, when there is one, so that its look follows.
void ResultButton::setPressable(bool is_pressable) {
  if (!m_collider) return;
  if (const Ref<Button> button = m_collider->getComponent<Button>()) {
    return button->set_isEnabled(is_pressable);
  }
  m_collider->set_enabled(is_pressable);
}

void NextBtn::onClick() {
  if (takePress() && Result::getInstance()) Result::Instance()->onNext();
}

void ExploreNextBtn::onClick() {
  if (takePress() && Result::getInstance()) Result::Instance()->onNext();
}

void RetryBtn::set_btnType(BtnType type) {
  // An unchanged type leaves the objects as they are, so PvPResultFunction::buttonsIn can set PvP
  // on every call.
  if (type == _btnType) return;
  _btnType = type;
  updateBtn();
}

void RetryBtn::updateBtn() {
  if (ExploreRetryBtnObj) ExploreRetryBtnObj->setActive(_btnType == BtnType::Explore);
  if (PvPRetryBtnObj) PvPRetryBtnObj->setActive(_btnType == BtnType::PvP);
  if (PvPReplayBtnObj) PvPReplayBtnObj->setActive(_btnType == BtnType::PvP);
}

bool RetryBtn::checkPvPReset() {
  // Outside the PvP layout there is no arena period to ask about, so the press goes through.
  if (!isShownInScene(PvPRetryBtnObj)) return true;
  const Ref<PvPMgr> arena = PvPMgr::getInstance();
  const bool is_known = arena && arena->has_show_data();
  using menu::TimeDeterminationExtensions;
  return TimeDeterminationExtensions::admits(
      is_known ? std::optional(arena->mp_pvp_show_data().pvp_reset) : std::nullopt,
      TimeDeterminationExtensions::AfterReset::HOME);
}

void RetryBtn::onClickRetry() {
  // Asked before takePress, so a press that the reset period stops does not use up the button.
  if (!checkPvPReset()) return;
  if (takePress() && Result::getInstance()) Result::Instance()->onRetry();
}

void RetryBtn::onClickReplay() {
  if (takePress() && Result::getInstance()) Result::Instance()->onReplay();
}

void ChallengeResultBtn::uiInOut(bool is_in) {
  // The collider's state tells whether the button is already in or out. A repeated call for the
  // same state returns here and does not replay the slide.
  if (m_collider && m_collider->enabled() == is_in) return;
  ResultButton::uiInOut(is_in);
}

void ChallengeResultBtn::onClick() {
  if (isAnimEnd() && click_callback) click_callback();
}

// Null data or a kind without a case, such as TEAMRACE, returns false and leaves both labels
// untouched. The casts rely on kind matching the concrete class of the data.
bool ClearInfoSet::initialize(const results::ResultData* res_data) {
  if (!res_data) return false;
  switch (res_data->kind) {
    case RESULT_KIND::EXPLORE: {
      const auto& explore = static_cast<const results::ExploreResultData&>(*res_data).explore;
      setName(explore.stage);
      setInfo(explore.floor);
      return true;
    }
    case RESULT_KIND::SOLOBATTLE:
    case RESULT_KIND::TEAMBATTLE:
    case RESULT_KIND::PETIT_RAID:
    case RESULT_KIND::ALCHEMIST:
      setName(static_cast<const results::TeamBattleResultData&>(*res_data).team_battle.boss);
      setInfo("");
      return true;
    case RESULT_KIND::STORY_MAIN:
    case RESULT_KIND::STORY_SUB:
    case RESULT_KIND::SOLO_STORY_TEAMBATTLE:
    case RESULT_KIND::STORY_TEAMBATTLE:
    case RESULT_KIND::PVP:
      setName("");
      setInfo("");
      return true;
    default: return false;
  }
}

void ClearInfoSet::onCreate() {
  TComponentSingleton::onCreate();
  object()->setActive(false);
}

void ClearInfoSet::uiInOut(bool is_in) {
  if (is_in) object()->setActive(true);
  playOn(getComponent<Animation>(), is_in ? UI_IN01_ANIM00_NAME : UI_OUT01_ANIM00_NAME);
}

bool ClearInfoSet::isAnimEnd() const { return notPlaying(getComponent<Animation>()); }

}  // namespace ui::result
