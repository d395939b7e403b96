/*
 * Builds a message window without buttons and stretches its background to fit the text. A request
 * from create() carries one step that fills the loaded window and one that runs when there is no
 * window. Filling goes through showError(), which sets the text and then arms the touch. setMsg()
 * depends on sizes that DoInitialize() measures, so that has to run first.
 */
#include "ui/dialogs/cmn_window01.h"

#include "shared/text/str_table.h"
#include "ui/buttons/event_call_back.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindow01);

WindowMgr::CreateData CmnWindow01::create(std::string msg, CreateCallback cb, Action end_cb) {
  const auto fill = [=](Ref<CmnWindow01> window) {
    window->showError(msg, cb);
    window->endCallback = end_cb;
  };
  // Without the window the message cannot be read, but the flow that waits for its tap goes on.
  const auto missing = [=] {
    if (cb) cb(nullptr);
    if (end_cb) end_cb();
  };
  WindowMgr::CreateData data = WindowMgr::request<CmnWindow01>(
      "Cmn_Window01", fill, WindowMgr::KIND::ERROR, Global::LAYER::N, missing);
  // Both steps above hold their own copies, so moving from the parameters here takes nothing from
  // them.
  data.errMsg = std::move(msg);
  data.errCb = std::move(cb);
  return data;
}

void CmnWindow01::showError(std::string_view msg, CreateCallback cb) {
  setMsg(msg);
  const auto touch = object()->getOrAddComponent<common::EventCallBack>();
  touch->setCallback(std::move(cb));
  touch->setTouchScreen(true);
}

void CmnWindow01::setMsg(std::string_view msg) {
  m_msg_lbl->set_text(StrTable::convTag(msg));
  if (!m_background_trans) return;
  const int32_t extra_lines = std::max(m_msg_lbl->lineCount() - BASE_LINE_NUM, 0);
  // Scaled from the size measured at the start, so a second message does not add to the first:
  // five lines give 5 - 3 = 2 extra line heights, three or fewer give none.
  m_background_trans->set_localScale(
      m_base_size + Vec3(0, m_label_height_per_line * static_cast<float>(extra_lines), 0));
}

bool CmnWindow01::DoInitialize() {
  // Without a background m_background_trans stays empty, and setMsg() then only sets the text.
  if (!m_background) return true;
  m_background_trans = m_background->object();
  m_base_size = m_background_trans->localScale();
  // One line's printed height, in the units of the background's scale.
  m_msg_lbl->set_text(" ");
  m_label_height_per_line = m_msg_lbl->size().y * m_msg_lbl->relativeSize().y;
  m_msg_lbl->set_text("");
  return true;
}

}  // namespace ui::cmn
