#pragma once

#include "platform/web/web_mgr.h"
#include "shared/singleton/singleton.h"

// Takes the player to where the game can be reviewed.
class ReviewMgr : public TSingleton<ReviewMgr> {
 public:
  bool initialize() { return true; }
  void release() {}
  void openReview() {
    if (const auto web = WebMgr::getInstance()) web->openAppStore();
  }
};
