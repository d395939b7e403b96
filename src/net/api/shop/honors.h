/*
 * Describes the messages that list honors and that read or set the deck of them, all as plain ids.
 */
#pragma once

#include "engine/prelude.h"

namespace proto {

struct HonorShowSendData {
  FIELDS();
};

struct HonorShowReceiveData {
  std::vector<int32_t> deck_honorids;
  std::vector<int32_t> honorids;
  std::vector<int32_t> new_honorids;
  FIELDS(deck_honorids, honorids, new_honorids);
};

struct HonorDeckShowSendData {
  FIELDS();
};

struct HonorDeckShowReceiveData {
  std::vector<int32_t> deck_honorids;
  FIELDS(deck_honorids);
};

// Carries a list of ids rather than a change to one slot.
struct HonorDeckSetSendData {
  std::vector<int32_t> deck_honorids;
  FIELDS(deck_honorids);
};

}  // namespace proto
