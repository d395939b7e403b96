#pragma once

#include "battle/windows/cmn_window_drop_base.h"
#include "battle/windows/drop_list_item.h"
#include "shared/singleton/singleton.h"
#include "ui/factory/scene_object_mgr.h"

namespace ui::common {
class NaviImage;
}

namespace ui::cmn {

// The battle's pause: where the battle stands, the way back in and the way out. Over a solo battle
// it stops the game's clock while it is open.
class CmnWindowPause : public CmnWindowBase {
 public:
  NAMED_ENUM(MODE, int32_t, SOLOBATTLE, TEAMBATTLE);

  // Where the pause, the retire window and the challenges open: with the battle's other windows,
  // in front of the foes' marks and the hint button.
  static Placement windowPlacement() { return {Global::ANCHOR::C, Global::LAYER::N_TOP}; }
  static Ref<CmnWindowPause> Instance() { return m_instance; }
  void setMode(MODE mode) { m_mode = mode; }
  MODE mode() const { return m_mode; }
  void onRetireClick();
  void onBackClick() { Close(); }
  static int32_t getEventIndex();
  static int32_t getEventMax();
  virtual void updateDisplay();
  // Handing over to another window keeps the clock stopped.
  void guardTimescale() { m_is_timescale_guard = true; }
  void clearTimescaleGuard() { m_is_timescale_guard = false; }
  bool isTimescaleGuard() const { return m_is_timescale_guard; }

 protected:
  std::string_view InAnimationName() const override { return {}; }
  std::string_view OutAnimationName() const override { return {}; }
  bool DoInitialize() override;
  void DoDestroy() override;
  void OnOpened() override;
  void DoNotifyBack() override { Close(); }
  void DoOpen() override;
  void DoClose() override;

  Ref<Label> m_stage_lbl;
  Ref<Label> m_floor_lbl;
  Ref<Label> m_evnum_l_lbl;
  Ref<Label> m_evnum_r_lbl;
  Ref<Label> m_evnum_slash_lbl;
  MODE m_mode = MODE::SOLOBATTLE;

 private:
  // Puts back the clock that the first opening stopped.
  void restoreTimescale();

  static inline Ref<CmnWindowPause> m_instance;
  float m_timescale_system = 1;
  float m_timescale_game = 1;
  bool m_is_timescale_protect = false;
  bool m_is_timescale_guard = false;
  COMPONENT(CmnWindowPause, CmnWindowBase,
            BIND(m_stage_lbl, m_floor_lbl, m_evnum_l_lbl, m_evnum_r_lbl, m_evnum_slash_lbl),
            HANDLERS(onRetireClick, onBackClick));
};

// The pause of explore and raid battles, with the boss's hint, the turn and its challenges.
class CmnWindowHint : public CmnWindowPause {
 public:
  void onCreate() override;
  void updateDisplay() override;
  void onChallengeConfirmClick();
  void OnOpenChallengeConfirmWindow();

 private:
  Ref<Label> m_hint_lbl;
  Ref<Label> m_turn_lbl;
  Ref<SceneObject> m_retire_btn;
  Ref<SceneObject> m_challenge_btn;
  Vec3 def_retire_pos{};
  Vec3 def_challenge_pos{};
  COMPONENT(CmnWindowHint, CmnWindowPause, BIND(m_retire_btn, m_challenge_btn),
            BIND_OPTIONAL(m_hint_lbl, m_turn_lbl), HANDLERS(onChallengeConfirmClick));
};

// Asks before the battle is given up, and lists what would be lost. Its back leads to the pause.
class CmnWindowRetire : public CmnWindowDropBase {
 public:
  using MODE = CmnWindowPause::MODE;

  static Ref<CmnWindowRetire> Instance() { return m_instance; }
  void setMode(MODE mode) { m_mode = mode; }
  void onRetireClick();
  void onBackClick() { Close(); }

 protected:
  std::string_view InAnimationName() const override { return {}; }
  std::string_view OutAnimationName() const override { return {}; }
  bool DoInitialize() override;
  void DoDestroy() override;
  void DoNotifyBack() override { Close(); }
  void DoOpen() override;
  void DoClose() override;

 private:
  static inline Ref<CmnWindowRetire> m_instance;
  Ref<common::NaviImage> m_navi_img;
  // The question; its text is the template's.
  Ref<Label> m_text_lbl;
  MODE m_mode = MODE::SOLOBATTLE;
  bool m_is_open_pauseui = false;
  COMPONENT(CmnWindowRetire, CmnWindowDropBase, BIND(m_navi_img, m_text_lbl),
            HANDLERS(onRetireClick, onBackClick));
};

class CmnWindowRetireListItem : public DropListItem {
  std::span<const proto::RewardInfo> drops() const override;
  COMPONENT(CmnWindowRetireListItem, DropListItem);
};

}  // namespace ui::cmn
