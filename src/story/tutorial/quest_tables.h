#pragma once

#include "shared/masterdata/data_container.h"

NAMED_ENUM(QUEST_PROGRESS_TYPE, int32_t, RECEIVE, CLEAR);

// A beginner quest, as far as the client knows it.
struct QuestData {
  NAMED_ENUM(TrackingType, int32_t, NONE, FIRST_LOGIN, DECK_EDIT, BEGINNER_QUEST);

  int32_t quest_id = 0;
  // What is reported to ad tracking when it is cleared.
  TrackingType tracking_type = TrackingType::NONE;
  FIELDS(quest_id, tracking_type);
};

class QuestDataContainer : public DataContainerBase<QuestDataContainer, int32_t, QuestData> {
 public:
  QuestDataContainer() { addFile("Container/quest/quest.csv"); }
  bool initialize(EndCall initialize_end_call = {}) override;
  Ptr<const QuestData> getQuestData(int32_t quest_id) const { return find(quest_id); }
};

// A pointer or a flag that leads the player through one step of some quests.
struct QuestGuide {
  NAMED_ENUM(Flags, int32_t, TeamSlStLItemPickerItem, DisableUnlock);

  std::vector<int32_t> questIds;
  QUEST_PROGRESS_TYPE progress = QUEST_PROGRESS_TYPE::RECEIVE;
  // "*" is every scene.
  std::vector<std::string> scenes;
  // The name of the object to point at, if any.
  std::string target;
  std::optional<Flags> flag;
  int32_t priority = 0;
  Vec2 fingerOffset;
  Vec2 touchOffset;
  int32_t step = 0;
};

class QuestGuideContainer : public DataContainerBase<QuestGuideContainer> {
 public:
  QuestGuideContainer();
  void clear() override;

  // Calls back once for each scene entry that matches.
  void EachQuestGuide(int32_t questId, QUEST_PROGRESS_TYPE progress, int32_t step,
                      std::string_view scene,
                      const std::function<void(const QuestGuide&)>& callback) const;

 private:
  std::vector<QuestGuide> m_guides;
};
