/*
 * Draws the evolution screen from the selection kept in CardFusionDataPool and turns that
 * selection into a request to the server. UpdateUI() goes from the base to its future forms, then
 * to price, materials and the info line, and later steps read what earlier ones left in the pool.
 * IsFusionable() decides whether the evolution may go ahead, and SendFusionInfo() registers a
 * receive handler and sends the request for the kind of base. The handlers copy the reply into the
 * user's data and the card managers, and on a completed evolution keep the old form, clear the
 * selection and change to the result scene.
 */
#include "fusion/evolution/evo_fusion_ui.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "cards/box/card_warehouse_mgr.h"
#include "cards/rules/card_utility.h"
#include "collection/inventory/card_checker.h"
#include "fusion/evolution/evo_material_card_updater.h"
#include "fusion/rules/card_fusion_sender.h"
#include "fusion/rules/fusion_calculator.h"
#include "net/reply.h"
#include "shared/global/const.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace {

using card::WarningType;
using fusion::CardFusionDataPool;
using fusion::CardFusionSender;
using fusion::ErrorType;
using RENDITION = scene::SimpleSceneMgr::RENDITION;
using BASE_TYPE = CardFusionDataPool::BASE_TYPE;

// Must stay a plain function without overloads or template parameters: CreateWarningText() hands
// its name to std::apply, which could not pick one among several.
std::string text(StrTable::MAIN_ID main, int32_t sub, int32_t id) {
  return StrTable::format(main, sub, id);
}

// Returns the shared selection itself, not a copy. A method that holds the reference sees changes
// made meanwhile by the methods it calls, such as a new selectEvoFutureIndex.
CardFusionDataPool& pool() { return *CardFusionDataPool::Instance(); }

// A negative index or one past the end gives a zero value, which the callers below read as
// "nothing in this slot". With {501, 0}, index 0 gives 501, while indexes 1, 2 and -1 all give 0.
template <class T>
T entryOr(const std::vector<T>& list, int32_t i) {
  return i >= 0 && i < std::ssize(list) ? list[i] : T{};
}

void show(const Ref<SceneObject>& object, bool is_visible) {
  if (object) object->setActive(is_visible);
}

}  // namespace

// Returns before the background picture has arrived, as that is created asynchronously. Until then
// backCharaIcon is empty, and SetImage() and SetBuddyImage() return null without drawing.
bool EvoFusionUI::Initialize() {
  prepareFusionError(errorWindow);
  prepareConfirmWindow();
  // The hook is added ahead of prepare() so that it is in place whenever the window gets made.
  bonusWindow.created +=
      [](Ref<ui::cmn::CmnWindowBonus> made) { made->setVisibleRewardName(true); };
  bonusWindow.prepare();
  UIMgr::create2DAsync(
      "Card/Card60_00", {backCharaIconLink_chr60},
      bind(this,
           [this](Ref<SceneObject> made) {
             if (made) {
               backCharaIcon = made->getComponentInChildren<ui::common::PictImage>(Search::All);
             }
           }),
      this);
  return true;
}

// Its left button takes the base to experience fusion; its right one closes it.
void EvoFusionUI::prepareConfirmWindow() {
  confirmWindow.created += bind(this, [this](Ref<ui::cmn::CmnWindow02> made) {
    made->SetTitleText(text(StrTable::COMMON, 0, 14));
    made->SetBodyText(text(StrTable::CARD_COMMON, 100, 7) + "\n\n" +
                      text(StrTable::CARD_INFO, 20, 1));
    made->SetLeftButtonText(text(StrTable::CARD_INFO, 20, 2));
    made->SetRightButtonText(text(StrTable::COMMON, 0, 12));
    // The left button acts on this object and the right one on the window alone, so each handler
    // is bound to the object whose life it depends on.
    made->onLeftButtonFunc += bind(this, &EvoFusionUI::OpenExpFusion);
    made->onRightButtonFunc += bind(made, [made] { made->Close(); });
  });
  confirmWindow.prepare();
}

