#pragma once

#include "shared/masterdata/data_container.h"

// The effects that a race's gimmick can have. `sizeof_` marks the empty slot throughout the race.
NAMED_ENUM(TEAMBATTLE_GIMMICK_TYPE, int32_t, EFFECT_ESCAPE_TRIGGER_TURN, EFFECT_POINT_TRIGGER_WIN,
           EFFECT_SKILL_TRIGGER_WEAKPOINT, EFFECT_SKILL_TRIGGER_CHAIN, EFFECT_SKILL_TRIGGER_TURN,
           EFFECT_SKILL_TRIGGER_HP_KEEP, sizeof_TEAMBATTLE_GIMMICK_TYPE);

inline constexpr int32_t kEmptyGimmickType =
    toInt(TEAMBATTLE_GIMMICK_TYPE::sizeof_TEAMBATTLE_GIMMICK_TYPE);

// One gimmick of a set: its effect, its name and text, and its icon.
struct GimmickCsvData {
  int32_t uniq_id = 0;
  int32_t gimmick_type = kEmptyGimmickType;
  int32_t pict_id = 0;
  std::string name;
  std::string description;
};

// The gimmicks of one race battle. Every set starts with the empty slot's row.
struct GimmickSkillCsvData {
  int32_t id = 0;
  std::vector<GimmickCsvData> icon_data_list{GimmickCsvData{}};

  void addIconData(int32_t uniq_id, int32_t gimmick_type, std::string name, std::string description,
                   int32_t pict_id);
  // The first row of that type, or none.
  const GimmickCsvData* getData(int32_t gimmick_type) const;
};

// The race gimmick sets by gimmick id. A line that names no whole number as its id, or neither a
// type's name nor its number as its type, fails the load.
class GimmickSkillContainer
    : public DataContainerBase<GimmickSkillContainer, int32_t, GimmickSkillCsvData> {
 public:
  static constexpr std::string_view CSV_FILE_PATH = "Container/race/teambattle_gimmick.csv";

  GimmickSkillContainer();

  Ptr<const GimmickSkillCsvData> getData(int32_t id) const { return find(id); }
  bool loadCsvData(std::string_view src, std::string_view file_path);
};
