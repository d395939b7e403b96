/*
 * Keeps the panels beside the stage select in step with the boss or story selected in TeamBtMgr.
 * While open, the controller compares the selection with the one it last showed; on a change it
 * opens either the hint panel or, for a boss with a deck limit, the panel of joining conditions,
 * and closes the other. The group's event buttons are set when the controller opens, and they move
 * up to make room for the conditions, whose panel grows with its text.
 */
#include "raid/stage_select/team_sl_st_info.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "raid/manager/team_bt_mgr.h"
#include "shared/text/str_table.h"
#include "ui/dialogs/dialog_mgr.h"
#include "ui/parts/popups/command_executor.h"

REGISTER_COMPONENT(TeamSlStEnInfo);
REGISTER_COMPONENT(TeamSlStJoinInfo);
REGISTER_COMPONENT(TeamSlStEventBtn);
REGISTER_COMPONENT(TeamSlStEventBtnGroup);
REGISTER_COMPONENT(TeamSlStInfoController);

namespace {

using BUTTON = TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE;

// The button texts: (TEAM_BATTLE, 100, type).
constexpr int32_t kButtonTexts = 100;

bool hasDeckLimit(const TeamBtMgr& teams) {
  return teams.getDeckLimitInfo(teams.mp_select_bossid).has_value();
}

void openIfClosed(UI_InOutObject& part) {
  if (!part.is_open) part.Open();
}
void closeIfOpen(UI_InOutObject& part) {
  if (part.is_open) part.Close();
}

}  // namespace

void TeamSlStEnInfo::Open(Action callback) {
  if (!is_open) UI_InOutObject::Open(std::move(callback));
}

void TeamSlStEnInfo::OnUpdate() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams) return;
  // A selected boss wins over a story; with neither, the panel keeps its last text.
  if (teams->mp_select_boss_info) {
    labelEnemyInfo->set_text(StrTable::convTag(teams->mp_select_boss_info->hint));
    baseObject->setActive(true);
  } else if (teams->mp_select_story_info) {
    labelEnemyInfo->set_text(StrTable::getString(StrTable::STORY, 70, 0));
    baseObject->setActive(true);
  }
}

void TeamSlStJoinInfo::onCreate() {
  UI_InOutObject::onCreate();
  // The base's vertical scale serves as its height. It is recorded once, before setText stretches
  // it, so later sizes are worked out from the same start.
  defBaseHeight = m_base->localScale().y;
  defLabelHeight = m_lineHeight * static_cast<float>(m_minLine);
}

void TeamSlStJoinInfo::Open(Action callback) {
  if (!is_open) UI_InOutObject::Open(std::move(callback));
}

void TeamSlStJoinInfo::OnUpdate() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams) return;
  if (const auto limit = teams->getDeckLimitInfo(teams->mp_select_bossid)) setText(limit->text);
}

void TeamSlStJoinInfo::setText(const std::string& text) {
  m_conditionsLabel->set_text(text);
  // Lines are counted in the label's processed text, so set_text has to come first.
  const std::string& shown = m_conditionsLabel->processedText();
  const auto lines = static_cast<float>(std::ranges::count(shown, '\n') + 1);
  Vec3 scale = m_base->localScale();
  // The base grows by what exceeds the minimum: with lines of 20, a minimum of 2 and a base of 60,
  // 5 lines give 100 - 40 + 60 = 120, while 1 line stays at 60.
  scale.y = std::max(0.0f, lines * m_lineHeight - defLabelHeight) + defBaseHeight;
  m_base->set_localScale(scale);
}

float TeamSlStJoinInfo::getHeight() const {
  return m_base->localPosition().y + m_base->localScale().y;
}

void TeamSlStEventBtn::setEventData(const proto::TeamBattleBossGroupButtonInfo* info) {
  object()->setActive(info != nullptr);
  if (!info) return;
  setBtnLabel(info->type);
  command_data = info->moveto;
}

void TeamSlStEventBtn::setBtnLabel(TEAMBATTLE_BOSS_GROUP_BUTTON_TYPE type) {
  eventType = type;
  lbl->set_text(StrTable::getString(StrTable::TEAM_BATTLE, kButtonTexts, toInt(type)));
}

