/*
 * Carries fusion requests to the server API and routes the replies back. A send method fills one
 * request and returns without an answer; when the reply arrives, the handler registered by
 * Connect() passes it to the matching receive method, which hands it to the waiting slot through
 * deliver(). The slots are static, and a reply finds its slot by its type alone, not by the
 * request that caused it. A handler must therefore be in its slot before the send.
 */
#include "fusion/rules/card_fusion_sender.h"

#include "net/proto_mgr.h"

namespace fusion {
namespace {

// take() empties the slot before the handlers run, so a handler may subscribe again for a
// following request without that subscription being wiped. Data and envelope are passed on as they
// came, leaving the handler to tell a success from an error.
template <class Reply>
void deliver(CardFusionSender::Slot<Reply>& slot, const Ptr<Reply>& data,
             const proto::CommonReceiveData& cmn_data) {
  slot.take()(data, cmn_data);
}

}  // namespace

// Must run before the first reply, or it reaches no slot. The lambdas take generic arguments, and
// the reply's type picks among the three OnExpFusionReceive overloads.
void CardFusionSender::Connect() {
  api().onCardFusion2 += [](const auto& data, const auto& cmn) { OnExpFusionReceive(data, cmn); };
  api().onSphrFusion2 += [](const auto& data, const auto& cmn) { OnExpFusionReceive(data, cmn); };
  api().onBuddyFusion += [](const auto& data, const auto& cmn) { OnExpFusionReceive(data, cmn); };
  api().onCardEvolution += [](const auto& data, const auto& cmn) { OnEvoFusionReceive(data, cmn); };
  api().onSphrEvolution +=
      [](const auto& data, const auto& cmn) { OnSphereEvoFusionReceive(data, cmn); };
  api().onBuddyEvolution +=
      [](const auto& data, const auto& cmn) { OnBuddyEvoFusionReceive(data, cmn); };
}

// Drops waiting handlers without calling them, so it goes before the subscription for a new
// request, not between that and its send.
void CardFusionSender::ClearEvent() {
  expFusionReceiveFunc.clear();
  sphereExpFusionReceiveFunc.clear();
  buddyExpFusionReceiveFunc.clear();
  evoFusionReceiveFunc.clear();
  sphereEvoFusionReceiveFunc.clear();
  buddyEvoFusionReceiveFunc.clear();
}

// The lists are taken by value and moved into the request, so a caller's own lists survive unless
// it moves them in.
void CardFusionSender::ExpFusionSend(int64_t base_uniqid, UniqIds material_uniqids,
                                     UniqIds container_material_uniqids, Ids material_cardids) {
  api().CardFusion2Send({.base_uniqid = base_uniqid,
                         .add_uniqids = std::move(material_uniqids),
                         .add_container_uniqids = std::move(container_material_uniqids),
                         .add_cardids = std::move(material_cardids)});
}

void CardFusionSender::SphereExpFusionSend(int64_t base_uniqid,
                                           std::vector<proto::SphrFusionInput> material_infos) {
  api().SphrFusion2Send({.base_uniqid = base_uniqid, .add_inputs = std::move(material_infos)});
}

void CardFusionSender::BuddyExpFusionSend(int64_t base_uniqid,
                                          std::vector<proto::BuddyFusionInput> material_infos) {
  api().BuddyFusionSend({.base_uniqid = base_uniqid, .add_inputs = std::move(material_infos)});
}

void CardFusionSender::EvoFusionSend(int64_t base_uniqid, int32_t to_cardid,
                                     UniqIds material_uniqids, UniqIds container_material_uniqids,
                                     Ids material_cardids, Ids material_itemids) {
  api().CardEvolutionSend({.base_uniqid = base_uniqid,
                           .to_cardid = to_cardid,
                           .add_uniqids = std::move(material_uniqids),
                           .add_container_uniqids = std::move(container_material_uniqids),
                           .add_cardids = std::move(material_cardids),
                           .add_itemids = std::move(material_itemids)});
}

void CardFusionSender::SphrEvoFusionSend(int64_t base_uniqid, int64_t material_uniqid,
                                         int32_t material_cardid) {
  // At most one of the two material fields is filled: unique id 501 with card id 77 sends 501 and
  // 0, while 0 with 77 sends 0 and 77.
  api().SphrEvolutionSend({.base_uniqid = base_uniqid,
                           .add_uniqid = material_uniqid,
                           .add_cardid = material_uniqid == 0 ? material_cardid : 0});
}

void CardFusionSender::BuddyEvoFusionSend(int64_t base_uniqid, int64_t material_uniqid,
                                          int32_t material_cardid) {
  // Here too a nonzero unique id wins over the card id, so the caller may pass both.
  api().BuddyEvolutionSend({.base_uniqid = base_uniqid,
                            .add_buddy_uniqid = material_uniqid,
                            .add_cardid = material_uniqid == 0 ? material_cardid : 0});
}

void CardFusionSender::OnExpFusionReceive(const Ptr<proto::CardFusion2ReceiveData>& data,
                                          const proto::CommonReceiveData& cmn_data) {
  deliver(expFusionReceiveFunc, data, cmn_data);
}

void CardFusionSender::OnExpFusionReceive(const Ptr<proto::SphrFusion2ReceiveData>& data,
                                          const proto::CommonReceiveData& cmn_data) {
  deliver(sphereExpFusionReceiveFunc, data, cmn_data);
}

void CardFusionSender::OnExpFusionReceive(const Ptr<proto::BuddyFusionReceiveData>& data,
                                          const proto::CommonReceiveData& cmn_data) {
  deliver(buddyExpFusionReceiveFunc, data, cmn_data);
}

// The evolution entry points have a name per kind instead of overloads, so Connect() has to pair
// each event with its own one.
void CardFusionSender::OnEvoFusionReceive(const Ptr<proto::CardEvolutionReceiveData>& data,
                                          const proto::CommonReceiveData& cmn_data) {
  deliver(evoFusionReceiveFunc, data, cmn_data);
}

void CardFusionSender::OnSphereEvoFusionReceive(const Ptr<proto::SphrEvolutionReceiveData>& data,
                                                const proto::CommonReceiveData& cmn_data) {
  deliver(sphereEvoFusionReceiveFunc, data, cmn_data);
}

void CardFusionSender::OnBuddyEvoFusionReceive(const Ptr<proto::BuddyEvolutionReceiveData>& data,
                                               const proto::CommonReceiveData& cmn_data) {
  deliver(buddyEvoFusionReceiveFunc, data, cmn_data);
}

}  // namespace fusion
