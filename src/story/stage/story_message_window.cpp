/*
 * Runs the message window for stories and mini stories, choosing on each idle update between
 * waiting for the log, skipping, automatic paging and normal typing. Talk rows set the window type
 * first and then the message, which _set also adds to the story log. Automatic paging and skipping
 * exclude each other: switching one on switches the other off.
 */
#include "story/stage/story_message_window.h"

#include "app/sound/sound_data.h"
#include "story/stage/sprite_number.h"
#include "story/stage/story_log.h"
#include "story/stage/story_skip_btn.h"

namespace ui::story {

REGISTER_COMPONENT(StoryMessageWindow);

void StoryMessageWindow::_init() {
  MessageWindowBase::_init();
  m_is_autoclose = false;
  setAuto(false);
  if (const auto skip = StorySkipBtn::getInstance()) {
    skip->on_skip_state_change += bind(this, &StoryMessageWindow::onSkipButtonChange);
  }
}

void StoryMessageWindow::setType(TYPE type) {
  m_type = type;
  m_auto_btn->setActive(type == TYPE::STORY);
  m_log_btn->setActive(type == TYPE::STORY);
  // Story rows come through here one after another, so returning early keeps the player's
  // automatic paging from line to line.
  if (type == TYPE::STORY) return;
  m_mode = MODE::NORMAL;
  setAuto(type == TYPE::MINISTORY_BATTLE);
}

void StoryMessageWindow::setTalkData(const StoryMgr::TalkCsvData& row) {
  setType(TYPE::STORY);
  setMsg(row.msg, row.voice_id, row.name);
}

void StoryMessageWindow::setTalkData(const NPCEventMgr::TalkCsvData& row) {
  using EVENT_TYPE = NPCEventMgr::EVENT_TYPE;
  if (row.type == EVENT_TYPE::STORYBATTLE) return;
  setType(row.type == EVENT_TYPE::MINISTORY_BATTLE ? TYPE::MINISTORY_BATTLE : TYPE::MINISTORY);
  setMsg(row.msg, row.voice_id, row.name);
}

void StoryMessageWindow::setAuto(bool is_auto) {
  m_is_auto = is_auto;
  // The flag serves as the sprite number: 00 for off, 01 for on.
  setSpriteNumber(*m_auto_btn_img, is_auto);
}

void StoryMessageWindow::onAuto() {
  if (!takesButtons()) return;
  setAuto(!m_is_auto);
  // setSkip raises no event, so this does not come back through onSkipButtonChange.
  if (m_is_auto && StorySkipBtn::getInstance()) StorySkipBtn::Instance()->setSkip(false);
}

void StoryMessageWindow::onLogOpen() {
  if (!takesButtons() || !StoryLog::getInstance()) return;
  StoryLog::Instance()->open();
  pauseVoice(true);
  m_mode = MODE::HIST;
}

void StoryMessageWindow::onSkipButtonChange(bool is_skip) {
  if (m_type == TYPE::STORY) setAuto(!is_skip);
}

void StoryMessageWindow::pauseVoice(bool is_paused) {
  if (!isMsgVoiceEnd() && m_msg_voice->player) m_msg_voice->player->setPaused(is_paused);
}

void StoryMessageWindow::_set() {
  MessageWindowBase::_set();
  m_auto_wait_timer = 0;
  m_name_plate->setActive(!m_name_lbl->text().empty());

  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  if (isMsgEmpty() || !stories) return;
  std::vector<MsgData>& log = stories->m_log_list;
  // Only the last entry is compared: A, A is logged once, but A, B, A gives three entries.
  if (log.empty() || log.back() != m_msg_list.front()) log.push_back(m_msg_list.front());
}

void StoryMessageWindow::_updateIdle() {
  // Tested first, so that neither skipping nor automatic paging turns pages behind the open log.
  if (m_mode == MODE::HIST) {
    if (StoryLog::isOpen()) return;
    pauseVoice(false);
    m_mode = MODE::NORMAL;
  } else if (StorySkipBtn::isSkipping()) {
    // Skipping takes two updates for a line still being typed: one completes the text, the next
    // turns the page.
    isMsgDispEnd() ? _next() : _skip();
  } else if (m_is_auto && isMsgDispEnd()) {
    updateAuto();
  } else {
    _put();
  }
}

void StoryMessageWindow::updateAuto() {
  if (!isMsgVoiceEnd()) return;
  // Time counts only once the voice has ended. With updates 0.5 seconds apart, the fourth one
  // reaches 2 and turns the page.
  m_auto_wait_timer += Time::delta();
  if (m_auto_wait_timer < AUTO_WAIT_TIME) return;
  m_auto_wait_timer = 0;
  _next();
}

}  // namespace ui::story
