#include "battle/windows/drop_list_item.h"

#include "assets/pictures/texture_mgr.h"
#include "engine/input/box_collider.h"
#include "shared/masterdata/item_table.h"
#include "ui/factory/ui_mgr.h"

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
  if (m_item_icon) {
    setUp();
  } else {
    UIMgr::create2DAsync(ICON_TEMPLATE, m_link_item, bind(this, &DropListItem::onIconMade),
                         Ref<Object>(this));
  }
  return true;
}

// Each refresh without an icon asks for one; one that arrives after the first is not needed.
void DropListItem::onIconMade(Ref<SceneObject> made) {
  const Ref<common::ItemIcon10_00> icon =
      UIMgr::componentOf<common::ItemIcon10_00>(made, ICON_TEMPLATE);
  if (!icon) return;
  if (m_item_icon) {
    destroy(icon->object());
    return setUp();
  }
  // The row takes the touches; its icon only shows.
  for (const auto& collider : icon->getComponentsInChildren<BoxCollider>(Search::All)) {
    collider->set_enabled(false);
  }
  m_item_icon = icon;
  setUp();
}

// The entry that the row shows now: the list may have moved it while its icon was on the way.
void DropListItem::setUp() {
  const std::span<const proto::RewardInfo> all = drops();
  if (!m_item_icon || m_index < 0 || m_index >= std::ssize(all)) return;
  m_item_icon->setImageFromPictID(pictureOf(all[m_index]));
  setItemNum(all[m_index].num);
}

void DropListItem::onDestroyed() {
  if (m_item_icon) destroy(m_item_icon->object());
  DynamicListItem::onDestroyed();
}

}  // namespace ui::cmn
