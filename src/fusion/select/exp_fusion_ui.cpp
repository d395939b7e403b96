/*
 * Draws the current fusion selection, checks whether it can be fused, and carries a fusion from
 * the request to the result scene. UpdateUI recalculates the experience, fame and price displays
 * from the shared pool, so it has to run after each change there. SendFusionInfo picks one of
 * three requests by base type, and the matching receive handler removes returned materials, stores
 * the reply in the pool and updates the base's record. finishFusion then empties the selection and
 * changes the scene. The screen is a plain object, so its routines and callbacks are tied to the
 * base card's updater.
 */
#include "fusion/select/exp_fusion_ui.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "cards/rules/master_rows.h"
#include "fusion/rules/card_fusion_data_pool.h"
#include "fusion/rules/card_fusion_sender.h"
#include "fusion/rules/fusion_calculator.h"
#include "fusion/select/exp_fusion.h"
#include "net/reply.h"
#include "shared/global/scene_id.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

using card::WarningType;
using fusion::CardFusionDataPool;
using fusion::CardFusionSender;
using fusion::ErrorType;
using fusion::FusionCalculator;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;
using SelectedData = CardInventorySettings::SelectedData;

CardFusionDataPool& pool() { return *CardFusionDataPool::Instance(); }

// The screen is no component: its waits run on the base's icon updater. Waits while the clip
// plays, then goes on.
Routine afterClip(Ref<Animation> animation, Action then) {
  co_await animationEnded(animation);
  // An empty action is allowed and makes this a plain wait, as PlayOutAnimation uses it.
  if (then) then();
}

// The warnings, in the order their texts follow each other.
constexpr std::pair<WarningType, std::array<int32_t, 2>> kWarningTexts[] = {
    {WarningType::ExistSR, {0, 1}},         {WarningType::ExistUR, {0, 2}},
    {WarningType::ExistQR, {0, 3}},         {WarningType::ExistQQR, {0, 4}},
    {WarningType::ExistSphereR, {1, 0}},    {WarningType::ExistSphereQR, {1, 1}},
    {WarningType::ExistBuddy, {3, 0}},      {WarningType::Level, {0, 0}},
    {WarningType::LimitCount, {2, 0}},      {WarningType::OverExp, {100, 200}},
    {WarningType::ExpOverFame, {100, 201}},
};

// Parallel lists with one entry per material, so the same index names the same material in all
// four.
struct MaterialArrays {
  std::vector<int64_t> uniqids;
  std::vector<int32_t> cardids, sphrids, buddyids;
};

MaterialArrays materialArrays() {
  MaterialArrays arrays;
  for (const SelectedData& each : pool().expMaterialList()) {
    arrays.uniqids.push_back(each.uniqID);
    arrays.cardids.push_back(each.cardID());
    arrays.sphrids.push_back(each.sphrID());
    arrays.buddyids.push_back(each.buddyID());
  }
  return arrays;
}

// Stacked cards of one id travel as one input with their count; owned items one each.
template <class Input, class Type>
std::vector<Input> fusionInputs(Type owned_type, Type stack_type) {
  std::vector<Input> inputs;
  for (const SelectedData& each : pool().expMaterialList()) {
    // An owned item goes in under its unique id. Owned item 41 and two stacked copies of card 8
    // become {owned, 41, 1} and {stack, 8, 2}.
    if (each.uniqID != 0) {
      inputs.push_back({.input_type = owned_type, .id = each.uniqID, .num = 1});
      continue;
    }
    const auto same = std::ranges::find_if(inputs, [&](const Input& input) {
      // The type is compared too, because an owned item's unique id may equal a card id by number,
      // and its count must not grow.
      return input.input_type == stack_type && input.id == each.cardID();
    });
    if (same != inputs.end()) {
      ++same->num;
    } else {
      inputs.push_back({.input_type = stack_type, .id = each.cardID(), .num = 1});
    }
  }
  return inputs;
}

// Each returned material leaves the selection once.
template <class Matches>
void takeBack(Matches matches) {
  auto& list = pool().expMaterialList();
  // Erases the first match alone, since stacked copies of one card look the same: with two copies
  // selected and one returned, the other still counts as used. Without a match the list stays as
  // it is.
  const auto found = std::ranges::find_if(list, matches);
  if (found != list.end()) list.erase(found);
}

