#pragma once

#include "collection/album/card_cl.h"
#include "decks/select/deck_sl_defs.h"
#include "engine/input/relays.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/raid/partners.h"
#include "net/api/records/envelope.h"
#include "ui/factory/group.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/paged_list.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/view_mode.h"
#include "ui/toggles/toggle.h"

struct BuddyCsvData;
struct SphrCsvData;

namespace ui::common {
class CardIcon20_00;
class CardValueIcon;
class DeckLeaderIcon;
class Sphere20_00;
class BuddyImage;
class BuddyIcon20_00;
class BuddyIcon10_01;
class BurstSkillImage;
}  // namespace ui::common

namespace ui::buddyinfo {
class BuddyInfoOverPower;
}

namespace ui::decksl {

// The decks of the chosen commander type, one page each: the album's strip of pages, whose slots
// hand on their press and release so that the strip follows a finger that began on one.
class DeckList : public cardcl::CardClCardList {
 public:
  // Every page hears of the press and of its release as its own, not only the one under the
  // finger.
  void onPress() override;
  void onRelease() override;
  // Reports each change of the page in view, places the pages and tells the page nearest to the
  // view, as every strip of whole pages does.
  void updateScroll() override { CardClCardList::updateScroll(); }
  void applyScroll() override { CardClCardList::applyScroll(); }
  void calcItemIndex() override { CardClCardList::calcItemIndex(); }

 private:
  COMPONENT(DeckList, CardClCardList);
};

// The commander types, one page each. Its arrows turn one page, from either end to the other.
class DeckDravelList : public common::PagedList {
 public:
  // Reports each change of the page in view, places the pages and tells the page nearest to the
  // view, as every strip of whole pages does.
  void updateScroll() override { PagedList::updateScroll(); }
  void applyScroll() override { PagedList::applyScroll(); }
  void calcItemIndex() override { PagedList::calcItemIndex(); }
  void OnLeftButton(Ref<SceneObject> /*button*/) { stepPage(-1); }
  void OnRightButton(Ref<SceneObject> /*button*/) { stepPage(1); }

 private:
  COMPONENT(DeckDravelList, PagedList, HANDLERS(OnLeftButton, OnRightButton));
};

// Tells a tap on a slot of a page from a long press and from a swipe: a touch held for 0.3 s is
// one long press and no tap, a touch that moves 10 units while the list scrolls is neither, and any
// other is a tap. Without a list it takes no touch at all.
class DeckListItemTouchControl : public OZMComponent {
 public:
  static constexpr float kLongPressSeconds = 0.3f;
  static constexpr float kSwipeDistance = 10;

  using Handler = Callback<void(int32_t)>;

  // Without a long-press handler a long hold is a tap.
  void initialize(Ref<DeckList> deck_list, int32_t idx, Handler click_callback,
                  Handler long_press_callback = {});
  void setTouchActive(bool active);
  // Each does nothing before `initialize`.
  void setEnablePress(bool enabled);
  void setEnableRelease(bool enabled);
  // The list has moved the item: a finger that has left the press drops it.
  void notifyScroll();

  void onFrame() override;

  // What the relays call.
  void onPressTControl();
  void onReleaseTControl();
  void onClickTControl();

 private:
  Ref<BoxCollider> touchArea() const;

