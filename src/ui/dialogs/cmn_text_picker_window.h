#pragma once

#include "engine/widgets/label.h"
#include "ui/lists/dynamic_picker.h"
#include "ui/windows/cmn_window_base.h"

namespace ui::cmn {

// A row of a text picker. Every row of every picker takes its text from one provider, which the
// picker window that initialised or opened last installs: one picker is open at a time.
class CmnTextPickerItem : public common::DynamicPickerItem {
 public:
  // From a row's index to its text.
  static inline Callback<std::string(int32_t)> OnItemUpdateFunc;
  static void resetItemUpdateFunc() { OnItemUpdateFunc = nullptr; }

  bool updateItem() override;

 private:
  Ref<Label> itemLabel;
  COMPONENT(CmnTextPickerItem, DynamicPickerItem, BIND(itemLabel));
};

// Lets the player pick one of a list of texts.
class CmnTextPickerWindow : public CmnWindowBase {
 public:
  void OpenWithTextsAndIndex(std::vector<std::string> view_texts, int32_t index);
  // With the texts that it had.
  void OpenWithIndex(int32_t index);
  int32_t nowSelectedIndex() const { return picker->item_select_index(); }
  // Empty for an index without a text.
  std::string GetString(int32_t index) const;
  // Leaves the rows of every picker without texts.
  void Destroy() { CmnTextPickerItem::resetItemUpdateFunc(); }

  void OnDecisionButton();
  void OnCloseButton() { Close(); }

 private:
  bool DoInitialize() override;
  void DoClose() override { OnCloseFunc(); }
  void DoNotifyBack() override { Close(); }
  // The rows show this window's texts from now on.
  void installItemTexts();

  Ref<common::DynamicPicker> picker;
  // The window's frame, shown once it has texts.
  Ref<SceneObject> anm_scale_obj;
  std::vector<std::string> viewTexts;

 public:
  Event<int32_t> OnDecisionButtonFunc;
  // However it closes.
  Event<> OnCloseFunc;
  // The decision also closes it.
  bool autoClose = true;

  COMPONENT(CmnTextPickerWindow, CmnWindowBase, BIND(picker, anm_scale_obj, autoClose),
            HANDLERS(OnDecisionButton, OnCloseButton));
};

}  // namespace ui::cmn
