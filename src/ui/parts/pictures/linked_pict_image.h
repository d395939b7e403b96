#pragma once

#include "ui/parts/icons/small_icons.h"
#include "ui/sliding/ui_in_out.h"

namespace ui::common {

// A card's or enemy's picture in a sliding part: the large picture under one link, or the small one
// under another where the catalog lacks the large, with a spinner while it loads. A picture asked
// for before the picture's template has arrived shows when it does.
class LinkedPictImage : public UI_InOutObject {
 public:
  static constexpr int32_t LARGE_SIZE = 60;
  static constexpr int32_t SMALL_SIZE = 10;

  // -1 shows nothing new.
  void SetImage(int32_t pict_id);

  void onCreate() override;
  void onDestroyed() override;

 protected:
  void SetImageImpl(int32_t pict_id);
  void OnLoad();
  void OnLoadEnd();

  Ref<SceneObject> m_imagelink;
  Ref<SceneObject> m_imagelink_chr10;
  Ref<PictImage> m_image;
  int32_t m_image_pict_id = -1;
  Ref<SceneObject> m_loadlink;
  Ref<SceneObject> m_load;
  bool m_load_active = false;
  COMPONENT(LinkedPictImage, UI_InOutObject, BIND(m_imagelink, m_imagelink_chr10, m_loadlink));
};

}  // namespace ui::common
