/*
 * Picks the picture names for the side buttons' modes and passes each press on to the card info
 * window. A name comes from a table indexed by the mode, through pick(), and SideBtn::setMode()
 * puts it on the sprite. A press looks the window up anew, does nothing when there is none, and
 * chooses the window call by m_mode, except on BackBtn, which goes by whether the window is open.
 * No handler here changes a mode itself.
 */
#include "collection/cardinfo/card_info_buttons.h"

#include "collection/cardinfo/card_info_window.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(ui::cardinfo::BackBtn);
REGISTER_COMPONENT(ui::cardinfo::CardInfoBtn);
REGISTER_COMPONENT(ui::cardinfo::CardInfoDecideBtn);
REGISTER_COMPONENT(ui::cardinfo::ProtectBtn);
REGISTER_COMPONENT(ui::cardinfo::VoiceBtn);
REGISTER_COMPONENT(ui::cardinfo::CardInfoLvMaxStateChangeBtn);

namespace ui::cardinfo {

namespace {

// A mode outside the table gives an empty name, which setMode() takes as no change of picture.
// With the two names of ProtectBtn, 1 gives SideBtn_Lock_01, while 2 and -1 both give an empty
// name.
std::string_view pick(std::span<const std::string_view> names, int32_t mode) {
  return mode >= 0 && mode < std::ssize(names) ? names[mode] : std::string_view{};
}

Ref<CardInfoWindow> window() { return CardInfoWindow::Instance(); }

}  // namespace

std::string_view BackBtn::spriteOf(int32_t mode) {
  static constexpr std::string_view names[] = {"SideBtn_Back_00", "SideBtn_Close_00",
                                               "SideBtn_Next_00"};
  return pick(names, mode);
}

void BackBtn::onClick() {
  const Ref<CardInfoWindow> info = window();
  if (!info) return;
  // An open window is only notified of the press; in any other state it is told to close. The mode
  // plays no part, so BACK, CLOSE and NEXT differ in picture alone.
  if (info->isOpen()) return info->notifyBack();
  info->close();
}

std::string_view CardInfoBtn::spriteOf(int32_t mode) {
  static constexpr std::string_view names[] = {"SideBtn_CardInfo_00", "SideBtn_CardInfo_01"};
  return pick(names, mode);
}

void CardInfoBtn::onClick() {
  const Ref<CardInfoWindow> info = window();
  if (!info) return;
  // Each changes the mode, so only one may run.
  if (m_mode == STATUS) {
    info->onClickStatus();
  } else if (m_mode == PROFILE) {
    info->onClickProfile();
  }
}

std::string_view CardInfoDecideBtn::spriteOf(int32_t mode) {
  // The empty name holds the place of NONE, so that the other three modes keep their indices 1 to
  // 3. Setting NONE leaves the last picture up, and onClick() ignores it.
  static constexpr std::string_view names[] = {"", "SideBtn_GachaAgain_00", "SideBtn_Ok_10",
                                               "SideBtn_ExpEvo_00"};
  return pick(names, mode);
}

void CardInfoDecideBtn::onClick() {
  const Ref<CardInfoWindow> info = window();
  if (!info) return;
  if (m_mode == GACHAAGAIN) {
    info->onClickGachaAgain();
  } else if (m_mode == OK) {
    info->close();
  } else if (m_mode == FUSION) {
    info->onClickFusion();
  }
}

std::string_view ProtectBtn::spriteOf(int32_t mode) {
  static constexpr std::string_view names[] = {"SideBtn_Lock_00", "SideBtn_Lock_01"};
  return pick(names, mode);
}

void ProtectBtn::onClick() {
  const Ref<CardInfoWindow> info = window();
  if (!info) return;
  // Only a request that went out has an answer to take the wall down.
  const bool sent = m_mode == UNLOCK ? info->onClickCardUnlock()
                    : m_mode == LOCK ? info->onClickCardLock()
                                     : false;
  if (sent) ScreenEffectMgr::Instance()->waitWall();
}

// No mode has a picture here, so setMode() stores the mode and returns before it reaches the
// image.
std::string_view VoiceBtn::spriteOf(int32_t) { return {}; }

void VoiceBtn::onClick() {
  const Ref<CardInfoWindow> info = window();
  // A window that exists but is not open gets neither voice call.
  if (!info || !info->isOpen()) return;
  if (m_mode == STOP) {
    info->stopVoice();
  } else if (m_mode == PLAY) {
    info->playVoice();
  }
}

std::string_view CardInfoLvMaxStateChangeBtn::spriteOf(int32_t state) {
  static constexpr std::string_view names[] = {
      "SideBtn_CardMax_01", "SideBtn_CardMax_02", "SideBtn_CardMax_03", "SideBtn_CardMax_04",
      "SideBtn_CardMax_05", "SideBtn_CardMax_07", "SideBtn_CardMax_06"};
  return pick(names, state);
}

void CardInfoLvMaxStateChangeBtn::onClick() {
  const Ref<CardInfoWindow> info = window();
  if (!info) return;
  using enum CardInfoWindow::CardState;
  // The mode is read by its number as the window's own CardState, so that enum and the button's
  // must give each state the same value.
  switch (static_cast<CardInfoWindow::CardState>(m_mode)) {
    case Early: return info->OnClickChangeStateEarly();
    case NomalEvolutionLevelMax: return info->OnClickChangeStateNomalEvolutionLevelMax();
    case GodEvolutionLevelMax: return info->OnClickChangeStateGodEvolutionLevelMax();
    case NormalLimitLevelMax: return info->OnClickChangeStateNormalLimitLevelMax();
    case GodLimitLevelMax: return info->OnClickChangeStateGodLimitLevelMax();
    case NormalExLevelMax: return info->OnClickChangeStateNormalExLevelMaxs();
    case GodExLevelMax: return info->OnClickChangeStateGodExLevelMax();
    default: return;
  }
}

}  // namespace ui::cardinfo
