#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/sprite.h"
#include "rules/rules_enums.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

class DravelPanelBase;

// A commander's grail sphere in the strip: lit while the sphere can be marked ready during the
// attack, and marked ready by a tap; the mark is handed to the rules at the phase's end.
class GrailSphrBtn : public OZMComponent {
 public:
  static constexpr std::string_view READY_FX_NAME = "ef_Btl_GrailSphrReady00";

  DRAVEL_TYPE dravel_type() const { return m_dravel_type; }
  void setDravel(DRAVEL_TYPE type) { m_dravel_type = type; }
  void setReady(bool b) { m_is_ready = b; }
  void setUse(bool b) { m_is_use = b; }
  bool isValid() const { return m_dravel_type != DRAVEL_TYPE::NULL_; }
  bool isUse() const { return m_is_use; }
  bool isReady() const { return m_is_ready; }
  bool isLock() const { return m_is_lock; }
  // The commander's deck holds a grail sphere.
  bool isSet() const;
  const std::string& spriteName() const { return m_btn_img->spriteName(); }

  void initialize();
  void release();
  void clear();
  void notifyTurnEnd() { clear(); }
  void prepare();
  void exec();
  void onClick();
  // Marks the sphere ready or not, on the button and beside the commander's panel.
  void markReady(bool is_ready);
  void update();
  void onDestroyed() override;

 private:
  Ref<DravelPanelBase> commanderPanel() const;

  Ref<Sprite> m_btn_img;
  Ref<Sprite> m_ready_img;
  Ref<SceneObject> m_ready_fx;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  bool m_is_use = false;
  bool m_is_ready = false;
  bool m_is_lock = true;

  COMPONENT(GrailSphrBtn, OZMComponent, BIND(m_btn_img, m_ready_img), HANDLERS(onClick));
};

// The strip of grail sphere buttons, one for each commander, that slides in at an attack of
// either side and out at the phase's end.
class GrailSphrBtnSet : public TComponentSingleton<GrailSphrBtnSet> {
 public:
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In02_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out02_00";

  void initialize();
  void release();
  void update();
  Ref<GrailSphrBtn> getBtn(BATTLE5_MEMBER_TYPE member_type) const;
  Ref<GrailSphrBtn> getBtn(DRAVEL_TYPE dravel_type) const;
  void inout(bool b, bool is_force = false);
  bool is_in() const { return m_is_in; }
  bool isSetGrail() const { return m_is_set_grail; }
  void prepare();
  void exec();
  const std::vector<Ref<GrailSphrBtn>>& buttons() const { return m_btns; }

  void notifyUserAttack() { notifyAttack(); }
  void notifyEnemyAttack() { notifyAttack(); }
  void notifyUserPhaseEnd() { notifyPhaseEnd(); }
  void notifyEnemyPhaseEnd() { notifyPhaseEnd(); }
  // The chalice spheres' steps leave the strip as it is.
  void notifyChaliceSphrExecUserPhase() {}
  void notifyChaliceSphrExecEnemyPhase() {}
  void notifyTurnEnd();
  void onFrame() override;

 private:
  bool isActive() const;
  void notifyAttack();
  void notifyPhaseEnd();

  std::vector<Ref<GrailSphrBtn>> m_btns;
  Ref<SceneObject> m_btn_root;
  Ref<Animation> m_anim;
  bool m_is_in = false;
  bool m_is_set_grail = false;

  COMPONENT(GrailSphrBtnSet, OZMComponent, BIND(m_btns, m_btn_root, m_anim));
};

}  // namespace ui::battle
