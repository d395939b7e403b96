#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "app/scene/simple_scene_mgr.h"
#include "collection/inventory/inventory_states.h"
#include "decks/deck_utility.h"
#include "decks/select/deck_sl_defs.h"
#include "net/api/cards/decks.h"
#include "net/api/records/envelope.h"
#include "shared/global/const.h"

class Scriptor;

namespace card_inve {
class CardInventory;
}
namespace ui::decksl {
class DeckListCardSlot;
}
namespace ui::deck {
class DeckBackBtn;
class DeckEditBtn;
class DeckSideBtn;
}  // namespace ui::deck

// The only screen where decks change. It edits copies of the box's decks, and sends those that
// differ, in one request, before the scene is left.
class Deck : public TSceneBaseBehaviourSingleton<Deck> {
 public:
  using RENDITION = scene::SimpleSceneMgr::RENDITION;

  // Where one of the player's own decks is copied to.
  struct CopyData {
    DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
    int32_t deck_index = -1;

    bool isValid() const { return dravel_type != DRAVEL_TYPE::NULL_ && deck_index != -1; }
    void clear() { *this = {}; }
  };

  // The working copies.
  Ptr<proto::DeckInfo> GetDeckInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx) const;
  void AddEditedDeckList(const Ptr<proto::DeckInfo>& deck);
  void AddEditedDeckList(const DeckInfos& decks);
  void editedDeckListClear() { editedDeckList.clear(); }
  bool IsDeckChanged() const;
  void CreateDeckInfo();
  // The selected deck as the active working copy; nothing without the deck select part.
  Ptr<proto::DeckInfo> GetEditDeckInfo();
  void OnChangeRentalDeck(const Ptr<proto::DeckInfo>& rental_info,
                          const DeckInfos& rental_off_list);

  // The deck select part.
  void Open();
  void Close();
  void UpdateDisplay();
  // The skill list of the selected deck.
  void OnOpenSkillList();
  void SetDeckMenuEvents();
  void ResetMainMenuEvents();

  // Copies.
  const CopyData& copy_dest_data() const { return m_copy_dest_data; }
  void set_copy_dest_data(const CopyData& copy_dest_data) { m_copy_dest_data = copy_dest_data; }
  bool IsDeckCopying() const { return m_copy_dest_data.isValid(); }
  bool IsAtherPlayerDeckCopying() const;
  void OnStartCopySelect();
  void OnEndCopySelect(bool is_my_deck);
  void OnBackCopy() { OnEndCopySelect(true); }
  void OnDecide();
  void OnDecideCopy();

  // Recommended decks, for the selected deck.
  void OpenDeckAutoEditWindow(DeckUtility::DECK_KIND deck_kind);
  void OnCreateRecommendDeck(DeckUtility::DECK_KIND deck_kind, int32_t deck_index,
                             std::optional<DeckUtility::AutoEditDesc> auto_edit_desc);
  void CacheSkillParameterAllDeck(Action callback);

  // The inventory, for the shown part of the selected deck or for one slot.
  void OnEdit();
  // A tapped card slot of the panel: an open slot edits the shown part, the next locked support
  // slot offers to unlock it.
  void OnOneEdit(Ref<ui::decksl::DeckListCardSlot> card_slot);
  void OnOneEditBuddy(int32_t idx);
  void OnOneEditSphere(int32_t idx);
  // The information of the selected deck's buddy or sphere in that slot; leaving it for a fusion
  // passes the scene's leave check.
  void OnOpenBuddyInfo(int32_t idx);
  void onCloseBuddyInfo();
  void OnOpenSphereInfo(int32_t idx);
  void onCloseSphereInfo();
  void OpenInventory();
  void CloseInventory();
  void OnBackInventory() { CloseInventory(); }
  void OnDecisionInventory();
  static bool IsSelectingSkillViewInventory(card_inve::InventoryStateKind kind, bool def);
  bool isOpenInventory() const { return m_is_open_inventory; }
  void onSupportCardSlotUnlock();

  // The checks that open an error window and refuse.
  bool CheckDeckError();
  bool IsExitDeckScene();
  bool CheckChangeableDravel();
  bool CheckChangeableDeck();

  // Saving and leaving.
  void OnBack();
  bool OnBeforeSceneChange(SCENE_ID next_scene_id, int32_t next_page_id,
                           scene::SimpleSceneMgr::PageData next_page_data, RENDITION rendition);
  void OnEditDeckDataSend(Callback<void(bool)> recv_callback);
  void ChangeDravelDeck();
  void RestartScript();

  void notifyBack() override;
  void onCreate() override;
  void onDestroyed() override;

 protected:
  void registAddScenes() override;
  Routine PostStart() override;

 private:
  // The selected commander type, deck and shown part of the deck select part.
  DRAVEL_TYPE selectedDravelType() const;
  int32_t selectedDeckIndex() const;
  bool IsUnlockDravel() const;
  // The part of the deck that is shown: main, support, spheres or buddies.
  decksl::DISPLAY display() const;
  Routine PretreatScene();
  Routine WaitSideButtons();
  void hook();
  void SetInventoryMenuEvents();
  void set_isOpenInventory(bool is_open);
  // The window that buys a support slot, or the one that tells what it still requires.
  void OpenSupportSlotWindow(int32_t slot_index, bool is_unlockable);
  void OpenInventoryImpl();
  void _OnDecisionInventory();
  // The inventory for one buddy or sphere slot of the selected deck, its held id chosen.
  void openOneEdit(int32_t idx, card_inve::InventoryStateKind kind,
                   card_inve::InventoryViewMode view, std::vector<int64_t> proto::DeckInfo::*slots);
  void openMoveConfirm(bool is_main);
  void OnCardDeckSet(const Ptr<proto::CardDeckSetReceiveData>& data,
                     const proto::CommonReceiveData& cmndata);
  void setActiveDeck(const Ptr<proto::DeckInfo>& deck);
  Ptr<proto::DeckInfo> selectedOrNewDeck(DRAVEL_TYPE dravel_type, int32_t deck_idx) const;
  // By the commander type's support slot record in the card box; none without one.
  static int32_t unlockedSupportSlots(DRAVEL_TYPE dravel_type);
  void backButtonByStack();
  void sideButtonByType();
  void setTitle(bool is_copy);

  Ref<card_inve::CardInventory> cardInventory;
  Ptr<proto::DeckInfo> editDeck;
  DeckInfos editedDeckList;
  bool isDecisionInventory = false;
  Ptr<Scriptor> deckEditScriptor;
  bool isDeckDataSend = false;
  bool m_is_open_inventory = false;
  SCENE_ID nextSceneID = SCENE_NULL;
  int32_t nextPageID = 0;
  int64_t nextPageData = 0;
  int64_t nextPageData2 = 0;
  RENDITION nextRendition = RENDITION::DEFAULT;
  CopyData m_copy_dest_data;
  // The last choice of a main-card recommendation, by commander type.
  std::array<std::optional<DeckUtility::AutoEditDesc>, Const::ALL_DRAVEL_TYPE_MAX>
      m_auto_edit_descs{};

  Ref<ui::deck::DeckBackBtn> m_back_btn;
  Ref<ui::deck::DeckEditBtn> m_edit_btn;
  Ref<ui::deck::DeckSideBtn> m_side_btn;
  COMPONENT(Deck, SceneBaseBehaviour, BIND(m_back_btn, m_edit_btn, m_side_btn),
            HANDLERS(RestartScript, OnOpenSkillList));
};
