#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/item.h"
#include "ui/windows/cmn_window_base.h"

namespace engine {
class TextInput;
}
namespace ui::common {
class RewardIcon;
}

namespace ui::cmn {

// Exchanges an owned item for its reward, as often as the player types: "Cmn_WindowChgChk01". Its
// owner closes it.
class CmnItemExchangePickerWindow : public CmnWindowBase {
 public:
  // With `is_err` it shows the error message in place of the input.
  void SetExchangeItemInfo(const proto::ItemInfo& item_info, bool is_err);
  void SetErrorMessage(std::string_view msg);
  // Cuts the typed count to what is possible.
  void onSubmitNumInput(std::string_view num);

  void onFrame() override;

 private:
  bool DoInitialize() override;
  void DoOpen() override;
  void DoNotifyBack() override { OnCloseButton(); }
  void OnExchangeButton();
  void OnCloseButton() { OnCloseButtonFunc(); }
  void OnMaxButton() { showCount(maxCount()); }
  int32_t maxCount() const;
  void showCount(std::optional<int32_t> count);
  void confirm(int32_t count);

  Ref<Label> bodyLabel;
  Ref<common::RewardIcon> exchangeIcon;
  Ref<Label> itemNameLabel;
  Ref<Label> itemTextLabel;
  Ref<Label> haveItemNameLabel;
  Ref<Label> haveItemNumLabel;
  Ref<Label> needItemNumLabel;
  Ref<Label> exchangeButtonLabel;
  Ref<Label> itemErrorLabel;
  Ref<Label> defaultMsg;
  Ref<TextInput> inputText;
  Ref<SceneObject> maxBtn;
  proto::ItemInfo currentItem;
  bool isExchange = false;
  bool isInputEdit = false;
  // Of an item reward: the most that may be held (0: no cap), the number held, and the number
  // that one exchange gives. All 0 for any other reward.
  int32_t maxHaveNum = 0;
  int32_t nowHaveNum = 0;
  int32_t exchangeNum = 0;

 public:
  // With the count, once the player has confirmed it.
  Event<int32_t> OnExchangeButtonFunc;
  Event<> OnCloseButtonFunc;

  COMPONENT(CmnItemExchangePickerWindow, CmnWindowBase,
            BIND(bodyLabel, exchangeIcon, itemNameLabel, itemTextLabel, haveItemNameLabel,
                 haveItemNumLabel, needItemNumLabel, exchangeButtonLabel, itemErrorLabel,
                 defaultMsg, inputText, maxBtn),
            HANDLERS(OnExchangeButton, OnCloseButton, OnMaxButton));
};

}  // namespace ui::cmn