void EvoFusionUI::Release() {
  errorWindow.reset();
  confirmWindow.reset();
  bonusWindow.reset();
}

// The redraw reads everything from the pool, so a base that was put there while the screen was
// away is shown on entry.
void EvoFusionUI::PlayInAnimation() {
  commonUI.Open();
  if (baseSelectAnimation) baseSelectAnimation->play("Fusion_Std_In01_00");
  UpdateUI();
}

// The screen goes out the same way whether or not the scene changes.
void EvoFusionUI::PlayOutAnimation(bool) {
  commonUI.Close(false);
  if (baseSelectAnimation) baseSelectAnimation->play("Fusion_Std_Out01_00");
}

// The base, what it becomes and its price, then the materials that it needs.
void EvoFusionUI::UpdateUI(bool is_auto_material_set, bool is_base_change) {
  CardFusionDataPool& selection = pool();
  const int64_t base = selection.evoBaseUniqueID();
  if (baseCardUpdater) baseCardUpdater->UpdateBaseCard(base);
  // All three lists are hidden first and the branch below turns one back on, so a change in the
  // kind of base cannot leave two lists visible.
  for (const auto& list : {evoSphereList, evoBuddyList, evoList}) {
    if (list) list->object()->setActive(false);
  }
  // A sphere or buddy kind with no base chosen (0) falls through to the card branch, which shows
  // one empty item. This step has to come before the price: for a new card base it may move
  // selectEvoFutureIndex, and the card price is worked out from that index.
  if (selection.IsBaseBuddy() && base != 0) {
    showBuddyFuture(base);
  } else if (selection.IsBaseSphere() && base != 0) {
    showSphereFuture();
  } else {
    showCardFutures(base, is_base_change);
  }
  // The price follows the kind of base, chosen or not.
  const int32_t price =
      selection.IsBaseBuddy() ? fusion::FusionCalculator::CalcBuddyEvoPrice(base)
      : selection.IsBaseSphere()
          ? fusion::FusionCalculator::CalcSphereEvoPrice(base)
          : fusion::FusionCalculator::CalcEvoPrice(base, selection.selectEvoFutureIndex);
  if (moneyUpdater) moneyUpdater->UpdateMoneyDisp(price);
  // The info line is written after this step because its check reads the material arrays in the
  // pool, which should be settled by then.
  if (materialUpdater) {
    is_auto_material_set ? materialUpdater->AutoSetMaterial()
                         : materialUpdater->UpdateMaterialDisp();
  }
  showInfoLine();
}

// For bases with a single outcome. The list is activated and given its one item before
// updateItems() fills it.
void EvoFusionUI::showOneFuture(const Ref<ui::common::DynamicPicker>& list) {
  if (!list) return;
  list->object()->setActive(true);
  list->setItemCount(1);
  list->updateItems();
}

// A buddy becomes its evolved form, shown behind the screen; one without one shows itself.
void EvoFusionUI::showBuddyFuture(int64_t base) {
  const auto buddy = cardMgr().GetBuddyInfoFromUniqID(base);
  const auto row =
      buddy ? BuddyDataContainer::Instance()->getBuddyCsvData(buddy->buddyid) : nullptr;
  // For example, buddy 12 with evo_id 13 shows 13, and with evo_id 0 or without a table row it
  // shows 12. A base that is not found gives 0, and the links stay hidden.
  const int32_t shown = row && row->evo_id != 0 ? row->evo_id : buddy ? buddy->buddyid : 0;
  showLinks(false, false);
  if (shown != 0) {
    restart(SetBuddyImage(shown));
    showLinks(false, true);
  }
  showOneFuture(evoBuddyList);
}

void EvoFusionUI::showSphereFuture() {
  showLinks(false, false);
  showOneFuture(evoSphereList);
}