  Ref<BoxCollider> m_box_collider;
  Ref<DeckList> m_deck_list;
  Ref<ButtonMessage> m_btn_msg_press, m_btn_msg_release, m_btn_msg_click;
  int32_t m_idx = 0;
  bool m_is_press = false;
  bool m_is_click = false;
  Handler m_click_callback, m_long_press_callback;
  Vec3 m_press_pos{};
  // The frame in which the pending touch began: a scroll notice then drops nothing.
  int64_t m_press_frame = -1;
  COMPONENT(DeckListItemTouchControl, OZMComponent, BIND_OPTIONAL(m_box_collider),
            HANDLERS(onPressTControl, onReleaseTControl, onClickTControl));
};

// The same, on the buddy and sphere slots.
class DeckSlBuddyTouchControl : public DeckListItemTouchControl {
  COMPONENT(DeckSlBuddyTouchControl, DeckListItemTouchControl);
};
class DeckSlSphereTouchControl : public DeckListItemTouchControl {
  COMPONENT(DeckSlSphereTouchControl, DeckListItemTouchControl);
};

class DeckListCardGroup;

// One card slot of a deck page. Slot 0 holds the leader's large icon in its template; the others
// make their icon when they start, and tell their group when it is there.
class DeckListCardSlot : public OZMComponent {
 public:
  // Why a support slot cannot take a card: beyond the player's allowance, not unlocked, locked
  // with requirements still to meet, or ready to be unlocked.
  NAMED_ENUM(STATE, int32_t, OPEN, LOCK_COVER, LOCK_WALL, LOCK_LOCK, LOCK_REQUIREMENT, LOCK_UNLOCK);
  // Whether a press is being watched for a long press.
  NAMED_ENUM(UPDATE_TYPE, int32_t, press, none);

  static constexpr Color REQUIREMENT_CLEAR_COLOR = kWhite;
  static constexpr Color REQUIREMENT_NOTCLEAR_COLOR{1, 0, 0, 1};
  static constexpr float kLongPressSeconds = 0.3f;
  static constexpr float kScrollDistance = 10;

  // The cover of a support slot: the lock plate with its key, the three requirements of the next
  // unlock (level, collection, gold) and the unlock-ready mark.
  struct SUPPORTREQUIREMENT_GROUP {
    Ref<SceneObject> obj, lock_obj, key_icon;
    Ref<SceneObject> req00_icon, req01_icon, req02_icon;
    Ref<Label> req00_lbl, req01_lbl, req02_lbl;
    Ref<SceneObject> open_obj;
    FIELDS(obj, lock_obj, key_icon, req00_icon, req01_icon, req02_icon, req00_lbl, req01_lbl,
           req02_lbl, open_obj);
  };

  void initialize(int32_t index, Ref<DeckList> parent_list, Ref<DeckListCardGroup> parent);
  int32_t _index() const { return m_index; }
  STATE _state() const { return m_state; }
  bool isLeader() const { return static_cast<bool>(m_leader_icon); }
  // The icon that shows the slot's card: the leader's large one, or the small one once it is made.
  Ref<common::CardValueIcon> _card_icon() const;

  // 0 empties it.
  void setDataFromUniqID(int64_t uniq_id);
  void setDataFromPartnerCardInfo(const proto::PartnerCardInfo* info);
  // The support slot states of the player's deck, and of another player's.
  void updateState(const proto::DeckInfo& deck_info, bool is_support);
  void updateState(const proto::PartnerDeckInfo& partner_deck_info, bool is_support);
  void setDravelMatchIcon(bool is_visible, DRAVEL_TYPE dravel_type);
  void setColorFilter(bool is_fit);
  void setViewMode(common::IconViewTarget view_tgt, common::IconViewMode view_mode);
  void notifyScroll();

  // The slot's touch area: press, tap and release, bound in its template.
  void onPressIcon();
  void onClickIcon();
  void onReleaseIcon();
  void setEnablePress(bool enable) { m_is_enable_press = enable; }
  void setEnableClick(bool enable) { m_is_enable_click = enable; }
  void setEnableRelease(bool enable) { m_is_enable_release = enable; }

  void onFrame() override;
  void onDestroyed() override;

 private:
  // Asks for the small icon, once while none is on its way.
  void createCardIcon();
  void clearIcon();
  // What a refresh without the icon shows once it comes.
  void askForIcon(Action fill);
  void onIconCreated(Ref<common::CardIcon20_00> icon);
  void endInitialize();
  void markCard(bool shows_love);
  void applyPageViewMode();
  bool hasIcon() const { return static_cast<bool>(_card_icon()); }
  bool isIconShown() const;
  // Touches are taken in these states only.
  bool acceptsTouch() const {
    return m_state == STATE::OPEN || m_state == STATE::LOCK_REQUIREMENT ||
           m_state == STATE::LOCK_UNLOCK;
  }
  void setEnableTouch(bool press_and_click);
  void endPress();
  void openCardInfo(const Ptr<proto::CardInfo>& card);
  void applyState(STATE state);

