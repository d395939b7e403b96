#pragma once

#include "net/api/cards/buddies.h"
#include "net/api/cards/card_fusion.h"
#include "net/api/cards/spheres.h"
#include "net/api/records/envelope.h"

namespace fusion {

// Sends the six fusion requests and hands each reply, once, to whoever waits for it. A screen
// empties every slot, subscribes its handler and sends; a slot is emptied when its reply comes,
// be it a success or an error.
class CardFusionSender {
 public:
  template <class Reply>
  using Slot = Event<Ptr<Reply>, proto::CommonReceiveData>;
  using UniqIds = std::vector<int64_t>;
  using Ids = std::vector<int32_t>;

  static inline Slot<proto::CardFusion2ReceiveData> expFusionReceiveFunc;
  static inline Slot<proto::SphrFusion2ReceiveData> sphereExpFusionReceiveFunc;
  static inline Slot<proto::BuddyFusionReceiveData> buddyExpFusionReceiveFunc;
  static inline Slot<proto::CardEvolutionReceiveData> evoFusionReceiveFunc;
  static inline Slot<proto::SphrEvolutionReceiveData> sphereEvoFusionReceiveFunc;
  static inline Slot<proto::BuddyEvolutionReceiveData> buddyEvoFusionReceiveFunc;

  // Subscribes the reply entry points to the server's replies; once, at start-up.
  static void Connect();
  static void ClearEvent();

  static void ExpFusionSend(int64_t base_uniqid, UniqIds material_uniqids,
                            UniqIds container_material_uniqids, Ids material_cardids);
  static void SphereExpFusionSend(int64_t base_uniqid,
                                  std::vector<proto::SphrFusionInput> material_infos);
  static void BuddyExpFusionSend(int64_t base_uniqid,
                                 std::vector<proto::BuddyFusionInput> material_infos);
  static void EvoFusionSend(int64_t base_uniqid, int32_t to_cardid, UniqIds material_uniqids,
                            UniqIds container_material_uniqids, Ids material_cardids,
                            Ids material_itemids);
  // The material is an owned one, or else, when its unique id is 0, a stacked card.
  static void SphrEvoFusionSend(int64_t base_uniqid, int64_t material_uniqid,
                                int32_t material_cardid);
  static void BuddyEvoFusionSend(int64_t base_uniqid, int64_t material_uniqid,
                                 int32_t material_cardid);

  static void OnExpFusionReceive(const Ptr<proto::CardFusion2ReceiveData>& data,
                                 const proto::CommonReceiveData& cmn_data);
  static void OnExpFusionReceive(const Ptr<proto::SphrFusion2ReceiveData>& data,
                                 const proto::CommonReceiveData& cmn_data);
  static void OnExpFusionReceive(const Ptr<proto::BuddyFusionReceiveData>& data,
                                 const proto::CommonReceiveData& cmn_data);
  static void OnEvoFusionReceive(const Ptr<proto::CardEvolutionReceiveData>& data,
                                 const proto::CommonReceiveData& cmn_data);
  static void OnSphereEvoFusionReceive(const Ptr<proto::SphrEvolutionReceiveData>& data,
                                       const proto::CommonReceiveData& cmn_data);
  static void OnBuddyEvoFusionReceive(const Ptr<proto::BuddyEvolutionReceiveData>& data,
                                      const proto::CommonReceiveData& cmn_data);
};

}  // namespace fusion
