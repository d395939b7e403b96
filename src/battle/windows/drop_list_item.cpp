#include "battle/windows/drop_list_item.h"

#include "assets/pictures/texture_mgr.h"
#include "shared/masterdata/item_table.h"

namespace ui::cmn {
namespace {

int32_t pictureOf(const proto::RewardInfo& drop) {
  // The id of any other kind of reward may happen to be an item's too.
  const Ptr<const ItemCsvData> item =
      drop.type == REWARD_TYPE::ITEM
          ? ItemDataContainer::Instance()->getItemCsvData(drop.reward_typeid)
          : nullptr;
  return item ? item->pict_id : TextureMgr::getRewardPictID(drop.type, drop.reward_typeid);
}

}  // namespace

REGISTER_COMPONENT(CmnWindowContinueListItem);

bool DropListItem::updateItem() {
  const std::span<const proto::RewardInfo> all = drops();
  if (m_index < 0 || m_index >= std::ssize(all)) return false;
  m_item_icon->setImageFromPictID(pictureOf(all[m_index]));
  setItemNum(all[m_index].num);
  return true;
}

}  // namespace ui::cmn