void TeamSlStEventBtn::onClickEvent() {
  if (command_data.empty()) return;
  // Three kinds lead to features that must be unlocked first. This is tested before the command
  // runs, so a locked one shows the error and goes nowhere.
  std::optional<FEATURE_TYPE> needs;
  if (eventType == BUTTON::GACHA) needs = FEATURE_TYPE::GACHA_BUY;
  if (eventType == BUTTON::MISSION) needs = FEATURE_TYPE::MISSION;
  if (eventType == BUTTON::TRADE) needs = FEATURE_TYPE::SHOP;
  if (needs && !gameMgr().isUnlockFeature(*needs)) return tutorialErrorDialog();
  // A command that leads nowhere leaves no return point behind.
  if (CommandExecutor::ExecCommand(command_data, false) == CommandExecutor::TYPE::NONE) return;
  if (eventType == BUTTON::WEB || eventType == BUTTON::SCORE_RANKING) return;
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams || !teams->mp_select_boss_group) return;
  sceneMgr().push(sceneMgr().now_scene_id(), teams->mp_select_boss_group->boss_groupid, 1);
}

void TeamSlStEventBtn::tutorialErrorDialog() {
  DialogMgr::Instance()->openErrorDialogDefault(StrTable::getString(StrTable::MENU, 11, 0),
                                                ERROR_DIALOG_CB::CLOSE);
}

void TeamSlStEventBtnGroup::onCreate() {
  UI_InOutObject::onCreate();
  leftDefPos = leftEventBtn->position();
  rightDefPos = rightEventBtn->position();
}

void TeamSlStEventBtnGroup::Open(const proto::TeamBattleBossGroupButtonInfo* l_info,
                                 const proto::TeamBattleBossGroupButtonInfo* r_info) {
  leftEventBtn->setEventData(l_info);
  rightEventBtn->setEventData(r_info);
  // Reads which buttons are active, so both must have been given their data first.
  adjustBtn();
  if (l_info || r_info) UI_InOutObject::Open();
}

void TeamSlStEventBtnGroup::adjustBtn() {
  const bool left = leftEventBtn->active();
  const bool right = rightEventBtn->active();
  if (left && !right) {
    // A lone button goes to half the right one's x, the same spot for either button: with the
    // right one at 120, it stands at 60.
    leftEventBtn->set_position({rightDefPos.x * 0.5f, 0, 0});
  } else if (right && !left) {
    rightEventBtn->set_position({rightDefPos.x * 0.5f, 0, 0});
  } else {
    leftEventBtn->set_position(leftDefPos);
    rightEventBtn->set_position(rightDefPos);
  }
}

void TeamSlStInfoController::onCreate() {
  OZMComponent::onCreate();
  defTransformPosition = event_btn_group_transform->localPosition();
}

void TeamSlStInfoController::Open() {
  // Marks the selection as not yet shown, so onFrame fills the text even for the boss that was
  // shown before closing; Open itself fills none.
  enemyID = -1;
  isOpen = true;
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!teams) return;
  if (hasDeckLimit(*teams)) {
    openIfClosed(*join_info);
  } else {
    openIfClosed(*enemy_info);
  }
  if (!teams->mp_select_boss_group) return;
  const auto& buttons = teams->mp_select_boss_group->buttons;
  if (buttons.empty() || event_btn_group->is_open) return;
  event_btn_group->Open(&buttons[0], buttons.size() >= 2 ? &buttons[1] : nullptr);
}

void TeamSlStInfoController::Close() {
  // Stops onFrame, which could otherwise open a panel again at the next change of selection.
  isOpen = false;
  closeIfOpen(*enemy_info);
  closeIfOpen(*join_info);
  closeIfOpen(*event_btn_group);
}

void TeamSlStInfoController::onFrame() {
  const Ref<TeamBtMgr> teams = TeamBtMgr::getInstance();
  if (!isOpen || !teams) return;
  const bool is_story = !teams->mp_select_boss_info && teams->mp_select_story_info;
  if (!teams->mp_select_boss_info && !is_story) return;
  // Bosses and stories are numbered apart, so a story may share its id with a boss.
  const int32_t selected = is_story ? teams->mp_select_storyid : teams->mp_select_bossid;
  if (selected == enemyID && is_story == enemyIsStory) return;
  enemyID = selected;
  enemyIsStory = is_story;
  if (hasDeckLimit(*teams)) {
    openIfClosed(*join_info);
    closeIfOpen(*enemy_info);
    // The text sets the height that adjustPosition reads below, so it is filled first.
    join_info->OnUpdate();
  } else {
    openIfClosed(*enemy_info);
    closeIfOpen(*join_info);
    enemy_info->OnUpdate();
  }
  adjustPosition();
}

void TeamSlStInfoController::adjustPosition() {
  // Starting from the recorded place keeps the shifts from adding up. With the top of the
  // conditions at 150 and a group height of 40, the buttons sit at 170.
  Vec3 position = defTransformPosition;
  if (join_info->is_open) position.y = join_info->getHeight() + event_btn_group_height * 0.5f;
  event_btn_group_transform->set_localPosition(position);
}
