#pragma once

#include "engine/prelude.h"

// What a model's template says about it.

// The common motions: for each type, the clip that plays it, its motion number and the event clip
// that starts with it, as the model's template lists them.
class ModelCmnAnimData : public Component {
 public:
  NAMED_ENUM(ANIMATION_TYPE, int32_t, stand, run, dash, brake, start_run, wait, free, step_in,
             step_back, damage1, damage2, damage3, damage4, down, down_loop, death, death_loop,
             revival, win, win_loop, charge, trance_entry, trance_break, trance_effect,
             summons_entry, sizeof_ANIMATION_TYPE, none);

  static bool IsCommon(ANIMATION_TYPE type);
  static bool IsDamage(ANIMATION_TYPE type);

  // Empty, or -1, for a motion that the model lacks.
  std::string GetMotionName(ANIMATION_TYPE type) const;
  std::string GetEventMotionName(ANIMATION_TYPE type) const;
  int32_t GetMotionNum(ANIMATION_TYPE type) const;
  // Of "mot_0101_matching" or "mot_02_0101_matching": 101. 0 when the name has no number.
  static int32_t GetMotionNum(std::string_view name);
  // The first common motion with the number of that clip, or `none`.
  ANIMATION_TYPE FindType(std::string_view name) const;

  std::string GetMotionPath(std::string_view name) const {
    return m_load_path + std::string(name) + ".anim";
  }
  std::string GetMotionPath(ANIMATION_TYPE type) const {
    return GetMotionPath(GetMotionName(type));
  }
  int32_t damage_anim_num() const { return m_damage_anim_num; }

 private:
  int32_t m_damage_anim_num = 0;
  std::vector<int32_t> m_mot_idx;
  std::vector<std::string> m_mot;
  std::vector<std::string> m_ev;
  std::string m_load_path;
  COMPONENT(ModelCmnAnimData, Component,
            BIND(m_damage_anim_num, m_mot_idx, m_mot, m_ev, m_load_path));
};

// The event clips, which play beside the body's.
class ModelEvAnimData : public Component {
 public:
  struct EvAnimInfo {
    std::string name;
    // In seconds: where a skipped clip resumes.
    float skip_start_frame = 0;
    FIELDS(name, skip_start_frame);
  };

  std::optional<EvAnimInfo> GetInfo(std::string_view name) const;
  std::optional<EvAnimInfo> GetInfo(int32_t index) const;

 private:
  std::vector<EvAnimInfo> m_info_list;
  COMPONENT(ModelEvAnimData, Component, BIND(m_info_list));
};

class ModelCmnData : public Component {
 public:
  const std::string& model_name() const { return m_model_name; }
  // Names the model's folder of battle actions.
  const std::string& action_tag() const { return m_action_tag; }
  void SetActionTag(std::string tag) { m_action_tag = std::move(tag); }

 private:
  std::string m_model_name;
  std::string m_action_tag;
  COMPONENT(ModelCmnData, Component, BIND(m_model_name, m_action_tag));
};

// The weapons and items to load for a model: "model,node,in battle,in explore" each.
class ModelAttachData : public Component {
 public:
  struct Info {
    std::string model_name;
    std::string attach_name;
    bool is_active = false;
    bool explore_active = false;
  };

  const std::string& load_path() const { return m_load_path; }
  std::vector<Info> attach_list;

  void onCreate() override;

 private:
  std::string m_load_path;
  std::vector<std::string> m_setings_list;
  COMPONENT(ModelAttachData, Component, BIND(m_load_path, m_setings_list));
};
