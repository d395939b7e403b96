#pragma once

#include "engine/anim/animation.h"
#include "shared/singleton/ozm_component.h"

namespace ui::cmn {

// The strip beside an open web page: its close button and its loading mark.
class CmnWindowWebView : public OZMComponent {
 public:
  static constexpr std::string_view OPEN_ANIM_NAME = "Cmn_Fade_In_00";
  static constexpr std::string_view CLOSE_ANIM_NAME = "Cmn_Fade_Out_00";

  Event<> close_clicked;

  // What the page leaves free at the right edge of the screen, in UI units.
  int32_t width() const { return m_width; }
  void open() { getComponent<Animation>()->replay(OPEN_ANIM_NAME); }
  void close() { getComponent<Animation>()->replay(CLOSE_ANIM_NAME); }
  void showCloseButton(bool b) { m_close_btn_obj->setActive(b); }
  void showIndicator(bool b) { m_indicator_obj->setActive(b); }

 private:
  void onClickClose() { close_clicked(); }

  Ref<SceneObject> m_close_btn_obj;
  Ref<SceneObject> m_indicator_obj;
  int32_t m_width = 0;
  COMPONENT(CmnWindowWebView, OZMComponent, BIND(m_close_btn_obj, m_indicator_obj, m_width),
            HANDLERS(onClickClose));
};

}  // namespace ui::cmn
