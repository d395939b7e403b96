#pragma once

#include "cards/box/owned_list.h"
#include "engine/core/awaitables.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/decks.h"
#include "net/api/records/envelope.h"
#include "shared/error_dialog_cb.h"
#include "shared/singleton/singleton.h"

struct CardCsvData;

namespace proto {
struct BuddyShowReceiveData;
struct CardCategoryGetReceiveData;
struct CostumeSetReceiveData;
struct HowToGetCardList;
struct HowToGetCardShowReceiveData;
struct SphrShowReceiveData;
}  // namespace proto

NAMED_ENUM(CARD_RARITYRANK, int32_t, NONE, BRONZE, SILVER, GOLD);

// The card box: the client's copy of all that the player owns outside the warehouse. Lookups give
// the held records themselves, and replies update those in place.
class CardMgr : public TSingleton<CardMgr> {
 public:
  using Envelope = proto::CommonReceiveData;
  using UniqIds = std::vector<int64_t>;

  // Empty until loaded. The lists that it gives change with the box: copy one to keep it.
  struct CardShowData {
    OwnedList<proto::CardInfo> card_list;
    // One record for each stacked kind, with the unique id 0.
    OwnedList<proto::CardInfo> stack_card_list;
    OwnedList<proto::SphrInfo> sphr_list;
    OwnedList<proto::BuddyInfo> buddy_list;
    DeckInfos decks;
    std::vector<proto::AvatarInfo> avatars;
    std::vector<proto::SupportCardSlotInfo> support_slots;
    // How many cards the collection has found, as of the last load.
    int32_t card_collection_num = 0;

    const CardInfos& cards() const { return card_list.records(); }
    const CardInfos& stack_cards() const { return stack_card_list.records(); }
    const SphrInfos& sphrs() const { return sphr_list.records(); }
    const BuddyInfos& buddys() const { return buddy_list.records(); }
    std::optional<proto::SupportCardSlotInfo> getSupportCardSlotInfo(DRAVEL_TYPE type) const;
  };

  // Each hears the next reply that is a success or a refusal with a positive code, and is then
  // emptied; the second hears a failed one too.
  Event<const Ptr<proto::CardDeckSetReceiveData>&, const Envelope&> OnCardDeckSetFunc;
  Event<const Envelope&> OnCardDeckNameSetFunc;
  // These keep their subscribers. The last hears whether a box load has succeeded.
  Event<> OnAutoFusionSetReceiveFunc;
  Event<> OnAutoLoveupSetReceiveFunc;
  Event<bool> notify_show_recv;

  // The cached answer of `SendHowToGetCard`, until the next scene.
  Ptr<const proto::HowToGetCardList> m_how_to_get_card_list_data;
  int8_t select_deck_dravel_type_idx = 0;

  CardMgr();
  bool initialize();
  void release();

  bool is_busy() const { return m_requests.isBusy(); }
  // Settles with the requests under way, at once when there are none.
  Pending<> requestsDone() const { return m_requests.done(); }
  CardShowData& cardshow_data() { return m_cardshow_data; }
  const CardShowData& cardshow_data() const { return m_cardshow_data; }

  // Cards. Only the lookups by unique id are indexed; the others walk the box.
  Ptr<proto::CardInfo> GetCardInfoFromUniqID(int64_t uniqid) const;
  Ptr<proto::CardInfo> GetCardInfo(int32_t cardid) const;
  CardInfos GetCardInfoArray(int32_t cardid) const;
  CardInfos GetCardInfoArrayFromUniqIDArray(const UniqIds& uniqids) const;
  CardInfos GetStackCardInfoArray(CARD_MATERIAL_TYPE material_type) const;
  int32_t GetCardNum(int32_t cardid) const;
  int32_t GetAllCardNum() const;

  // Spheres and buddies. "Same" means of the same family: any stage of its evolution.
  Ptr<proto::SphrInfo> GetSphereInfo(int64_t sphr_uniqid) const;
  SphrInfos GetSphrInfoArray(int32_t sphrid) const;
  SphrInfos GetSphrInfoArrayFromSameSphrID(int32_t sphrid) const;
  SphrInfos GetSphrInfoArrayFromUniqIDArray(const UniqIds& uniqids) const;
  Ptr<proto::BuddyInfo> GetBuddyInfo(int64_t buddy_uniqid) const;
  Ptr<proto::BuddyInfo> GetBuddyInfo(int32_t buddyid) const;
  Ptr<proto::BuddyInfo> GetBuddyInfoFromUniqID(int64_t uniqid) const {
    return GetBuddyInfo(uniqid);
  }
  BuddyInfos GetBuddyInfoArray(int32_t buddyid) const;
  BuddyInfos GetBuddyInfoArrayFromSameBuddyID(int32_t buddyid) const;
  BuddyInfos GetBuddyInfoArrayFromUniqIDArray(const UniqIds& uniqids) const;

