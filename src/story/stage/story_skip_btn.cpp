/*
 * Toggles skipping on a click and ends it on a release elsewhere. A click marks the release as the
 * button's own.
 */
#include "story/stage/story_skip_btn.h"

#include "app/input/input_mgr.h"

namespace ui::story {

REGISTER_COMPONENT(StorySkipBtn);

void StorySkipBtn::onCreate() {
  TComponentSingleton::onCreate();
  setSkip(false);
}

void StorySkipBtn::setSkip(bool is_skip) {
  m_is_skip = is_skip;
  m_icon->set_spriteName(fmt::format("Story_SkipBtn_{:02}", int{is_skip}));
}

void StorySkipBtn::onClick() {
  m_is_click = true;
  setSkip(!m_is_skip);
  if (m_is_skip) on_skip_state_change(true);
}

void StorySkipBtn::onFrame() {
  if (!inputMgr().isRelease()) return;
  // Reading the mark also clears it, so it spares one release only.
  if (!std::exchange(m_is_click, false)) setSkip(false);
}

}  // namespace ui::story
