#pragma once

#include "shared/global/scene_id.h"
#include "shared/singleton/singleton.h"

enum class PROTO_METHOD_DEF : int32_t;

// The scenes and requests that a new app version or data revision must not interrupt.
class IgnoreUpdateSetting : public TSingleton<IgnoreUpdateSetting> {
 public:
  static constexpr std::string_view IGNORE_SCENE_SETTINGS_PATH = "settings/ignore_check_scene.csv";
  static constexpr std::string_view IGNORE_PROTO_SETTINGS_PATH = "settings/ignore_check_proto.csv";

  // Reloads both lists; the callback hears, once both have ended, whether both files were found.
  void initialize(Callback<void(bool)> end_callback = {});

  bool isIgnoreSceneID(scene::SCENE_ID scene_id) const;
  bool isIgnoreProtoID(PROTO_METHOD_DEF proto_id) const;

  using List = std::vector<int32_t>;
  // Appends the id of each line of one file to the list; the callback hears whether it was found.
  void load(std::string_view file_path, List& ignore_list, Callback<void(bool)> end_callback);

 private:
  List m_ignore_scene_id_list;
  List m_ignore_proto_id_list;
  // Counts the reloads, so that a file of an earlier one that arrives late fills no list.
  int32_t m_load_count = 0;
};
