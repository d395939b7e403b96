/*
 * Decides whether the player may enter a screen, and opens a dialog when the answer is no. Scenes
 * are checked against the resources, the arena against the reset period that the server sent. The
 * checks return true to let the player in, and false once the message is open.
 */
#include "ui/parts/menu/locks.h"

#include "app/scene/simple_scene_mgr.h"
#include "engine/io/resources.h"
#include "shared/global/sv_time.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace menu {
namespace {

constexpr int32_t kResetTexts = 20;
constexpr int32_t kNoResetInfo = 3;
constexpr int32_t kMinutesLeft = 5;

int64_t serverSeconds() {
  const TimeSpan since_epoch = SVTime::Instance()->GetNow() - TimeDeterminationExtensions::local;
  return static_cast<int64_t>(since_epoch.TotalSeconds());
}

void tell(std::string text) {
  DialogMgr::Instance()->openErrorDialogDefault(std::move(text), ERROR_DIALOG_CB::CLOSE);
}

void goHome(Ref<SceneObject> dialog) {
  DialogMgr::onErrorDialogClose(dialog);
  sceneMgr().setNextSceneID(SCENE_HOME);
}

void goHomeInTheDark(Ref<SceneObject> dialog) {
  DialogMgr::onErrorDialogClose(dialog);
  // The screen goes black only when the scene change was accepted; after a refusal the player
  // still sees the current screen.
  if (!sceneMgr().setNextSceneID(SCENE_HOME)) return;
  ScreenEffectMgr::Instance()->fade(kBlack, kBlack, 0, Global::LAYER::FADE, true);
}

}  // namespace

void tellLocked(Locked what) { tell(StrTable::format(StrTable::MENU, toInt(what), 0)); }

bool hasScene(SCENE_ID scene_id) {
  return Resources::contains(fmt::format("scenes/{}", scene::nameOf(scene_id)));
}

bool checkScene(SCENE_ID scene_id) {
  if (hasScene(scene_id)) return true;
  tellLocked(Locked::Entry);
  return false;
}

bool TimeDeterminationExtensions::checkInfo(const std::optional<Info>& info) {
  if (info) return true;
  DialogMgr::Instance()->openErrorDialog(StrTable::format(StrTable::PVP, kResetTexts, kNoResetInfo),
                                         &goHomeInTheDark);
  return false;
}

bool TimeDeterminationExtensions::timeDetermination(const Info& info) {
  const int64_t now = serverSeconds();
  // Both ends count as part of the reset: with a start of 100 and an end of 200, the arena is shut
  // at 200 and open at 201.
  return info.start_time <= now && now <= info.end_time;
}

DateTime TimeDeterminationExtensions::remainingTime(const Info& info) {
  return local.AddSeconds(static_cast<double>(info.end_time - serverSeconds()));
}

bool TimeDeterminationExtensions::admits(const std::optional<Info>& info, AfterReset after) {
  // Must come first, since the lines below dereference the info.
  if (!checkInfo(info)) return false;
  if (!timeDetermination(*info)) return true;
  // All the minutes left: the minute of the hour alone would read 5 with two hours to go.
  const auto minutes = static_cast<int64_t>((remainingTime(*info) - local).TotalMinutes());
  // The cast has cut the time to whole minutes: 150 seconds left read as 2, and 59 as 0.
  std::string text = StrTable::format(StrTable::PVP, kResetTexts, kMinutesLeft, minutes);
  if (after == AfterReset::STAY) {
    tell(std::move(text));
  } else {
    DialogMgr::Instance()->openErrorDialog(std::move(text), &goHome);
  }
  return false;
}

}  // namespace menu