  Ref<common::DeckLeaderIcon> m_leader_icon;
  Ref<SceneObject> m_card_link_obj;
  SUPPORTREQUIREMENT_GROUP m_supportreq_grp;
  Ref<common::CardIcon20_00> m_card_icon;
  Ref<DeckList> m_parent_list;
  Ref<DeckListCardGroup> m_parent;
  bool m_is_initialized = false;
  bool m_is_create_icon = false;
  // What the slot was asked to show while its icon was on its way.
  Action m_pending_fill;
  bool m_is_enable_press = true;
  bool m_is_enable_click = true;
  bool m_is_enable_release = false;
  UPDATE_TYPE m_update_type = UPDATE_TYPE::none;
  Vec3 m_press_pos{};
  // The frame in which the watched touch began: a scroll notice then changes nothing.
  int64_t m_press_frame = -1;
  STATE m_state = STATE::OPEN;

 public:
  // Run once, when the slot has its icon.
  Action _initialize_end_func;

 private:
  int32_t m_index = 0;
  bool m_is_support = false;
  bool m_is_partner = false;
  COMPONENT(DeckListCardSlot, OZMComponent, BIND(m_card_link_obj, m_supportreq_grp),
            BIND_OPTIONAL(m_leader_icon), HANDLERS(onPressIcon, onClickIcon, onReleaseIcon));
};

// The ten main or support cards of a page, the leader first, with the page's rental toggle and
// name-edit button. Its base shows whose deck it is, and its category sign which cards.
class DeckListCardGroup : public common::GroupClone {
 public:
  NAMED_ENUM(BASE_TYPE, int32_t, NORMAL = 1, NOT_FRIEND);
  NAMED_ENUM(CATEGORY, int32_t, NONE, SUPPORT, MAIN);
  // A part whose name holds this is a card slot; the rest of its name is the slot's index.
  static constexpr std::string_view CARDSLOT_PARTS_NAME = "CardSlot";

  // Once; `initialize_end_func` runs each time a slot has its icon, the last time ready.
  void initialize(Ref<DeckList> parent_list, Action initialize_end_func);
  bool isInitialized() const { return m_init_wait_count == 0; }
  // The player's deck, or another player's, in the `Deck` or `Support` display; other displays
  // change nothing.
  void setDeck(const Ptr<proto::DeckInfo>& deck_info, ::decksl::DISPLAY display,
               common::IconViewMode view_mode, bool is_change_rental_lock);
  void setPartnerDeck(const Ptr<proto::PartnerDeckInfo>& partner_deck_info,
                      ::decksl::DISPLAY display, common::IconViewMode view_mode,
                      bool is_change_rental_lock);
  void setViewMode(common::IconViewMode view_mode);
  void setDravelMatchIcon(bool is_visible, DRAVEL_TYPE dravel_type);
  void setColorFilter(bool is_fit);
  void setBaseType(BASE_TYPE base_type);
  void setCategory(CATEGORY category);
  // Among the nine slots after the leader's; -1 for none.
  int32_t getCardIconIndex(const Ref<common::CardValueIcon>& card_icon) const;
  void onClickIcon(const Ref<DeckListCardSlot>& card_slot);
  void notifyScroll();

  const Ref<SceneObject>& deck_name_edit_btn() const { return m_deck_name_edit_btn; }
  const Ref<common::ToggleBase>& rental_tgl() const { return m_rental_tgl; }
  const std::vector<Ref<DeckListCardSlot>>& cardslots() const { return m_cardslots; }
  const Ref<DeckListCardSlot>& leader_cardslot() const { return m_leader_cardslot; }
  const std::vector<Ref<DeckListCardSlot>>& other_cardslots() const { return m_other_cardslots; }