// A card lists each form that it may become, the chosen one behind the screen. A new base starts
// at its god evolution where it has one.
void EvoFusionUI::showCardFutures(int64_t base, bool is_base_change) {
  CardFusionDataPool& selection = pool();
  const Ptr<proto::CardInfo> card = cardMgr().GetCardInfoFromUniqID(base);
  const auto row =
      card ? CardEvoDataContainer::Instance()->getCardEvoCsvData(card->cardid) : nullptr;
  const Ref<ui::common::DynamicPicker> list = evoList;
  if (list) list->object()->setActive(true);
  if (row && is_base_change) {
    // The position in evo_infos is what the pool stores, not the card id. For evolution types
    // {other, GOD, other} the index becomes 1, and the list, the picture, the price and the
    // request all use that same position.
    const auto god =
        std::ranges::find(row->evo_infos, EVOLUTION_TYPE::GOD, &CardEvoCsvData::EvoInfo::type);
    if (god != row->evo_infos.end()) {
      selection.selectEvoFutureIndex = static_cast<int32_t>(god - row->evo_infos.begin());
    }
  }
  // The item count is set before the index, so that the index refers to the items of this base and
  // not to those of the base before it. The items are refreshed at the end of the method.
  if (list) {
    // One item for each form that it may become; without its row, one empty item.
    list->setItemCount(row ? static_cast<int32_t>(row->evo_infos.size()) : 1);
    // Only a new base moves the list; otherwise it shows what the player has scrolled to, and
    // the scene follows it.
    if (row && is_base_change) list->setItemIndex(selection.selectEvoFutureIndex, false);
  }
  const int32_t future = selection.selectEvoFutureIndex;
  // The index is checked against this card's own row. One that lies outside it, or a missing row,
  // gives no target, which hides the links and leaves the picture untouched.
  const auto target =
      row && future >= 0 && future < std::ssize(row->evo_infos)
          ? CardDataContainer::Instance()->getCardCsvData(row->evo_infos[future].cardid)
          : nullptr;
  showLinks(static_cast<bool>(target), false);
  if (target) restart(SetImage(target->pict_id.normal));
  if (list) list->updateItems();
}

// A lighter refresh than UpdateUI(): the future lists, the background picture, the price and the
// chosen form stay as they are.
void EvoFusionUI::UpdateBaseAndMaterialUI() {
  if (baseCardUpdater) baseCardUpdater->UpdateBaseCard(pool().evoBaseUniqueID());
  if (materialUpdater) materialUpdater->UpdateMaterialDisp();
  showInfoLine();
}

// The two card links are switched together although the picture sits under just one of them, so
// callers need not know which size SetImage() picks.
void EvoFusionUI::showLinks(bool is_card, bool is_buddy) {
  show(backCharaIconLink_chr60, is_card);
  show(backCharaIconLink_chr10, is_card);
  show(backCharaIconLink_buddy10, is_buddy);
  // The picture may have moved under another link: the tint lists what it now covers.
  if ((is_card || is_buddy) && backCharaColorChange) {
    backCharaColorChange->updateWidgetList(true, false);
  }
}

// Stopping first makes the animation start from its beginning even when it is still playing for
// the previous form. A null link is accepted, since SetImage() and SetBuddyImage() return one when
// they draw nothing.
void EvoFusionUI::restart(const Ref<SceneObject>& link) {
  if (const auto animation = link ? link->getComponent<Animation>() : nullptr) {
    animation->stop();
    animation->play();
  }
}

// A card's largest picture where its file is there, else its size-10 one. The panels above the
// link need no refresh: moving the picture changes the tree, and they clip and fade it anew.
Ref<SceneObject> EvoFusionUI::SetImage(int32_t pictID) {
  if (pictID == -1 || !backCharaIcon) return nullptr;
  constexpr int32_t kLargest = 60;
  constexpr int32_t kLarge = 10;
  // Without a file loader there is nothing to ask, so the largest size is assumed to exist.
  const bool has_largest =
      !ServiceLocator<FileLoader>::getInstance() ||
      fileLoader().isExistFile(ui::common::PictImage::getLoadIconPath(pictID, kLargest));
  const Ref<SceneObject> link = has_largest ? backCharaIconLink_chr60 : backCharaIconLink_chr10;
  // There is one picture object for all forms, and it is moved between the links. The link and the
  // size passed to setImage() must therefore be chosen together.
  SceneObjectMgr::setTransform(backCharaIcon->object(), link, true, true);
  backCharaIcon->setImage(pictID, has_largest ? kLargest : kLarge, false);
  return link;
}

