#pragma once

#include "engine/device/device.h"
#include "net/api/core/session.h"
#include "net/proto_mgr.h"

// Tells the server how far a new player has come.
class KPIMgr : public TSingleton<KPIMgr> {
 public:
  // Does nothing while there is no instance.
  static void report(TUTORIAL_PROGRESS stepid) {
    if (const auto reports = getInstance()) reports->TutorialProgressSend(stepid);
  }

  bool initialize() { return true; }
  void release() { delete_(); }

  void TutorialProgressSend(TUTORIAL_PROGRESS stepid) {
    api().TutorialProgressSend({.stepid = stepid, .model = Device::facts().model});
  }
};
