#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/records/how_to_get.h"
#include "shared/masterdata/game_enums.h"

namespace proto {

struct CardCategory {
  int32_t categoryid = 0;
  std::string name;
  int32_t order = 0;
  CARD_CATEGORY_VIEW_TYPE view_type{};
  FIELDS(categoryid, name, order, view_type);
  BY_NAME(view_type);
};

struct CardGroup {
  int32_t groupid = 0;
  int32_t categoryid = 0;
  std::string name;
  int32_t order = 0;
  int32_t deck_limit_bossid = 0;  // above 0: the cards that this boss admits
  FIELDS(groupid, categoryid, name, order, deck_limit_bossid);
};

struct CardCategoryGetSendData {
  FIELDS();
};

struct CardCategoryGetReceiveData {
  std::vector<CardCategory> categories;
  std::vector<CardGroup> groups;
  FIELDS(categories, groups);
};

struct HowToGetCardShowSendData {
  std::vector<int32_t> cardids;
  FIELDS(cardids);
};

struct HowToGetCardShowReceiveData {
  std::vector<HowToGetCardList> how_to_list;
  FIELDS(how_to_list);
};

// One slot of the album.
struct CardCollectionCardInfo {
  int32_t cardid = 0;
  int32_t state_bit = 0;
  FIELDS(cardid, state_bit);

  bool isFound() const { return (state_bit & 1) != 0; }
  bool isLoveMax() const { return (state_bit & 2) != 0; }
};

struct CardCollectionPageInfo {
  std::vector<CardCollectionCardInfo> cards;
  FIELDS(cards);
};

struct CardCollectionShowSendData {
  FIELDS();
};

struct CardCollectionShowReceiveData {
  std::vector<CardCollectionPageInfo> pages;
  int32_t find_card_num = 0;
  int32_t find_card_max = 0;
  FIELDS(pages, find_card_num, find_card_max);
};

}  // namespace proto
