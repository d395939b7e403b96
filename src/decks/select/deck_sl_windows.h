#pragma once

#include "cards/box/owned_list.h"
#include "engine/input/relays.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "net/api/raid/partners.h"
#include "net/api/records/card.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/variable_list.h"
#include "ui/windows/cmn_window_base.h"

struct CardCsvData;
struct SkillCsvData;
struct SphrCsvData;

namespace ui::common {
class CardIcon20_00;
class Sphere20_00;
class BuddyIcon20_00;
class BurstSkillImage;
}  // namespace ui::common

namespace ui::decksl {

// A chooser over a deck: an explanation and up to five buttons, each of which closes the window and
// then runs its action. A button whose part of the deck is empty is shown at half its colours and
// takes no press.
class DeckSlCheckWindow : public cmn::CmnWindowBase {
 public:
  // One button with its caption, and their looks as designed.
  struct BUTTON_GROUP {
    Ref<SceneObject> btn;
    Ref<Label> labelName;
    Color colorBaseBtn = kWhite;
    Color colorBaseName = kWhite;
    // The colour of the caption's outline; clear for none.
    Color effectStyle = kClear;
    FIELDS(btn, labelName);
  };

 private:
  Ref<Label> m_explan_lbl;
  std::vector<BUTTON_GROUP> m_btngrp;

 public:
  Action btn01_cb, btn02_cb, btn03_cb, btn04_cb, btn05_cb;

  void setExplan(std::string explan) { m_explan_lbl->set_text(explan); }
  // Both ignore an index that has no button.
  void setBtnName(int32_t idx, std::string name);
  void setBtnActive(int32_t idx, bool isActive);
  const std::vector<BUTTON_GROUP>& btngrp() const { return m_btngrp; }

  void onClick01() { press(btn01_cb); }
  void onClick02() { press(btn02_cb); }
  void onClick03() { press(btn03_cb); }
  void onClick04() { press(btn04_cb); }
  void onClick05() { press(btn05_cb); }
  void onClickCancel() { Close(); }

 protected:
  bool DoInitialize() override;

 private:
  void press(Action& action);

  COMPONENT(DeckSlCheckWindow, CmnWindowBase, BIND(m_explan_lbl, m_btngrp),
            HANDLERS(onClick01, onClick02, onClick03, onClick04, onClick05, onClickCancel));
};

// The plate that a deck's list shows when the deck has nothing to list.
struct DeckBlankGroup {
  Ref<SceneObject> obj;
  Ref<Label> lbl;
  FIELDS(obj, lbl);
};

// The cards of one deck, each with the skill that it brings into battle: as a main card its
// commander skill when it suits the deck's commander, or else its normal one; as a support card the
// support skill of its affection.
class SkillListWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(MODE, int32_t, SKILL, SUPPORTSKILL, SUBPROFILE);
  using BLANK_GROUP = DeckBlankGroup;

  // The window being shown, for its rows.
  static inline Ref<SkillListWindow> Instance;

  void SetMode(MODE mode);
  void SetDeckCards(const CardInfos& cards, DRAVEL_TYPE dravel_type);
  void setDeckName(std::string deck_name) { deckNameLabel->set_text(deck_name); }
  Ptr<proto::CardInfo> GetCardInfo(int32_t index) const;
  MODE _mode() const { return m_mode; }
  DRAVEL_TYPE _dravel_type() const { return m_dravel_type; }
  // As the back key.
  void OnCloseButton();

  // Every open window hears the back key: while a row's card info is open over the list, the press
  // is the card info's alone, so that one press does not close both.
  bool NotifyBack() override;

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;
  // Closing forgets the cards, so that a closed window opens only once it is given them again.
  void DoNotifyBack() override { cardInfos.reset(); }
  void DoOpen() override;
  bool IsCanOpen() override { return cardInfos.has_value(); }

 private:
  Ref<Label> titleLabel, deckNameLabel;
  Ref<common::VariableList> skillList;
  BLANK_GROUP blankGrp;
  std::optional<CardInfos> cardInfos;
  MODE m_mode = MODE::SKILL;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  COMPONENT(SkillListWindow, CmnWindowBase, BIND(titleLabel, deckNameLabel, skillList, blankGrp),
            HANDLERS(OnCloseButton));
};

