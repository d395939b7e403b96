/*
 * Keeps the player's honors as the server reports them, and announces new ones on belts, one after
 * another. Replies pass through `accept`, which ends the busy state and lets only a successful one
 * change anything. For a list of honors, `showNextBelt` opens a belt, its end moves `count` on and
 * sets `isUpdate`, and the next `update` opens the following one.
 */
#include "home/honors/honor_mgr.h"

#include "net/proto_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/factory/ui_mgr.h"

namespace {

// The text for a special honor follows each of these.
constexpr int32_t kBeltText = 0;
constexpr int32_t kRewardText = 3;

// Null when the table is not there, so callers test the result.
Ptr<const HonorData> findHonor(int32_t id) {
  const auto table = HonorDataContainer::getInstance();
  return table ? table->getHonorData(id) : nullptr;
}

std::string wordingOf(const HonorData& honor, int32_t text_id) {
  const bool is_special = honor.IsTargetSlotType(HONOR_SLOT_TYPE::S);
  // The bool adds 0 or 1: a reward text is entry 3 for an ordinary honor and 4 for a special one,
  // and a belt text is 0 or 1.
  return StrTable::format(StrTable::HONOR, 0, text_id + is_special, honor.name);
}

// Does nothing but call `on_gone` when there is no belt to show.
void openBelt(Ref<SceneObject> obj, const std::string& text, const Action& on_gone) {
  const auto belt = obj ? obj->getComponent<ui::cmn::HonorBeltWindow>() : nullptr;
  if (!belt) {
    Dbg::LogWarning(obj ? "failed read Honor_BeltWindow Component"
                        : "failed load Honor_BeltWindow");
    destroy(obj);
    return on_gone();
  }
  belt->Open(text);
  belt->deletedWithAnimationEnd = true;
  // Tied to the belt's destruction, which follows the end of its animation, so the next step
  // starts only when this belt is gone.
  belt->onDestroyFunc += on_gone;
}

}  // namespace

HonorMgr::HonorMgr() {
  api().onHonorShow += bind(this, &HonorMgr::OnHonorShow);
  api().onHonorDeckShow += bind(this, &HonorMgr::OnHonorDeckShow);
  api().onHonorDeckSet += bind(this, &HonorMgr::OnHonorDeckSet);
}

bool HonorMgr::initialize() {
  m_is_busy = false;
  return true;
}

void HonorMgr::HonorShowSend() {
  // Set before the request leaves; `accept` clears it when the reply comes.
  m_is_busy = true;
  api().HonorShowSend({});
}

void HonorMgr::HonorDeckShowSend() {
  m_is_busy = true;
  api().HonorDeckShowSend({});
}

void HonorMgr::HonorDeckSetSend(std::vector<int32_t> deck_honorids) {
  m_is_busy = true;
  api().HonorDeckSetSend({.deck_honorids = std::move(deck_honorids)});
}

// Any code but 0 is a refusal and ends at the title: such a reply comes with a blank record, so the
// honors stay as they are rather than being wiped by it.
bool HonorMgr::accept(const Envelope& cmndata) {
  // Cleared for a refusal too, or the manager would stay busy after an error.
  m_is_busy = false;
  if (!cmndata.ok()) {
    DialogMgr::Instance()->openErrorDialogDefault(cmndata, ERROR_DIALOG_CB::GOTO_TITLE);
  }
  return cmndata.ok();
}

void HonorMgr::OnHonorShow(const Ptr<proto::HonorShowReceiveData>& data, const Envelope& cmndata) {
  if (!accept(cmndata)) return;
  honor_deck = honor::HonorDeck::of(data->deck_honorids);
  // `is_known` tells a player who owns no honors from one whose honors have not arrived.
  honor_collect = {.ids = data->honorids, .new_ids = data->new_honorids, .is_known = true};
}

void HonorMgr::OnHonorDeckShow(const Ptr<proto::HonorDeckShowReceiveData>& data,
                               const Envelope& cmndata) {
  if (accept(cmndata)) honor_deck = honor::HonorDeck::of(data->deck_honorids);
}

