#pragma once

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "ui/lists/dynamic_list.h"

struct CardCsvData;

// The pictures last fetched, by address.
class DL_ChrInfoTexCache {
 public:
  static constexpr size_t CACHE_LIMIT = 1;

  // Empty, with room for so many pictures; fewer than one is `CACHE_LIMIT`.
  void initialize(int32_t num_cache);
  Ptr<Texture> getTexture(std::string_view url);
  void storeTexture(std::string url, Ptr<Texture> tex);

 private:
  struct Cache {
    std::string url;
    Ptr<Texture> tex;
  };

  // The most recently used comes first.
  std::vector<Cache> m_cache;
  size_t m_num_cache = CACHE_LIMIT;
};

// Characters to leaf through during a download, in a new order at each visit.
class DL_ChrInfoList : public ui::common::DynamicList {
 public:
  static constexpr size_t ViewMax = 30;

  DL_ChrInfoTexCache _cache;

  const std::vector<int32_t>& view_cardid() const { return m_view_cardid; }

  void onCreate() override;
  void onFrame() override;

 private:
  void OnLeftButton() { setItemIndex(item_index() - 1, true); }
  void OnRightButton() { setItemIndex(item_index() + 1, true); }
  void PlaySwipeAnimation(bool left_swipe, bool right_swipe);

  Ref<Animation> m_left_swipe_obj;
  Ref<Animation> m_right_swipe_obj;
  std::vector<int32_t> m_view_cardid;
  COMPONENT(DL_ChrInfoList, DynamicList, BIND(m_left_swipe_obj, m_right_swipe_obj),
            HANDLERS(OnLeftButton, OnRightButton));
};

// The widgets of one page.
class DL_CharcterInfo : public OZMComponent {
 public:
  void onCreate() override { initElements(); }
  // The texts, without a picture.
  void show(const CardCsvData& card);
  // In the widget of the card's size, if there is one.
  void applyTexture(const Ptr<Texture>& texture);

 private:
  // Only the large picture is shown until a card says otherwise.
  void initElements();

  // By `ENLARGED_SIZE`.
  std::vector<Ref<TextureWidget>> chr_images;
  Ref<Label> chr_name;
  Ref<Label> cv_name;
  Ref<Label> chr_commnet;
  Ref<Label> illustrator_name;
  size_t m_tex_size = 0;
  COMPONENT(DL_CharcterInfo, OZMComponent,
            BIND(chr_images, chr_name, cv_name, chr_commnet, illustrator_name));
};

// One page. It fetches its picture only after the list has rested on it for a moment.
class DL_ChrInfoListItem : public ui::common::DynamicListItem {
 public:
  static constexpr double DELAY_TIME = 0.2;
  static constexpr int32_t MAX_RETRY_COUNT = 5;

  bool updateItem() override;
  void requestImage();
  void cancelRequest();

 private:
  Ref<DL_ChrInfoList> list() const { return getComponentInParents<DL_ChrInfoList>(); }
  Routine requestTexture();
  void onTexture(const Ptr<Texture>& texture, const std::string& url);

  Ref<DL_CharcterInfo> m_chr_info;
  // The picture that is still to be fetched.
  std::string m_request_path;
  RoutineHandle m_routine;
  bool m_is_requesting = false;
  int32_t m_retry_count = 0;
  COMPONENT(DL_ChrInfoListItem, DynamicListItem, BIND(m_chr_info));
};
