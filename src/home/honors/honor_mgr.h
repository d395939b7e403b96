#pragma once

#include "home/honors/honor_deck.h"
#include "net/api/records/envelope.h"
#include "net/api/records/reward.h"
#include "net/api/shop/honors.h"

// Keeps the player's honors in step with the server, and announces new ones with a belt each.
class HonorMgr : public TSingleton<HonorMgr> {
 public:
  using Envelope = proto::CommonReceiveData;

  honor::HonorDeck honor_deck;
  honor::HonorCollect honor_collect;
  // The server has stored a deck. Whoever asked for that puts it into `honor_deck`.
  Event<> deck_saved;

  HonorMgr();
  bool initialize();
  void update();

  void HonorShowSend();
  void HonorDeckShowSend();
  void HonorDeckSetSend(std::vector<int32_t> deck_honorids);
  // One of these waits for its reply.
  bool isBusy() const { return m_is_busy; }

  // Empty for an unknown id.
  static std::string GetHonorName(int32_t id);
  static std::string GetHonorDeckName(int32_t a, int32_t b, int32_t c);
  static std::string GetHonorDeckName(int32_t s) { return GetHonorName(s); }
  static std::string GetRewardHonorName(int32_t id);

  // Looks only at what came along with the reward.
  static bool IsHonorNewHonor(const proto::ResultRewardInfo& reward_info);
  static std::vector<int32_t> GetHonorNewHonorIDs(const proto::ResultRewardInfo& reward_info,
                                                  bool is_add_only);
  // Without `is_new`, also those that the player had already.
  static std::vector<int32_t> GetHonorNewHonorIDs(
      std::span<const proto::ResultRewardInfo> reward_infos, bool is_new, bool is_add_only);

  // The callback runs when the last belt has gone. A running sequence is replaced.
  void OpenGetHonorWindow(std::vector<int32_t> ids, Action call_back = {});
  void OpenGetHonorWindow(int32_t id, Action call_back = {});

 private:
  bool accept(const Envelope& cmndata);
  void OnHonorShow(const Ptr<proto::HonorShowReceiveData>& data, const Envelope& cmndata);
  void OnHonorDeckShow(const Ptr<proto::HonorDeckShowReceiveData>& data, const Envelope& cmndata);
  void OnHonorDeckSet(const Envelope& cmndata);
  void showNextBelt();
  void OnCloseGetHonorWindowCallback();

  std::vector<int32_t> successionIDs;
  size_t count = 0;
  bool isUpdate = false;
  Action onCloseWindowFunc;
  Action onAllCloseWindowFunc;
  bool m_is_busy = false;
};
