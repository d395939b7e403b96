#pragma once

#include "app/input/input_label.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "ui/windows/cmn_window_base.h"

// Asks for an album page by its number. A number outside the album brings back the page shown.
class CardClJumpWindow : public ui::cmn::CmnWindowBase {
 public:
  Event<> funcOKButton;
  Event<> funcCancelButton;

  // Nothing while it is open. `num` counts from 0.
  void Open(int32_t num, int32_t max);
  int32_t nowPageNum() const { return pageNum; }
  void OnSubmitPageNum(const std::string& text);
  void OnOKButton();
  void OnCancelButton();

 protected:
  bool DoInitialize() override;
  void DoOpen() override;
  void DoDestroy() override;
  void onFrame() override;

 private:
  using CmnWindowBase::Open;

  Ref<Label> labelTitle, labelPageMax, labelButtonOK, labelButtonCancel;
  // The page number entry, and the text input behind it.
  Ref<InputLabel> labelPageNum;
  Ref<TextInput> labelInput;
  int32_t pageNum = 0;
  int32_t pageMax = 1;
  bool m_is_editing = false;
  COMPONENT(CardClJumpWindow, CmnWindowBase,
            BIND(labelTitle, labelPageMax, labelButtonOK, labelButtonCancel, labelPageNum,
                 labelInput),
            HANDLERS(OnOKButton, OnCancelButton));
};
