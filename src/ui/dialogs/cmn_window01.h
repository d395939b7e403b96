#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "ui/windows/cmn_window_base.h"
#include "ui/windows/window_mgr.h"

namespace ui::cmn {

// A message without buttons, which grows with its text: an error, or a request to wait. It never
// closes by itself, and swallows the back key for as long as it exists.
class CmnWindow01 : public CmnWindowBase {
 public:
  static constexpr int32_t BASE_LINE_NUM = 3;

  static WindowMgr::CreateData create(std::string msg, CreateCallback cb, Action end_cb = {});

  // For `DialogMgr::onErrorDialogClose` to run.
  Action endCallback;

  void setMsg(std::string_view msg);
  // Also asks for a touch: any runs `cb` with the window's object.
  void showError(std::string_view msg, CreateCallback cb);
  bool NotifyBack() override { return true; }

 protected:
  bool DoInitialize() override;

 private:
  Ref<Label> m_msg_lbl;
  Ref<Sprite> m_background;
  // The background's object, whose scale is its size: it grows by whole lines.
  Ref<SceneObject> m_background_trans;
  Vec3 m_base_size;
  // Measured once the window is made.
  float m_label_height_per_line = 0;
  COMPONENT(CmnWindow01, CmnWindowBase, BIND(m_msg_lbl), BIND_OPTIONAL(m_background));
};

}  // namespace ui::cmn
