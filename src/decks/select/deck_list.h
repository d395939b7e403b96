#pragma once

#include "decks/select/deck_sl_defs.h"
#include "engine/widgets/controls/text_input.h"
#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "engine/widgets/texture_widget.h"
#include "net/api/raid/partners.h"
#include "net/api/records/envelope.h"
#include "ui/lists/dynamic_list.h"
#include "ui/lists/paged_list.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/view_mode.h"
#include "ui/toggles/toggle.h"

struct BuddyCsvData;
struct SphrCsvData;

namespace ui::common {
class CardIcon20_00;
class Sphere20_00;
class BuddyIcon20_00;
class BurstSkillImage;
}  // namespace ui::common

namespace ui::buddyinfo {
class BuddyInfoOverPower;
}

namespace ui::decksl {

// The deck screen's strips of whole pages.
class DeckPagedList : public common::PagedList {
  COMPONENT(DeckPagedList, PagedList);
};

// The decks of the chosen commander type, one page each.
class DeckList : public DeckPagedList {
  COMPONENT(DeckList, DeckPagedList);
};

// The commander types, one page each.
class DeckDravelList : public DeckPagedList {
  COMPONENT(DeckDravelList, DeckPagedList);
};

// Tells a tap on a slot of a page from a long press and from a swipe: a touch held for 0.3 s is
// one long press and no tap, a touch that moves 10 units is neither, and any other is a tap.
class DeckListItemTouchControl : public OZMComponent {
 public:
  static constexpr float kLongPressSeconds = 0.3f;
  static constexpr float kSwipeDistance = 10;

  using Handler = Callback<void(int32_t)>;

  // Without a long-press handler a long hold is a tap.
  void initialize(int32_t idx, Handler click_callback, Handler long_press_callback = {});
  void setTouchActive(bool active);
  // The list under the finger has scrolled: a finger that has moved makes no press.
  void notifyScroll();

  void onFrame() override;

 private:
  void OnPress(bool is_down);
  void OnDrag(Vec2 step);
  void OnClick();

  int32_t m_idx = 0;
  bool m_is_press = false;
  bool m_is_click = false;
  Vec2 m_moved;
  Vec3 m_press_pos{};
  Handler m_click_callback, m_long_press_callback;
  COMPONENT(DeckListItemTouchControl, OZMComponent, HANDLERS(OnPress, OnDrag, OnClick));
};

// The same, on the buddy and sphere slots.
class DeckSlBuddyTouchControl : public DeckListItemTouchControl {
  COMPONENT(DeckSlBuddyTouchControl, DeckListItemTouchControl);
};
class DeckSlSphereTouchControl : public DeckListItemTouchControl {
  COMPONENT(DeckSlSphereTouchControl, DeckListItemTouchControl);
};

class DeckListCardGroup;

// One card slot of a deck page.
class DeckListCardSlot : public OZMComponent {
 public:
  // Why a support slot cannot take a card: beyond the player's allowance, not unlocked, locked
  // with requirements still to meet, or ready to be unlocked.
  NAMED_ENUM(STATE, int32_t, OPEN, LOCK_COVER, LOCK_WALL, LOCK_LOCK, LOCK_REQUIREMENT, LOCK_UNLOCK);

  int32_t _index() const { return m_index; }
  STATE _state() const { return m_state; }
  // Touches are taken in these states only.
  bool acceptsTouch() const {
    return m_state == STATE::OPEN || m_state == STATE::LOCK_REQUIREMENT ||
           m_state == STATE::LOCK_UNLOCK;
  }
  bool isLeader() const { return m_index == 0; }
  Ref<common::CardIcon20_00> _card_icon() const { return m_card_icon; }

  // 0 empties it.
  void setDataFromUniqID(int64_t uniq_id, bool is_support, common::IconViewMode view_mode);
  void setDataFromPartnerCardInfo(const proto::PartnerCardInfo* info, bool is_support,
                                  common::IconViewMode view_mode);
  // The support slot states of the player's deck, and of another player's.
  void updateState(const proto::DeckInfo& deck_info, bool is_support);
  void updateState(const proto::PartnerDeckInfo& partner_deck_info, bool is_support);
  void setDravelMatchIcon(bool is_visible, DRAVEL_TYPE dravel_type);
  void setColorFilter(bool is_fit);
  void setViewMode(common::IconViewTarget view_tgt, common::IconViewMode view_mode);
  void notifyScroll() { m_touch_control->notifyScroll(); }

