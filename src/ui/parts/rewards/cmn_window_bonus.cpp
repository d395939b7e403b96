/*
 * Lays out copies of one hidden icon as a centred row of rewards, then works through what follows
 * a tap. `_setReward` builds the row and notes the new honors; `onClick` only marks the tap, and
 * `onFrame` does the rest once the window is open. If the rewards were sent as presents, a belt
 * message is loaded and played first. Then `finish` opens the honor window, whose end closes this
 * one, or closes it directly when there are no honors.
 */
#include "ui/parts/rewards/cmn_window_bonus.h"

#include "battle/results/result_data.h"
#include "engine/anim/animation.h"
#include "home/honors/honor_mgr.h"
#include "shared/text/str_table.h"
#include "shop/rewards/reward.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/reward_icons.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindowBonus);

namespace {

// Their pictures have no frame of their own.
bool needsBase(REWARD_TYPE type) {
  using enum REWARD_TYPE;
  return std::ranges::count(std::array{GOLD, ITEM, FP, COIN, NAVI_CHARACTER, HONOR}, type) > 0;
}

std::string headingOf(results::RESULT_KIND kind) {
  using enum results::RESULT_KIND;
  switch (kind) {
    case EXPLORE: return StrTable::format(StrTable::RESULT, 100, 11);
    case STORY_MAIN:
    case STORY_SUB:
    case SOLO_STORY_TEAMBATTLE:
    case STORY_TEAMBATTLE: return StrTable::format(StrTable::RESULT, 102, 10);
    default: return StrTable::format(StrTable::RESULT, 101, 10);
  }
}

}  // namespace

bool CmnWindowBonus::DoInitialize() {
  // It serves only as a pattern; `addIcon` activates the copies.
  m_reward_icon->object()->setActive(false);
  return true;
}

void CmnWindowBonus::DoDestroy() {
  if (m_belt_wnd) destroy(m_belt_wnd->object());
  for (const Ref<common::RewardIcon>& icon : m_reward_icons) {
    if (icon) destroy(icon->object());
  }
}

bool CmnWindowBonus::setReward(const results::ResultData& data) {
  return _setReward(headingOf(data.kind), data.bonus.rewards, data.bonus.is_send_present);
}

bool CmnWindowBonus::_setReward(std::string_view msg,
                                std::span<const proto::ResultRewardInfo> rewards,
                                bool is_send_present) {
  // With no rewards this acts like a tap: a row on display moves on, while a fresh window stays in
  // NONE and `isValid` is false.
  if (rewards.empty()) {
    onClick();
    return true;
  }
  m_msg_lbl->set_text(msg);
  m_is_send_present = is_send_present;
  m_step = STEP::DISP;
  for (const Ref<common::RewardIcon>& icon : std::exchange(m_reward_icons, {})) {
    if (icon) destroy(icon->object());
  }
  for (size_t i = 0; i < rewards.size(); ++i) {
    // Centres the row on the original. With a spacing of 140, three icons get -140, 0 and 140, and
    // two get -70 and 70. Dividing by 2.0f keeps the subtraction in floating point, where the
    // unsigned `i` cannot wrap below zero.
    addIcon(rewards[i].reward, m_reward_icon_space * (i - (rewards.size() - 1) / 2.0f));
  }
  m_honor_ids = HonorMgr::GetHonorNewHonorIDs(rewards, true, false);
  return true;
}

void CmnWindowBonus::addIcon(const proto::RewardInfo& reward, float offset) {
  const Ref<SceneObject> original = m_reward_icon->object();
  const Ref<SceneObject> copy = instantiate(original, original->parent());
  copy->setLocalX(original->localPosition().x + offset);
  copy->setActive(true);
  // Before the reward brings its own picture, which has labels of its own.
  copy->getComponentInChildren<Label>(Search::All)->set_text(captionOf(reward));
  const Ref<common::RewardIcon> icon =
      m_reward_icons.emplace_back(copy->getComponent<common::RewardIcon>());
  icon->setReward(reward, false);
  copy->findChild("ItemBase")->setActive(needsBase(reward.type));
}

std::string CmnWindowBonus::captionOf(const proto::RewardInfo& reward) const {
  // With names on, an ITEM with `num` 1 shows just its name, and one with 3 its name, the joining
  // text and the count. With names off, the count is shown even for 1.
  const std::string count = StrTable::format(StrTable::COMMON, 10, 0, reward.num);
  if (!m_is_visible_name) return count;
  const std::string name = reward.type == REWARD_TYPE::ITEM ? Reward::getName(reward) : "";
  return reward.num < 2 ? name : name + StrTable::format(StrTable::SYSTEM, 0, 2) + count;
}

void CmnWindowBonus::onClick() {
  // Taps in other steps are ignored, so a second one cannot skip the belt or the honors.
  if (m_step == STEP::DISP) m_step = STEP::DISP_END;
}

void CmnWindowBonus::onFrame() {
  if (!isOpen()) return;
  if (m_step == STEP::DISP_END) {
    // LOAD has no branch here; the belt's callback ends it. The step is set before `showBelt`, so
    // that a callback that comes at once is not overwritten.
    m_step = m_is_send_present ? STEP::LOAD : STEP::HONOR;
    if (m_is_send_present) showBelt();
  } else if (m_step == STEP::MSG && !(m_belt_wnd && isPlayingClip(m_belt_wnd->object()))) {
    if (m_belt_wnd) destroy(m_belt_wnd->object());
    m_step = STEP::HONOR;
  } else if (m_step == STEP::HONOR) {
    finish();
  }
}

void CmnWindowBonus::showBelt() {
  // One that fails to load lets the honors follow at once.
  const auto adopt = [this](Ref<SceneObject> belt) {
    m_step = STEP::MSG;
    m_belt_wnd = belt ? belt->getComponent<CmnBeltWindow>() : nullptr;
    if (!m_belt_wnd) return destroy(belt);
    m_belt_wnd->SetText(StrTable::format(StrTable::COMMON, 11, 0));
    // The belt must outlast its clip, because `onFrame` watches for the end and destroys it
    // itself.
    m_belt_wnd->deletedWithAnimationEnd = false;
  };
  UIMgr::create2DAsync("Cmn_Belt", Global::ANCHOR::C, Global::LAYER::N, bind(this, adopt), this);
}

void CmnWindowBonus::finish() {
  // Cleared first, so that `onFrame` does not call `finish` again while the honor window is open.
  m_step = STEP::NONE;
  if (m_honor_ids.empty()) return Close();
  HonorMgr::Instance()->OpenGetHonorWindow(m_honor_ids, bind(this, &CmnWindowBonus::Close));
}

}  // namespace ui::cmn
