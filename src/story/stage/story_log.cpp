/*
 * Lists the lines that the story manager has logged and replays their voices. The log keeps no
 * copy: each item looks its line up by index when it updates or its voice button is pressed.
 * Opening refills the list and scrolls to the end, and both opening and closing stop a replayed
 * voice.
 */
#include "story/stage/story_log.h"

#include "shared/sound/sound.h"
#include "story/playback/story_mgr.h"
#include "ui/ui_host.h"

namespace ui::story {

REGISTER_COMPONENT(StoryLogListItem);
REGISTER_COMPONENT(StoryLogList);
REGISTER_COMPONENT(StoryLog);

namespace {

using Entry = common::MessageWindowBase::MsgData;

// A view into the manager's own vector, to be used at once, since adding a line may move the
// storage. It is empty when there is no manager.
std::span<const Entry> entries() {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  return stories ? stories->m_log_list : std::span<const Entry>();
}

std::optional<Entry> entryAt(int32_t index) {
  if (index < 0 || index >= std::ssize(entries())) return std::nullopt;
  return entries()[index];
}

}  // namespace

bool StoryLogListItem::updateItem() {
  const std::optional<Entry> entry = entryAt(m_index);
  if (!entry) return false;
  m_title_lbl->set_text(entry->name.value_or(""));
  m_body_lbl->set_text(entry->msg);
  // A line with voice id 0, or whose voice cannot be played, gets no button.
  m_voice_btn->setActive(entry->voice_id != 0 && Sound::isPlayableSound(entry->voice_id));
  return true;
}

void StoryLogListItem::onPlayVoice() {
  const std::optional<Entry> entry = entryAt(m_index);
  if (entry && StoryLog::getInstance()) StoryLog::Instance()->playLogVoice(entry->voice_id);
}

void StoryLogList::onClick() {
  DynamicList::onClick();
  if (const auto log = StoryLog::getInstance()) log->close();
}

void StoryLog::onCreate() {
  TComponentSingleton::onCreate();
  UiHost::back_key += bind(this, &StoryLog::takeBackKey);
}

// It starts out active, so that it and its list have been set up before it is first opened.
void StoryLog::onFirstFrame() { close(); }

void StoryLog::onDestroyed() {
  // The back key event outlives this object, so the handler must go with it.
  UiHost::back_key.removeAll(this);
  stopLogVoice();
  TComponentSingleton::onDestroyed();
}

void StoryLog::open() {
  object()->setActive(true);
  stopLogVoice();
  const auto count = static_cast<int32_t>(entries().size());
  m_log_list->setItemCount(0);
  m_log_list->setItemCount(count);
  // Five lines give index 4; an empty log gives 0 instead of -1.
  m_log_list->setItemIndex(std::max(count - 1, 0), false);
}

void StoryLog::close() {
  stopLogVoice();
  object()->setActive(false);
}

bool StoryLog::takeBackKey() {
  if (!isOpen()) return false;
  close();
  return true;
}

void StoryLog::playLogVoice(int32_t id) {
  // Only one replayed voice is kept, so the previous one is released before its handle is
  // overwritten.
  stopLogVoice();
  m_log_voice = Sound::onShotVoice(id);
}

void StoryLog::stopLogVoice() { Sound::release(std::exchange(m_log_voice, nullptr)); }

}  // namespace ui::story
