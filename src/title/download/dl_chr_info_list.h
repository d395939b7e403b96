#pragma once

#include <array>
#include <map>

#include "engine/anim/animation.h"
#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "shared/masterdata/game_enums.h"
#include "title/download/download_wait.h"
#include "ui/lists/dynamic_list.h"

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

  const Ref<Download_Wait>& download() const { return m_download; }
  const std::vector<int32_t>& view_cardid() const { return m_view_cardid; }
  DL_ChrInfoTexCache& _cache() { return m_cache; }

  void onCreate() override;
  void onFrame() override;

 private:
  void OnLeftButton() { setItemIndex(item_index() - 1, true); }
  void OnRightButton() { setItemIndex(item_index() + 1, true); }
  void PlaySwipeAnimation(bool left_swipe, bool right_swipe);

  Ref<Download_Wait> m_download;
  Ref<Animation> m_left_swipe_obj;
  Ref<Animation> m_right_swipe_obj;
  std::vector<int32_t> m_view_cardid;
  DL_ChrInfoTexCache m_cache;
  COMPONENT(DL_ChrInfoList, DynamicList, BIND(m_download, m_left_swipe_obj, m_right_swipe_obj),
            HANDLERS(OnLeftButton, OnRightButton));
};

// The widgets of one page, found by the names of its objects.
class DL_CharcterInfo : public OZMComponent {
 public:
  NAMED_ENUM(DL_CHR_INFO, int32_t, Chr_Image_L, Chr_Image_M, Chr_Image_S, Chr_Name, Cv, Cv_Name,
             Chr_Comment, Chr_Info, Illustrator_Name);
  // By `DL_CHR_INFO`.
  static constexpr std::array<std::string_view, 9> OBJ_CHR_INFO = {
      "Dmy_Chr_L",    "Dmy_Chr_M",        "Dmy_Chr_S",     "Label_ChrName",   "Label_Cv",
      "Label_CvName", "Label_ChrComment", "Label_ChrInfo", "Label_IllustName"};

  struct DL_Chr_Info {
    Ref<TextureWidget> chr_image_L;
    Ref<TextureWidget> chr_image_M;
    Ref<TextureWidget> chr_image_S;
    Ref<Label> chr_name;
    Ref<Label> cv;
    Ref<Label> cv_name;
    Ref<Label> chr_commnet;
    Ref<Label> illustrator_name;
  };

  const DL_Chr_Info& info() const { return m_info; }

  void onCreate() override { initElements(); }

 private:
  // Only the large picture is shown until a card says otherwise.
  void initElements();
  Ref<SceneObject> element(DL_CHR_INFO which) const;

  std::map<std::string, Ref<SceneObject>, std::less<>> card_param;
  DL_Chr_Info m_info;
  COMPONENT(DL_CharcterInfo, OZMComponent);
};

// One page. It fetches its picture only after the list has rested on it for a moment.
class DL_ChrInfoListItem : public ui::common::DynamicListItem {
 public:
  static constexpr double DELAY_TIME = 0.2;
  static constexpr int32_t MAX_RETRY_COUNT = 5;

  bool updateItem() override;
  void requestImage();
  void cancelRequest();
  // In the widget of the card's picture size; no size shows none.
  void applyTexture(const Ptr<Texture>& texture);
  Ref<DL_CharcterInfo> chr_info();

  void onDestroyed() override;

 private:
  Routine requestTexture();
  // `id` and `asked` tell which request the reply is for.
  void onTexture(const Ptr<Texture>& texture, const std::string& url, uint32_t id,
                 const std::string& asked);

  Ref<DL_ChrInfoList> m_list;
  Ref<DL_CharcterInfo> m_chr_info;
  // The picture that is still to be fetched.
  std::string m_request_path;
  ui::cardinfo::ENLARGED_SIZE m_tex_size = ui::cardinfo::ENLARGED_SIZE::sizeof_MAX;
  RoutineHandle m_routine;
  int32_t m_retry_count = 0;
  // From the start of the wait until the reply, which outlasts the routine.
  bool m_is_requesting = false;
  // Counts the requests, so that a reply to one before the latest is told apart.
  uint32_t m_request_id = 0;
  // The card's own picture size, which a failed reply does not change.
  ui::cardinfo::ENLARGED_SIZE m_card_tex_size = ui::cardinfo::ENLARGED_SIZE::sizeof_MAX;
  COMPONENT(DL_ChrInfoListItem, DynamicListItem);
};
