/*
 * Holds what the login bonus windows share: the loaded signal, the effect after opening, the
 * navigator's remark, and the marks on the days of a series. OnOpened first lets the subclass
 * react through OnEndedOpenAnimation and then starts the effect.
 */
#include "home/login_bonus/login_bonus_window_base.h"

#include "fx/game/effect_mgr.h"
#include "shared/text/str_table.h"

namespace ui::home {
namespace {

constexpr std::string_view kGetLoopClip = "Home_Get_Loop_00";

}  // namespace

void playGetAnimation(Ref<Animation> stamp, std::string_view in_clip) {
  stamp->object()->setActive(true);
  // The entry clip starts from its beginning, and the loop is queued behind it so that it does not
  // cut it short.
  stamp->replay(in_clip);
  stamp->playQueued(kGetLoopClip);
}

void LoginBonusWindowBase::FireLoadedIconEvent() {
  // Set before the event, so that listeners already find the flag true.
  isLoadedIcon = true;
  OnLoadedIconCallback();
}

void LoginBonusWindowBase::OnOpened() {
  OnEndedOpenAnimation();
  PlayLoginBonusEffect();
}

void LoginBonusWindowBase::PlayLoginBonusEffect() {
  loginBonusEffect =
      EffectMgr::Instance()->create2DAsync("ef_Cmn_LoginBonus01", initEffectPos, Quat(1, 0, 0, 0),
                                           Global::ANCHOR::C, Global::LAYER::FX2);
}

void LoginBonusWindowBase::DoClose() { destroy(loginBonusEffect); }

// Covers a window that is destroyed without having been closed.
void LoginBonusWindowBase::DoDestroy() { destroy(loginBonusEffect); }

bool RemarkedBonusWindow::DoInitialize() {
  // Begun before the icon starts loading, so that even an icon that finishes at once ends a wait
  // that exists.
  InitWait();
  rewardIcon->initialize(bind(this, [this] {
    InitWaitEnd();
    FireLoadedIconEvent();
  }));
  return true;
}

void RemarkedBonusWindow::DoOpen() { messageWindow->open(); }

void RemarkedBonusWindow::OnClosed() { messageWindow->closeEnded(); }

void RemarkedBonusWindow::typeRemark(std::string_view comment) {
  messageWindow->openEnded();
  messageWindow->setMsg(StrTable::convTag(comment));
}

void LoginBonusDayItem::showMarks(int32_t day, int32_t today) {
  // With today 3, day 2 shows the received mark, day 3 the animated stamp, and day 4 neither.
  getIconDispObject->setActive(day < today);
  getIconAnimation->object()->setActive(day == today);
  // A stamp that is already playing is left alone, so a refill does not interrupt its entry clip.
  if (day == today && !getIconAnimation->isPlaying()) getIconAnimation->play(kGetLoopClip);
}

void LoginBonusDayList::PlayGetAnimation(int32_t item_index) {
  for (const Ref<LoginBonusDayItem>& item : getComponentsInChildren<LoginBonusDayItem>()) {
    if (item->index() == item_index) return item->PlayGetAnimation();
  }
}

int32_t LoginBonusDayList::indexOfToday(const std::vector<proto::LoginRewardInfo>& days,
                                        int32_t today) {
  // Searches from the end and relies on ascending day numbers. Days 1, 3, 7 with today 5 give
  // index 1; today 0 or an empty list gives -1.
  auto index = static_cast<int32_t>(days.size()) - 1;
  while (index >= 0 && days[index].day_num > today) --index;
  return index;
}

}  // namespace ui::home