// A stacked material is one without a unique id: an owned card of the same card id stays used.
void takeBackStacks(const std::vector<Ptr<proto::CardStackInfo>>& stacks) {
  for (const auto& stack : stacks) {
    if (!stack) continue;
    takeBack([&](const SelectedData& each) {
      return each.isCard() && each.uniqID == 0 && each.cardID() == stack->cardid;
    });
  }
}

void takeBackCards(const std::vector<int64_t>& uniqids) {
  for (const int64_t uniqid : uniqids) {
    takeBack([&](const SelectedData& each) { return each.isCard() && each.uniqID == uniqid; });
  }
}

// The warehouse cards used up leave the warehouse here; the box is fetched again on return.
void dropUsedWarehouseCards() {
  int32_t removed = 0;
  // Runs after the returned materials have left the list, so what remains here was really used up.
  // Entries not found in the warehouse, and stacked cards with unique id 0, are skipped and not
  // counted.
  for (const SelectedData& each : pool().expMaterialList()) {
    if (each.uniqID == 0 || !warehouseMgr().GetCardInfoFromUniqID(each.uniqID)) continue;
    warehouseMgr().RemoveCardInfo(each.uniqID);
    ++removed;
  }
  if (const auto& user = gameMgr().user_info()) user->card_container_num -= removed;
}

}  // namespace

// Stands in for the screen wherever a component is needed: SendFusionInfo binds the receive
// handlers to it, and the handlers remove themselves through it, so both must use the same object.
Ref<Object> ExpFusionUI::owner() const { return baseCardUpdater; }

bool ExpFusionUI::Initialize() {
  prepareFusionError(errorWindow);
  return true;
}

void ExpFusionUI::Close(bool is_scene_change) {
  // Set before the clip starts, so that taps during the out animation are already refused by the
  // scene's IsOpen tests.
  set_IsOpen(false);
  PlayOutAnimation(is_scene_change);
}

void ExpFusionUI::PlayInAnimation() {
  commonUI.Open();
  commonUI.OpenFusionMenu();
  if (fameDispAnimation) fameDispAnimation->play("Cmn_Std_In02_00");
  if (baseSelectAnimation) baseSelectAnimation->play("Cmn_Std_In01_00");
  // The updater carries the routine that marks the screen as open, so without it IsOpen is not set
  // here.
  if (!baseCardUpdater) return;
  // The screen counts as open when the base clip has ended, not when it starts, which keeps the
  // slots from opening the inventory in the middle of the animation.
  baseCardUpdater->startRoutine(afterClip(baseSelectAnimation, bind(baseCardUpdater, [this] {
                                            set_IsOpen(true);
                                            UpdateUI();
                                          })));
}

// The scene change flag is not used: leaving the scene and going to the inventory play the same
// clips.
void ExpFusionUI::PlayOutAnimation(bool) {
  commonUI.Close(false);
  commonUI.CloseFusionMenu();
  if (fameDispAnimation) fameDispAnimation->play("Cmn_Std_Out02_00");
  if (baseSelectAnimation) baseSelectAnimation->play("Cmn_Std_Out01_00");
  if (baseCardUpdater) {
    baseCardUpdater->startRoutine(afterClip(baseSelectAnimation, {}));
  }
}

