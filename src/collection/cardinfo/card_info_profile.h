#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/records/card.h"
#include "shared/masterdata/card_csv_data.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/singleton/ozm_component.h"
#include "ui/lists/ctrl_clip.h"
#include "ui/lists/dynamic_list.h"

namespace ui::cardinfo {

// The scrolling area of the profile: one item as tall as the sections that are shown.
class CardInfoCtrlClip : public ui::common::CtrlClip {
 public:
  // Back to the top of the content.
  void initScroll();
  // Measures the content afresh and shows its top.
  void calcRect();

 private:
  COMPONENT(CardInfoCtrlClip, CtrlClip);
};

// A group of the card: in the album, or wherever the album has the card, a tap shows the cards
// of that group there.
class CardInfoGroupListItem : public ui::common::DynamicListItem {
 public:
  // The colours of the name, as the row can or cannot be followed.
  struct LABEL_COLOR {
    Color body = kWhite;
    Color outline = Color{0, 0, 0, 0};
    FIELDS(body, outline);
  };

  bool updateItem() override;
  bool is_jump() const { return m_is_jump; }
  void onClickJump();

 private:
  void UpdateState();

  Ref<Sprite> m_base_img;
  Ref<Label> m_name_lbl;
  LABEL_COLOR m_on_lbl_color;
  LABEL_COLOR m_off_lbl_color;
  Ptr<const CardGroupCsvData> m_group_csvdata;
  bool m_is_jump = false;
  COMPONENT(CardInfoGroupListItem, DynamicListItem,
            BIND(m_base_img, m_name_lbl, m_on_lbl_color, m_off_lbl_color), HANDLERS(onClickJump));
};

// An honor that the card brings, and how it is obtained.
class CardInfoHonorListItem : public ui::common::DynamicListItem {
 public:
  bool updateItem() override;

 private:
  Ref<Label> m_name_lbl;
  Ref<Label> m_get_lbl;
  COMPONENT(CardInfoHonorListItem, DynamicListItem, BIND(m_name_lbl, m_get_lbl));
};

// The profile side of the card info window: the card's groups, its character, who drew and voiced
// it, the honors that it brings, its story, its place in the album and the way to its character's
// stories. Empty sections take no room.
class CardInfoProfile : public OZMComponent {
 public:
  static constexpr float ITEM_SPACE_H = 13;

  // Each section is a scroll item whose top left corner the layout places; the sections whose
  // content varies are sized by it.
  // The groups of the card's character, each a button. The backdrop grows with the rows: one row
  // is `base_h` tall, each further one `line_h`.
  struct GROUP_GROUP {
    Ref<ui::common::CtrlClipItem> clip_item;
    Ref<Sprite> base_img;
    Ref<ui::common::DynamicList> btn_list;
    float base_h = 0;
    float line_h = 0;
    FIELDS(clip_item, base_img, btn_list, base_h, line_h);
  };
  struct PROFILE_GROUP {
    Ref<ui::common::CtrlClipItem> clip_item;
    Ref<Label> gender_lbl, weight_lbl, height_lbl, bwh_lbl, hand_lbl;
    FIELDS(clip_item, gender_lbl, weight_lbl, height_lbl, bwh_lbl, hand_lbl);
  };
  struct OTHER_GROUP {
    Ref<ui::common::CtrlClipItem> clip_item;
    Ref<Label> illust_lbl, cv_lbl;
    FIELDS(clip_item, illust_lbl, cv_lbl);
  };
  // The honors that the card brings, sized as the groups are.
  struct HONOR_GROUP {
    Ref<ui::common::CtrlClipItem> clip_item;
    Ref<Sprite> base_img;
    Ref<ui::common::DynamicList> honor_list;
    float base_h = 0;
    float line_h = 0;
    FIELDS(clip_item, base_img, honor_list, base_h, line_h);
  };
  // The backdrop is `base_h` tall with one line of text; each further line adds `line_h`.
  struct BACKGROUND_GROUP {
    Ref<ui::common::CtrlClipItem> clip_item;
    Ref<Sprite> base_img;
    Ref<Label> bg_lbl;
    float base_h = 0;
    float line_h = 0;
    FIELDS(clip_item, base_img, bg_lbl, base_h, line_h);
  };
  // The album page of the card, with one marker for each slot of a page.
  struct CARDCL_GROUP {
    Ref<ui::common::CtrlClipItem> clip_item;
    Ref<Label> cardPosLbl;
    std::vector<Ref<SceneObject>> cardPosImg;
    FIELDS(clip_item, cardPosLbl, cardPosImg);
  };
  struct STORY_GROUP {
    Ref<ui::common::CtrlClipItem> clip_item;
    FIELDS(clip_item);
  };

  void set(const Ptr<proto::CardInfo>& card_info);
  void set(int32_t card_id, int32_t love);
  // Another form of the shown card.
  void set(int32_t card_id);
  void update();
  void clear();
  // Scrolls the story section into view.
  void focusStory();

  void onCreate() override;

 private:
  void applyHeight();
  // Shows a section of rows with that many rows; none hides it.
  static void fillList(const Ref<ui::common::CtrlClipItem>& section,
                       const Ref<ui::common::DynamicList>& list, int32_t rows);
  void fillAlbum();
  // Puts a section's top at `y`, keeping its x and depth.
  static void place(const Ref<ui::common::CtrlClipItem>& section, float y);
  // Gives a section and its backdrop that height.
  static void resize(const Ref<ui::common::CtrlClipItem>& section, const Ref<Sprite>& base_img,
                     float height);
  // The height of a section of rows: none without rows, else the backdrop grown by the rows.
  template <class Group>
  static float listHeight(const Group& group, const Ref<ui::common::DynamicList>& list);
  void onClickJumpCardCollection();
  // The story menu, at the sections of the card's character.
  void onClickJumpCharaStory();

  Ref<CardInfoCtrlClip> m_ctrlclip;
  GROUP_GROUP m_group_grp;
  PROFILE_GROUP m_profile_grp;
  OTHER_GROUP m_other_grp;
  HONOR_GROUP m_honor_grp;
  BACKGROUND_GROUP m_bg_grp;
  CARDCL_GROUP m_cardcl_grp;
  STORY_GROUP m_story_grp;

  Ptr<proto::CardInfo> m_card_info;
  Ptr<const CardCsvData> m_card_csvdata;
  int32_t m_love = 0;

  COMPONENT(CardInfoProfile, OZMComponent,
            BIND(m_ctrlclip, m_group_grp, m_profile_grp, m_other_grp, m_honor_grp, m_bg_grp,
                 m_cardcl_grp, m_story_grp),
            HANDLERS(onClickJumpCardCollection, onClickJumpCharaStory));
};

}  // namespace ui::cardinfo
