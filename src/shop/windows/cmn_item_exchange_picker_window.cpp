/*
 * Exchanges a held item for a reward, with the count typed into a field. SetExchangeItemInfo
 * stores the item and the limits that maxCount works with, and switches between the exchange view
 * and the error view. onFrame notices when the field loses the focus and has the typed count cut
 * to the maximum. OnExchangeButton then reads the field, and confirm asks once more before
 * OnExchangeButtonFunc is raised with the count.
 */
#include "shop/windows/cmn_item_exchange_picker_window.h"

#include "engine/widgets/controls/text_input.h"
#include "shared/masterdata/item_table.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "shop/rewards/reward.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/icons/icon_image.h"
#include "ui/parts/icons/reward_icons.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnItemExchangePickerWindow);

bool CmnItemExchangePickerWindow::DoInitialize() {
  // The wait lasts until the icon reports that it is ready, through the callback on the next line.
  InitWait();
  exchangeIcon->initialize(bind(this, &CmnItemExchangePickerWindow::InitWaitEnd));
  bodyLabel->set_text(StrTable::format(StrTable::ITEM_INVENTORY, 0, 10));
  return true;
}

// The field's own label follows its text; the window's placeholder stands in for the empty field.
void CmnItemExchangePickerWindow::DoOpen() {
  inputText->set_text("");
  inputText->set_defaultText("");
}

void CmnItemExchangePickerWindow::SetExchangeItemInfo(const proto::ItemInfo& item_info,
                                                      bool is_err) {
  currentItem = item_info;
  // In the other view the same button closes the window, and the field and its maximum button are
  // hidden.
  isExchange = !is_err && item_info.exchange.need_num > 0;

  const proto::RewardInfo& reward = item_info.exchange.reward;
  exchangeIcon->setReward(reward);
  itemNameLabel->set_text(Reward::getName(reward));
  itemTextLabel->set_text(Reward::getDescription(reward));
  const bool is_item = reward.type == REWARD_TYPE::ITEM;
  const auto reward_row =
      is_item ? ItemDataContainer::Instance()->getItemCsvData(reward.reward_typeid) : nullptr;
  // 0 stands for no cap in maxCount. That covers rewards other than items, and items that the
  // table does not know.
  maxHaveNum = reward_row ? reward_row->num_max : 0;
  nowHaveNum = is_item ? itemCache().GetHaveItemNumFromID(reward.reward_typeid) : 0;
  exchangeNum = is_item ? reward.num : 0;

  const auto row = ItemDataContainer::Instance()->getItemCsvData(item_info.itemid);
  haveItemNameLabel->set_text(row ? row->name : "");
  haveItemNumLabel->set_text(std::to_string(item_info.num));
  needItemNumLabel->set_text(std::to_string(item_info.exchange.need_num));

  exchangeButtonLabel->set_text(isExchange ? StrTable::format(StrTable::ITEM_INVENTORY, 0, 11)
                                           : StrTable::format(StrTable::COMMON, 0, 12));
  common::showPart(inputText, isExchange);
  common::showPart(maxBtn, isExchange);
  common::showPart(itemErrorLabel, !isExchange);
}

void CmnItemExchangePickerWindow::SetErrorMessage(std::string_view msg) {
  itemErrorLabel->set_text(msg);
}

// As many as can be paid for, and of an item reward no more than the player may hold.
int32_t CmnItemExchangePickerWindow::maxCount() const {
  // Also keeps 0 out of the division below.
  if (currentItem.exchange.need_num <= 0) return 0;
  const int32_t affordable = currentItem.num / currentItem.exchange.need_num;
  if (maxHaveNum == 0 || exchangeNum <= 0) return affordable;
  // With 50 held at 5 each, 10 are affordable. If each gives 2 and the player has 90 of at most
  // 99, ten would make 110, so the room of 9 allows only 4. The sum is widened so that it cannot
  // overflow.
  if (nowHaveNum + int64_t{affordable} * exchangeNum <= maxHaveNum) return affordable;
  // One held beyond the cap makes no room, rather than a negative count.
  return std::max(maxHaveNum - nowHaveNum, 0) / exchangeNum;
}

void CmnItemExchangePickerWindow::onFrame() {
  // Stores the new state and returns the old one, so the submit runs just in the frame in which
  // editing ends.
  const bool was_editing = std::exchange(isInputEdit, inputText->selected());
  if (was_editing && !isInputEdit) onSubmitNumInput(inputText->text());
  // Comes after the submit, which may have rewritten the text.
  common::showPart(defaultMsg, inputText->text().empty());
}

void CmnItemExchangePickerWindow::onSubmitNumInput(std::string_view num) {
  // An empty field stays empty instead of turning into 0. With a maximum of 4, a typed 500 becomes
  // 4.
  showCount(num.empty() ? std::nullopt
                        : std::optional(std::min(Global::parseInt(num), maxCount())));
}

void CmnItemExchangePickerWindow::showCount(std::optional<int32_t> count) {
  inputText->set_text(count ? std::to_string(*count) : "");
  const int32_t needed = currentItem.exchange.need_num * count.value_or(0);
  needItemNumLabel->set_text(std::to_string(std::max(needed, 1)));
}

// The typed count was cut to what is possible when the field lost the focus.
void CmnItemExchangePickerWindow::OnExchangeButton() {
  if (!isExchange) return OnCloseButtonFunc();
  const std::string_view typed = inputText->text();
  const int32_t count = typed.empty() ? 0 : Global::parseInt(typed);
  // An empty field and a count cut down to 0 both end in the error dialog.
  if (count >= 1) return confirm(count);
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::format(StrTable::ITEM_INVENTORY, 0, 13),
                                                ERROR_DIALOG_CB::CLOSE);
}

void CmnItemExchangePickerWindow::confirm(int32_t count) {
  // The texts are taken from the labels, so the question repeats what the window shows.
  const WindowMessage message{
      .title = StrTable::format(StrTable::COMMON, 0, 13),
      .text = StrTable::format(StrTable::ITEM_INVENTORY, 0, 14, haveItemNameLabel->text(),
                               needItemNumLabel->text(), itemNameLabel->text(), inputText->text()),
      .left_btn_text = StrTable::format(StrTable::COMMON, 0, 0),
      .left_btn_event = bind(this, [this, count] { OnExchangeButtonFunc(count); }),
      .right_btn_text = StrTable::format(StrTable::COMMON, 0, 10)};
  const auto ask = [message](Ref<CmnWindow02> window) {
    window->fill(message);
    window->set_closeBtnEnable(true);
    // Each question makes a new window, which is destroyed once it has closed so that they do not
    // pile up.
    window->postCloseCallback += bind(window, [window] { destroy(window->object()); });
    window->Open();
  };
  UIMgr::create<CmnWindow02>("Cmn_Window02", {Global::ANCHOR::C, Global::LAYER::N_TOP}, ask, this);
}

}  // namespace ui::cmn
