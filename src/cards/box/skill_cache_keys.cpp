// The skill keys of what the player owns: the card box and its decks, walked for the skill
// parameter cache.

#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/rules/card_utility.h"
#include "engine/core/text.h"
#include "rules/skills/skill_parameter_cache.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"

namespace battle {

namespace {

// All keys of a card carry the one level passed in. With bonus id 0, normal id 120 and support id
// 45 at level 30, the keys are (120, 30) and (45, 30).
void addCardKeys(CacheInfo& keys, const CardCsvData& card, int32_t level) {
  for (const int32_t id : {card.GetBonusSkillID(), card.GetNormalSkillID()}) {
    if (id != 0) keys.emplace(id, level);
  }
  card.EachValidSupportSkillID([&](int32_t id) { keys.emplace(id, level); });
}

// Uses the highest level of the evolved card, not that of the card owned: a final form with lv_max
// 80 gives keys at 80. An id of 0 means that there is no such form and ends quietly, while an id
// missing from the table is logged.
void addLastEvolutionKeys(CacheInfo& keys, int32_t card_id, bool is_god) {
  const int32_t last_id = CardUtility::GetLastEvolutionCardID(card_id, is_god, true);
  if (last_id == 0) return;
  if (const auto last = CardDataContainer::Instance()->getCardCsvData(last_id)) {
    return addCardKeys(keys, *last, last->lv_max);
  }
  Dbg::LogError(formatText("Invalid card id. self:{0} evolution:{1} isGod:{2}", card_id, last_id,
                           is_god ? "True" : "False"));
}

// A missing record of the lists is passed over.
void addOwned(const SkillParameterCache& cache, CacheInfo& keys, const CardInfos& cards) {
  for (const auto& card : cards) {
    if (!card) {
      Dbg::LogError("Invalid card info.");
      continue;
    }
    // False leaves out the last evolutions, so an owned card gives keys for its present form and
    // level only.
    cache.AddCacheInfoFromCardId(keys, card->cardid, card->lv, false);
  }
}

// The list type selects the overload, which lets the box and deck walks below share one name.
// Unlike a missing card, a missing sphere or buddy is not logged.
void addOwned(const SkillParameterCache& cache, CacheInfo& keys, const SphrInfos& spheres) {
  for (const auto& sphere : spheres) {
    if (sphere) cache.AddCacheInfoFromSphere(sphere->sphrid, sphere->lv, keys);
  }
}

void addOwned(const SkillParameterCache& cache, CacheInfo& keys, const BuddyInfos& buddies) {
  for (const auto& buddy : buddies) {
    if (buddy) cache.AddCacheInfoFromBuddy(buddy->buddyid, buddy->lv, keys);
  }
}

}  // namespace

void SkillParameterCache::AddCacheInfoFromCardId(CacheInfo& param, int32_t cardId, int32_t level,
                                                 bool isEnableLastEvolution) const {
  const auto card = CardDataContainer::Instance()->getCardCsvData(cardId);
  // An unknown id leaves the keys as they were, and its evolutions are not looked up either.
  if (!card) return Dbg::LogError("Invalid card id.");
  addCardKeys(param, *card, level);
  if (!isEnableLastEvolution) return;
  // Both evolution routes are tried, as they can end in different cards.
  for (const bool is_god : {true, false}) addLastEvolutionKeys(param, cardId, is_god);
}

void SkillParameterCache::AddCacheInfoFromAllCard(CacheInfo& param) const {
  // Walks the list held by cardMgr(); the warehouse's own list is not read here.
  addOwned(*this, param, cardMgr().cardshow_data().cards());
}

void SkillParameterCache::AddCacheInfoFromAllSphere(CacheInfo& param) const {
  addOwned(*this, param, cardMgr().cardshow_data().sphrs());
}

void SkillParameterCache::AddCacheInfoFromAllBuddy(CacheInfo& param) const {
  addOwned(*this, param, cardMgr().cardshow_data().buddys());
}

void SkillParameterCache::AddCacheInfoFromAllDeck(CacheInfo& param) const {
  using enum DRAVEL_TYPE;
  // Before the login there is no user, and so no deck.
  const auto& user = gameMgr().user_info();
  if (!user) return;
  for (int32_t index = 0; index < user->deck_max_per_dravel; ++index) {
    // Each type is asked for each index, so a maximum of 5 makes 20 lookups. Places without a deck
    // are skipped.
    for (const DRAVEL_TYPE type : {MERCENARY, GOLDWARDEN, THIEF, SINGER}) {
      if (const auto deck = cardMgr().GetDeckInfo(type, index))
        AddCacheInfoFromDeckInfo(*deck, param);
    }
  }
}

// A deck names its contents by unique id only. cardMgr() turns the ids into records, so the levels
// in the keys are those of the owned records at the time of the call.
void SkillParameterCache::AddCacheInfoFromDeckInfo(const proto::DeckInfo& deck,
                                                   CacheInfo& param) const {
  addOwned(*this, param, cardMgr().GetCardInfoArrayFromUniqIDArray(deck.card_uniqid));
  addOwned(*this, param, cardMgr().GetCardInfoArrayFromUniqIDArray(deck.support_card_uniqid));
  addOwned(*this, param, cardMgr().GetSphrInfoArrayFromUniqIDArray(deck.sphr_uniqid));
  addOwned(*this, param, cardMgr().GetBuddyInfoArrayFromUniqIDArray(deck.buddy_uniqid));
}

}  // namespace battle
