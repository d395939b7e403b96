#pragma once

#include <map>

#include "app/scene/scene_base_behaviour.h"
#include "cards/box/owned_list.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl_defs.h"
#include "decks/select/deck_sl_windows.h"
#include "engine/anim/animation.h"
#include "net/api/raid/partners.h"
#include "net/api/records/envelope.h"
#include "rules/skills/skill_parameter_cache_runner.h"
#include "shared/masterdata/game_enums.h"
#include "ui/parts/icons/view_mode.h"
#include "ui/sliding/ui_in_out.h"

namespace teamslpl {
struct PartnerData;
struct PartnerDataList;
}  // namespace teamslpl

namespace ui::common {
class CardViewImageChangeBtn;
class PageMark;
class PagedList;
}  // namespace ui::common

namespace ui::deck {
class DeckSideBtn;
}

namespace ui::decksl {
class DeckDravelList;
class DeckList;
class DeckSlBackBtn;
class DeckSlChatBtn;
class DeckSlEasyBtn;
class DeckSlOkBtn;
class DeckSlPartnerSelectOkBtn;
class DeckSlDispSwitchBtn;
class DeckSlDeckCopyBtn;
class DeckSlFollowBtn;
class DeckListCardSlot;
class DeckSlSphereWindow;
class DeckLimitWarningWindow;
class DeckSlDravelLimitIcon;
class DeckSlModelChangeBtn;
}  // namespace ui::decksl

// The deck select panel: a sub-scene that other screens load beside their own and open in one of
// its open types. Above, one page per commander type; below, one page per deck of the chosen type.
// It owns no decks: it reads them from its deck source, or the other player's from their records.
class DeckSl : public TSceneBaseBehaviourSingleton<DeckSl> {
 public:
  using OpenType = decksl::OpenType;
  using DISPLAY = decksl::DISPLAY;
  using ViewMode = ui::common::IconViewMode;
  using PartnerDecks = std::vector<Ptr<proto::PartnerDeckInfo>>;

  struct DravelDeckList {
    std::vector<Ptr<proto::DeckInfo>> decks;
    PartnerDecks partners;
    std::vector<std::string> names;
  };

  // The menu bar and the buttons on it.
  struct MenuUI {
    // Carries the animation that brings the bar in and out.
    Ref<SceneObject> menuObj;
    Ref<SceneObject> modelChangeButton;
    Ref<SceneObject> skillListBtn;
    Ref<ui::decksl::DeckSlChatBtn> chatBtn;
    Ref<ui::common::CardViewImageChangeBtn> viewChangeButton;
    // Whether the player status panel was open when the bar last went away.
    bool isOpenDravelStatus = false;

    void OpenMenuUI();
    void CloseMenuUI();
  };

  // Kept while the scene is unloaded, so that a screen can ask for a selection before it exists.
  static inline bool isRequestAlchemistDeck = false;
  static inline DRAVEL_TYPE requestSelectDravelType = DRAVEL_TYPE::NULL_;
  static inline int32_t requestSelectDeckIndex = -1;

  // Called once at the end of the next completed open.
  Event<> openFinishedCallback;
  // Asked before a swipe takes effect; false makes the list snap back.
  Multicast<bool()> OnPrevChangeDravelFunc;
  Multicast<bool()> OnPrevChangeDeckIndexFunc;
  // The deck newly rented, or none, and the decks whose rental flag was cleared.
  Event<const Ptr<proto::DeckInfo>&, const std::vector<Ptr<proto::DeckInfo>>&>
      OnChangeRentalDeckFunc;
  // Called once by `Close`.
  Event<> OnCloseFunc;
  // The deck source; the last subscriber answers.
  Multicast<Ptr<proto::DeckInfo>(DRAVEL_TYPE, int32_t)> OnGetDeckInfoFunc;
  // The partner screen's candidates, one list for each commander type, whose own decks the view of
  // an own deck pages through; none without that screen.
  Callback<const std::vector<teamslpl::PartnerDataList>*()> OnGetPartnersListFunc;