  // Decks. A valid one has a card in every main slot.
  Ptr<proto::DeckInfo> GetDeckInfo(DRAVEL_TYPE dravel_type, int32_t idx) const;
  static bool isValidDeckInfo(const Ptr<proto::DeckInfo>& deck_info);
  bool isValidDeckInfo(DRAVEL_TYPE dravel_type, int32_t idx) const;
  // The first valid deck; without one, whatever has the last index.
  Ptr<proto::DeckInfo> GetValidDeckInfo(DRAVEL_TYPE dravel_type) const;
  Ptr<proto::DeckInfo> GetActiveDeckInfo(DRAVEL_TYPE dravel_type) const;
  Ptr<proto::CardInfo> GetLeaderCardInfo(DRAVEL_TYPE dravel_type, int32_t deck_idx) const;
  int32_t GetDeckEmptyCount(DRAVEL_TYPE dravel_type, int32_t idx) const;
  bool isEqualDeckInfo(DRAVEL_TYPE dravel_type, int32_t idx, const UniqIds& card_uniqid) const;
  // For every commander type but the alchemist.
  std::array<int8_t, 4> GetDravelActiveDeckIndexes(int8_t defaultValue) const;
  int32_t max_deck_count() const { return std::ssize(m_cardshow_data.decks); }

  // The selected deck. Until one is chosen, its type is the user's active one.
  DRAVEL_TYPE select_deck_dravel_type();
  void set_select_deck_dravel_type(DRAVEL_TYPE type) { m_select_deck_dravel_type = type; }
  // Only this one falls back to another deck when the selected one is not valid.
  Ptr<proto::DeckInfo> select_deck();
  Ptr<proto::CardInfo> select_deck_leader_card();
  CardInfos select_deck_card_ary();
  CardInfos select_deck_supportcard_ary();
  std::optional<proto::SupportCardSlotInfo> select_dravel_supportcardslot_info();

  std::optional<proto::AvatarInfo> GetAvatarDataInfo(DRAVEL_TYPE dravel_type) const;

  // Whether any deck holds it.
  bool isUseCard(int64_t uniq_id, int32_t card_id) const;
  bool isUseCardMainDeck(int64_t uniq_id, int32_t card_id) const;
  bool isUseCardSupportDeck(int64_t uniq_id, int32_t card_id) const;
  bool isUseSphereDeck(int64_t uniq_id) const;
  bool isUseBuddyDeck(int64_t uniq_id) const;

  // A kind counts as stacked, and so as a material, only while some of it is held.
  bool isStackCard(const Ptr<const CardCsvData>& data) const;
  bool isStackCard(int32_t cardid) const;
  bool isSphereMaterialCard(int32_t cardid) const;
  bool isSphereExpMaterialCard(int32_t cardid) const;
  bool isSphereEvoMaterialCard(int32_t cardid) const;
  bool isBuddyMaterialCard(int32_t cardid) const;
  bool isBuddyExpMaterialCard(int32_t cardid) const;
  bool isBuddyEvoMaterialCard(int32_t cardid) const;
  bool isAlchemistExpMaterialCard(int32_t cardid) const;
  bool isAlchemistMaterialCard(int32_t cardid) const;
  static bool isRarityPlusGreenCard(int32_t cardid);
  static bool isLvMax(const proto::CardInfo& info) { return info.lv >= info.lv_max; }
  static bool isLoveMax(const proto::CardInfo& info, const CardCsvData& data);
  static CARD_RARITYRANK convRarity2RarityRank(RARITY rarity);
  static int32_t getDisassemblyItemNum(int32_t cardid);

  // Absent until the server has sent them.
  Ptr<const proto::AutoFusionSettings> auto_fusion_settings() const {
    return m_auto_fusion_settings;
  }
  Ptr<const proto::AutoLoveupSettings> auto_loveup_settings() const {
    return m_auto_loveup_settings;
  }
  Ptr<const proto::DeckLimitCardFilterInfo> getDeckLimitCardFilterInfo(int32_t bossid);

