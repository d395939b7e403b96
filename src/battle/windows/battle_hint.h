#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "ui/windows/cmn_window_base.h"

namespace engine {
class BoxCollider;
}

namespace ui::battle {

// The button that opens the enemy's hint again.
class BattleHintBtn : public OZMComponent {
 public:
  void onCreate() override;
  void onDestroyed() override;
  void showUI(bool is_show) { object()->setActive(is_show); }
  void enableCollider(bool is_enabled);
  void SetBuddy(bool is_buddy);

 private:
  void onClick() { m_event_cb(); }

  Ref<Sprite> m_normal_base;
  Ref<Sprite> m_buddy_base;
  Ref<BoxCollider> m_collider;

 public:
  // Raised by a press.
  Event<> m_event_cb;

  COMPONENT(BattleHintBtn, OZMComponent, BIND(m_normal_base, m_buddy_base), HANDLERS(onClick));
};

// The enemy's hint for the turn: a character's picture and face beside a message. Its first
// opening of a turn closes by itself after a while.
class BattleHintWindow : public cmn::CmnWindowBase {
 public:
  static constexpr float OPEN_HINT_TIME = 2.0f;

  void Open(bool is_first);
  void ForceClose();
  void constantTimeDisplay();
  // A negative id shows no pictures.
  void setIconID(int32_t char_id, int32_t face_id);
  void setMessage(std::string_view msg);
  bool _isLoadIcon() const { return isInitWait(); }

  void onFrame() override;
  void onDestroyed() override;

 protected:
  std::string_view InAnimationName() const override { return "Battle_NaviWindow_In02_00"; }
  std::string_view OutAnimationName() const override { return "Battle_NaviWindow_Out02_00"; }
  bool DoInitialize() override;
  void OnClosed() override;

 private:
  using OnPicture = Callback<void(Ptr<Texture>)>;
  void load(int32_t pict_kind, OnPicture on_loaded);

  Ref<Label> m_msg_lbl;
  Ref<SceneObject> m_icon_obj;
  Ref<TextureWidget> m_char_icon;
  Ref<TextureWidget> m_face_icon;
  int32_t m_char_id = -1;
  int32_t m_face_id = -1;
  bool m_is_constant_time = false;
  bool isFirstOpen = false;
  float startTime = 0;

 public:
  // Raised when a first opening has stayed its time and closed.
  Event<> endedConstantTimeDisplayFunc;

  COMPONENT(BattleHintWindow, cmn::CmnWindowBase,
            BIND(m_msg_lbl, m_icon_obj, m_char_icon, m_face_icon));
};

}  // namespace ui::battle
