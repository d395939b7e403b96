#pragma once

#include "app/scene/scene_base_behaviour.h"
#include "engine/io/asset_store.h"
#include "net/api/quest/explore.h"
#include "net/api/records/envelope.h"
#include "net/api/records/user.h"
#include "story/playback/story_mgr.h"

// Makes up the start of an exploration from its scene's values, for trying it without a server.
class test_exproler : public SceneBaseBehaviour {
 public:
  struct Find {
    REWARD_TYPE type = REWARD_TYPE::GOLD;
    int32_t num = 1;
    FIELDS(type, num);
  };

  struct TreasureBox {
    REWARD_TYPE type = REWARD_TYPE::GOLD;
    int32_t num = 1;
    int32_t cardID = 20000029;
    bool isRare = false;
    FIELDS(type, num, cardID, isRare);
  };

  // Not const: the scene's button calls it.
  proto::ExploreStartReceiveData createExploreStartData();

  // Kept for the scene's values and the screens that try them; nothing reads them yet.
  int32_t avatarSeriesID = -1;
  static inline proto::UserInfo userInfo;
  static inline proto::HomeNotificationInfo notication_info;

 private:
  void registAddScenes() override {}
  proto::ExploreEventInfo treasureEvent() const;

  DRAVEL_TYPE dravelType = DRAVEL_TYPE::MERCENARY;
  int32_t costumeId = 0;
  // Head, upper body, lower body, weapon, and the head, back and hip accessories.
  std::array<int32_t, 7> avatarParts{};
  int32_t leaderCardID = 10000010;
  int32_t mapID = 2000;
  std::vector<Find> events{3};
  TreasureBox treasureBox;
  COMPONENT(test_exproler, SceneBaseBehaviour,
            BIND(dravelType, costumeId, avatarParts, leaderCardID, mapID, events, treasureBox,
                 avatarSeriesID),
            HANDLERS(createExploreStartData));
};

// Table texts that an exploration's scene may bring in place of the downloaded ones.
class test_exproler_settings : public OZMComponent {
 public:
  Ptr<TextAsset> avatarCsvText;
  Ptr<TextAsset> seriesCsvText;
  Ptr<TextAsset> costumeCsvText;
  COMPONENT(test_exproler_settings, OZMComponent,
            BIND(avatarCsvText, seriesCsvText, costumeCsvText));
};

// A running application, without sub-scenes, and the story that its scene names.
class test_story_script : public SceneBaseBehaviour {
 public:
  StoryMgr::MODE mode = StoryMgr::MODE::NONE;
  int32_t story_id = 0;
  int32_t part_id = 0;

 private:
  void registAddScenes() override {}
  COMPONENT(test_story_script, SceneBaseBehaviour, BIND(mode, story_id, part_id));
};