 private:
  // The rental toggle, in its state and without raising its event; the alchemist's decks are not
  // lent, and show a cover in its place.
  void showRentalToggle(bool is_alchemist, common::ToggleState state);
  // In the support display; the toggle keeps its state.
  void hideRentalToggle();
  void setRentalToggleState(common::ToggleState state);
  void gatherSlots();
  static void setNumberedSprite(Sprite& sprite, int32_t number);

  Ref<Sprite> m_base_img, m_deck_category_img;
  Ref<SceneObject> m_deck_name_edit_btn;
  // Selected: lent out; unselected: not lent; disabled: not to be lent (locked here, or a deck
  // that could not be lent as it stands).
  Ref<common::ToggleBase> m_rental_tgl;
  Ref<SceneObject> m_rental_tgl_cover;
  std::vector<Ref<DeckListCardSlot>> m_cardslots;
  // -1 before `initialize`; then the slots still without their icon.
  int32_t m_init_wait_count = -1;
  Ref<DeckListCardSlot> m_leader_cardslot;
  std::vector<Ref<DeckListCardSlot>> m_other_cardslots;
  COMPONENT(DeckListCardGroup, GroupClone,
            BIND(m_base_img, m_deck_category_img, m_deck_name_edit_btn, m_rental_tgl,
                 m_rental_tgl_cover));
};

// A page's sphere slot: the icon, the name, the play condition and the passive skill. The slot
// makes its icon the first time it has a sphere to show.
class DeckSlSphereList : public OZMComponent {
 public:
  using Handler = DeckListItemTouchControl::Handler;

  // Without a long-press handler a long hold is a tap.
  void initialize(Ref<DeckList> deck_list, int32_t idx, Handler click_callback,
                  Handler long_press_callback = {});
  // The player's sphere of the deck's entry at this slot; a deck without one empties the slot.
  void setData(const Ptr<proto::DeckInfo>& deck_info, common::IconViewMode view_mode,
               bool is_touch_active);
  // Another player's sphere, from its id and level.
  void setData(int32_t sphr_id, int32_t lv, common::IconViewMode view_mode, bool is_touch_active);
  // The icon again from the owned sphere or the shown record.
  void setSphereIcon();
  void UpdateSphereData() { setSphereIcon(); }
  void createSphereIcon();
  void setColorFilter(bool is_fit);
  void notifyScroll() { m_touch_control->notifyScroll(); }
  bool hasEntry() const { return static_cast<bool>(m_sphr_info); }
  // Cuts a text that lays out in more than `m_max_line` lines after its last whole line that fits,
  // and marks the cut.
  void SetPassiveSkillLabel(const std::string& text);
  static void fitLines(Label& label, const std::string& text, int32_t max_lines,
                       const std::string& mark);

  void onDestroyed() override;

 private:
  void show(const Ptr<proto::SphrInfo>& info, common::IconViewMode view_mode, bool is_touch_active);
  void showPassiveSkill(const SphrCsvData& row, int32_t lv);

  Ref<DeckSlSphereTouchControl> m_touch_control;
  Ref<Label> m_name_label, m_conditions_label;
  Ref<Label> m_passive_skill_label;
  int32_t m_max_line = 3;
  Ref<SceneObject> m_sphere_icon_link;
  int32_t m_sphere_idx = 0;
  Ref<common::Sphere20_00> m_sphere_icon;
  bool m_is_create_icon = false;
  Ptr<const SphrCsvData> m_sphr_csv_data;
  Ptr<proto::SphrInfo> m_sphr_info;
  common::IconViewMode m_view_mode = common::IconViewMode::None;
  COMPONENT(DeckSlSphereList, OZMComponent,
            BIND(m_sphere_icon_link, m_name_label, m_conditions_label, m_touch_control,
                 m_sphere_idx),
            BIND_OPTIONAL(m_passive_skill_label, m_max_line));
};

// A page's buddy slot; slot 0 is the leader's, with the large icon. A slot makes its icon the
// first time it has a buddy to show.
class DeckSlBuddyList : public OZMComponent {
 public:
  using Handler = DeckListItemTouchControl::Handler;

