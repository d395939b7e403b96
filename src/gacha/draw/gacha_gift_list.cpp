/*
 * Lays out the gifts of a draw as a row of icons and opens the details of one on a long press. The
 * list chooses at each frame between a centred row and a scrolling one with arrows, while an item
 * looks its gift up by index in the lists that GachaMgr holds. Those lists must be filled first,
 * or the items have nothing to show or open.
 */
#include "gacha/draw/gacha_gift_list.h"

#include "collection/cardinfo/card_info_window.h"
#include "gacha/draw/gacha_check_window.h"
#include "gacha/gacha_mgr.h"

using proto::RewardInfo;

namespace ui::gacha {

REGISTER_COMPONENT(GachaGiftList);
REGISTER_COMPONENT(GachaGiftListItem);

void GachaGiftList::onFrame() {
  // Four items 100 wide in a list of 600 leave 200, so the row moves to 100. A row that fills the
  // width exactly leaves 0 and counts as not fitting.
  const float space = size().x - m_im_w * static_cast<float>(item_count());
  const bool fits = space > 0;
  rightGiftButton->setActive(!fits);
  leftGiftButton->setActive(!fits);
  if (!fits) return DynamicList::onFrame();
  if (getScrollPos().x == 0) setTarget({space * 0.5f, 0, 0}, false, false);
}

void GachaGiftList::OnLeftGiftButton(Ref<SceneObject> /*button*/) {
  setTarget(getScrollPos() + Vec3(m_im_w, 0, 0), true, true);
}

void GachaGiftList::OnRightGiftButton(Ref<SceneObject> /*button*/) {
  setTarget(getScrollPos() - Vec3(m_im_w, 0, 0), true, true);
}

std::optional<RewardInfo> GachaGiftListItem::gift() const {
  const Ref<GachaMgr> gachas = ServiceLocator<GachaMgr>::getInstance();
  if (!gachas || gachas->listGachaGift.empty()) return std::nullopt;
  // The front list holds what the row shows, with one placeholder for each random gift; the
  // rewards that it may bring lie in the later lists.
  const auto& gifts = gachas->listGachaGift.front();
  return m_index < std::ssize(gifts) ? std::optional(gifts.at(m_index)) : std::nullopt;
}

bool GachaGiftListItem::updateItem() {
  if (const std::optional<RewardInfo> shown = gift()) SetGiftIcon(*shown);
  return LongPressListItem::updateItem();
}

void GachaGiftListItem::SetGiftIcon(const RewardInfo& gift) {
  iconGachaGift.SetVisible(true);
  iconGachaGift.SetGiftInfo(gift);
}

void GachaGiftListItem::GiftInfo::SetVisible(bool visible) const {
  iconGift->object()->setActive(visible);
}

void GachaGiftListItem::GiftInfo::SetGiftInfo(const RewardInfo& gift) const {
  const bool is_random =
      gift.type == REWARD_TYPE::ITEM && gift.reward_typeid == GachaMgr::GachaRandomGiftListIconID;
  iconGift->setReward(gift, !is_random);
}

void GachaGiftListItem::onLongPress() {
  if (const std::optional<RewardInfo> held = gift()) OnOpenItemInfoWindow(*held);
}

void GachaGiftListItem::OnOpenItemInfoWindow(const RewardInfo& info) {
  using enum REWARD_TYPE;
  if (info.type == GOLD || info.type == COIN) return;
  if (info.type == CARD || info.type == CARD_STACK) {
    // A gift comes at the level that it is given at, over the confirmation, where a screen has the
    // card information.
    using ui::cardinfo::CardInfoWindow;
    if (!CardInfoWindow::getInstance()) return;
    return CardInfoWindow::showReward(info, CardInfoWindow::DECIDEBTN_TYPE::NONE, false);
  }
  // The confirmation closes before the details open, and `reopen` makes its object active again
  // before it calls Open.
  windowParent->Close();
  const Action reopen = bind(windowParent, [window = windowParent] {
    window->object()->setActive(true);
    window->Open();
  });
  if (info.type == ITEM && info.reward_typeid == GachaMgr::GachaRandomGiftListIconID)
    return windowParent->OpenRandomGiftWindow(info, reopen);
  windowParent->OpenItemInfoWindow(info, reopen);
}

}  // namespace ui::gacha
