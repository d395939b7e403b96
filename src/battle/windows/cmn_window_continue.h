#pragma once

#include "battle/windows/cmn_window_drop_base.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"

class SoundData2D;
namespace proto {
struct UserInfo;
}
namespace ui::common {
class CardImage;
class TimeCounter;
class Timer;
}  // namespace ui::common

namespace ui::battle {
class ContinueWaitInfo;
}  // namespace ui::battle

namespace ui::cmn {

// Offers to fight on after the player's side has fallen: paid in coins, free, or one of a
// beginner's continues. It lists what giving up would lose, and shows the leader with its words.
// In a team battle a countdown declines for the player.
class CmnWindowContinue : public TPlacedSingleton<CmnWindowContinue, CmnWindowDropBase> {
 public:
  NAMED_ENUM(MODE, int32_t, SOLOBATTLE, TEAMBATTLE);
  static constexpr float TIME_CONTINUE = 10.0f;
  // The countdown's object.
  static constexpr std::string_view kTimerName = "Cmn_Time";
  static constexpr std::string_view TIMER_IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view TIMER_OUT_ANIM_NAME = "Cmn_Std_Out02_00";

  void setMode(MODE mode) { m_mode = mode; }
  MODE mode() const { return m_mode; }
  // Forgets the countdown; a team battle finds "Cmn_Time" and sets it up, stopped.
  void setTimer();
  void timerInOut(bool is_in);
  void waitinfoInOut(bool is_in);
  void onYesClick();
  void onNoClick();
  // All four commanders are down; in an alchemist battle, the player's own commander.
  static bool isAnnihilation();
  void setEnableYesButton(bool b);
  int32_t coin_num() const { return m_coin_num; }
  bool is_die_self() const { return m_is_die_self; }

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;
  void DoNotifyBack() override { onNoClick(); }
  void DoOpen() override;
  void DoClose() override;
  void OnOpened() override;

 private:
  void cbUpdateCoinNum(const Ptr<proto::UserInfo>& user_info);
  void addUserInfoCB();
  void subUserInfoCB();
  // The title and the question, by who has fallen.
  void fillFall();
  void fillKind();
  void fillLeader();
  void releaseVoice();
  void onClosedAgain();
  void notifyTimerEndFunc(Ref<common::Timer> timer);
  void answered();
  // Asks once more before the party is given up.
  void confirmGiveUp();

  Ref<Label> m_title_lbl;
  Ref<Label> m_text_lbl;
  Ref<Label> m_continue_info_lbl;
  Ref<Label> m_crystal_own_lbl;
  Ref<Label> m_crystal_num_lbl;
  Ref<Label> m_rookie_bonus_lbl;
  Ref<Label> m_rookie_bonus_info_lbl;
  Ref<Label> m_comment_lbl;
  Ref<Label> yesBtnLbl;
  Ref<SceneObject> m_set_crystal_obj;
  Ref<SceneObject> m_set_rookie_obj;
  Ref<common::CardImage> m_chr_img;
  Ref<Sprite> m_yes_btn_img;

  MODE m_mode = MODE::SOLOBATTLE;
  bool m_is_die_self = true;
  int32_t m_coin_num = 0;
  Ref<common::TimeCounter> m_timer;
  bool m_timer_is_in = false;
  // The strip of a room battle's other players still deciding, when the screen has one.
  Ref<::ui::battle::ContinueWaitInfo> m_wait_info;
  bool m_is_reopen = false;
  int32_t m_open_voice_id = -1;
  Ptr<SoundData2D> m_sound_data;
  COMPONENT(CmnWindowContinue, CmnWindowDropBase,
            BIND(m_title_lbl, m_text_lbl, m_continue_info_lbl, m_crystal_own_lbl, m_crystal_num_lbl,
                 m_rookie_bonus_lbl, m_rookie_bonus_info_lbl, m_comment_lbl, m_set_crystal_obj,
                 m_set_rookie_obj, m_chr_img, m_yes_btn_img),
            BIND_OPTIONAL(yesBtnLbl), HANDLERS(onYesClick, onNoClick));
};

}  // namespace ui::cmn
