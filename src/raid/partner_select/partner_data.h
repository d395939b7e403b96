#pragma once

#include "net/api/raid/partners.h"
#include "net/api/records/card.h"

namespace teamslpl {

// One party candidate: another player's partner, or one of the player's own decks (no `partner`).
// The start request sends `select_info`.
struct PartnerData {
  std::optional<proto::PartnerInfo> partner;
  std::string name;
  JOB_TYPE job_type{};
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  int8_t deck_rank = 0;
  proto::CardInfo leader_card;
  proto::PartnerDeckSelectInfo select_info;
  // One of the player's own decks.
  bool is_my_deck() const { return !partner.has_value(); }
};

}  // namespace teamslpl
