#pragma once

#include "shared/singleton/singleton.h"

// Takes the player to where the game can be reviewed.
class ReviewMgr : public TSingleton<ReviewMgr> {
 public:
  bool initialize() { return true; }
  void release() {}
  void openReview() {
    // TODO(WebMgr): openAppStore, when it exists.
  }
};
