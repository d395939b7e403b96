#pragma once

#include "engine/widgets/label.h"
#include "net/api/records/card.h"
#include "shared/masterdata/card_csv_data.h"
#include "shared/singleton/ozm_component.h"
#include "ui/lists/ctrl_clip.h"

namespace ui::cardinfo {

// The scrolling area of the profile: one item as tall as the sections that are shown.
class CardInfoCtrlClip : public ui::common::CtrlClip {
 public:
  // Back to the top of the content.
  void initScroll();
  // Measures the content afresh and shows its top.
  void calcRect(float content_height);
  Ref<ui::common::CtrlClipItem> item() const { return m_item; }

 private:
  Ref<ui::common::CtrlClipItem> m_item;
  COMPONENT(CardInfoCtrlClip, CtrlClip, BIND(m_item));
};

// The profile side of the card info window: the card's groups, its character, who drew and voiced
// it, the honors that it brings and its story. Empty sections take no room.
class CardInfoProfile : public OZMComponent {
 public:
  static constexpr float ITEM_SPACE_H = 13;

  void set(const Ptr<proto::CardInfo>& card_info);
  void set(int32_t card_id, int32_t love);
  // Another form of the shown card.
  void set(int32_t card_id);
  void update();
  void clear();
  // Scrolls the story section into view.
  void focusStory();

 private:
  void applyHeight();
  // Leaves out the profile's terms that the card does not tell, and the section without any.
  void showProfileLines();
  // Puts a section at `y` and returns where the next one begins.
  static float place(const Ref<SceneObject>& section, float y, float height);

  Ref<SceneObject> m_group_obj, m_profile_obj, m_other_obj, m_honor_obj, m_bg_obj;
  Ref<CardInfoCtrlClip> m_ctrlclip;
  void OnAlbumPage();
  // The story menu, at the sections of the card's character.
  void OnStoryPage();
  // The album, showing only the cards of that group.
  void OnGroupButton(Ref<SceneObject> button);

  Ref<SceneObject> m_album_btn;
  Ref<SceneObject> m_story_btn;
  Ref<Label> m_album_lbl;
  // One for each of the card's first groups; the label names the others.
  std::vector<Ref<SceneObject>> m_group_btns;
  std::vector<Ref<Label>> m_group_btn_lbls;
  std::vector<int32_t> m_group_ids;
  Ref<Label> group_lbl, gender_lbl, weight_lbl, height_lbl, bwh_lbl, hand_lbl, illust_lbl, cv_lbl,
      honor_lbl, bg_lbl;

  Ptr<proto::CardInfo> m_card_info;
  Ptr<const CardCsvData> m_card_csvdata;
  int32_t m_love = 0;
  int32_t m_honor_count = 0;
  int32_t m_profile_lines = 0;

  COMPONENT(CardInfoProfile, OZMComponent,
            BIND(m_group_obj, m_profile_obj, m_other_obj, m_honor_obj, m_bg_obj, group_lbl,
                 gender_lbl, weight_lbl, height_lbl, bwh_lbl, hand_lbl, illust_lbl, cv_lbl,
                 honor_lbl, bg_lbl, m_album_btn, m_album_lbl, m_story_btn, m_group_btns,
                 m_group_btn_lbls, m_ctrlclip),
            HANDLERS(OnAlbumPage, OnStoryPage, OnGroupButton));
};

}  // namespace ui::cardinfo
