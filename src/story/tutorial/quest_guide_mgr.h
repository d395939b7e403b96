#pragma once

#include "net/api/records/envelope.h"
#include "story/tutorial/quest_tables.h"

// Points a finger at what the beginner quest under way needs next, one thing at a time.
class QuestGuideMgr : public TSingleton<QuestGuideMgr> {
 public:
  // For this long a target that has just appeared has the finger, even off the screen.
  static constexpr double FeverTime = 1;

  bool initialize();
  void release() { initialize(); }
  void update();

  // Replaces the pointers and flags by those of this step of the current scene.
  void SetupGuide(int32_t step);
  bool HasGuide(int32_t step) const;
  bool HasFlag(QuestGuide::Flags flag) const { return std::ranges::count(flags, flag) > 0; }
  void ClearGuide();

  // All zero without a quest.
  static proto::QuestProgress questProgress();
  static int32_t questId() { return questProgress().questid; }
  static QUEST_PROGRESS_TYPE progress() {
    return static_cast<QUEST_PROGRESS_TYPE>(questProgress().progress);
  }

 private:
  struct GUideObject {
    // A child of the target.
    Ref<SceneObject> pointer;
    QuestGuide guide;
    double feverTime = 0;
    bool IsActive = false;
  };

  static void eachCurrentGuide(int32_t step, const std::function<void(const QuestGuide&)>& visit);
  void addPointer(const QuestGuide& guide);
  bool wantsFinger(GUideObject& entry) const;

  Ref<Camera> camera;
  std::vector<QuestGuide::Flags> flags;
  // The highest priority first.
  std::vector<GUideObject> pointers;
};