  void initialize(Ref<DeckList> deck_list, int32_t idx, Handler click_callback,
                  Handler long_press_callback = {});
  // The player's buddy of the deck's entry at this slot; a deck without one empties the slot.
  void setData(const Ptr<proto::DeckInfo>& deck_info, common::IconViewMode view_mode,
               bool is_touch_active);
  // Another player's buddy, from its id and level, with the not-owned mark hidden.
  void setData(int32_t buddy_id, int32_t lv, common::IconViewMode view_mode, bool is_touch_active);
  // The same, leaving the not-owned mark as it is.
  void setPartnerData(int32_t buddy_id, int32_t lv, common::IconViewMode view_mode,
                      bool is_touch_active);
  // The icon again from the owned buddy or the shown record.
  void setBuddyIcon();
  void UpdateBuddyData() { setBuddyIcon(); }
  void createBuddyIcon();
  void setColorFilter(bool is_fit);
  void notifyScroll() { m_touch_control->notifyScroll(); }
  bool isLeader() const { return buddyIndex == 0; }
  const Ptr<proto::BuddyInfo>& shownBuddy() const { return buddyInfo; }

  void onDestroyed() override;

 private:
  void show(const Ptr<proto::BuddyInfo>& info, common::IconViewMode view_mode, bool is_touch_active,
            bool hides_not_have);
  Ref<common::BuddyImage> icon() const;
  void onIconCreated(Ref<SceneObject> made, std::string_view name);
  void hideNotHave();

  Ref<DeckSlBuddyTouchControl> m_touch_control;
  Ref<SceneObject> buddyIconLink;
  int32_t buddyIndex = 0;
  Ref<common::BuddyIcon10_01> leaderIcon;
  Ref<common::BuddyIcon20_00> buddyIcon;
  bool m_is_create_icon = false;
  Ptr<const BuddyCsvData> buddyCsvData;
  Ptr<proto::BuddyInfo> buddyInfo;
  common::IconViewMode m_view_mode = common::IconViewMode::None;
  COMPONENT(DeckSlBuddyList, OZMComponent, BIND(buddyIconLink, m_touch_control, buddyIndex));
};

// The buddy slots of a page, the leader first: each buddy's level, and the leader's limit-break
// gauge and the burst skills that its level has unlocked. In the burst view the icons show each
// buddy's burst kinds and figure.
class DeckListBuddyGroup : public OZMComponent {
 public:
  static constexpr std::string_view kLimitGaugeFormat = "GachaRe_BuddyRarity_01_{0:d2}";

  // The slots take their touches from the list; `initialize_end_func` runs when it is done.
  void initialize(Ref<DeckList> deck_list, Action initialize_end_func);
  bool isInitialized() const { return m_initialized; }
  void setData(const Ptr<proto::DeckInfo>& deck_info, common::IconViewMode view_mode,
               bool is_touch_active);
  // Another player's deck, from parallel lists of buddy ids and levels.
  void setData(const std::vector<int32_t>& buddy_ids, const std::vector<int32_t>& buddy_lvs,
               common::IconViewMode view_mode, bool is_touch_active);
  void setVisible(bool visible);
  void setColorFilter(bool is_fit);
  void notifyScroll();

  // A tap edits the buddies where the decks are edited; a long press shows the buddy.
  void onClickBuddy(int32_t idx);
  void onPressBuddy(int32_t idx);
  void onCloseBuddyInfo();

 private:
  // A slot's marks of its buddy's burst skill kinds.
  struct BURST_SKILL_GROUP {
    Ref<SceneObject> obj;
    std::vector<Ref<common::BurstSkillImage>> icons;
  };

  // The plate reads "Lv" beside the level, or "Lv MAX" alone at the buddy's limit.
  void setLevel(int32_t idx, int32_t lv, int32_t buddy_id, common::IconViewMode view_mode);
  // In the burst view: the kinds of the buddy's passive skill, and its figure at that level.
  void setBurst(int32_t idx, int32_t lv, int32_t buddy_id, common::IconViewMode view_mode);
  void setLeader(int32_t buddy_id, int32_t lv);

