#include "ui/lists/page_mark.h"

namespace ui::common {

REGISTER_COMPONENT(PageMarkItem);
REGISTER_COMPONENT(PageMark);

void PageMarkItem::set_markEnabled(bool enabled) {
  markEnabled_ = enabled;
  ChangeDisplay();
}

void PageMarkItem::ChangeDisplay() {
  targetSprite->set_spriteName(markEnabled_ ? enableSpriteName : disableSpriteName);
}

void PageMark::onCreate() {
  if (!originalMark) return;
  originalMark->object()->setActive(false);
  SetPageCount(lastMarkCount);
  SetSelectIndex(lastSelectIndex);
  selectedIndex = lastSelectIndex;
}

void PageMark::onDestroyed() {
  if (originalMark) destroy(originalMark->object());
  originalMark = nullptr;
  OZMComponent::onDestroyed();
}

void PageMark::SetPageCount(int32_t page_num) {
  // Also what `onCreate` restores, for a row that is set up while it is hidden.
  lastMarkCount = page_num;
  if (!originalMark || page_num == Count()) return;
  for (; Count() > std::max(page_num, 0); pageMarkItems.pop_back()) {
    if (pageMarkItems.back()) destroy(pageMarkItems.back()->object());
  }
  while (Count() < page_num) {
    const Ref<SceneObject> mark = instantiate(originalMark->object(), object());
    mark->setActive(true);
    pageMarkItems.push_back(mark->getComponent<PageMarkItem>());
  }
  CalculatePosition();
}

void PageMark::CalculatePosition() {
  const float spacing = originalMark->GetItemSize().x;
  for (int32_t i = 0; i < Count(); ++i) {
    pageMarkItems[i]->object()->set_localPosition({spacing * (i - (Count() - 1) / 2.0f), 0, 0});
  }
}

void PageMark::SetSelectIndex(int32_t select_index) {
  if (select_index < 0 || select_index >= Count()) return;
  if (std::ranges::any_of(pageMarkItems, [](const auto& mark) { return !mark; })) return;
  for (int32_t i = 0; i < Count(); ++i) pageMarkItems[i]->set_markEnabled(i == select_index);
  selectedIndex = lastSelectIndex = select_index;
}

}  // namespace ui::common

namespace ui {

REGISTER_COMPONENT(Menu_Carousel);

void Menu_Carousel::InitCarousel(int32_t cnt) {
  object()->setActive(cnt >= 2);
  if (cnt == std::ssize(swipeList)) return;
  Clear();
  if (cnt < 2) return;

  const float width = markOrg->localScale().x;
  const float pitch = width + margin;
  Vec3 plate = carouselBaseObj->localScale();
  if (!patting) patting = plate.x - width;
  plate.x = *patting + cnt * pitch - margin;
  carouselBaseObj->set_localScale(plate);
  for (int32_t i = 0; i < cnt; ++i) {
    const Ref<SceneObject> mark = i == 0 ? markOrg : instantiate(markOrg, markOrg->parent());
    mark->set_localPosition({i * pitch, 0, 0});
    mark->setActive(true);
    swipeList.push_back(mark);
  }
  markGrpObj->setLocalX(-(cnt - 1) * pitch / 2);
  CaruselUpdate(cnt - 1);
}

void Menu_Carousel::Clear() {
  for (const Ref<SceneObject>& mark : std::exchange(swipeList, {})) {
    if (mark != markOrg) destroy(mark);
  }
}

void Menu_Carousel::CaruselUpdate(int32_t index) {
  for (int32_t i = 0; i < std::ssize(swipeList); ++i) {
    const Ref<Sprite> sprite = swipeList[i]->getComponent<Sprite>();
    const std::string_view name = sprite->spriteName();
    sprite->set_spriteName(fmt::format("{}{:02d}", name.substr(0, name.size() - 2), i == index));
  }
}

}  // namespace ui