void ExpFusionUI::UpdateUI() {
  const int64_t base = pool().expBaseUniqueID();
  const MaterialArrays arrays = materialArrays();
  if (baseCardUpdater) baseCardUpdater->UpdateBaseCard(base);
  if (materialUpdater) {
    materialUpdater->UpdateMaterial(base, arrays.uniqids, arrays.cardids, arrays.sphrids,
                                    arrays.buddyids);
  }
  CardInfos cards;
  SphrInfos sphrs;
  BuddyInfos buddys;
  // Turns the selection into records, sorted by kind, for the calculations below. A material whose
  // record is not found is left out of these lists.
  for (const SelectedData& each : pool().expMaterialList()) {
    if (each.isCard()) {
      if (auto card = CardUtility::GetCardInfoFromID(each.uniqID, each.cardID())) {
        cards.push_back(std::move(card));
      }
    } else if (each.isSphere()) {
      if (auto sphere = cardMgr().GetSphereInfo(each.uniqID)) sphrs.push_back(std::move(sphere));
    } else if (each.isBuddy()) {
      if (auto buddy = cardMgr().GetBuddyInfo(each.uniqID)) buddys.push_back(std::move(buddy));
    }
  }
  // Fame belongs to card bases, so its display is hidden for spheres and buddies.
  if (fameDispAnimation) fameDispAnimation->object()->setActive(pool().IsBaseCard());
  // The price goes by the number of selected entries, with each stacked copy counting as one, and
  // not by the records found above.
  const int32_t count = static_cast<int32_t>(pool().expMaterialList().size());
  int32_t price = 0;
  // Each base type passes on the cards and the materials of its own kind: buddies for a buddy,
  // spheres for a sphere, and cards alone for a card.
  switch (pool().baseType()) {
    case BASE_TYPE::BUDDY:
      if (expUpdater) expUpdater->UpdateDisp(cardMgr().GetBuddyInfo(base), cards, buddys);
      price = FusionCalculator::CalcBuddyExpPrice(base, count);
      break;
    case BASE_TYPE::SPHERE:
      if (expUpdater) expUpdater->UpdateDisp(cardMgr().GetSphereInfo(base), cards, sphrs);
      price = FusionCalculator::CalcExpPrice(base, count, true);
      break;
    default: {
      // With no base chosen the updaters still run, with a null card, so the values of an earlier
      // base do not stay on display.
      const auto card = base != 0 ? cardMgr().GetCardInfoFromUniqID(base) : nullptr;
      if (expUpdater) expUpdater->UpdateDisp(card, cards);
      if (fameUpdater)
        fameUpdater->UpdateFameDisplay(card, FusionCalculator::CalcAddFame(card, cards));
      price = FusionCalculator::CalcExpPrice(base, count, false);
    }
  }
  if (moneyUpdater) moneyUpdater->UpdateMoneyDisp(price);
  if (materialUpdater) materialUpdater->ChangeViewMode(ui::common::IconViewMode::Level);
}

void ExpFusionUI::UpdateCardRenderer() {
  if (baseCardUpdater) baseCardUpdater->UpdateCardRenderer();
}

std::string ExpFusionUI::CreateWarningText(const std::vector<WarningType>& warning_list) {
  std::string text;
  // The table sets the order, not the list: OverExp followed by ExistUR still puts the text of
  // ExistUR first. A warning listed twice gives one text, and UseDeck gives none because it has no
  // row here.
  for (const auto& [warning, ids] : kWarningTexts) {
    if (std::ranges::count(warning_list, warning) == 0) continue;
    text += StrTable::convTag(StrTable::getString(StrTable::CARD_COMMON, ids[0], ids[1]));
  }
  return DecorateWarningText(text);
}

// Errors without a text of their own give nullopt, which IsFusionable turns into an empty message.
std::optional<std::string> ExpFusionUI::GetErrorText(ErrorType error_type) const {
  const auto common = [](int32_t sub, int32_t id) {
    return StrTable::getString(StrTable::CARD_COMMON, sub, id);
  };
  switch (error_type) {
    case ErrorType::NoMoney: return common(100, 0);
    case ErrorType::NoBase: return common(100, 1);
    case ErrorType::NoMaterial: return common(100, 2);
    case ErrorType::LessTenType: return StrTable::convTag(common(50, 1));
    case ErrorType::LessTenAlchemistType: return StrTable::convTag(common(52, 1));
    case ErrorType::LessUnlockNum:
      return StrTable::convTag(
          StrTable::format(StrTable::CARD_COMMON, 51, 1, gameMgr().GetUnlockBurstDravelNum()));
    default: return std::nullopt;
  }
}

// Not a silent test: a refusal also opens the error window, so it should be called in answer to a
// press and not to poll the state.
bool ExpFusionUI::IsFusionable() {
  const int64_t base = pool().expBaseUniqueID();
  const std::vector<int64_t> uniqids = materialArrays().uniqids;
  const ErrorType result =
      pool().IsBaseBuddy()
          ? fusion::FusionChecker::IsBuddyExpFusionable(base, uniqids)
          : fusion::FusionChecker::IsExpFusionable(base, uniqids, pool().IsBaseSphere());
  if (result == ErrorType::None) return true;
  showFusionError(errorWindow, GetErrorText(result).value_or(""));
  return false;
}

