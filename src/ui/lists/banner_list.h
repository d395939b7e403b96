#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/texture_widget.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/page_mark.h"

namespace ui::common {

NAMED_ENUM(BANNER_KIND, int32_t, HOME, EXPLORE, TEAM_BATTLE, GACHA, ALL, sizeof_KIND);

// What a banner list needs of a banner.
class ListedBanner : public Object {
 public:
  // Raised once, when the picture arrives.
  Event<Ptr<Texture>> notifyLoadTex;

  // Absent until then.
  virtual Ptr<Texture> tex() const = 0;
  // Only a quest banner has the first, and only a banner from the server the second.
  virtual std::optional<std::string> questTitle() const = 0;
  virtual std::optional<int32_t> eventId() const = 0;
  virtual void OnClick() = 0;
};

// The endless carousel of banners. It moves on by itself, except while it is touched.
class BannerList : public DynamicLoopList {
 public:
  using Banners = std::vector<Ptr<ListedBanner>>;
  static constexpr double kAdvanceSeconds = 5.5;

  // Where the banners come from: set by their cache, and dead with it.
  static inline Callback<Banners(BANNER_KIND)> source;

 private:
  Ref<Menu_Carousel> carousel;
  RoutineHandle m_timer;
  Banners m_banner_list;

 public:
  BANNER_KIND banner_kind = BANNER_KIND::HOME;
  // Above zero, only this event's banners are shown.
  int32_t banner_event_id = 0;

  void SetList(BANNER_KIND kind, int32_t event_id);
  // Shows that list, from its first banner.
  void SetItemCount();
  void SetTimer();
  void StopTimer() { m_timer.stop(); }
  const Banners& GetBannerList() const { return m_banner_list; }

  void onMouseOver() override;
  void onMouseOut() override;
  void onPress() override;
  void onRelease() override;
  void updateScroll() override;

 private:
  Routine AdvanceForever();

  COMPONENT(BannerList, DynamicLoopList, BIND_OPTIONAL(carousel),
            BIND(banner_kind, banner_event_id));
};

class BannerListItem : public DynamicListItem {
 public:
  void onDestroyed() override;
  bool updateItem() override;
  void notifyClick(bool hit) override;

 private:
  Ptr<ListedBanner> banner() const;
  void stopWaiting();
  void OnNotifyLoadTex(Ptr<Texture> tex);

  Ref<BannerList> m_parent;
  Ref<TextureWidget> m_cmn_banner_tex;
  // The banner whose picture it waits for.
  Ptr<ListedBanner> m_notify_banner;
  Ref<Label> m_quest_label;
  COMPONENT(BannerListItem, DynamicListItem, BIND(m_parent, m_cmn_banner_tex),
            BIND_OPTIONAL(m_quest_label));
};

}  // namespace ui::common