Ref<SceneObject> EvoFusionUI::SetBuddyImage(int32_t buddyid) {
  if (buddyid == 0 || !backCharaIcon) return nullptr;
  constexpr int32_t kLarge = 10;
  const Ref<SceneObject> link = backCharaIconLink_buddy10;
  SceneObjectMgr::setTransform(backCharaIcon->object(), link, true, true);
  // The last argument separates the two id spaces: true here for a buddy id, false in SetImage()
  // for a card's picture id.
  backCharaIcon->setImage(buddyid, kLarge, true);
  return link;
}

// Gives the first obstacle to the evolution as the checker reports it, or None. Cards and spheres
// share one checker call, which also takes the chosen form; a buddy has a single next form, so its
// call has no such index.
fusion::ErrorType EvoFusionUI::check(int32_t material_index) const {
  const CardFusionDataPool& selection = pool();
  if (selection.IsBaseBuddy()) {
    return fusion::FusionChecker::IsBuddyEvoFusionable(
        selection.evoBaseUniqueID(), selection.evoMaterialUniqueIDArray(),
        selection.evoMaterialSelectCardIDArray(), material_index);
  }
  return fusion::FusionChecker::IsEvoFusionable(
      selection.evoBaseUniqueID(), selection.evoMaterialUniqueIDArray(),
      selection.evoMaterialSelectCardIDArray(), selection.selectEvoFutureIndex, material_index);
}

bool EvoFusionUI::isLastForm() const {
  const CardFusionDataPool& selection = pool();
  const Ptr<proto::CardInfo> card =
      selection.IsBaseCard() ? cardMgr().GetCardInfoFromUniqID(selection.evoBaseUniqueID())
                             : nullptr;
  const auto row =
      card ? CardEvoDataContainer::Instance()->getCardEvoCsvData(card->cardid) : nullptr;
  // With no base card, or with a sphere or buddy as base, this is false, so those cases go on to
  // the ordinary check and get their message there.
  return card && (!row || !row->evolvesFurther());
}

void EvoFusionUI::showInfoLine() {
  if (!evoInfoLabel) return;
  // A card that evolves no further lacks no materials: it has no form to take.
  if (isLastForm()) {
    return evoInfoLabel->set_text(StrTable::format(StrTable::CARD_FUSION, 20, 20));
  }
  // The info line passes -1 instead of the picked material entry, unlike IsFusionable(), which
  // checks the entry that would be sent.
  evoInfoLabel->set_text(GetSimpleErrorText(check(-1)));
}

// The index into the pool's material arrays. Both the check and the request go through it, so the
// material that was checked is the one that is sent.
int32_t EvoFusionUI::GetSphereMaretialIndex() const {
  return materialUpdater ? materialUpdater->GetSphereMaretialIndex() : 0;
}

int32_t EvoFusionUI::GetBuddyMaretialIndex() const {
  return materialUpdater ? materialUpdater->GetBuddyMaretialIndex() : 0;
}

bool EvoFusionUI::IsSphereMaretialScrollEnd() const {
  // Without an updater there is nothing to scroll, so the list counts as being at its end.
  return !materialUpdater || materialUpdater->IsSphereMaretialScrollEnd();
}

bool EvoFusionUI::IsBuddyMaretialScrollEnd() const {
  return !materialUpdater || materialUpdater->IsBuddyMaretialScrollEnd();
}

