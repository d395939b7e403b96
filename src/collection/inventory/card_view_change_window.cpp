/*
 * Reports the icon mode the player picks and closes the window. The toggle group is listened to
 * from Open until the close, and a toggle's index is translated through kModes. The skill mode
 * takes a detour: it is reported only when the skill figures have been prepared, provided that
 * nothing else was chosen meanwhile.
 */
#include "collection/inventory/card_view_change_window.h"

#include "rules/skills/skill_parameter_cache_runner.h"

namespace ui::card_inve {
namespace {

using enum common::IconViewMode;

// In the order of the toggles.
constexpr std::array kModes{Level, Rarity, Skill, Cost,    Hp,      Atk,  Int,
                            Mnd,   Fame,   Love,  ExSkill, Abiruty, Burst};

}  // namespace

REGISTER_COMPONENT(CardInveCardViewChangeWindow);

void CardInveCardViewChangeWindow::SetOpenMode(bool is_buddy) {
  m_buddyObject->setActive(is_buddy);
  m_cardObject->setActive(!is_buddy);
}

void CardInveCardViewChangeWindow::Open(ViewMode view_mode) {
  // Added at each open and taken off by StopListening, so that choices are heard only in between.
  m_filter_toggle->OnGroupStateChangeFunc +=
      bind(this, &CardInveCardViewChangeWindow::OnSelectViewMode);
  m_filter_toggle->SetToggleState(ConvertToToggleType(view_mode), common::ToggleState::Selected,
                                  false);
  Open();
}

int32_t CardInveCardViewChangeWindow::ConvertToToggleType(ViewMode view_mode) {
  // Skill stands third and gives 2. The other way, index 13 lies past the thirteen modes and gives
  // None.
  const auto found = std::ranges::find(kModes, view_mode);
  return found == kModes.end() ? 0 : static_cast<int32_t>(found - kModes.begin());
}

common::IconViewMode CardInveCardViewChangeWindow::ConvertToViewMode(int32_t index) {
  return index >= 0 && index < std::ssize(kModes) ? kModes[index] : None;
}

bool CardInveCardViewChangeWindow::DoInitialize() {
  // Starts on the card side; a caller with buddies has to switch afterwards.
  SetOpenMode(false);
  return true;
}

void CardInveCardViewChangeWindow::DoClose() {
  StopListening();
  CmnWindowBase::DoClose();
}

void CardInveCardViewChangeWindow::StopListening() {
  m_is_skill_waiting = false;
  m_filter_toggle->OnGroupStateChangeFunc.remove(this,
                                                 &CardInveCardViewChangeWindow::OnSelectViewMode);
}

void CardInveCardViewChangeWindow::OnSelectViewMode(Ref<common::ToggleBase> /*toggle*/,
                                                    int32_t index) {
  const ViewMode view_mode = ConvertToViewMode(index);
  // Set again by each choice. If Skill is followed by Cost, the flag drops and Cost is reported at
  // once; the skill callback then finds false and does nothing.
  m_is_skill_waiting = view_mode == Skill;
  if (view_mode != Skill) return OnSelectViewModeImpl(view_mode);
  battle::SkillParameterCacheRunner::StartAllCard(this, bind(this, [this] {
                                                    // Reads and clears the flag in one step, so two
                                                    // callbacks from choosing Skill twice report once.
                                                    if (std::exchange(m_is_skill_waiting, false))
                                                      OnSelectViewModeImpl(Skill);
                                                  }));
}

void CardInveCardViewChangeWindow::OnSelectViewModeImpl(ViewMode view_mode) {
  me_close_callback(view_mode);
  Close();
}

}  // namespace ui::card_inve
