/*
 * Shows how far a new level has raised the level, the BP cap and the friend cap, with a comment
 * and a voice from the navigator. `initialize` stops at an equal level; otherwise it waits for the
 * navigator table, after which `fill` writes the labels and sees to the tap catcher, and `m_step`
 * reaches INIT_END. `play` only sets a flag, so it may come before the loading is done. `onFrame`
 * begins once both are there and goes through IN, WAIT and OUT to END.
 */
#include "ui/parts/rewards/cmn_level_up.h"

#include "battle/results/result_data.h"
#include "engine/widgets/label.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/parts/pictures/character_images.h"
#include "ui/parts/pictures/navigator.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnLevelUp);

namespace {

constexpr auto kCongratulation = NaviCommentCsvData::COMMENT_TYPE::LV_UP;

void showGain(Label& total, Label& gain, int32_t now, int32_t old) {
  // Going from level 10 to 12, `total` gets 12 and `gain` gets 2.
  total.set_text(StrTable::format(StrTable::CMN, 0, 0, now));
  gain.set_text(StrTable::format(StrTable::CMN, 0, 1, now - old));
}

}  // namespace

bool CmnLevelUp::initialize(const proto::UserInfo& now_user_info,
                            const proto::UserInfo& old_user_info) {
  return initialize(now_user_info.lv, old_user_info.lv, 0, 0, now_user_info.bp_max,
                    old_user_info.bp_max, now_user_info.friend_max, old_user_info.friend_max);
}

bool CmnLevelUp::initialize(const results::ResultData& res_data) {
  const auto& [old, now] = std::tie(res_data.exp.old, res_data.exp.now);
  return initialize(now.lv, old.lv, now.hp, old.hp, now.bp, old.bp, now.friend_, old.friend_);
}

bool CmnLevelUp::initialize(int32_t now_lv, int32_t old_lv, int32_t /*now_hp*/, int32_t /*old_hp*/,
                            int32_t now_bp, int32_t old_bp, int32_t now_friend,
                            int32_t old_friend) {
  // Back to NONE first, so that an equal level makes `play` return false even after an earlier
  // presentation.
  m_step = STEP::NONE;
  if (now_lv == old_lv) return false;
  // Prepared before the navigator table is in, so that a `play` right away is kept.
  m_step = STEP::INIT;
  m_is_play_start = false;
  // Held by value in the callback below, which may run after the caller's records are gone.
  const Standing now{now_lv, now_bp, now_friend};
  const Standing old{old_lv, old_bp, old_friend};
  NaviDataContainer::Instance()->initialize(bind(this, [this, now, old] { fill(now, old); }));
  return true;
}

void CmnLevelUp::fill(Standing now, Standing old) {
  const Ptr<const NaviCsvData> navigator = common::ownNavigator();
  common::showOwnNavigator(*m_navi_img);
  m_comment_lbl->set_text(navigator ? navigator->GetCommentText(kCongratulation) : "");
  showGain(*m_lv_num_lbl, *m_lv_upnum_lbl, now.lv, old.lv);
  showGain(*m_bp_num_lbl, *m_bp_upnum_lbl, now.bp, old.bp);
  showGain(*m_friend_num_lbl, *m_friend_upnum_lbl, now.friends, old.friends);
  animWindow->setActive(false);
  // A second preparation keeps the first tap catcher; without one, `onTouchScreenLoaded` sets the
  // next step.
  if (hasTouchScreen()) {
    m_step = STEP::INIT_END;
  } else {
    createTouchScreen();
  }
}

void CmnLevelUp::onTouchScreenLoaded(bool is_loaded) {
  // END rather than NONE: `isValid` stays true, but an owner that polls `isPlayEnd` is not left
  // waiting.
  m_step = is_loaded ? STEP::INIT_END : STEP::END;
}

bool CmnLevelUp::play() { return m_is_play_start = isValid(); }

void CmnLevelUp::onFrame() {
  switch (m_step) {
    case STEP::INIT_END:
      if (!m_is_play_start) return;
      playClip(UI_IN00_ANIM_NAME);
      m_step = STEP::IN;
      return;
    case STEP::IN:
      // The tap catcher comes up only after the entry clip, so a tap during the entry does not end
      // the wait.
      if (!isAnimationEnd()) return;
      if (const Ptr<const NaviCsvData> navigator = common::ownNavigator()) {
        Sound::onShotVoice(navigator->GetCommentVoiceID(kCongratulation), 1);
      }
      showTouchScreen();
      m_step = STEP::WAIT;
      return;
    case STEP::WAIT:
      if (isTouchScreenShown()) return;
      playClip(UI_OUT00_ANIM_NAME);
      m_step = STEP::OUT;
      return;
    case STEP::OUT:
      if (!isAnimationEnd()) return;
      object()->setActive(false);
      m_step = STEP::END;
      return;
    default: return;
  }
}

}  // namespace ui::cmn