void ExpFusionUI::SendFusionInfo() {
  // Handlers left from an earlier send are dropped first, so one reply is not processed twice.
  // Each branch below adds its handler before it sends.
  CardFusionSender::ClearEvent();
  const int64_t base = pool().expBaseUniqueID();
  const Ref<Object> host = owner();
  switch (pool().baseType()) {
    case BASE_TYPE::BUDDY:
      CardFusionSender::buddyExpFusionReceiveFunc += bind(
          host, [this](const auto& data, const auto& cmn) { OnBuddyExpFusionReceive(data, cmn); });
      CardFusionSender::BuddyExpFusionSend(
          base, fusionInputs<proto::BuddyFusionInput>(BUDDY_FUSION_INPUT_TYPE::BUDDY,
                                                      BUDDY_FUSION_INPUT_TYPE::CARD_STACK));
      return;
    case BASE_TYPE::SPHERE:
      CardFusionSender::sphereExpFusionReceiveFunc += bind(
          host, [this](const auto& data, const auto& cmn) { OnSphereExpFusionReceive(data, cmn); });
      CardFusionSender::SphereExpFusionSend(
          base, fusionInputs<proto::SphrFusionInput>(SPHR_FUSION_INPUT_TYPE::SPHR,
                                                     SPHR_FUSION_INPUT_TYPE::CARD_STACK));
      return;
    default: break;
  }
  CardFusionSender::expFusionReceiveFunc +=
      bind(host, [this](const auto& data, const auto& cmn) { OnExpFusionReceive(data, cmn); });
  std::vector<int64_t> box, warehouse;
  std::vector<int32_t> stacks;
  // A card base sends its materials in three lists by where they are kept. Box card 5, warehouse
  // card 9 and two stacked copies of card 8 give box {5}, warehouse {9} and stacks {8, 8}; the
  // copies are repeated here, not counted as in fusionInputs.
  for (const SelectedData& each : pool().expMaterialList()) {
    if (each.uniqID == 0) {
      stacks.push_back(each.cardID());
    } else if (warehouseMgr().GetCardInfoFromUniqID(each.uniqID)) {
      warehouse.push_back(each.uniqID);
    } else {
      box.push_back(each.uniqID);
    }
  }
  CardFusionSender::ExpFusionSend(base, std::move(box), std::move(warehouse), std::move(stacks));
}