std::string EvoFusionUI::GetSimpleErrorText(ErrorType error) {
  int32_t n = 100;
  switch (error) {
    case ErrorType::NoMoney: n = 101; break;
    case ErrorType::NoMaterial: n = 102; break;
    case ErrorType::NoLvMax: n = 103; break;
    case ErrorType::MaterialLock: n = 104; break;
    case ErrorType::MaterialNotCondition: n = 105; break;
    // Nothing chosen is not ready to evolve.
    case ErrorType::NoBase: n = 106; break;
    // None lands here too, together with the errors that have no short text of their own. The
    // message then depends on the kind of base: 120 for a buddy, 110 for a sphere, 100 otherwise.
    default: {
      const Ref<CardFusionDataPool> selection = CardFusionDataPool::getInstance();
      n = selection && selection->IsBaseBuddy()    ? 120
          : selection && selection->IsBaseSphere() ? 110
                                                   : 100;
    }
  }
  return text(StrTable::CARD_COMMON, 100, n);
}

// The long texts for the error window. None and unlisted errors give an empty string, so callers
// should handle None beforehand, as IsFusionable() does.
std::string EvoFusionUI::GetErrorText(ErrorType error) {
  using enum ErrorType;
  switch (error) {
    case NoMoney: return text(StrTable::CARD_COMMON, 100, 0);
    case NoBase: return text(StrTable::CARD_COMMON, 100, 1);
    case NoMaterial: return text(StrTable::CARD_COMMON, 100, 3);
    case NoLvMax: return text(StrTable::CARD_COMMON, 100, 7);
    case MaterialNotCondition: return text(StrTable::CARD_COMMON, 100, 8);
    case MaterialLock: return text(StrTable::CARD_COMMON, 100, 4);
    case UseMaterial: return text(StrTable::CARD_COMMON, 100, 5);
    case SameEvolutionCard: return text(StrTable::CARD_COMMON, 100, 6);
    case SameUniqID: return text(StrTable::CARD_COMMON, 100, 9);
    case LessTenType: return StrTable::convTag(text(StrTable::CARD_COMMON, 50, 1));
    case LessTenAlchemistType: return StrTable::convTag(text(StrTable::CARD_COMMON, 52, 1));
    case LessUnlockNum:
      return StrTable::convTag(
          StrTable::format(StrTable::CARD_COMMON, 51, 1, gameMgr().GetUnlockBurstDravelNum()));
    default: return "";
  }
}

// A base below its highest level is offered experience fusion instead.
bool EvoFusionUI::IsFusionable() {
  const CardFusionDataPool& selection = pool();
  // Nothing is asked of the server for a card that has no form to take.
  if (isLastForm()) {
    showFusionError(errorWindow, StrTable::format(StrTable::CARD_FUSION, 20, 20));
    return false;
  }
  // A card base also goes through the sphere index here; only a buddy base takes the other one.
  const ErrorType error =
      check(selection.IsBaseBuddy() ? GetBuddyMaretialIndex() : GetSphereMaretialIndex());
  if (error == ErrorType::None) return true;
  if (error == ErrorType::NoLvMax) {
    confirmWindow.use([](Ref<ui::cmn::CmnWindow02> window) {
      window->object()->setActive(true);
      window->Open();
    });
    return false;
  }
  showFusionError(errorWindow, GetErrorText(error));
  return false;
}

// The order of the table decides the order of the text, not the order of the list, and duplicates
// count once. A list of {Level, ExistSphereR, Level} gives the ExistSphereR text followed by a
// single Level text.
std::string EvoFusionUI::CreateWarningText(const std::vector<WarningType>& warning_list) {
  const auto has = [&](WarningType type) { return std::ranges::count(warning_list, type) > 0; };
  std::string joined;
  const std::pair<WarningType, std::tuple<StrTable::MAIN_ID, int32_t, int32_t>> kTexts[] = {
      {WarningType::ExistSphereR, {StrTable::CARD_COMMON, 1, 0}},
      {WarningType::ExistSphereQR, {StrTable::CARD_COMMON, 1, 1}},
      {WarningType::Level, {StrTable::CARD_COMMON, 0, 0}},
      {WarningType::LimitCount, {StrTable::CARD_COMMON, 2, 0}},
      {WarningType::EvoOverFame, {StrTable::CARD_FUSION, 10, 10}}};
  for (const auto& [type, id] : kTexts) {
    if (has(type)) joined += StrTable::convTag(std::apply(text, id));
  }
  return DecorateWarningText(joined);
}