  // Opening and closing.
  void Open(OpenType open_type);
  void OpenMyDeckView(int32_t dravel_type, int32_t deck_idx);
  void OpenDeckView(int32_t user_id, int32_t rental_idx);
  void OpenClearDeckView(const PartnerDecks& deck_list, int32_t user_id, int32_t max_deck_num);
  void Close();
  void SetDravelLimit(DRAVEL_TYPE dravel_type);
  void ApplySelectData();
  void ChangeDravelDeck();

  // Selection and redrawing.
  void ChangeDravel(DRAVEL_TYPE dravel_type, bool is_list_move = true);
  void ChangeDeckIndex(int32_t deck_index, bool is_list_move = true);
  void ChangeDisplay(DISPLAY display);
  void SetActiveDeck(const Ptr<proto::DeckInfo>& active_deck_info);
  void UpdateDisplay();
  void UpdateDravelDeckList(DRAVEL_TYPE dravel_type);
  void SetDeckName(DRAVEL_TYPE dravel_type, int32_t index, std::string name);
  void OnCostumeSet();
  void stopDeckList();
  void OnStartCopySelect();
  void OnEndCopySelect(bool is_my_deck);

  // Queries.
  bool IsUnlockDravel(DRAVEL_TYPE dravel_type) const;
  Ptr<proto::DeckInfo> GetDeckInfoProxy(DRAVEL_TYPE dravel_type, int32_t deck_idx) const;
  static Ptr<proto::DeckInfo> GetDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx);
  Ptr<proto::DeckInfo> GetMyDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx) const;
  int32_t GetDravelSelectedDeckIndex(DRAVEL_TYPE dravel_type) const;
  int32_t GetDravelSelectedMyDeckParamIndex(DRAVEL_TYPE dravel_type) const;

  // The buttons whose touches the opening screen takes.
  Ref<ui::decksl::DeckSlBackBtn> backButton() const { return back_btn; }
  Ref<ui::decksl::DeckSlOkBtn> okButton() const { return ok_btn; }
  Ref<ui::decksl::DeckSlPartnerSelectOkBtn> partnerOkButton() const { return partnerOkBtn; }
  // Follows the player of the deck on show; the screen that opens a view of other players' decks
  // gives it their friend states.
  Ref<ui::decksl::DeckSlFollowBtn> followButton() const { return playerFollowBtn; }

  OpenType openType() const { return m_open_type; }
  DRAVEL_TYPE selectedDravelType() const { return m_selected_dravel_type; }
  JOB_TYPE selectedJobType() const { return m_selected_job_type; }
  int32_t selectedDeckIndex() const { return m_selected_deck_index; }
  bool isOpen() const { return m_is_open; }
  bool isInitialize() const { return m_is_initialize; }
  DISPLAY display() const { return m_display; }
  ViewMode cardViewMode() const { return m_card_view_mode; }
  ViewMode buddyViewMode() const { return m_buddy_view_mode; }
  MenuUI& menuUI() { return m_menuUI; }
  bool isDeleteDeckCopy() const { return m_is_delete_deck_copy; }
  void set_isDeleteDeckCopy(bool is_delete) { m_is_delete_deck_copy = is_delete; }
  bool isMyDeckView() const { return m_open_type == OpenType::MyDeckView; }
  bool isDeckView() const;
  bool isSelectType() const;
  bool isEditType() const;
  // The panel may always fill the skill parameter cache before it opens.
  bool CanCacheSkillParameter() const { return true; }
  // The deck list's current page; in the own-deck view, the place of the shown deck in the
  // partner screen's list.
  int32_t DeckIndex() const;
  int32_t selectListIndex() const { return DeckIndex(); }
  const std::vector<std::pair<DRAVEL_TYPE, bool>>& isOpenDravels() const {
    return m_is_open_dravels;
  }

  // Other players' decks.
  void ShowRentalDeckSend(int32_t userid);
  // The partners' decks all at once; their view opens with the reply.
  void ShowPartnerDeckInfoSend();
  void OnSetPartnerDeckList(const PartnerDecks& deck_list);
  void OnSetClearDeckList(const PartnerDecks& deck_list);
  void OnsetClearDeckList(const Ptr<proto::PartnerDeckInfo>& deck, int32_t user_id);
  bool is_show_partner_deck() const { return m_partner_deck_list.has_value(); }
  bool CanGetSelectPartnerDeckInfo() const { return m_partner_deck_list.has_value(); }
  // Fetches the skill figures of other players' cards and spheres, which the box does not hold,
  // and then calls back.
  void CachePartnerDeckInfo(const PartnerDecks& deck_list, Action callback);
  const PartnerDecks* partner_deck_list() const;
  const PartnerDecks* getPartnerRentalDeckInfo() const {
    return getPartnerRentalDeckInfo(m_select_partner_user_id);
  }
  const PartnerDecks* getPartnerRentalDeckInfo(int32_t userid) const;
  PartnerDecks getSelectPartnerDeckList() const;
  Ptr<proto::PartnerDeckInfo> getPartnerDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx) const;
  Ptr<proto::PartnerDeckInfo> getSelectPartnerDeckInfo(int32_t idx) const;
  Ptr<proto::PartnerDeckInfo> getSelectPartnerDeckInfo() const;
  int32_t selectPartnerUserId() const { return m_select_partner_user_id; }
  void clearPartnerRentalDeckInfo() { PartnerRentalDecksListCache.clear(); }
  void clearPartnerDeckInfo();
  bool OnSetRentalDeck(int32_t deck_index, bool ison);
  void OnStartAtherPlayerCopy();

  // For the deck check window: which rows may be pressed and the deck's name, read when the window
  // comes; the cards, when a row is pressed.
  struct CheckedDeck {
    std::function<std::array<bool, 5>()> usable;
    std::function<std::string()> name;
    std::function<CardInfos()> main_cards, support_cards;
    std::function<void()> open_spheres;
    std::function<BuddyInfos()> buddies;
  };

  // The skill list buttons: a chooser over the shown deck of the player or of the other player.
  void OnOpenSkillList();
  void OnOpenPartnerSkillList();
  // The scene's own skill list button, which serves both.
  void OnOpenSkillList(Ref<SceneObject> btn);
  // The chooser over a deck; the burst ones also offer its buddies.
  void OpenDeckCheckWindow(const Ptr<proto::DeckInfo>& deck);
  void OpenBurstDeckCheckWindow(const Ptr<proto::DeckInfo>& deck);
  void OpenDeckCheckWindow(const Ptr<proto::PartnerDeckInfo>& deck);
  void OpenBurstDeckCheckWindow(const Ptr<proto::PartnerDeckInfo>& deck);
  static bool burstCheck(const proto::DeckInfo& deck);
  void OpenSkillListWindow(const CardInfos& deck_card_infos, DRAVEL_TYPE deck_dravel_type,
                           std::string deck_name, DISPLAY deck_display);
  void OpenBuddySkillListWindow(const BuddyInfos& deckBuddyInfos, DRAVEL_TYPE deckDravelType,
                                std::string deckName,
                                ui::decksl::BuddySkillListWindow::MODE deckDisplay);
  void OpenSphereWindowEdit(Ptr<proto::DeckInfo> deck_info, int32_t sphere_idx,
                            Action close_callback);
  void OpenSphereWindowView(Ptr<proto::DeckInfo> deck_info);
  void OpenSphereWindowView(Ptr<proto::PartnerDeckInfo> deck_info);

  // For a boss whose deck conditions the chosen deck or avatar breaks.
  void openDeckLimitWarningWindow(std::string text, bool is_deck_ok, bool is_avatar_ok);
  // The warning window's way to the deck edit scene.
  void onMoveDeckEdit();
  // Fills a part of the chosen deck with recommended items, once the player confirms.
  void OpenDeckAutoEditWindow(DeckUtility::DECK_KIND deck_kind);
  void OnCreateRecommendDeck(DeckUtility::DECK_KIND deck_kind, int32_t deck_index,
                             std::optional<DeckUtility::AutoEditDesc> auto_edit_desc);

  // A card slot of a page was tapped.
  void OnCardSlotClick(Ref<ui::decksl::DeckListCardSlot> card_slot);

  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PreStart() override;
  Routine PostStart() override;
  void OnUpdate() override;

 private:
  Routine PretreatScene();
  void openProper(OpenType open_type);
  void openInitialize();
  void initializeOwnTypes();
  void initializeAlchemistTypes();
  void initializePartnerViews();
  void initializeMyDeckView();
  const std::vector<Ptr<teamslpl::PartnerData>>* myDecks() const;
  int32_t chooseDeckIndex(DRAVEL_TYPE dravel_type) const;
  void setDeckPageCount(int32_t count);
  void setDravelPageCount(int32_t count, int32_t page);
  static bool isDeckLimitBoss();
  void openButtons();
  void closeUI();
  void setMainMenuEvents();
  static void ResetMainMenuEvents();
  void playPanels(bool is_in);
  Routine HidePanels();
  void UpdateDravelDisplay();
  void UpdateDeckListDisplay();
  void showViewChange();
  void UpdateSwipeArrows(const Ref<ui::common::PagedList>& list, const Ref<SceneObject>& left,
                         const Ref<SceneObject>& right, bool can_swipe);
  void CacheSkillParameter(Action callback);
  static Ref<ui::deck::DeckSideBtn> sideButtons();
  void setDravelTouch(bool enabled);
  // Runs the request on the sphere window, made on first use; drops it while the window is open.
  void CreateSphereWindow(Action request);
  void CreateSphereWindowImpl(Action request);
  // The same for the deck limit warning window.
  void CreateDeckLimitWarningWindow(Action request);
  void CreateDeckLimitWarningWindowImpl(Action request);

  void OnChangeViewMode(int32_t index);
  void OnChangeDravelIndex(int32_t index);
  void OnChangeDeckIndex(int32_t index);
  void openCheckWindow(CheckedDeck deck, bool is_burst);

  void OnTeamBattleSoloPartnerRentalDeckInfo(
      const Ptr<proto::TeamBattleSoloPartnerRentalDeckReceiveData>& data,
      const proto::CommonReceiveData& cmndata);
  void OnShowPartnerDeckInfo(const Ptr<proto::TeamBattleSoloPartnerInfoReceiveData>& data,
                             const proto::CommonReceiveData& cmndata);

  // Scene parts.
  Ref<Animation> deckStatusAnimation, deckCardsAnimation, dravelListSwipeAnimation,
      deckListSwipeAnimation;
  Ref<ui::decksl::DeckDravelList> dravelList;
  Ref<ui::common::PageMark> dravelListPageMark;
  Ref<SceneObject> dravelListPageMarkObject;
  Ref<ui::decksl::DeckList> deckList;
  Ref<ui::common::PageMark> deckListPageMark;
  Ref<SceneObject> dravelLeftSwipeObject, dravelRightSwipeObject, deckLeftSwipeObject,
      deckRightSwipeObject;
  Ref<ui::decksl::DeckSlDravelLimitIcon> dravelLimitIcon;
  Ref<ui::decksl::DeckSlModelChangeBtn> modelChangeBtn;
  Ref<ui::decksl::DeckSlDispSwitchBtn> dispSwitchBtn;
  Ref<UI_InOutObject> alchemist_autoBtn;
  Ref<ui::decksl::DeckSlBackBtn> back_btn;
  Ref<UI_InOutObject> m_sidebtn_obj;
  Ref<ui::decksl::DeckSlOkBtn> ok_btn;
  Ref<ui::decksl::DeckSlEasyBtn> m_easy_btn;
  Ref<UI_InOutObject> atherPlayerSidebtnObj;
  Ref<ui::decksl::DeckSlDeckCopyBtn> deckCopyBtn;
  Ref<ui::decksl::DeckSlFollowBtn> playerFollowBtn;
  Ref<UI_InOutObject> partnerInfoBtnObj;
  Ref<ui::decksl::DeckSlPartnerSelectOkBtn> partnerOkBtn;
  // The menu bar's parts, which the scene hands to `m_menuUI`.
  Ref<Animation> menuObj;
  Ref<SceneObject> skillListBtn;
  Ref<ui::decksl::DeckSlChatBtn> chatBtn;
  Ref<ui::common::CardViewImageChangeBtn> viewChangeButton;
  MenuUI m_menuUI;

  // State.
  OpenType m_open_type = OpenType::DeckEdit;
  DISPLAY m_display = DISPLAY::Deck;
  bool m_is_open = false;
  bool m_is_initialize = false;
  bool isOpenRequest = false;
  // This scene started the rules bridge, and ends it with itself.
  bool isBattlepluginInit = false;
  bool isWindowCreate = false;
  std::vector<std::pair<DRAVEL_TYPE, bool>> m_is_open_dravels;
  DRAVEL_TYPE m_selected_dravel_type = DRAVEL_TYPE::MERCENARY;
  int32_t m_selected_deck_index = 0;
  JOB_TYPE m_selected_job_type{};
  DRAVEL_TYPE reserveSelectedDravelType = DRAVEL_TYPE::MERCENARY;
  int32_t reserveSelectedDeckIndex = 0;
  int32_t lastDravelIndex = 0;
  int32_t lastDeckIndex = 0;
  std::map<DRAVEL_TYPE, int32_t> dravelSelectedDeckIndex;
  std::map<DRAVEL_TYPE, int32_t> dravelSelectedMyDeckParamIndex;
  ViewMode m_card_view_mode = ViewMode::Skill;
  ViewMode m_buddy_view_mode = ViewMode::Level;
  bool m_is_delete_deck_copy = true;
  Ref<ui::decksl::DeckSlSphereWindow> m_sphere_window;
  Ref<ui::decksl::DeckLimitWarningWindow> m_limit_warning_window;
  std::map<DRAVEL_TYPE, DravelDeckList> m_dravel_deck_list;
  // A commander that the opener fixed can be neither swiped nor stepped.
  bool m_dravel_touch = true;
  battle::SkillParameterCacheRunner::Run m_cache_run, m_sphere_cache_run;
  RoutineHandle m_hide_panels;

  // Other players.
  int32_t m_select_partner_user_id = 0;
  int32_t m_select_rental_idx = -1;
  std::optional<PartnerDecks> m_partner_deck_list;
  std::optional<PartnerDecks> m_clear_deck_list;
  int32_t m_max_deck_num = 0;
  // Rental deck requests sent and not yet answered; the view opens with the answer to the last.
  int32_t m_rental_requests = 0;
  // Each partner's rental decks, by user id, as the server last sent them.
  std::map<int32_t, PartnerDecks> PartnerRentalDecksListCache;

  COMPONENT(DeckSl, SceneBaseBehaviour,
            BIND(deckStatusAnimation, deckCardsAnimation, dravelListSwipeAnimation,
                 deckListSwipeAnimation, dravelList, dravelListPageMark, dravelListPageMarkObject,
                 deckList, deckListPageMark, dravelLeftSwipeObject, dravelRightSwipeObject,
                 deckLeftSwipeObject, deckRightSwipeObject, dravelLimitIcon, dispSwitchBtn,
                 back_btn, m_sidebtn_obj, ok_btn, m_easy_btn, partnerInfoBtnObj, partnerOkBtn,
                 menuObj, viewChangeButton),
            BIND_OPTIONAL(modelChangeBtn, alchemist_autoBtn, atherPlayerSidebtnObj, deckCopyBtn,
                          playerFollowBtn, skillListBtn, chatBtn),
            HANDLER_OF(OnOpenSkillList, Ref<SceneObject>));
};