  // Keeping in step with the replies of other requests; in card_mgr_changes.cpp.
  void set(const proto::CardBoxInfo& box);
  void addCardInfo(const Ptr<proto::CardInfo>& info) { m_cardshow_data.card_list.add(info); }
  void addCardInfo(const CardInfos& infos) { m_cardshow_data.card_list.add(infos); }
  void addCardStackInfo(const Ptr<proto::CardStackInfo>& entry);
  void addCardStackInfo(const std::vector<Ptr<proto::CardStackInfo>>& entries);
  void addSphrInfo(const Ptr<proto::SphrInfo>& info) { m_cardshow_data.sphr_list.add(info); }
  void addSphrInfo(const SphrInfos& infos) { m_cardshow_data.sphr_list.add(infos); }
  void addBuddyInfo(const Ptr<proto::BuddyInfo>& info) { m_cardshow_data.buddy_list.add(info); }
  void addBuddyInfo(const BuddyInfos& infos) { m_cardshow_data.buddy_list.add(infos); }
  // False when nothing with that unique id is held.
  bool updateCardInfo(const Ptr<proto::CardInfo>& new_info);
  bool updateSphrInfo(const Ptr<proto::SphrInfo>& new_info);
  bool updateBuddyInfo(const Ptr<proto::BuddyInfo>& new_info);
  bool removeCardData(int64_t uniqid) { return m_cardshow_data.card_list.remove(uniqid); }
  bool removeCardData(const Ptr<proto::CardInfo>& card_info);
  bool removeCardData(int32_t cardid, int32_t num);
  // False only for the id 0.
  bool removeSphrData(int64_t uniqid);
  bool removeBuddyData(int64_t uniqid);
  void restoration(CardInfos card_infos, DeckInfos deck_infos, DRAVEL_TYPE deck_dravel_type,
                   int8_t deck_idx);
  // Replaces the held deck of that type and index; never adds one.
  void SetDeckInfo(const Ptr<proto::DeckInfo>& deck);
  void replaceDeckInfos(DeckInfos deck_infos);
  // Adds an empty deck, which becomes the active one.
  void CreateDeckInfo(DRAVEL_TYPE dravel_type, int8_t idx, std::string name);

  // Requests; in card_mgr_requests.cpp. The box loads in turn: cards, spheres, buddies. What a
  // sender returns settles once its requests have been answered, well or not, or given up:
  //
  //   co_await cardMgr().CardCategoryGetSend();
  struct CardShowOptions {
    // Which decks come with the cards: none (0), the commanders' (1) or also the alchemist's (2).
    int32_t deck_info_type = 0;
    Action onSuccess;
    // Also the spheres, and then also the buddies.
    bool is_send_sphr_show = false;
    bool is_send_buddy_show = false;
  };
  Pending<> CardShowSend(CardShowOptions options);
  Pending<> CardShowSend() { return CardShowSend(CardShowOptions{}); }
  // Also switches off `is_active` in a changed deck that is not valid.
  DeckInfos GetChangeDeckList(const DeckInfos& deck_infos) const;
  // False when nothing has changed, and so nothing was sent.
  bool CardDeckSetSend(const DeckInfos& deck_infos);
  bool CardDeckNameSetSend(DRAVEL_TYPE dravel_type, int8_t idx, std::string name);
  // The caller writes `is_lock` beforehand. It is put back when the request fails.
  void CardLockSend(int64_t uniqid);
  void CardUnlockSend(int64_t uniqid);
  void CardLockSend(const proto::CardInfo& card_info) { CardLockSend(card_info.uniqid); }
  void CardUnlockSend(const proto::CardInfo& card_info) { CardUnlockSend(card_info.uniqid); }
  void CardLoveUpSend(int64_t base_uniqid, std::vector<proto::UseLoveUpItemInfo> use_items);
  Pending<> AutoFusionShowSend();
  Pending<> AutoLoveupShowSend();
  void AutoFusionSetSend(proto::AutoFusionSettings settings);
  void AutoLoveupSetSend(UniqIds uniq_ids, AUTO_FUSION_NOTIFY_TYPE notify_type);
  void SupportCardSlotUnlockSend(DRAVEL_TYPE dravel_type);
  Pending<> CardCategoryGetSend();
  // The callbacks run at once when the answer is known already.
  void SendHowToGetCard(int32_t cardid, Action callback);
  Pending<> DeckLimitCardFilterSend(Action callback);