  void onFirstFrame() override;

 private:
  void onClickIcon(int32_t index);
  void onLongPress(int32_t index);

  void applyState(STATE state);

  Ref<common::CardIcon20_00> m_card_icon;
  Ref<DeckListItemTouchControl> m_touch_control;
  // The support requirement group: a cover, the lock plate with its key, the three requirements
  // of the next unlock (level, collection, gold) and the unlock-ready mark.
  Ref<SceneObject> m_supportreq_obj, m_lock_obj, m_lock_icon, m_key_icon, m_req_obj, m_open_obj;
  std::vector<Ref<Label>> m_req_lbls;
  int32_t m_index = 0;
  bool m_is_support = false;
  bool m_is_partner = false;
  STATE m_state = STATE::OPEN;
  COMPONENT(DeckListCardSlot, OZMComponent,
            BIND(m_card_icon, m_index, m_touch_control, m_supportreq_obj, m_lock_obj, m_lock_icon,
                 m_key_icon, m_req_obj, m_open_obj, m_req_lbls));
};

// The ten main or support cards of a page, the leader first, with the page's rental toggle and
// name-edit button. Its base shows whose deck it is, and its category sign which cards.
class DeckListCardGroup : public OZMComponent {
 public:
  NAMED_ENUM(BASE_TYPE, int32_t, NORMAL = 1, NOT_FRIEND);
  NAMED_ENUM(CATEGORY, int32_t, NONE, SUPPORT, MAIN);

  void initialize();
  bool isInitialized() const { return m_initialized; }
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
  int32_t getCardIconIndex(const Ref<common::CardIcon20_00>& card_icon) const;
  void onClickIcon(const Ref<DeckListCardSlot>& card_slot);
  void notifyScroll();

  const Ref<SceneObject>& deck_name_edit_btn() const { return m_deck_name_edit_btn; }
  const Ref<common::ToggleBase>& rental_tgl() const { return m_rental_tgl; }
  const std::vector<Ref<DeckListCardSlot>>& cardslots() const { return m_cardslots; }

  void onFirstFrame() override { initialize(); }

 private:
  // The rental toggle, in its state and without raising its event; the alchemist's decks are not
  // lent, and show a cover in its place.
  void showRentalToggle(bool is_shown, bool is_alchemist, common::ToggleState state);
  static void setNumberedSprite(Sprite& sprite, int32_t number);

  Ref<Sprite> m_base_img, m_deck_category_img;
  Ref<SceneObject> m_deck_name_edit_btn;
  // Selected: lent out; unselected: not lent; disabled: not to be lent (locked here, or a deck
  // that could not be lent as it stands).
  Ref<common::ToggleBase> m_rental_tgl;
  Ref<SceneObject> m_rental_tgl_cover;
  std::vector<Ref<DeckListCardSlot>> m_cardslots;
  bool m_initialized = false;
  COMPONENT(DeckListCardGroup, OZMComponent,
            BIND(m_base_img, m_deck_category_img, m_deck_name_edit_btn, m_rental_tgl,
                 m_rental_tgl_cover, m_cardslots));
};

// A page's sphere slot: the icon, the name, the play condition and the passive skill.
class DeckSlSphereList : public OZMComponent {
 public:
  using Handler = DeckListItemTouchControl::Handler;

  void initialize(int32_t idx, Handler click_callback, Handler long_press_callback = {});
  // The player's sphere of the deck's entry at this slot; a deck without one empties the slot.
  void setData(const Ptr<proto::DeckInfo>& deck_info, common::IconViewMode view_mode,
               bool is_touch_active);
  // Another player's sphere, from its id and level.
  void setData(int32_t sphr_id, int32_t lv, common::IconViewMode view_mode, bool is_touch_active);
  // The icon again from the owned sphere or the shown record.
  void UpdateSphereData();
  void setColorFilter(bool is_fit);
  void notifyScroll() { m_touch_control->notifyScroll(); }
  bool hasEntry() const { return static_cast<bool>(m_sphr_info); }
  // Cuts a text that lays out in more than `m_max_line` lines after its last whole line that fits,
  // and marks the cut.
  void SetPassiveSkillLabel(const std::string& text);
  static void fitLines(Label& label, const std::string& text, int32_t max_lines,
                       const std::string& mark);

