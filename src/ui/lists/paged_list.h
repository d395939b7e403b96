#pragma once

#include "ui/lists/dynamic_list.h"

namespace ui::common {

// A strip of whole pages. Its current page is the one nearest to the middle, and it reports each
// change of it while the strip moves; a jump without scrolling reports nothing.
class PagedList : public DynamicList {
 public:
  Event<int32_t> OnChangedIndexFunc;

  void updateScroll() override;
  // Lays out the pages from where the strip stands, so that a page that is passing the middle
  // stays drawn until it has left the view.
  void applyScroll() override;
  // Scrolls to a page: to the last one left of the first, and back to the first right of the last.
  // A step while the strip still moves is ignored.
  void stepPage(int32_t step);

 protected:
  void calcItemIndex() override;

  COMPONENT(PagedList, DynamicList);
};

}  // namespace ui::common
