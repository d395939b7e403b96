/*
 * Holds what a commander has in hand and which plays are chosen from it. HandsData owns the slots,
 * and its lookups find an entry by index or by a pair of card type and sphere slot. Choosing
 * leaves marks in two places: the select state on each entry, and the HandsDecide and
 * BurstSkillDecide objects that hold the targets. The getters for a play read only those two
 * objects, so an entry's own marks don't reach the play by themselves. Initialization needs the
 * deck and the field, and the link back to the field is weak.
 */
#pragma once

#include "rules/battle_enums.h"
#include "rules/records.h"
#include "shared/masterdata/skill_table.h"

namespace battle {

class DeckData;
class TerritoryData;

// The values double as bit numbers in STATE::flags and as indexes into STATE::turns, with the last
// name giving the count. Flags of 5, binary 101, therefore mean SEAL (bit 0) and BURST (bit 2)
// without TRAP (bit 1). A new state goes before the last name, and inserting it in the middle
// shifts the bits of those after it.
NAMED_ENUM(BATTLE_CARD_STATE, int32_t, SEAL, TRAP, BURST, sizeof_BATTLE_CARD_STATE);
NAMED_ENUM(BATTLE_CARD_HAND_SLOT_STATE, int32_t, DARKNESS, sizeof_BATTLE_CARD_HAND_SLOT_STATE);

// One commander's hand in a battle: five card slots and three sphere slots, the buddies with
// their burst skills, the cost, and the plays decided for the next card play.
class HandsData : public std::enable_shared_from_this<HandsData> {
 public:
  static constexpr int32_t CARD_SLOT_MAX = Const::BATTLE5_CARD_HAND_MAX;
  // Card and sphere slots share one array, so an index below this limit may belong to either kind.
  static constexpr int32_t SLOT_MAX = CARD_SLOT_MAX + Const::DECK_SPHR_MAX;
  static constexpr int32_t STATE_MAX = toInt(BATTLE_CARD_STATE::sizeof_BATTLE_CARD_STATE);

  struct COST {
    int32_t cost = 0;
    int32_t block_cost = 0;  // blocked by effects
    void clear() { cost = block_cost = 0; }
    // The result isn't clamped: cost 7 with block_cost 2 gives 5, while cost 1 with block_cost 3
    // gives -2.
    int32_t getEnableCost() const { return cost - block_cost; }
  };

  class HandSlot {
   public:
    // The content of a slot: a card, a sphere or nothing. Every member is held by value, so plain
    // assignment makes a full copy and assigning a default object empties the entry.
    struct HAND {
      NAMED_ENUM(SELECT_STATE, int32_t, NONE, SELECT, DECIDE);
      NAMED_ENUM(DECIDE_TYPE, int32_t, NONE, CARD, SUMMON);
      struct PLAY_CONDITION {
        bool is_valid = false;
        SPHR_PLAY_CONDITION cond = SPHR_PLAY_CONDITION::NONE;
        // Starts true, so an entry that was never given a condition isn't held back by isUse().
        bool is_use = true;
        int32_t param = 0;
      };
      struct STATE {
        int32_t flags = 0;  // bit n: BATTLE_CARD_STATE n
        // Indexed by BATTLE_CARD_STATE value, in parallel with the bits of flags; the two are
        // stored separately and neither is derived from the other.
        std::array<int32_t, STATE_MAX> turns{};
      };

      void initialize() { clear(); }
      // Restores the member defaults rather than zeros: count goes back to 1 and play_cond.is_use
      // to true. isEmpty() tells a cleared entry apart, which is why the queries on selection and
      // use test it first.
      void clear() { *this = {}; }
      void clone(const HAND& source) { *this = source; }
      void reset();
      void clearArousal() { is_arousal = false; }
      void clearChain() { chains = {}; }
      void clearBoost() { is_boost = false; }
      // Refused for an empty entry.
      bool setSelect(bool select);
      bool setDecide(bool decide, bool summons);
      // One use. A card used up leaves the hand; a sphere stays, used.
      void use();