  std::vector<Ref<DeckSlBuddyList>> buddyslots;
  std::vector<Ref<Label>> levelNumSprites;
  std::vector<Ref<Sprite>> levelBases;
  std::vector<Ref<SceneObject>> burstIconGroups;
  std::vector<BURST_SKILL_GROUP> burstIcons;
  std::vector<Ref<Label>> paramLabel;
  std::vector<Ref<common::BurstSkillImage>> skillIconImages;
  Ref<buddyinfo::BuddyInfoOverPower> limit;
  bool m_initialized = false;
  COMPONENT(DeckListBuddyGroup, OZMComponent,
            BIND(buddyslots, levelNumSprites, levelBases, burstIconGroups, paramLabel,
                 skillIconImages, limit));
};

// The sphere slots of a page.
class DeckListSphereGroup : public OZMComponent {
 public:
  // The slots take their touches from the list; `initialize_end_func` runs when it is done.
  void initialize(Ref<DeckList> deck_list, Action initialize_end_func);
  bool isInitialized() const { return m_initialized; }
  void setData(const Ptr<proto::DeckInfo>& deck_info, common::IconViewMode view_mode,
               bool is_touch_active);
  void setData(const std::vector<int32_t>& sphr_ids, const std::vector<int32_t>& sphr_lvs,
               common::IconViewMode view_mode, bool is_touch_active);
  void setVisible(bool visible);
  void setColorFilter(bool is_fit);
  void notifyScroll();

  void onClickSphere(int32_t idx);
  void onPressSphere(int32_t idx);
  void onCloseSphereInfo();

 private:
  std::vector<Ref<DeckSlSphereList>> m_list;
  bool m_initialized = false;
  COMPONENT(DeckListSphereGroup, OZMComponent, BIND(m_list));
};

// One page of the deck strip: the deck of the chosen commander type at the page's index, with the
// part of it that the panel's display asks for.
class DeckListItem : public common::DynamicListItem {
 public:
  static inline std::vector<Ptr<proto::DeckInfo>> nowDeckInfos;
  static inline std::vector<Ptr<proto::PartnerDeckInfo>> nowPartnerDeckInfos;
  static inline bool isChangeRentalLock = true;
  static inline common::IconViewMode viewMode = common::IconViewMode::Skill;
  static inline std::vector<std::string> nowDeckNameInfos;
  // The name field's text while the player types; empty otherwise.
  static inline std::string inputText;
  // Asked whether deck `idx` may be lent (or no longer lent); any refusal keeps the switch.
  static inline Multicast<bool(int32_t, bool)> OnChangeRentalFunc;

  // The rename in flight.
  struct NameEditInfo {
    DRAVEL_TYPE dravelType{};
    int32_t index = 0;
    std::string name;
    Ptr<proto::DeckInfo> deckInfo;
  };

  bool updateItem() override;
  // A finger that has moved the strip makes no press on the page's slots.
  void notifyScroll() override;
  // While the strip is held, no page lights its cards.
  void notifyPress(bool /*hit*/) override { m_isPress = true; }
  void notifyRelease(bool /*hit*/) override { m_isPress = false; }
  void onFirstFrame() override;
  void onFrame() override;

 private:
  bool updateMyDeck();
  bool updatePartnerDeck();
  void showGroups();
  // The mark of the deck that a copy in the deck edit scene goes to.
  void updateCopyMark();
  // Whether the deck breaks the selected boss's deck limit; its icons and the page are dimmed.
  bool updateWarning();
  bool isCurrentPage() const;
  void OnChangeRental(Ref<common::ToggleBase> toggle);
  void OnEditBtnClik();
  void OnSubmitName(std::string name);
  // The field in an edit fills itself from the label once, and its typing is followed.
  void followNameInput();
  // The field gives way to the label again, and the edit is over.
  void endNameInput();
  void OnCardDeckNameSet(const proto::CommonReceiveData& cmndata, const NameEditInfo& nameEditInfo);
  std::string shownName(int32_t index) const;

