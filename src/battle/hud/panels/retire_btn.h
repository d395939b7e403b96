#pragma once

#include "battle/windows/cmn_window_pause.h"
#include "engine/anim/animation.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

// The battle screen's way out: it opens the pause of the battle's mode. Story battles have none.
class RetireBtn : public TComponentSingleton<RetireBtn> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out02_00";

  void inout(bool b);
  // On screen, where a tap would reach it.
  bool isShown() const;
  void setLock(bool b) { m_is_lock = b; }
  bool is_lock() const { return m_is_lock; }
  void SetBuddy(bool is_buddy);
  // Closes the retire window of the battles against other players, when it is open.
  static void RetirePvPWindowClose();
  void onClick();
  // No continue offer is open.
  static bool isCanOpenPause();
  // Closes the pause and retire windows, which the end of a battle or a continue offer ends.
  static void closeWindows();

  void onCreate() override;
  void onDestroyed() override;

 private:
  void openPause(std::string_view template_name);
  // The retire window of a replayed arena battle, made once with the button.
  void makePvPRetireWindow();

  Ref<Animation> m_anim;
  std::vector<Ref<SceneObject>> normalUIObj;
  std::vector<Ref<SceneObject>> buddyUIObj;
  cmn::CmnWindowPause::MODE m_mode = cmn::CmnWindowPause::MODE::SOLOBATTLE;
  bool m_is_lock = false;
  bool m_is_out = false;
  bool m_is_loading = false;
  COMPONENT(RetireBtn, TComponentSingleton<RetireBtn>, BIND(m_anim, normalUIObj, buddyUIObj),
            HANDLERS(onClick));
};

}  // namespace ui::battle