// A res_code of 0 is success. On failure the default error dialog opens unless the error has been
// shown already, and the handlers return on false before they touch the selection or the player's
// data.
bool ExpFusionUI::acceptReply(const proto::CommonReceiveData& cmn_data) {
  if (cmn_data.res_code == 0) return true;
  if (!isErrorShown(cmn_data)) {
    DialogMgr::Instance()->openErrorDialogDefault(cmn_data, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  return false;
}

void ExpFusionUI::OnExpFusionReceive(const Ptr<proto::CardFusion2ReceiveData>& data,
                                     const proto::CommonReceiveData& cmn_data) {
  // Removed before the result is looked at, so the handler is gone after a failed reply as well.
  CardFusionSender::expFusionReceiveFunc.removeAll(owner().get());
  if (!acceptReply(cmn_data)) return;
  pool().fusionResultType = fusion::FusionResultType::Exp;
  // The returned materials must leave the list before useMaterialNum is counted and the warehouse
  // is cleared, because both take the remaining entries as used up. With five selected and one
  // returned, the count is 4.
  takeBackCards(data->back_uniqids);
  takeBackCards(data->back_container_uniqids);
  takeBackStacks(data->back_stack_cards);
  const auto& user = gameMgr().user_info();
  if (user) {
    user->card_num = data->card_num;
    user->gold = data->gold;
  }
  // The pool outlives this scene on the way to the result scene, so the reply is kept there.
  pool()._exp_fusion_receive_data = data;
  const Ptr<proto::CardInfo>& new_base = data->result_card.card;
  cardMgr().updateCardInfo(new_base);
  // Both this count and the warehouse cleanup need the material list, which finishFusion empties.
  pool().useMaterialNum = static_cast<int32_t>(pool().expMaterialList().size());
  dropUsedWarehouseCards();
  finishFusion(IsRemainingBaseCard(*new_base));
}

void ExpFusionUI::OnSphereExpFusionReceive(const Ptr<proto::SphrFusion2ReceiveData>& data,
                                           const proto::CommonReceiveData& cmn_data) {
  CardFusionSender::sphereExpFusionReceiveFunc.removeAll(owner().get());
  if (!acceptReply(cmn_data)) return;
  pool().fusionResultType = fusion::FusionResultType::SphereExp;
  for (const int64_t uniqid : data->back_uniqids) {
    takeBack([&](const SelectedData& each) { return each.isSphere() && each.uniqID == uniqid; });
  }
  takeBackStacks(data->back_stack_cards);
  if (const auto& user = gameMgr().user_info()) user->gold = data->gold;
  pool().sphereExpFusionReceiveData = data;
  // The old sphere is cloned before updateSphrInfo puts the new values into the manager;
  // afterwards its former state could no longer be read there.
  pool()._exp_old_sphere_info =
      CardUtility::CloneSphrInfo(cardMgr().GetSphereInfo(pool().expBaseUniqueID()));
  cardMgr().updateSphrInfo(data->base_sphr);
  pool().useMaterialNum = static_cast<int32_t>(pool().expMaterialList().size());
  dropUsedWarehouseCards();
  finishFusion(IsRemainingBaseSphere(*data->base_sphr));
}

void ExpFusionUI::OnBuddyExpFusionReceive(const Ptr<proto::BuddyFusionReceiveData>& data,
                                          const proto::CommonReceiveData& cmn_data) {
  CardFusionSender::buddyExpFusionReceiveFunc.removeAll(owner().get());
  if (!acceptReply(cmn_data)) return;
  pool().fusionResultType = fusion::FusionResultType::BuddyExp;
  for (const int64_t uniqid : data->back_buddy_uniqids) {
    takeBack([&](const SelectedData& each) { return each.isBuddy() && each.uniqID == uniqid; });
  }
  takeBackStacks(data->back_stack_cards);
  if (const auto& user = gameMgr().user_info()) user->gold = data->gold;
  pool().buddyExpFusionReceiveData = data;
  // As with spheres, the state before the fusion has to be copied before the manager takes over
  // the new one.
  pool()._exp_old_buddy_info =
      CardUtility::CloneBuddyInfo(cardMgr().GetBuddyInfo(pool().expBaseUniqueID()));
  cardMgr().updateBuddyInfo(data->base_buddy);
  pool().useMaterialNum = static_cast<int32_t>(pool().expMaterialList().size());
  finishFusion(IsRemainingBaseBuddy(*data->base_buddy));
}

void ExpFusionUI::finishFusion(bool keeps_base) {
  // A base that can still grow stays selected for another round. The materials are cleared in
  // either case, as they have been used up or given back.
  if (!keeps_base) pool().ClearExpBaseArray();
  pool().ClearExpMaterialArray();
  sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
}

// A card at its highest level can still gain fame, so both limits count: level 80 of 80 with fame
// 10 of 15 stays selected, and with fame 15 it is dropped. At the highest level a card without a
// master row is dropped too.
bool ExpFusionUI::IsRemainingBaseCard(const proto::CardInfo& new_base) const {
  if (new_base.lv < new_base.lv_max) return true;
  const auto row = cardRow(new_base.cardid);
  return row && new_base.fame < row->fame_max;
}

// A sphere has no fame to gain, so its level alone decides, and the limit comes from the master
// row instead of the sphere's record. Without a row the base is not kept.
bool ExpFusionUI::IsRemainingBaseSphere(const proto::SphrInfo& new_base) const {
  const auto row = sphrRow(new_base.sphrid);
  return row && new_base.lv < row->max_level;
}

// Follows the sphere's rule with the buddy's own row: at lv_max, or without a row, the base leaves
// the selection.
bool ExpFusionUI::IsRemainingBaseBuddy(const proto::BuddyInfo& new_base) const {
  const auto row = buddyRow(new_base.buddyid);
  return row && new_base.lv < row->lv_max;
}
