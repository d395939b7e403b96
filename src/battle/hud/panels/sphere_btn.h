#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/singleton.h"

namespace ui::battle {

// Switches the hand between its cards and its spheres, with a lamp for each sphere slot that can
// be played now. Its looks are its sprites' names ending in the mode's two digits.
class SphereBtn : public TComponentSingleton<SphereBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, CARD = 1, SPHERE, USED);
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In01_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out01_00";
  static constexpr std::string_view LIGHT_FX_NAME = "ef_Btl_SphereLight00";

  void initialize();
  void release();
  // Visual only: the look, without switching the hand.
  void setMode(MODE mode, bool is_visual_only);
  // The lamps, and the light while any is lit.
  void update();
  // Unforced, only for a deck that has a sphere.
  void inout(bool b, bool is_force);
  void onClick();
  bool isAllUsed() const;
  bool isSet() const;
  void SetBuddy(bool is_buddy);
  void setLock(bool b) { m_is_lock = b; }
  bool is_in() const { return m_is_in; }
  bool isSlideEnd() const { return !anim()->isPlaying(); }
  bool is_lock() const { return m_is_lock; }
  MODE mode() const { return m_mode; }
  // Whether lamp `index` is lit.
  bool isLit(size_t index) const;
  Ref<SceneObject> light_fx() const { return m_light_fx; }

  void notifyTurnPhase() { setMode(MODE::CARD, false); }
  void notifyInputStart();
  void notifyInput() { setLock(false); }
  void notifyInputEnd() { setLock(true); }
  void notifyTargetDecide();

  void onFirstFrame() override;
  void onDestroyed() override;

 private:
  // The slide clips run on the button's own object.
  Ref<Animation> anim() const { return getComponent<Animation>(); }

  Ref<Sprite> m_btn_img;
  Ref<Sprite> m_btn_buddy_img;
  std::vector<Ref<Sprite>> m_light_imgs;
  MODE m_mode = MODE::CARD;
  bool m_is_in = false;
  bool m_is_lock = true;
  Ref<SceneObject> m_light_fx;
  COMPONENT(SphereBtn, OZMComponent, BIND(m_btn_img, m_btn_buddy_img, m_light_imgs),
            HANDLERS(onClick));
};

// In alchemist battles, in the sphere button's place: switches the hand between its cards and the
// summons that its cards can call.
class SummonsBtn : public TComponentSingleton<SummonsBtn> {
 public:
  NAMED_ENUM(MODE, int32_t, CARD = 1, NONE, SUMMONS);
  static constexpr std::string_view IN_ANIM_NAME = "Cmn_Std_In01_00";
  static constexpr std::string_view OUT_ANIM_NAME = "Cmn_Std_Out01_00";

  void initialize();
  void setMode(MODE mode, bool is_visual_only);
  void inout(bool b, bool is_force);
  void onClick();
  bool isSummonsInHand() const;
  bool isSet() const;
  bool isSummonMode() const { return m_mode == MODE::SUMMONS; }
  void setLock(bool b) { m_is_lock = b; }
  bool is_in() const { return m_is_in; }
  bool isSlideEnd() const { return !anim()->isPlaying(); }
  bool is_lock() const { return m_is_lock; }
  MODE mode() const { return m_mode; }

  // The first turn opens on the summons.
  void notifyTurnPhase();
  void notifyInputStart() { notifyTurnPhase(); }
  void notifyInput() { setLock(false); }
  void notifyInputEnd() { setLock(true); }
  // A chosen target leaves the summons display as it stands.
  void notifyTargetDecide() {}

  void onFirstFrame() override;

 private:
  // The slide clips run on the button's own object.
  Ref<Animation> anim() const { return getComponent<Animation>(); }

  Ref<Sprite> m_btn_img;
  MODE m_mode = MODE::CARD;
  bool m_is_in = false;
  bool m_is_lock = true;
  COMPONENT(SummonsBtn, OZMComponent, BIND(m_btn_img), HANDLERS(onClick));
};

}  // namespace ui::battle
