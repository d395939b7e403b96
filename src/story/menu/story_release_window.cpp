/*
 * Shows what an event story costs to unlock, or a locked notice when no price is given, and sends
 * the unlock request. The open method copies the story and fills the slots before the window
 * appears. From an accepted request until its outcome, isBusy blocks both a second request and
 * close. A refusal clears it and leaves the window open, while a granted unlock clears it and
 * closes the window.
 */
#include "story/menu/story_release_window.h"

#include "app/session/game_mgr.h"
#include "net/proto_mgr.h"
#include "shared/log/dbg.h"
#include "shared/text/str_table.h"
#include "shop/items/item_cache.h"
#include "story/playback/story_mgr.h"

using namespace proto;

REGISTER_COMPONENT(StoryReleaseWindow);

namespace {

constexpr int32_t kTexts = 60;
// The values are the text numbers within the group, so the order matters.
enum Text { StoryName, Button, Payable, Locked, Shortage, Owned, Title };

std::string text(Text id) { return StrTable::getString(StrTable::STORY, kTexts, id); }

}  // namespace

void StoryReleaseWindow::onCreate() {
  CmnWindowBase::onCreate();
  // A refused unlock leaves the window usable again; a granted one closes it through the action.
  api().onStoryEventUnlock += bind(this, &StoryReleaseWindow::onUnlockReply);
}

bool StoryReleaseWindow::DoInitialize() {
  needItems.clear();
  // The shortest of the three lists sets the number of slots, so each slot has all its widgets.
  for (size_t i = 0; i < itemObjs.size() && i < rewardIcons.size() && i < possessionLabels.size();
       ++i) {
    needItems.push_back({itemObjs[i], rewardIcons[i], possessionLabels[i]});
  }
  // The positions are kept as a fixed base, so that updateDisp can move the row and the cancel
  // button repeatedly without the shifts adding up.
  slotFirstPosX = itemListPos->localPosition().x;
  cancelPosX = cancelObj->localPosition().x;
  diffSpaceX = needItems.size() >= 2 ? needItems[1].itemObj->localPosition().x -
                                           needItems[0].itemObj->localPosition().x
                                     : 0;
  titleTextLabel->set_text(text(Title));
  releaseTextLabel->set_text(text(Payable));
  errTextLabel->set_text(text(Shortage));
  lockTextLabel->set_text(text(Locked));
  releaseBtnTextLabel->set_text(text(Button));
  return CmnWindowBase::DoInitialize();
}

void StoryReleaseWindow::open(const StorySubEventInfo& data) {
  isBusy = false;
  openData = data;
  object()->setActive(true);
  scaleObj->setActive(true);
  updateDisp();
  CmnWindowBase::Open();
}

// Pairs the amount owned with the type that the icon shows. COIN and SECURE_COIN read different
// balances but share one icon type. An unknown type is logged and counts as 0 owned, so a price
// above 0 cannot be met.
std::pair<int32_t, REWARD_TYPE> StoryReleaseWindow::possessionOf(
    const StoryUnlockMaterialInfo& price) {
  const Ptr<UserInfo>& user = gameMgr().user_info();
  switch (price.pay_type) {
    case PAY_TYPE::GOLD: return {user->gold, REWARD_TYPE::GOLD};
    case PAY_TYPE::FP: return {user->fp, REWARD_TYPE::FP};
    case PAY_TYPE::COIN: return {gameMgr().coin(), REWARD_TYPE::COIN};
    case PAY_TYPE::ITEM: {
      const Ref<ItemCache> items = ItemCache::getInstance();
      return {items ? items->GetHaveItemNumFromID(price.pay_typeid) : 0, REWARD_TYPE::ITEM};
    }
    case PAY_TYPE::SECURE_COIN: return {user->coin, REWARD_TYPE::COIN};
    default: Dbg::LogError("設定されていない支払いタイプです"); return {0, REWARD_TYPE::ITEM};
  }
}

void StoryReleaseWindow::updateDisp() {
  if (!openData) return;
  const std::vector<StoryUnlockMaterialInfo>& materials = openData->materials;
  const bool is_payable = !materials.empty();
  releaseObj->setActive(is_payable);
  lockObj->setActive(!is_payable);
  const std::string name =
      StrTable::format(StrTable::STORY, kTexts, StoryName, openData->sub.title);
  if (!is_payable) return lockStoryNameLabel->set_text(name);
  releaseStoryNameLabel->set_text(name);

  const auto slots = static_cast<int32_t>(needItems.size());
  const auto used = std::min(slots, static_cast<int32_t>(materials.size()));
  Vec3 row = itemListPos->localPosition();
  // Centres the used slots by moving the row half a spacing for each unused one. With 3 slots
  // spaced 100 apart and 1 price, the shift is 100 * 0.5 * 2 = 100, which puts the first slot
  // where the second was.
  row.x = slotFirstPosX + diffSpaceX * 0.5f * static_cast<float>(slots - used);
  itemListPos->set_localPosition(row);

  bool is_affordable = true;
  for (int32_t i = 0; i < slots; ++i) {
    const NeedItem& slot = needItems[i];
    slot.itemObj->setActive(i < used);
    if (i >= used) continue;
    const StoryUnlockMaterialInfo& price = materials[i];
    const auto [owned, type] = possessionOf(price);
    slot.rewardIcon->setReward(
        RewardInfo{.type = type, .num = price.price, .reward_typeid = price.pay_typeid}, true,
        false);
    slot.possessionLabel->set_text(StrTable::format(StrTable::STORY, kTexts, Owned, owned));
    // Owning exactly the price is enough, and one shortage among the slots hides the button.
    is_affordable = is_affordable && owned >= price.price;
  }
  btnObj->setActive(is_affordable);
  errTextLabel->object()->setActive(!is_affordable);
  Vec3 cancel = cancelObj->localPosition();
  // Without the unlock button beside it, cancel moves to the middle.
  cancel.x = is_affordable ? cancelPosX : 0;
  cancelObj->set_localPosition(cancel);
}

void StoryReleaseWindow::OnClickRelease() {
  if (isBusy || !openData) return;
  // A dropped request gets no answer, so the window must not wait for one.
  isBusy = StoryMgr::Instance()->StoryEventUnlockSend(openData->sub.story_subid,
                                                      bind(this, &StoryReleaseWindow::onUnlocked));
}

// On success the flag stays set, so taps and close remain blocked until onUnlocked runs.
void StoryReleaseWindow::onUnlockReply(const Ptr<StoryEventUnlockReceiveData>&,
                                       const CommonReceiveData& cmndata) {
  if (!cmndata.ok()) isBusy = false;
}

void StoryReleaseWindow::close() {
  if (!isBusy) CmnWindowBase::Close();
}

// Calls the base Close directly, past the isBusy test in close.
void StoryReleaseWindow::onUnlocked() {
  isBusy = false;
  CmnWindowBase::Close();
}