// The card of a skill list row: held for 0.3 s it opens the card's info. It passes its presses and
// releases on to the list, so that a drag that starts on it still scrolls, and a scroll ends the
// hold.
class SkillListCardControl : public OZMComponent {
 public:
  static constexpr float kLongPressSeconds = 0.3f;
  NAMED_ENUM(UPDATE_TYPE, int32_t, press, none);

  void set_skill_list(Ref<common::VariableList> list) { m_skill_list = list; }
  UPDATE_TYPE update_type() const { return m_update_type; }
  void ChangeUpdate(UPDATE_TYPE type) { m_update_type = type; }
  // Each makes its message relay when it has none yet.
  void setEnablePress(bool enable);
  void setEnableRelease(bool enable);
  void pressCard();
  void releaseCard();
  void notifyScroll();

  void onFirstFrame() override;
  void onFrame() override;

 private:
  Ref<ButtonMessage> relay(Ref<ButtonMessage>& relay, ButtonMessage::Trigger trigger,
                           std::string_view handler);
  void UpdatePress();

  Ref<common::VariableList> m_skill_list;
  Ref<ButtonMessage> m_btn_msg_press;
  Ref<ButtonMessage> m_btn_msg_release;
  UPDATE_TYPE m_update_type = UPDATE_TYPE::none;
  std::map<UPDATE_TYPE, void (SkillListCardControl::*)()> updateFunctions;
  COMPONENT(SkillListCardControl, OZMComponent, HANDLERS(pressCard, releaseCard));
};

// One card of the skill list, with its skill's class and explanation.
class SkillListItem : public common::VariableListItem {
 public:
  struct SKILL_GROUP {
    Ref<SceneObject> obj;
    Ref<Sprite> class_icon;
    Ref<Label> explan_lbl;
    // What each line past the fourth adds to the row.
    int32_t explan_lbl_line_h = 0;
    // Where the icon and the text stand as designed.
    Vec3 def_class_icon_pos{}, def_explan_lbl_pos{};
    FIELDS(obj, class_icon, explan_lbl, explan_lbl_line_h);
  };

  // The card's profile groups, one line each.
  struct SUBPROFILE_GROUP {
    Ref<SceneObject> obj;
    Ref<common::DynamicList> subprofile_list;
    FIELDS(obj, subprofile_list);
  };
  // A row of groups is as tall as its lines, and never lower than designed.
  static constexpr float kProfileLineHeight = 52;
  static constexpr float kProfileLineGap = 5;
  static constexpr float kProfileMargin = 28;

  void onDestroyed() override;
  void onCreate() override;
  void notifyScroll() override;
  bool updateItem() override;
  Ref<common::CardIcon20_00> _cardIcon() const { return m_card_icon; }
  const SKILL_GROUP& _skillGrp() const { return m_skill_grp; }
  const SUBPROFILE_GROUP& _subprofileGrp() const { return m_subprofile_grp; }

 private:
  bool showProfileGroups(const CardCsvData& row);

  Ref<Sprite> m_base_img, m_base1_img;
  Ref<SceneObject> m_card_link_obj;
  Ref<SkillListCardControl> m_cardctrl;
  SKILL_GROUP m_skill_grp;
  SUBPROFILE_GROUP m_subprofile_grp;
  Ref<common::VariableList> m_parent_list;
  Ref<common::CardIcon20_00> m_card_icon;
  // The backdrops' scales as designed; their heights are the row's base height.
  Vec3 m_def_base_img_scale{}, m_def_base1_img_scale{};
  COMPONENT(SkillListItem, VariableListItem,
            BIND(m_base_img, m_base1_img, m_card_link_obj, m_cardctrl, m_skill_grp,
                 m_subprofile_grp));
};

// One profile group of a skill list row's card.
class SubProfileListItem : public common::DynamicListItem {
 public:
  bool updateItem() override;
  const std::string& text() const { return m_lbl->text(); }

 private:
  Ref<Label> m_lbl;
  Ref<SkillListItem> m_parent_item;
  COMPONENT(SubProfileListItem, DynamicListItem, BIND(m_lbl));
};

