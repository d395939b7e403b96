/*
 * Steps StoryMgr, if it exists, on each update of the scene.
 */
#include "story/playback/story_scene.h"

#include "story/playback/story_mgr.h"

REGISTER_COMPONENT(Story);

void Story::OnUpdate() {
  if (const auto stories = StoryMgr::getInstance()) stories->update();
}