 private:
  template <class Data>
  using Reply = const Ptr<Data>&;

  // The answers by boss: for owned cards, and for the album.
  struct DeckLimitCardFilterData {
    using Filters = std::map<int32_t, Ptr<const proto::DeckLimitCardFilterInfo>>;
    Filters card_inve;
    Filters card_cl;

    Filters& list();
  };

  bool isUsedIn(UniqIds proto::DeckInfo::*slots, int64_t uniq_id) const;
  bool isHeldMaterial(int32_t cardid, CARD_MATERIAL_TYPE type) const;
  Ptr<proto::DeckInfo> chosenDeck();

  template <class Send>
  Pending<> sendBusy(Send send);
  void settle();
  void onRequestsLost();
  bool accept(const Envelope& cmndata, ERROR_DIALOG_CB on_close);
  template <class Send>
  Pending<> sendBoxStep(Send send);
  void endBoxLoad();
  bool acceptBoxStep(const Envelope& cmndata);
  void continueBoxLoad();
  void settleLock(bool is_granted);

  void onCardShow(Reply<proto::CardShowReceiveData> data, const Envelope& cmndata);
  void onCardShow2(Reply<proto::CardShow2ReceiveData> data, const Envelope& cmndata);
  void onSphrShow(Reply<proto::SphrShowReceiveData> data, const Envelope& cmndata);
  void onBuddyShow(Reply<proto::BuddyShowReceiveData> data, const Envelope& cmndata);
  void onCardDeckSet(Reply<proto::CardDeckSetReceiveData> data, const Envelope& cmndata);
  void onCardDeckNameSet(const Envelope& cmndata);
  void onCostumeSet(Reply<proto::CostumeSetReceiveData> data, const Envelope& cmndata);
  void onCardLock(const Envelope& cmndata);
  void onCardUnlock(const Envelope& cmndata);
  void onCardContainerLock(const Envelope& cmndata);
  void onCardContainerUnlock(const Envelope& cmndata);
  void onCardLoveUp(Reply<proto::CardLoveUpReceiveData> data, const Envelope& cmndata);
  void onAutoFusionShow(Reply<proto::AutoFusionShowReceiveData> data, const Envelope& cmndata);
  void onAutoFusionSet(const Envelope& cmndata);
  void onAutoLoveupShow(Reply<proto::AutoLoveupShowReceiveData> data, const Envelope& cmndata);
  void onAutoLoveupSet(const Envelope& cmndata);
  void onSupportCardSlotUnlock(Reply<proto::SupportCardSlotUnlockReceiveData> data,
                               const Envelope& cmndata);
  void onHowToGetCard(Reply<proto::HowToGetCardShowReceiveData> data, const Envelope& cmndata);
  void onCardCategoryGet(Reply<proto::CardCategoryGetReceiveData> data, const Envelope& cmndata);
  void onDeckLimitCardFilter(Reply<proto::DeckLimitCardFilterReceiveData> data,
                             const Envelope& cmndata);

  CardShowData m_cardshow_data;
  std::unordered_map<int32_t, int32_t> m_stack_cards_num;
  DRAVEL_TYPE m_select_deck_dravel_type = DRAVEL_TYPE::NULL_;

  BusyRequests m_requests;
  bool m_is_send_sphr_get_send = false;
  bool m_is_send_buddy_get_send = false;
  // The replies of the box load still to come, of every load that was asked for.
  int32_t m_box_replies_due = 0;
  // The cards whose lock or unlock is under way, the oldest first, and the state asked for.
  std::deque<std::pair<int64_t, bool>> m_pending_locks;
  // A deck save has gone out and its answer has not come.
  bool m_is_deck_set_sent = false;

  Ptr<proto::AutoFusionSettings> m_auto_fusion_settings;
  proto::AutoFusionSetSendData m_auto_fusion_send_data;
  Ptr<proto::AutoLoveupSettings> m_auto_loveup_settings;
  proto::AutoLoveupSetSendData m_auto_loveup_send_data;
  DeckLimitCardFilterData m_deck_limit_filter_data;

  Action OnCardShowReceiveFunc;
  Action OnHowToGetCardReceiveFunc;
  Action OnDeckLimitCardFilterFunc;
};

inline CardMgr& cardMgr() { return *CardMgr::Instance(); }
