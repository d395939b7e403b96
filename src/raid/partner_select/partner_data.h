#pragma once

#include "net/api/raid/partners.h"
#include "net/api/records/card.h"

namespace teamslpl {

// One party candidate: another player's partner, or one of the player's own decks. The start
// request sends `select_info`.
struct PartnerData {
  std::optional<proto::PartnerInfo> partner;
  Ptr<proto::DeckInfo> deck;
  std::string name;
  int32_t costume_id = 0;
  int8_t deck_rank = 0;
  JOB_TYPE job_type{};
  int32_t hp = 0;
  int32_t atkp = 0;
  int32_t intp = 0;
  int32_t mndp = 0;
  proto::CardInfo leader_card;
  bool is_mydeck = false;
  std::vector<int32_t> attr_nums;
  std::vector<int32_t> kind_nums;
  proto::PartnerDeckSelectInfo select_info;

  void SetPartnerData(const proto::PartnerInfo& partner_info);
  // Nothing without a deck or a logged-in user.
  void SetDeckData(const Ptr<proto::DeckInfo>& deck_info);
  // A partner's whole deck, as the deck view shows it.
  void SetDataFromPartnerDeckInfo(const proto::PartnerDeckInfo& info);
};

// The candidates of one commander type.
struct PartnerDataList {
  DRAVEL_TYPE type{};
  std::vector<Ptr<PartnerData>> follow_decks;
  std::vector<Ptr<PartnerData>> my_decks;
};

}  // namespace teamslpl