      bool isEmpty() const {
        return card_type == BATTLE5_CARD_TYPE::NONE && sphr_slot == BATTLE5_SPHR_SLOT::NONE;
      }
      bool isCard() const { return card_type != BATTLE5_CARD_TYPE::NONE; }
      bool isSphr() const { return sphr_slot != BATTLE5_SPHR_SLOT::NONE; }
      // DECIDE counts as selected too, so a decided entry answers true to both isSelect() and
      // isDecide().
      bool isSelect() const { return !isEmpty() && select_state != SELECT_STATE::NONE; }
      bool isDecide() const { return !isEmpty() && select_state == SELECT_STATE::DECIDE; }
      // Being unusable and being used up are different answers. With count 1 and play_cond.is_use
      // false, isUse() and isUsed() are both false: the entry is only held back. With count 0,
      // isUsed() is true whatever the condition says.
      bool isUse() const { return !isEmpty() && count > 0 && play_cond.is_use; }
      bool isUsed() const { return !isEmpty() && count < 1; }
      // Reads decide_type alone, without testing isEmpty() or select_state, so it says how the
      // entry would be played and not that it has been decided.
      bool isUseSummon() const { return decide_type == DECIDE_TYPE::SUMMON; }
      bool isArousal() const { return is_arousal; }
      bool isBoost() const { return is_boost; }
      bool isChain(BATTLE5_MEMBER_TYPE member_type) const;
      bool isChain() const { return getChainNum() > 0; }
      int32_t getChainNum() const;
      bool isState(BATTLE_CARD_STATE card_state) const {
        return state.flags & (1 << toInt(card_state));
      }
      int32_t getStateTurn(BATTLE_CARD_STATE card_state) const {
        // at() throws for a value outside the array, such as sizeof_BATTLE_CARD_STATE, whereas
        // isState() has no range check.
        return state.turns.at(toInt(card_state));
      }

      BATTLE5_CARD_TYPE card_type = BATTLE5_CARD_TYPE::NONE;
      BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
      bool is_draw_turn = false;
      // Uses left. The default of 1 makes a fresh entry good for a single use.
      int32_t count = 1;
      PLAY_CONDITION play_cond;
      int32_t cost = 0;
      int32_t cost_down = 0;
      int32_t cost_up = 0;
      int32_t power = 0;
      STATE state;
      bool is_arousal = false;
      // One flag per user member, so several members can be chained to the same entry at once.
      std::array<bool, Const::BATTLE5_USER_MAX> chains{};
      bool is_boost = false;
      SELECT_STATE select_state = SELECT_STATE::NONE;
      bool is_playlog = false;
      DECIDE_TYPE decide_type = DECIDE_TYPE::NONE;
    };
    struct STATE {
      int32_t flags = 0;  // bits of BATTLE_CARD_HAND_SLOT_STATE
    };

    void initialize(int32_t index);
    void clear();
    void reset() { hand.reset(); }
    // The slot has no pointers in it, so the copy is independent and later changes to either one
    // don't show in the other.
    Ptr<HandSlot> clone() const { return makePtr<HandSlot>(*this); }
    // Tells which kind of slot this is, not what lies in it. An empty card slot gives true here
    // while hand.isCard() gives false, so code looking for a card to play has to ask the hand.
    bool isCard() const { return card_hand_slot != BATTLE5_CARD_HAND_SLOT::NONE; }
    bool isSphr() const { return sphr_hand_slot != BATTLE5_SPHR_SLOT::NONE; }
    bool isState(BATTLE_CARD_HAND_SLOT_STATE slot_state) const {
      return state.flags & (1 << toInt(slot_state));
    }

    BATTLE5_CARD_HAND_SLOT card_hand_slot = BATTLE5_CARD_HAND_SLOT::NONE;
    BATTLE5_SPHR_SLOT sphr_hand_slot = BATTLE5_SPHR_SLOT::NONE;
    HAND hand;
    STATE state;
  };

  class BuddySlot {
   public:
    // A buddy with its burst skills. As with HAND, everything is stored by value and assignment
    // copies the skills too.
    struct BUDDY {
      class Skill {
       public:
        void clear() { *this = {}; }
        Skill clone() const { return *this; }
        // Selecting a skill that is not released is refused.
        bool setSelect(bool select);
        // A skill counts as empty until it is released, even if its gauge cost or turn has already
        // been set.
        bool isEmpty() const { return !is_release; }
        bool isSelect() const { return is_release && is_select; }
        // Looks at turn alone, while isUsed() also needs the skill to be released: an unreleased
        // skill with turn 2 is recharging but not used.
        bool isReCharge() const { return turn != 0; }
        bool isUsed() const { return is_release && turn != 0; }
        // The cost itself is enough: a gauge of 100 covers a gauge_cost of 100. Release and
        // recharge aren't considered here.
        bool isEnoughGauge(int32_t gauge) const { return gauge >= gauge_cost; }
        bool isUse(int32_t gauge) const;

