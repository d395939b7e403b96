#pragma once

#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

class PageMarkItem : public OZMComponent {
 public:
  bool markEnabled() const { return markEnabled_; }
  void set_markEnabled(bool enabled);
  void ChangeDisplay();
  // Its x is the distance between neighbouring marks.
  Vec2 GetItemSize() const { return itemSize; }

 private:
  Ref<Sprite> targetSprite;
  std::string enableSpriteName;
  std::string disableSpriteName;
  Vec2 itemSize;
  bool markEnabled_ = true;
  COMPONENT(PageMarkItem, OZMComponent,
            BIND(targetSprite, enableSpriteName, disableSpriteName, itemSize));
};

// A centred row of marks, one for each page, with the shown page's lit.
class PageMark : public OZMComponent {
 public:
  // Setting it leaves the marks as they are.
  int32_t selectedIndex = 0;

  int32_t Count() const { return static_cast<int32_t>(pageMarkItems.size()); }
  void SetPageCount(int32_t page_num);
  // Ignores an index that has no mark.
  void SetSelectIndex(int32_t select_index);

  void onCreate() override;
  void onDestroyed() override;

 private:
  void CalculatePosition();

  Ref<PageMarkItem> originalMark;
  std::vector<Ref<PageMarkItem>> pageMarkItems;
  // What it starts with.
  int32_t lastSelectIndex = 0;
  int32_t lastMarkCount = 0;
  COMPONENT(PageMark, OZMComponent, BIND_OPTIONAL(originalMark),
            BIND(lastSelectIndex, lastMarkCount));
};

}  // namespace ui::common

namespace ui {

// The page marks of a banner list, on a plate that fits them. A mark's sprite name ends in 01 when
// it is lit and in 00 otherwise.
class Menu_Carousel : public OZMComponent {
 public:
  // Hidden for fewer than two pages.
  void InitCarousel(int32_t cnt);
  void Clear();
  void CaruselUpdate(int32_t index);

 private:
  Ref<SceneObject> carouselBaseObj;
  Ref<SceneObject> markGrpObj;
  // Serves as the first mark too.
  Ref<SceneObject> markOrg;
  float margin = 0;
  // The plate's room beside the marks, as the template has it.
  std::optional<float> patting;
  std::vector<Ref<SceneObject>> swipeList;
  COMPONENT(Menu_Carousel, OZMComponent, BIND(carouselBaseObj, markGrpObj, markOrg, margin));
};

}  // namespace ui
