#pragma once

#include "shared/masterdata/card_csv_data.h"
#include "story/explore/explore_actions.h"

class ModelAnimation;
class ExploreScriptor;

namespace Explore {

// On a treasure model's template: the box's clips and event clips by animation.
class Explore_TreasureAnim : public OZMComponent {
 public:
  std::string GetAnimName(EXPLORE_TREASURE_ANIM type) const;
  std::string GetEventAnimName(EXPLORE_TREASURE_ANIM type) const;

 private:
  std::vector<std::string> m_anim_name;
  std::vector<std::string> m_event_name;
  COMPONENT(Explore_TreasureAnim, OZMComponent, BIND(m_anim_name), BIND_OPTIONAL(m_event_name));
};

// A treasure box that an explore script puts on the field.
class Explore_Treasure : public OZMComponent {
 public:
  static constexpr std::string_view MODEL_FOLDER = "01_Character_Assets/treasure/";
  using OnCreate = Callback<void(Ref<SceneObject>)>;

  static std::string modelFile(int32_t rank);
  bool Create(int32_t rank, OnCreate on_create_func);
  bool GetModel(const std::string& file_name, OnCreate on_create_func);
  bool ChangeAnimation(EXPLORE_TREASURE_ANIM type, Action callback, float fade_time);
  void StopAnimation();

  void onDestroyed() override;

 private:
  void setUp(const std::string& file_name, const Ptr<Asset>& asset, const OnCreate& on_create);

  Ref<SceneObject> m_model;
  Ref<Explore_TreasureAnim> m_anim_name;
  Ref<ModelAnimation> m_model_animation;
  COMPONENT(Explore_Treasure, OZMComponent);
};

// Stops at a treasure box and runs its script, which opens it and shows what was inside.
class Explore_ScriptTreasure : public Explore_ActionBase {
 public:
  NAMED_ENUM(UPDATE_TYPE, int32_t, Stop, Entry, Wait, Open, Reward, None);
  static constexpr std::string_view SCRIPT_BOXRANK = "box_rank";
  static constexpr std::string_view SCRIPT_CARD_RARITYRANK = "card_rarityrank";
  static constexpr std::string_view SCRIPT_ITEM_ID = "item_id";
  static constexpr std::string_view SCRIPT_ITEMNUM = "item_num";
  static constexpr int32_t COIN_PICTURE_ID = 10050;

  void onCreate() override { m_updateType = UPDATE_TYPE::None; }
  void Init() override;
  void Exit() override;
  void ChangeUpdate(UPDATE_TYPE type) { m_updateType = type; }
  UPDATE_TYPE update_type() const { return m_updateType; }
  void EndCallback();
  bool ScriptTreasure();

  static std::string treasureScriptPath(REWARD_TYPE type);
  // Fills the variables that the treasure scripts read.
  static void setTreasureValues(ScriptorBase& script,
                                const proto::ExploreEventTreasureboxInfo& box);

 private:
  void ScriptEndCallback(ScriptorBase& scriptor);
  void notifySignalAddReward(ScriptorBase& scriptor);

  UPDATE_TYPE m_updateType = UPDATE_TYPE::None;
};

// The opening run, then the leader's words.
class Explore_ScriptStart : public Explore_ActionStart {
 public:
  void EndCallback() override;
  void ScriptStart();

 private:
  void ScriptEndCallback(ScriptorBase& scriptor);
};

// The opening run, then the explore tutorial when the player has not seen it.
class Explore_ScriptTutorial : public Explore_ActionStart {
 public:
  bool ChangeActionEventEnd() override { return ChangeAction(EXPLORE_STAGE_ACTION::Start); }
  void EndCallback() override { ScriptStart(); }
  void ScriptStart();

 private:
  void ScriptEndCallback(ScriptorBase& scriptor);
};

// The leader's or a talker's words and voice, for the start and treasure scripts.
void setLeaderValues(ScriptorBase& script, int32_t card_id, CardCsvData::COMMENT_TYPE comment,
                     CardCsvData::VOICE_TYPE voice);

}  // namespace Explore