void EvoFusionUI::SendFusionInfo() {
  // Handlers left from an earlier request are dropped first, so one reply cannot be handled twice.
  CardFusionSender::ClearEvent();
  const CardFusionDataPool& selection = pool();
  const int64_t base = selection.evoBaseUniqueID();
  if (selection.IsBaseBuddy()) {
    const int32_t i = GetBuddyMaretialIndex();
    CardFusionSender::buddyEvoFusionReceiveFunc +=
        bind(this, &EvoFusionUI::OnBuddyEvoFusionReceive);
    // Both the unique id and the card id of the picked entry are sent. The one that does not apply
    // is 0, as entryOr() also gives for a missing entry.
    CardFusionSender::BuddyEvoFusionSend(base, entryOr(selection.evoMaterialUniqueIDArray(), i),
                                         entryOr(selection.evoMaterialCardIDArray(), i));
    return;
  }
  if (selection.IsBaseSphere()) {
    const int32_t i = GetSphereMaretialIndex();
    CardFusionSender::sphereEvoFusionReceiveFunc +=
        bind(this, &EvoFusionUI::OnSphereEvoFusionReceive);
    CardFusionSender::SphrEvoFusionSend(base, entryOr(selection.evoMaterialUniqueIDArray(), i),
                                        entryOr(selection.evoMaterialCardIDArray(), i));
    return;
  }
  const Ptr<proto::CardInfo> card = cardMgr().GetCardInfoFromUniqID(base);
  if (!card) return;
  const int32_t future = selection.selectEvoFutureIndex;
  const bool is_alchemist =
      CardUtility::GetEvolutionType(card->cardid, future) == EVOLUTION_TYPE::ALCHEMIST;
  // Materials are sorted by how they are held. With unique ids {501, 502, 0} and card ids {0, 0,
  // 33}, and 502 stored in the warehouse, box gets 501 and warehouse gets 502. The 33 goes to
  // items for an alchemist evolution and to stacked for any other. A slot with both ids counts by
  // its unique id alone, and an empty slot is skipped.
  std::vector<int64_t> box, warehouse;
  std::vector<int32_t> stacked, items;
  for (int32_t i = 0; i < Const::CARD_EVOLUTION_ADD_CARD_MAX; ++i) {
    const int64_t uniqid = entryOr(selection.evoMaterialUniqueIDArray(), i);
    const int32_t id = entryOr(selection.evoMaterialSelectCardIDArray(), i);
    if (uniqid != 0) {
      (warehouseMgr().GetCardInfoFromUniqID(uniqid) ? warehouse : box).push_back(uniqid);
    } else if (id != 0) {
      (is_alchemist ? items : stacked).push_back(id);
    }
  }
  CardFusionSender::evoFusionReceiveFunc += bind(this, &EvoFusionUI::OnEvoFusionReceive);
  CardFusionSender::EvoFusionSend(base, CardUtility::GetEvoCardIDFromUniqID(base, future), box,
                                  warehouse, stacked, items);
}