void HonorMgr::OnHonorDeckSet(const Envelope& cmndata) {
  // This reply brings no deck, so `honor_deck` is left alone and listeners are only told that the
  // save succeeded.
  if (accept(cmndata)) deck_saved();
}

std::string HonorMgr::GetHonorName(int32_t id) {
  const auto honor = findHonor(id);
  return honor ? honor->name : "";
}

std::string HonorMgr::GetHonorDeckName(int32_t a, int32_t b, int32_t c) {
  return GetHonorName(a) + GetHonorName(b) + GetHonorName(c);
}

std::string HonorMgr::GetRewardHonorName(int32_t id) {
  const auto honor = findHonor(id);
  return honor ? wordingOf(*honor, kRewardText) : "";
}

bool HonorMgr::IsHonorNewHonor(const proto::ResultRewardInfo& reward_info) {
  // Looks only at the extra grants of the reward, not at the main one.
  return !GetHonorNewHonorIDs(reward_info, true).empty();
}

std::vector<int32_t> HonorMgr::GetHonorNewHonorIDs(const proto::ResultRewardInfo& reward_info,
                                                   bool is_add_only) {
  // Treats the one record as a list of length 1, without copying it, and keeps only honors marked
  // as new.
  return GetHonorNewHonorIDs(std::span(&reward_info, 1), true, is_add_only);
}

std::vector<int32_t> HonorMgr::GetHonorNewHonorIDs(
    std::span<const proto::ResultRewardInfo> reward_infos, bool is_new, bool is_add_only) {
  std::vector<int32_t> ids;
  // Serves both the main grant and its extras, since each has `reward` and `is_new`.
  const auto take = [&](const auto& granted) {
    if (granted.reward.type == REWARD_TYPE::HONOR && (!is_new || granted.is_new != 0)) {
      ids.push_back(granted.reward.reward_typeid);
    }
  };
  for (const proto::ResultRewardInfo& info : reward_infos) {
    // The main grant comes before its extras: with new honor 5 as the main one and 8 and 9 as
    // extras, the result is 5, 8, 9, or just 8, 9 when `is_add_only` is set.
    if (!is_add_only) take(info);
    std::ranges::for_each(info.add, take);
  }
  return ids;
}

void HonorMgr::OpenGetHonorWindow(std::vector<int32_t> ids, Action call_back) {
  // With nothing to show, the callback runs at once and the state of the belts is not touched.
  if (ids.empty()) return call_back();
  onAllCloseWindowFunc = std::move(call_back);
  successionIDs = std::move(ids);
  count = 0;
  isUpdate = false;
  showNextBelt();
}

void HonorMgr::OpenGetHonorWindow(int32_t id, Action call_back) {
  // The list form uses this same slot for its step to the next belt. `take` empties it, so one
  // belt's end runs it once.
  onCloseWindowFunc = std::move(call_back);
  const Action on_gone = bind(this, [this] { onCloseWindowFunc.take()(); });
  const auto honor = findHonor(id);
  // An honor that cannot be found counts as a belt already closed, so a list moves on past it.
  if (!honor) return on_gone();
  // Made before the load starts, so the table is not needed when the belt arrives.
  const std::string text = wordingOf(*honor, kBeltText);
  const auto open = [text, on_gone](Ref<SceneObject> obj) { openBelt(obj, text, on_gone); };
  UIMgr::create2DAsync("Honor_BeltWindow", Global::ANCHOR::C, Global::LAYER::N, open, this);
}

void HonorMgr::showNextBelt() {
  // With two ids, `count` 0 and 1 each open a belt, and 2 ends the run with the caller's callback.
  if (count >= successionIDs.size()) return onAllCloseWindowFunc();
  OpenGetHonorWindow(successionIDs[count], bind(this, &HonorMgr::OnCloseGetHonorWindowCallback));
}

void HonorMgr::OnCloseGetHonorWindowCallback() {
  ++count;
  // Only a flag is set, because this can run while the old belt is being destroyed; `update` opens
  // the next one.
  isUpdate = true;
}

void HonorMgr::update() {
  // The flag is cleared before the call, since an honor that is not found sets it again from
  // inside `showNextBelt`. Clearing it afterwards would lose that step and stop the list.
  if (std::exchange(isUpdate, false)) showNextBelt();
}