  Ref<TextInput> m_deckNameEdit;
  Ref<Label> m_deckNameLabel;
  Ref<SceneObject> m_selectIcon;
  Ref<DeckListCardGroup> m_cardGroup;
  Ref<DeckListBuddyGroup> m_buddyGroup;
  Ref<DeckListSphereGroup> m_sphereGroup;
  Ref<DeckList> m_parentList;
  Ref<SceneObject> m_warningPlate;
  Ref<WidgetChildColorChange> m_warningFilterColorTarget;
  Color m_warningFilterColor{0.5f, 0.5f, 0.5f, 1};
  bool m_isPress = false;
  // The field has been filled from the label for the current edit.
  bool m_isInputEdit = false;
  bool m_isWarning = false;
  COMPONENT(DeckListItem, DynamicListItem,
            BIND(m_deckNameLabel, m_deckNameEdit, m_cardGroup, m_buddyGroup, m_sphereGroup,
                 m_parentList, m_selectIcon, m_warningPlate, m_warningFilterColorTarget),
            BIND_OPTIONAL(m_warningFilterColor), HANDLERS(OnEditBtnClik, OnSubmitName));
};

// One page of the commander strip: the portrait, the face panel and the chosen deck's figures, or
// a lock plate for a commander type that is not open.
class DeckDravelListItem : public common::DynamicListItem {
 public:
  static inline std::vector<std::pair<DRAVEL_TYPE, bool>> isOpenDravels;

  // A face panel: the commander's face on its base, with the fame of the deck's leader. The normal
  // and the burst commander each have one, and a page shows one of them.
  struct DRAVEL_DECK_STATUS {
    Ref<SceneObject> deckBase;
    Ref<Sprite> dravelSprite;
    Ref<Label> famelabel;
    FIELDS(deckBase, dravelSprite, famelabel);

    void SetStatu(std::string sprite_name);
    void SetActive(bool is_active);
  };

  bool updateItem() override;

 private:
  // The page variants: partner decks (of the cleared decks, or of a partner) and the player's own
  // (as the own-deck view lists them, or as the other views do). False when the page is not ready.
  bool updatePartnerClearDeck();
  bool updatePartnerDeck();
  bool updateMyDeckView();
  bool updateMyDeck();
  bool updatePartnerPage(int32_t deck_index);
  bool updateMyPage(int32_t deck_index);

  void SetDeckStatu(const Ptr<proto::DeckInfo>& info);
  void SetDeckStatu(const Ptr<proto::PartnerDeckInfo>& info);
  // The burst commander's panel, or the normal one; the other goes out.
  void showFace(DRAVEL_TYPE type, bool is_burst);
  // Into the panel that the last `SetDeckStatu` chose.
  void SetFameLabel(const std::string& fame);
  void setDefault();
  void setParam(int32_t hp, int32_t atk, int32_t inte, int32_t mnd);
  void SetDeckRankSprite(const proto::DeckInfo& deck_info);
  void showRank(int32_t rank);
  void setLock();
  void showParams(bool is_shown);
  // The costume that the commander of page `idx` wears, or its plain portrait.
  void setAvatar(const std::optional<proto::AvatarInfo>& avatar_info, int32_t idx);
  DRAVEL_TYPE pageType() const;

  Ref<TextureWidget> dravelTexture;
  Ref<SceneObject> lockObject;
  Ref<Label> lockLabel;
  Ref<Sprite> deckRankSprite;
  Ref<Label> hpLabel, atkLabel, intLabel, mndLabel;
  DRAVEL_DECK_STATUS dravelDeck, dravelDeck_T;
  // The portrait asked for last; an earlier one that comes late is dropped.
  int32_t m_avatar_request = 0;
  COMPONENT(DeckDravelListItem, DynamicListItem,
            BIND(dravelTexture, lockObject, lockLabel, deckRankSprite, hpLabel, atkLabel, intLabel,
                 mndLabel, dravelDeck, dravelDeck_T));
};

}  // namespace ui::decksl