        bool is_release = false;
        int32_t gauge_cost = 0;
        int32_t turn = 0;  // recharge turns left
        bool is_select = false;
      };

      void initialize() { clear(); }
      void clear();
      void clone(const BUDDY& source) { *this = source; }
      bool isEmpty() const { return buddy_type == BATTLE5_BUDDY_TYPE::NONE; }
      Skill& getSkill(BATTLE5_BURST_SKILL_SLOT skill_slot);

      BATTLE5_BUDDY_TYPE buddy_type = BATTLE5_BUDDY_TYPE::NONE;
      std::array<Skill, Const::BURST_SKILL_MAX> skills{};  // by burst skill slot - 1
    };

    // The index is ignored; the parameter gives this the same call shape as
    // HandSlot::initialize().
    void initialize(int32_t) { buddy.initialize(); }
    void clear() { buddy.clear(); }
    Ptr<BuddySlot> clone() const { return makePtr<BuddySlot>(*this); }

    BUDDY buddy;
  };

  class HandsDecide {
   public:
    // One decided play. The card type and sphere slot together identify it, and the target and
    // summons flag are the data attached to that key.
    struct Decide {
      BATTLE5_CARD_TYPE card_type = BATTLE5_CARD_TYPE::NONE;
      BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
      BATTLE5_MEMBER_TYPE target = BATTLE5_MEMBER_TYPE::NONE;
      bool is_summons = false;
      bool isCard() const { return card_type != BATTLE5_CARD_TYPE::NONE; }
      bool isSphr() const { return sphr_slot != BATTLE5_SPHR_SLOT::NONE; }
    };

