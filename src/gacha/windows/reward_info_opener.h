#pragma once

#include "collection/cardinfo/card_info_window.h"
#include "gacha/windows/item_info_window.h"
#include "net/api/records/reward.h"
#include "ui/windows/lazy_window.h"

// Shows the details of one reward over a window that lists rewards: a card, sphere or buddy in its
// own view where the screen keeps one, anything else in an item window of its own, made on first
// use.
class RewardInfoOpener {
 public:
  explicit RewardInfoOpener(ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE card_decide)
      : m_card_decide(card_decide) {}

  void open(const proto::RewardInfo& reward);
  // Hands the back key to a view that is open over the list; false when none is.
  bool notifyBack();

 private:
  ui::cardinfo::CardInfoWindow::DECIDEBTN_TYPE m_card_decide;
  LazyWindow<GachaLineupItemInfoWindow> m_item_info_window{"Gacha_WindowInfo"};
};
