#pragma once

#include "engine/prelude.h"

namespace proto {

struct StampDeckInfo {
  std::vector<int32_t> stampids;  // by slot; 0 is an empty one
  FIELDS(stampids);
};

struct StampShowSendData {
  FIELDS();
};

struct StampShowReceiveData {
  std::vector<int32_t> stampids;
  StampDeckInfo deck;
  FIELDS(stampids, deck);
};

struct StampDeckSetSendData {
  StampDeckInfo deck;
  FIELDS(deck);
};

}  // namespace proto
