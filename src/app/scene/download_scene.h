#pragma once

#include "app/scene/simple_scene_mgr.h"

// What the download scene fetches; its page data.
enum class DownloadSceneMode { DEFAULT, SOUND, MOVIE, MODEL, AVATAR, MAINTENANCE };

// The player comes back to the current scene afterwards.
inline void visitDownloadScene(DownloadSceneMode mode) {
  sceneMgr().pushNowAndChange(SCENE_DOWNLOAD, 0, 0, toInt(mode));
}