// The spheres of one deck: each with its skill, its play condition and the commanders that may
// equip it. In the edit mode it also offers the player's other spheres for one slot.
class DeckSlSphereWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(MODE, int32_t, EDIT, VIEW, DECK_VIEW);

  struct Data {
    Ptr<proto::SphrInfo> sphr_info;
    Ptr<const SphrCsvData> sphr_csv_data;
    Ptr<const SkillCsvData> skill_csv_data, passive_csv_data;
    bool is_my_deck = false;
  };

  void openEdit(Ptr<proto::DeckInfo> deck_info, int32_t sphere_idx, Action closs_callback);
  void openView(Ptr<proto::DeckInfo> deck_info);
  void openView(Ptr<proto::PartnerDeckInfo> deck_info);
  // -1 without a deck, or for a slot that it does not have.
  int64_t getEquipSphereUniqid() const;
  bool isEquipSphereUniqid(int64_t uid) const;
  void equipSphere(const Data* sphere_data);
  MODE mp_mode() const { return m_mode; }
  const std::vector<Data>& mp_equip_sphr_list() const { return m_entries; }
  void onCloseButton() { Close(); }

 private:
  bool DoInitialize() override;
  void DoClose() override;
  void DoDestroy() override;
  // The back key closes as the close button does, close action and all.
  void DoNotifyBack() override { Close(); }
  // Also where no pop brought the body out.
  void OnOpened() override { m_scale_obj->setActive(true); }
  void open();
  void fill();
  void stopWaiting();
  void stayShut();
  void fillFromOwnDeck();
  void fillFromPartnerDeck();
  void showList(std::string deck_name);
  void addEntry(Ptr<proto::SphrInfo> sphere, bool is_my_deck);

  Ref<Label> m_title_label;
  Ref<SceneObject> m_scale_obj;
  Ref<common::VariableList> m_sphere_list;
  Ref<Label> m_deck_name_label;
  Ptr<proto::DeckInfo> m_deck_info;
  Ptr<proto::PartnerDeckInfo> m_partner_deck_info;
  int32_t m_sphere_idx = -1;
  Action m_closs_callback;
  MODE m_mode = MODE::VIEW;
  std::vector<Data> m_entries;
  COMPONENT(DeckSlSphereWindow, CmnWindowBase,
            BIND(m_title_label, m_scale_obj, m_sphere_list, m_deck_name_label),
            HANDLERS(onCloseButton));
};

// One sphere of the sphere window. Its skill text makes the row taller past the lines that the
// row's base height holds; a chalice sphere's passive skill stands below a line of its own.
class DeckSlSphereWindowItem : public common::VariableListItem {
 public:
  struct NormalSkillText {
    Ref<SceneObject> sceneObject;
    Ref<Label> normal_text;
    int32_t min_line = 2;
    int32_t line_height = 0;
    Vec3 def_text_pos{};
    FIELDS(sceneObject, normal_text, min_line, line_height);

    virtual ~NormalSkillText() = default;
    virtual void Initialize() { def_text_pos = normal_text->object()->localPosition(); }
    virtual void SetActive(bool is_active) { sceneObject->setActive(is_active); }
    virtual void SetSphrSkillText(const DeckSlSphereWindow::Data& entry);
    // Lays the text out, and gives the row's height for it.
    virtual float AdjustTextArea(float base_height) const;
    // What the label's lines past `min_line` add to the row.
    float extraOf(const Label& label) const;
  };

  struct ChaliceSkillText : NormalSkillText {
    Ref<SceneObject> passive_group;
    Ref<Label> passive_text;
    Ref<SceneObject> line;
    Vec3 def_passive_text_pos{}, def_passive_group_pos{}, def_line_pos{};
    FIELDS(sceneObject, normal_text, min_line, line_height, passive_group, passive_text, line);

    void Initialize() override;
    void SetSphrSkillText(const DeckSlSphereWindow::Data& entry) override;
    float AdjustTextArea(float base_height) const override;
  };

  bool updateItem() override;
  void onCreate() override;
  void onDestroyed() override;
  // The list takes the touches on its rows and tells the touched one.
  void notifyClick(bool hit) override {
    if (hit) onClick();
  }
  void setSphereIcon();
  void createSphereIcon();
  void onClick();

 private:
  const DeckSlSphereWindow::Data* entry() const;

