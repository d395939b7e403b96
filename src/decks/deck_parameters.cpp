#include "decks/deck_parameters.h"

#include "app/session/game_mgr.h"
#include "decks/deck_utility.h"
#include "shared/types/element_or.h"

namespace DeckUtility {

using CardUtility::GetCardParam;
using CardUtility::Params;
using CardUtility::Use;

namespace {

Params sum(Params a, const Params& b) {
  std::ranges::transform(a, b, a.begin(), std::plus{});
  return a;
}

}  // namespace

Params GetMainDeckParam(const proto::DeckInfo& deck_info) {
  using Type = CardUtility::GET_CARD_PARAM_TYPE;
  const Type type = deck_info.dravel_type == DRAVEL_TYPE::ALCHEMIST ? Type::ALCHEMIST : Type::CARD;
  Params total{};
  for (int32_t slot = 0; const auto& card : GetDeckCardInfoArray(deck_info)) {
    const Use use = slot++ == deck_info.leader_card_idx ? Use::Leader : Use::Plain;
    total = sum(total, GetCardParam(card, use, type));
  }
  return total;
}

Params GetSupportDeckParam(const proto::DeckInfo& deck_info) {
  Params total{};
  for (const auto& card : GetDeckSupportCardInfoArray(deck_info))
    total = sum(total, GetCardParam(card, Use::Support));
  return total;
}

Params _GetDeckParam(const proto::DeckInfo& deck_info) {
  return sum(GetMainDeckParam(deck_info), GetSupportDeckParam(deck_info));
}

Params GetDeckParam(const proto::DeckInfo& deck_info) {
  const auto& user = gameMgr().user_info();
  const proto::JobInfo job =
      user ? elementOr(user->jobs, toInt(deck_info.job_type)) : proto::JobInfo{};
  return sum(_GetDeckParam(deck_info), {job.hp, job.atkp, job.intp, job.mndp});
}

}  // namespace DeckUtility
