#pragma once

#include "engine/widgets/label.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// Lets the player pick one of a list of texts.
class CmnTextPickerWindow : public CmnWindowBase {
 public:
  Event<int32_t> OnDecisionButtonFunc;
  // However it closes.
  Event<> OnCloseFunc;
  // The decision also closes it.
  bool autoClose = true;

  void OpenWithTextsAndIndex(std::vector<std::string> view_texts, int32_t index);
  // With the texts that it had.
  void OpenWithIndex(int32_t index);
  int32_t nowSelectedIndex() const { return picker->item_select_index(); }
  // Empty for an index without a text.
  std::string GetString(int32_t index) const;

  void OnDecisionButton();
  void OnCloseButton() { Close(); }

 private:
  void DoClose() override { OnCloseFunc(); }
  void DoNotifyBack() override { Close(); }

  Ref<common::DynamicPicker> picker;
  // The window's frame, shown once it has texts.
  Ref<SceneObject> anm_scale_obj;
  std::vector<std::string> viewTexts;
  COMPONENT(CmnTextPickerWindow, CmnWindowBase, BIND(picker, anm_scale_obj, autoClose),
            HANDLERS(OnDecisionButton, OnCloseButton));
};

// A row of that window, which it asks for its text.
class CmnTextPickerItem : public common::DynamicPickerItem {
 public:
  bool updateItem() override;

 private:
  Ref<Label> itemLabel;
  COMPONENT(CmnTextPickerItem, DynamicPickerItem, BIND(itemLabel));
};

}  // namespace ui::cmn
