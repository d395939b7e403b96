#pragma once

#include "rules/records.h"

namespace battle {

class DeckData;
class HandsData;

// A commander's field: cards held with a skill that waits some turns, and the tokens that the
// battle has made. The rules count the turns; this only keeps what they report.
class TerritoryData {
 public:
  class Hold {
   public:
    void initialize() { clear(); }
    void clear();
    bool isEmpty() const {
      return card_type == BATTLE5_CARD_TYPE::NONE && sphr_slot == BATTLE5_SPHR_SLOT::NONE;
    }
    bool isCard() const;
    bool isSphr() const { return sphr_slot != BATTLE5_SPHR_SLOT::NONE; }
    bool isCurse() const { return card_type == BATTLE5_CARD_TYPE::APPEND_CARD_CURSE; }
    bool isBless() const { return card_type == BATTLE5_CARD_TYPE::APPEND_CARD_BLESS; }
    // A held deck card or sphere, as against an appended curse or blessing.
    bool isDelay() const { return isCard() || isSphr(); }
    bool isArousal() const { return is_arousal; }
    bool isBoost() const { return is_boost; }
    bool isChain(BATTLE5_MEMBER_TYPE member_type) const;
    bool isChain() const { return getChainNum() > 0; }
    int32_t getChainNum() const;
    void clearArousal() { is_arousal = false; }
    void clearChain() { chains = {}; }
    void clearBoost() { is_boost = false; }
    bool isKey(BATTLE5_CARD_TYPE type, BATTLE5_SPHR_SLOT slot, int32_t index) const {
      return card_type == type && sphr_slot == slot && append_card_index == index;
    }

    BATTLE5_CARD_TYPE card_type = BATTLE5_CARD_TYPE::NONE;
    BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
    int32_t append_card_index = 0;
    int32_t skill_id = 0;
    int32_t skill_lv = 0;
    int32_t turn = 0;
    int32_t cost = 0;
    int32_t power = 0;
    bool is_arousal = false;
    std::array<bool, Const::BATTLE5_USER_MAX> chains{};
    bool is_boost = false;
  };

  class Token {
   public:
    void initilize() { clear(); }
    void clear() { *this = {}; }

    BATTLE5_CARD_TYPE card_type = BATTLE5_CARD_TYPE::NONE;
    BATTLE5_SPHR_SLOT sphr_slot = BATTLE5_SPHR_SLOT::NONE;
    int32_t token_id = 0;
    int32_t skill_id = 0;
    int32_t skill_lv = 0;
    int32_t power = 0;
  };

  using HoldList = std::vector<Ptr<Hold>>;
  using TokenList = std::vector<Ptr<Token>>;

  bool initialize(const Ptr<DeckData>& deck, const Ptr<HandsData>& hands);
  void clear() { clearHold(); }
  void battleEnd() { clearHold(); }
  void notifyGameOver() { clearHold(); }
  // Tokens stay.
  void clearHold();

  // False when the card is already held.
  bool addHoldSet(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                  int32_t append_card_index, DRAVEL_TYPE dravel_type, int32_t skill_id,
                  int32_t skill_lv, int32_t power, int32_t turn);
  // False when it is not held, or already remains.
  bool addHoldRemaind(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                      int32_t append_card_index);
  void removeHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                  int32_t append_card_index);
  void setHoldTurn(int32_t turn, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                   int32_t append_card_index);
  void setHoldPower(int32_t power, BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                    int32_t append_card_index);
  Ptr<Hold> getHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                    int32_t append_card_index) const;
  Ptr<Hold> getHoldRemaind(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                           int32_t append_card_index) const;
  bool isExistHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                   int32_t append_card_index) const {
    return bool(getHold(card_type, sphr_slot, append_card_index));
  }
  bool isExistHoldRemaind(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                          int32_t append_card_index) const {
    return bool(getHoldRemaind(card_type, sphr_slot, append_card_index));
  }

  bool addTokenSet(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot, int32_t token_id,
                   int32_t skill_id, int32_t skill_lv, int32_t power);
  Ptr<Token> getToken(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const;
  bool isExistToken(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) const {
    return bool(getToken(card_type, sphr_slot));
  }
  void removeToken(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot);

  // The card's skill has run: it leaves the field.
  void execSkill(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                 int32_t append_card_index);
  // Only what the rules marked as remaining stays on the field.
  void notifyUserPhase() { holds = remaind_holds; }
  void notifyTurnEnd() { remaind_holds.clear(); }

  Ptr<DeckData> deck_data;
  std::weak_ptr<HandsData> hands_data;  // the hand holds this field, too
  HoldList holds;
  int32_t hold_max = 0;
  HoldList remaind_holds;
  TokenList tokens;
  TokenList stock_tokens;  // made since the last user phase, waiting to join the hand
};

}  // namespace battle