    void clear() { decide_list.clear(); }
    // Deciding a play again changes its target in place.
    void add(BATTLE5_MEMBER_TYPE target, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
             bool summons);
    void add(BATTLE5_MEMBER_TYPE target, const HandSlot& slot, bool summons) {
      // Passes on the content of the slot, not its position, so the decision still refers to the
      // same card if that card moves to another slot.
      add(target, slot.hand.card_type, slot.hand.sphr_slot, summons);
    }
    void remove(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
    void remove(const HandSlot& slot) { remove(slot.hand.card_type, slot.hand.sphr_slot); }
    BATTLE5_MEMBER_TYPE getTarget(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const;
    BATTLE5_MEMBER_TYPE getTarget(const HandSlot& slot) const {
      return getTarget(slot.hand.card_type, slot.hand.sphr_slot);
    }
    bool isDecide(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const;
    bool isDecide(const HandSlot& slot) const {
      return isDecide(slot.hand.card_type, slot.hand.sphr_slot);
    }
    bool isSummonsDecide(BATTLE5_CARD_TYPE card_type) const;
    int32_t summonsDecideNum() const;
    // Cards packed from the first place in decided order; the last sphere decided.
    void getCardPlay(PlayedCards& card_types, PlayedTargets& targets, BATTLE5_SPHR_SLOT& sphr_slot,
                     BATTLE5_MEMBER_TYPE& sphr_target, int32_t& summons_bits) const;
    // Returns by value, and the vector's elements are copied with it, so the result can be edited
    // without touching this list.
    HandsDecide clone() const { return *this; }

    std::vector<Decide> decide_list;
  };

  // The burst skill being prepared and the targets gathered for it. skill_slot other than NONE
  // marks that one is in progress.
  class BurstSkillDecide {
   public:
    bool initialize(BATTLE5_BURST_SKILL_SLOT slot, const Ptr<const SkillCsvData>& row);
    // Also lets go of the skill row and drops the gathered targets, so nothing carries over to the
    // next skill chosen.
    void clear() { *this = {}; }
    void addTarget(int32_t value);
    // Removes every equal value, not just the first; a value that isn't in the list changes
    // nothing.
    void removeTarget(int32_t value) { std::erase(target_value_list, value); }
    bool isSelect() const { return skill_slot != BATTLE5_BURST_SKILL_SLOT::NONE; }
    // With target_num 2, one gathered value gives false and two give true. A cleared object has
    // target_num 0 and so reports true; ask isSelect() first to know whether a skill is being
    // prepared at all.
    bool isTargetMax() const { return std::ssize(target_value_list) >= target_num; }
    void getBurstSkillExec(BATTLE5_MEMBER_TYPE& target, InputCardData& cards,
                           BATTLE5_BURST_SKILL_SLOT& slot) const;

    BATTLE5_BURST_SKILL_SLOT skill_slot = BATTLE5_BURST_SKILL_SLOT::NONE;
    Ptr<const SkillCsvData> skill_csvdata;
    std::vector<int32_t> target_value_list;
    int32_t target_num = 0;
  };

  using Slot = Ptr<HandSlot>;
  using BuddySlots = std::shared_ptr<std::array<Ptr<BuddySlot>, Const::DECK_BUDDY_MAX>>;

  HandsData();
  bool initialize(const Ptr<DeckData>& deck, const Ptr<TerritoryData>& territory);
  void clear();
  void clearCost() { cost.clear(); }
  void clearHand();
  void clearGrailSphr() { is_use_grailsphr = {}; }
  void clearBuddy();
  // A copy to roll back to; it shares the buddy slots.
  Ptr<HandsData> clone() const;

  Slot getHandSlot(int32_t index) const;
  Slot getHandSlot(BATTLE5_CARD_HAND_SLOT card_hand_slot) const;
  Slot getHandSlot(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const;
  int32_t getCardHandSlot2HandSlotNo(BATTLE5_CARD_HAND_SLOT card_hand_slot) const;
  int32_t getCardType2HandSlotNo(BATTLE5_CARD_TYPE card_type) const;
  int32_t getSphrSlot2HandSlotNo(BATTLE5_SPHR_SLOT sphr_slot) const;
  std::vector<Slot> getSelectHandSlots() const;
  std::vector<Slot> getDecideHandSlots() const;
  // The index is -1 when nothing was selected last, so getHandSlot(int32_t) is called with -1 here
  // and has to cope with it.
  Slot getLastSelectHandSlot() const { return getHandSlot(last_handslot_idx); }
  BuddySlot::BUDDY::Skill* getLastSelectBurstSkill() const;
  SELECT_KIND getLastSelectKind() const;
  Ptr<BuddySlot> getBuddySlot(int32_t index) const;
  Ptr<BuddySlot> getBuddySlot(BATTLE5_BUDDY_TYPE buddy_type) const;
  int32_t getBuddyType2BuddySlotNo(BATTLE5_BUDDY_TYPE buddy_type) const;
  BuddySlot::BUDDY::Skill* getBurstSkill(BATTLE5_BUDDY_TYPE buddy_type,
                                         BATTLE5_BURST_SKILL_SLOT skill_slot) const;

  bool addHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot, bool is_draw_turn);
  bool setHand(int32_t index, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
               bool is_draw_turn);
  bool removeHand(BATTLE5_CARD_TYPE card_type);
  void setHandUpdate(std::span<const int64_t> args, BATTLE5_CARD_TYPE card_type,
                     BATTLE5_SPHR_SLOT sphr_slot);
  void setHandUpdate2(bool is_boost, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void setHandPower(int32_t power, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void setHandCost(int32_t cost_, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                   int32_t cost_down, int32_t cost_up);
  void setHandCount(int32_t count, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void setHandState(int32_t flags, int32_t turn, BATTLE5_CARD_TYPE card_type,
                    BATTLE5_SPHR_SLOT sphr_slot);
  void setHandSlotState(int32_t flags, BATTLE5_CARD_HAND_SLOT card_hand_slot);
  void setHandPlayCondition(SPHR_PLAY_CONDITION cond, bool is_use, int32_t param,
                            BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void execSkill(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);

  bool addBuddy(BATTLE5_BUDDY_TYPE buddy_type);
  bool setBuddy(int32_t index, BATTLE5_BUDDY_TYPE buddy_type);
  void setBurstSkill(bool is_release, BATTLE5_BURST_SKILL_SLOT skill_slot,
                     BATTLE5_BUDDY_TYPE buddy_type);
  void setBurstSkillGaugeCost(int32_t gauge_cost, BATTLE5_BURST_SKILL_SLOT skill_slot,
                              BATTLE5_BUDDY_TYPE buddy_type);
  void setBurstSkillTurn(int32_t turn, BATTLE5_BURST_SKILL_SLOT skill_slot,
                         BATTLE5_BUDDY_TYPE buddy_type);

  void setHandSelect(bool select, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);
  void setHandTarget(BATTLE5_MEMBER_TYPE target, BATTLE5_CARD_TYPE card_type,
                     BATTLE5_SPHR_SLOT sphr_slot, bool summons);
  void clearSelectAll();
  void clearSelectBuddy();
  // Forgets only which entry was touched last; the selections and decisions themselves stay.
  void resetLastSelect() { last_handslot_idx = last_burstskill_idx = -1; }
  void setBurstSkillSelect(bool select, BATTLE5_BURST_SKILL_SLOT skill_slot,
                           BATTLE5_BUDDY_TYPE buddy_type);
  void setBurstSkillTarget(int32_t value) { burstskill_decide.addTarget(value); }
  void execCardPlay();
  void execCardPlayPlan();

  int32_t getUseCost() const;
  bool isCostOver(int32_t cost_) const;
  int32_t getCountRestCanSelectHand() const;
  void getCardPlay(PlayedCards& card_types, PlayedTargets& targets, BATTLE5_SPHR_SLOT& sphr_slot,
                   BATTLE5_MEMBER_TYPE& sphr_target, int32_t& summons_bits) const {
    hands_decide.getCardPlay(card_types, targets, sphr_slot, sphr_target, summons_bits);
  }
  void getCardPlay(PlayedCards& card_types, PlayedTargets& targets, BATTLE5_SPHR_SLOT& sphr_slot,
                   BATTLE5_MEMBER_TYPE& sphr_target) const;
  void getCardPlayPlan(PlayedCards& card_types, PlayedTargets& targets,
                       BATTLE5_SPHR_SLOT& sphr_slot, BATTLE5_MEMBER_TYPE& sphr_target,
                       int32_t& summons_bits) const {
    // The plan is the same data as the card play: both names read hands_decide, with no separate
    // list for plans.
    getCardPlay(card_types, targets, sphr_slot, sphr_target, summons_bits);
  }
  void getCardPlayPlan(PlayedCards& card_types, PlayedTargets& targets,
                       BATTLE5_SPHR_SLOT& sphr_slot, BATTLE5_MEMBER_TYPE& sphr_target) const {
    getCardPlay(card_types, targets, sphr_slot, sphr_target);
  }
  void getBurstSkillExec(BATTLE5_MEMBER_TYPE& target, InputCardData& cards,
                         BATTLE5_BURST_SKILL_SLOT& slot) const {
    burstskill_decide.getBurstSkillExec(target, cards, slot);
  }

  void notifyUserPhase();
  void notifyInputStart();
  void notifyCardPlayPlan();
  void notifyTurnEnd();
  void notifyGameOver();
  void battleEnd();

  Ptr<DeckData> deck_data;
  // Weak because each side refers to the other: two owning pointers would keep the pair alive for
  // good. It has to be locked before use, and the result is null once the field is gone.
  std::weak_ptr<TerritoryData> territory_data;  // the field holds this hand, too
  COST cost;
  std::array<Slot, SLOT_MAX> handslots;
  BuddySlots buddyslots;
  HAND_PLAY_STATE play_state = HAND_PLAY_STATE::NONE;
  bool is_selected = false;  // the commander has finished choosing: no automatic play for it
  // Indexes rather than pointers, with -1 for none.
  int32_t last_handslot_idx = -1;
  int32_t last_burstskill_idx = -1;
  // Kept apart from the select state inside each slot. getCardPlay() reads only this list, so
  // clearing a slot's state doesn't by itself withdraw the play.
  HandsDecide hands_decide;
  BurstSkillDecide burstskill_decide;
  std::array<bool, Const::BATTLE5_SPHR_MAX> is_use_grailsphr{};  // by sphere slot - 1

 private:
  HandSlot::HAND* entry(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const;
  void useDecided(bool skip_held);
};

}  // namespace battle