void EvoFusionUI::OnEvoFusionReceive(const Ptr<proto::CardEvolutionReceiveData>& data,
                                     const proto::CommonReceiveData& cmn_data) {
  // Removed before the result is looked at, so a refused request leaves no handler behind for the
  // next attempt.
  CardFusionSender::evoFusionReceiveFunc.removeAll(this);
  if (cmn_data.res_code != 0) {
    // A refusal that sends the player home or to the title has its dialog already; any other
    // says why here, and the screen stays as it was.
    if (!isErrorShown(cmn_data)) {
      DialogMgr::Instance()->openErrorDialogDefault(cmn_data, ERROR_DIALOG_CB::CLOSE);
    }
    return;
  }
  CardFusionDataPool& selection = pool();
  selection.fusionResultType = fusion::FusionResultType::Evolution;
  proto::UserInfo& user = *gameMgr().user_info();
  user.card_num = data->card_num;
  user.gold = data->gold;
  selection.evoFusionReceiveData = data;
  // The old card id, the evolution type and the clone are all taken before updateCardInfo() stores
  // the evolved card. Taken later, they could describe the new form, and the material list below
  // would be looked up for the wrong card.
  const Ptr<proto::CardInfo> base = cardMgr().GetCardInfoFromUniqID(selection.evoBaseUniqueID());
  const int32_t old_cardid = base ? base->cardid : 0;
  selection.evolutionType =
      CardUtility::GetEvolutionType(old_cardid, selection.selectEvoFutureIndex);
  selection._evo_old_card_info = base ? CardUtility::CloneCardInfo(base) : nullptr;
  cardMgr().updateCardInfo(data->base_card);

  // The reply names no used materials: what was sent from the warehouse is settled here.
  const Settled settled = settleWarehouseMaterials(
      CardUtility::GetEvolutionMaterialInfos(old_cardid, selection.selectEvoFutureIndex),
      selection.evoMaterialUniqueIDArray());
  user.card_container_num -= settled.removed;
  selection.useMaterialNum = settled.used;
  // The selection is cleared only now because the steps above still read the base id, the chosen
  // form and the material ids from it.
  selection.ClearEvoBaseArray();
  selection.ClearEvoMaterialArray();
  sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
}

// Counts the slots that ask for a material and settles those filled from the warehouse. Take needs
// of {id 7, no fame}, {id 0} and {id 9, fame 30}, with warehouse cards 501 and 502 in the first
// and third slots. Card 501 is removed. Card 502 with fame 50 stays with 20, giving used 2 and
// removed 1. With fame of exactly 30 it is removed as well, giving removed 2.
EvoFusionUI::Settled EvoFusionUI::settleWarehouseMaterials(
    const CardUtility::MatInfos& needs, const std::vector<int64_t>& material_uniqids) {
  Settled settled;
  for (size_t slot = 0; slot < needs.size(); ++slot) {
    const auto& need = needs[slot];
    // Slots of the two lists correspond by position, so an unused need is skipped, not squeezed
    // out.
    if (need.id == 0) continue;
    ++settled.used;
    const int64_t uniqid = entryOr(material_uniqids, static_cast<int32_t>(slot));
    // The slot was filled by a stacked card or an item, which has no unique id. It still counts as
    // used.
    if (uniqid == 0) continue;
    const Ptr<proto::CardInfo> stored = warehouseMgr().GetCardInfoFromUniqID(uniqid);
    // A card that is not in the warehouse came from the box, and this method leaves it alone.
    if (!stored) continue;
    if (need.fame > 0 && stored->fame > need.fame) {
      stored->fame -= need.fame;
    } else {
      warehouseMgr().RemoveCardInfo(uniqid);
      ++settled.removed;
    }
  }
  return settled;
}

void EvoFusionUI::OnSphereEvoFusionReceive(const Ptr<proto::SphrEvolutionReceiveData>& data,
                                           const proto::CommonReceiveData& cmn_data) {
  CardFusionSender::sphereEvoFusionReceiveFunc.removeAll(this);
  if (cmn_data.res_code != 0) {
    if (!isErrorShown(cmn_data))
      DialogMgr::Instance()->openErrorDialogDefault(cmn_data, ERROR_DIALOG_CB::GOTO_TITLE);
    return;
  }
  CardFusionDataPool& selection = pool();
  selection.fusionResultType = fusion::FusionResultType::SphereEvolution;
  proto::UserInfo& user = *gameMgr().user_info();
  user.sphr_num = data->sphr_num;
  user.gold = data->gold;
  selection.sphereEvoFusionReceiveData = data;
  // A sphere evolution sends a single picked entry, hence the fixed count.
  selection.useMaterialNum = 1;
  const auto base = cardMgr().GetSphereInfo(selection.evoBaseUniqueID());
  // The copy for the result scene must be made before the next line stores the evolved sphere.
  selection._evo_old_sphere_info = base ? CardUtility::CloneSphrInfo(base) : nullptr;
  cardMgr().updateSphrInfo(data->base_sphr);
  const int32_t i = GetSphereMaretialIndex();
  logInfo("uniqid({0}) serialid({1})", entryOr(selection.evoMaterialUniqueIDArray(), i),
          entryOr(selection.evoMaterialCardIDArray(), i));
  selection.ClearEvoBaseArray();
  selection.ClearEvoMaterialArray();
  sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
}