 private:
  void show(const Ptr<proto::SphrInfo>& info, common::IconViewMode view_mode, bool is_touch_active);
  void showPassiveSkill(const SphrCsvData& row, int32_t lv);

  Ref<common::Sphere20_00> m_sphere_icon;
  Ref<Label> m_name_label, m_conditions_label;
  Ref<Label> m_passive_skill_label;
  int32_t m_max_line = 3;
  Ref<DeckSlSphereTouchControl> m_touch_control;
  int32_t m_sphere_idx = 0;
  Ptr<proto::SphrInfo> m_sphr_info;
  common::IconViewMode m_view_mode = common::IconViewMode::None;
  COMPONENT(DeckSlSphereList, OZMComponent,
            BIND(m_sphere_icon, m_name_label, m_conditions_label, m_touch_control, m_sphere_idx),
            BIND_OPTIONAL(m_passive_skill_label, m_max_line));
};

// A page's buddy slot; slot 0 is the leader's.
class DeckSlBuddyList : public OZMComponent {
 public:
  using Handler = DeckListItemTouchControl::Handler;

  void initialize(int32_t idx, Handler click_callback, Handler long_press_callback = {});
  // The player's buddy of the deck's entry at this slot; a deck without one empties the slot.
  void setData(const Ptr<proto::DeckInfo>& deck_info, common::IconViewMode view_mode,
               bool is_touch_active);
  // Another player's buddy, from its id and level, with the not-owned mark hidden.
  void setData(int32_t buddy_id, int32_t lv, common::IconViewMode view_mode, bool is_touch_active);
  // The same, leaving the not-owned mark as it is.
  void setPartnerData(int32_t buddy_id, int32_t lv, common::IconViewMode view_mode,
                      bool is_touch_active);
  // The icon again from the owned buddy or the shown record.
  void UpdateBuddyData();
  void setColorFilter(bool is_fit);
  void notifyScroll() { m_touch_control->notifyScroll(); }
  bool isLeader() const { return buddyIndex == 0; }
  const Ptr<proto::BuddyInfo>& shownBuddy() const { return buddyInfo; }

 private:
  void show(const Ptr<proto::BuddyInfo>& info, common::IconViewMode view_mode, bool is_touch_active,
            bool hides_not_have);

  Ref<common::BuddyIcon20_00> buddyIcon;
  Ref<DeckSlBuddyTouchControl> m_touch_control;
  int32_t buddyIndex = 0;
  Ptr<proto::BuddyInfo> buddyInfo;
  common::IconViewMode m_view_mode = common::IconViewMode::None;
  COMPONENT(DeckSlBuddyList, OZMComponent, BIND(buddyIcon, m_touch_control, buddyIndex));
};

// The buddy slots of a page, the leader first: each buddy's level, and the leader's limit-break
// gauge and the burst skills that its level has unlocked. In the burst view the icons show each
// buddy's burst kinds and figure.
class DeckListBuddyGroup : public OZMComponent {
 public:
  static constexpr std::string_view kLimitGaugeFormat = "GachaRe_BuddyRarity_01_{0:d2}";

  void initialize();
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

  void onFirstFrame() override { initialize(); }

 private:
  // The plate reads "Lv" beside the level, or "Lv MAX" alone at the buddy's limit.
  void setLevel(int32_t idx, int32_t lv, int32_t buddy_id, common::IconViewMode view_mode);
  void setLeader(int32_t buddy_id, int32_t lv);

