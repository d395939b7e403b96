#pragma once

#include "battle/results/result_function_base.h"

namespace results {
class PvPResultData;
}

// The result of an arena battle: the rank counts from the points before it to those after, then
// the player goes on home, fights again with the same decks, or watches the battle again.
class PvPResultFunction : public ResultFunctionBase {
 public:
  enum class CHOICE { NEXT, RETRY, REPLAY };

  bool _initialize() override;
  bool _run() override { return true; }
  void release() override;
  void onRetry() override;
  void onReplay() override;

 private:
  Routine flow() override;
  Routine loadRanks();
  Routine countRank();
  void buttonsIn(bool is_in);

  Ptr<results::PvPResultData> m_res_data;
  bool m_is_playanim = true;
  bool m_is_rank_ready = false;
  CHOICE m_choice = CHOICE::NEXT;
};