  Ref<DeckSlSphereWindow> m_window;
  Ref<Sprite> m_base_sprite;
  NormalSkillText m_normal_text;
  ChaliceSkillText m_chalice_text;
  std::vector<Ref<Sprite>> m_equip_limit_icons;
  Ref<Label> m_conditions_label;
  Ref<SceneObject> m_sphere_icon_link;
  Ref<common::Sphere20_00> m_sphere_icon;
  bool m_is_create_icon = false;
  Vec3 m_def_base_sprite_scale{};
  COMPONENT(DeckSlSphereWindowItem, VariableListItem,
            BIND(m_window, m_base_sprite, m_normal_text, m_chalice_text, m_equip_limit_icons,
                 m_conditions_label, m_sphere_icon_link),
            HANDLERS(onClick));
};

// The buddies of a deck: the leader's burst skills with their release levels, or each buddy with
// its passive skill.
class BuddySkillListWindow : public cmn::CmnWindowBase {
 public:
  NAMED_ENUM(MODE, int32_t, ABILITY, BURST);

  // The plate shown when the deck has no buddy.
  using BLANK_GROUP = DeckBlankGroup;

  static inline Ref<BuddySkillListWindow> Instance;

  void SetMode(MODE mode);
  void SetDeckBuddys(const BuddyInfos& buddys, DRAVEL_TYPE dravel_type);
  void setDeckName(std::string deck_name) { deckNameLabel->set_text(deck_name); }
  Ptr<proto::BuddyInfo> GetBuddyInfo(int32_t index) const;
  MODE _mode() const { return m_mode; }
  DRAVEL_TYPE _dravel_type() const { return m_dravel_type; }
  void OnCloseButton();

 protected:
  bool DoInitialize() override;
  void DoDestroy() override;
  bool IsCanOpen() override { return buddyInfos.has_value(); }
  void DoOpen() override;
  void DoNotifyBack() override { buddyInfos.reset(); }

 private:
  Ref<Label> titleLabel, deckNameLabel;
  Ref<common::VariableList> skillList;
  BLANK_GROUP blankGrp;
  std::optional<BuddyInfos> buddyInfos;
  MODE m_mode = MODE::ABILITY;
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  COMPONENT(BuddySkillListWindow, CmnWindowBase,
            BIND(titleLabel, deckNameLabel, skillList, blankGrp), HANDLERS(OnCloseButton));
};

// A skill of the leader, greyed until its level; or a buddy with its passive skill. A text of more
// than four lines makes the row taller.
class BuddySkillListItem : public common::VariableListItem {
 public:
  struct SKILL_GROUP {
    Ref<common::BurstSkillImage> skillIcon;
    Ref<Label> explanLbl;
    // What each line past the fourth adds to the row.
    int32_t explanLblLineH = 0;
    // Where the icon and the text stand as designed.
    Vec3 defClassIconPos{}, defExplanLblPos{};
    FIELDS(skillIcon, explanLbl, explanLblLineH);
  };

  bool updateItem() override;
  void notifyScroll() override;
  Ref<common::BuddyIcon20_00> _buddyIcon() const { return buddyIcon; }
  const SKILL_GROUP& _skillGrp() const { return skillGrp; }

  void onCreate() override;
  void onDestroyed() override;

 private:
  void layOut();

  Ref<Sprite> baseImg, base1Img;
  Ref<SceneObject> cardLinkObj;
  Ref<SkillListCardControl> cardctrl;
  SKILL_GROUP skillGrp;
  Ref<common::VariableList> parentList;
  // The icon of a skill not yet released is greyed, whatever colour its caption takes.
  static constexpr Color kUnreleasedSkillIconTint{0.6f, 0.6f, 0.6f, 1};
  Color offColor = kUnreleasedSkillIconTint;
  Ref<common::BuddyIcon20_00> buddyIcon;
  // The backdrops' scales as designed; their heights are the row's base height.
  Vec3 defBaseImgScale{}, defBase1ImgScale{};
  COMPONENT(BuddySkillListItem, VariableListItem,
            BIND(baseImg, base1Img, cardLinkObj, cardctrl, skillGrp), BIND_OPTIONAL(offColor));
};

}  // namespace ui::decksl