  std::vector<Ref<DeckSlBuddyList>> buddyslots;
  std::vector<Ref<Label>> levelNumSprites;
  std::vector<Ref<Sprite>> levelBases;
  std::vector<Ref<common::BurstSkillImage>> skillIconImages;
  Ref<buddyinfo::BuddyInfoOverPower> limit;
  bool m_initialized = false;
  COMPONENT(DeckListBuddyGroup, OZMComponent,
            BIND(buddyslots, levelNumSprites, levelBases, skillIconImages, limit));
};

// The sphere slots of a page.
class DeckListSphereGroup : public OZMComponent {
 public:
  void initialize();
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

  void onFirstFrame() override { initialize(); }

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
  static inline std::vector<std::string> nowDeckNameInfos;
  static inline common::IconViewMode viewMode = common::IconViewMode::Skill;
  static inline bool isChangeRentalLock = true;
  static inline Callback<bool(int32_t, bool)> OnChangeRentalFunc;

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
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void updateMyDeck();
  void updatePartnerDeck();
  void showGroups();
  // The mark of the deck that a copy in the deck edit scene goes to.
  void updateCopyMark();
  // Whether the deck breaks the selected boss's deck limit; its icons and the page are dimmed.
  bool updateWarning();
  bool isCurrentPage() const;
  void OnChangeRental(Ref<common::ToggleBase> toggle);
  void OnEditBtnClik();
  void OnSubmitName(std::string name);
  void OnCardDeckNameSet(const proto::CommonReceiveData& cmndata, const NameEditInfo& info);
  std::string shownName(int32_t index) const;

  Ref<Label> m_deckNameLabel;
  Ref<TextInput> m_deckNameEdit;
  Ref<DeckListCardGroup> m_cardGroup;
  Ref<DeckListBuddyGroup> m_buddyGroup;
  Ref<DeckListSphereGroup> m_sphereGroup;
  Ref<Label> m_cardGroupTitle;
  Ref<DeckList> m_parentList;
  Ref<SceneObject> m_selectIcon, m_warningPlate;
  Ref<WidgetChildColorChange> m_warningFilterColorTarget;
  Color m_warningFilterColor{0.5f, 0.5f, 0.5f, 1};
  bool m_isWarning = false;
  bool m_match_shown = false;
  COMPONENT(DeckListItem, DynamicListItem,
            BIND(m_deckNameLabel, m_deckNameEdit, m_cardGroup, m_buddyGroup, m_sphereGroup,
                 m_cardGroupTitle, m_parentList, m_selectIcon, m_warningPlate,
                 m_warningFilterColorTarget),
            BIND_OPTIONAL(m_warningFilterColor), HANDLERS(OnEditBtnClik, OnSubmitName));
};

// One page of the commander strip: the portrait, the face panel and the chosen deck's figures, or
// a lock plate for a commander type that is not open.
class DeckDravelListItem : public common::DynamicListItem {
 public:
  static inline std::vector<std::pair<DRAVEL_TYPE, bool>> isOpenDravels;

  bool updateItem() override;

 private:
  void updateMyDeck(DRAVEL_TYPE type, bool is_open);
  void updatePartnerDeck(DRAVEL_TYPE type, bool is_open);
  void SetDeckStatu(DRAVEL_TYPE type, bool is_burst);
  void setDefault();
  void setParam(int32_t hp, int32_t atk, int32_t inte, int32_t mnd);
  void setRank(int32_t rank);
  void setLock();
  // The costume that the commander wears, or its plain portrait.
  void setAvatar(const std::optional<proto::AvatarInfo>& avatar_info, DRAVEL_TYPE type);

  Ref<TextureWidget> dravelTexture;
  Ref<SceneObject> lockObject;
  Ref<Label> lockLabel, nameLabel;
  Ref<Sprite> deckRankSprite, faceSprite;
  Ref<Label> deckRankLabel, fameLabel, hpLabel, atkLabel, intLabel, mndLabel;
  Ref<SceneObject> paramObject;
  COMPONENT(DeckDravelListItem, DynamicListItem,
            BIND(dravelTexture, lockObject, lockLabel, nameLabel, deckRankSprite, faceSprite,
                 deckRankLabel, fameLabel, hpLabel, atkLabel, intLabel, mndLabel, paramObject));
};

}  // namespace ui::decksl