void EvoFusionUI::OnBuddyEvoFusionReceive(const Ptr<proto::BuddyEvolutionReceiveData>& data,
                                          const proto::CommonReceiveData& cmn_data) {
  CardFusionSender::buddyEvoFusionReceiveFunc.removeAll(this);
  if (cmn_data.res_code != 0) {
    if (!isErrorShown(cmn_data))
      DialogMgr::Instance()->openErrorDialogDefault(cmn_data, ERROR_DIALOG_CB::GOTO_TITLE);
    return;
  }
  CardFusionDataPool& selection = pool();
  selection.fusionResultType = fusion::FusionResultType::BuddyEvolution;
  proto::UserInfo& user = *gameMgr().user_info();
  user.buddy_num = data->buddy_num;
  user.gold = data->gold;
  // Read before anything is cleared or redrawn, while the picked index still points at the
  // material that was sent.
  const int32_t i = GetBuddyMaretialIndex();
  const int64_t uniqid = entryOr(selection.evoMaterialUniqueIDArray(), i);
  const int32_t cardid = entryOr(selection.evoMaterialCardIDArray(), i);
  logInfo("uniqid({0}) serialid({1})", uniqid, cardid);
  const auto base = cardMgr().GetBuddyInfo(selection.evoBaseUniqueID());
  const auto row = base ? BuddyDataContainer::Instance()->getBuddyCsvData(base->buddyid) : nullptr;
  if (!base || !row) return;
  // The base's own row decides what the reply means: without an overlimit item the buddy has
  // evolved and the result scene follows. Otherwise the player stays here and is shown a reward.
  if (row->overlimit_item == 0) {
    selection.buddyEvoFusionReceiveData = data;
    selection.useMaterialNum = 1;
    selection._evo_old_buddy_info = CardUtility::CloneBuddyInfo(base);
    cardMgr().updateBuddyInfo(data->base_buddy);
    selection.ClearEvoBaseArray();
    selection.ClearEvoMaterialArray();
    sceneMgr().pushNowAndChange(SCENE_CARDFUSIONRESULT);
    return;
  }
  // Past its last stage the buddy stays, and the material brings an item.
  if (uniqid != 0) {
    // One material is taken from local data, by unique id if it has one and otherwise as one piece
    // of a stacked card.
    cardMgr().removeBuddyData(uniqid);
  } else if (cardid != 0) {
    cardMgr().removeCardData(cardid, 1);
  }
  const proto::ResultRewardInfo item{.reward = {.type = REWARD_TYPE::ITEM,
                                                .num = row->overlimit_item_num,
                                                .reward_typeid = row->overlimit_item}};
  // The reward is captured by value, so it stays valid if the callback runs after this method has
  // returned.
  bonusWindow.use([item](Ref<ui::cmn::CmnWindowBonus> window) {
    window->setReward(text(StrTable::CARD_FUSION, 30, 13), item);
    window->Open();
  });
  // The base stays selected on this path, so the materials are set anew for it. Passing false for
  // the base change keeps the screen from treating it as a newly chosen one.
  UpdateUI(true, false);
}

// The base's unique id and its kind travel together as page data, since the id alone does not tell
// the next scene whether it belongs to a card, a sphere or a buddy.
void EvoFusionUI::OpenExpFusion() {
  const CardFusionDataPool& selection = pool();
  sceneMgr().setNextSceneID(SCENE_CARDEXPFUSION, {.page_data = selection.evoBaseUniqueID(),
                                                  .page_data2 = toInt(selection.baseType())});
  if (const auto window = confirmWindow.get()) window->Close();
}
