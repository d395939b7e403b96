#include "shared/update_check/ignore_update_setting.h"

#include "shared/csv/csv.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"

void IgnoreUpdateSetting::initialize(Callback<void(bool)> end_callback) {
  ++m_load_count;
  m_ignore_scene_id_list.clear();
  m_ignore_proto_id_list.clear();

  const auto results = makePtr<std::vector<bool>>();
  const auto on_loaded = [results, end_callback](bool found) {
    results->push_back(found);
    if (results->size() == 2) end_callback(results->front() && results->back());
  };
  load(IGNORE_SCENE_SETTINGS_PATH, m_ignore_scene_id_list, on_loaded);
  load(IGNORE_PROTO_SETTINGS_PATH, m_ignore_proto_id_list, on_loaded);
}

void IgnoreUpdateSetting::load(std::string_view file_path, List& ignore_list,
                               Callback<void(bool)> end_callback) {
  const int32_t load = m_load_count;
  const auto on_loaded = [=, this, &ignore_list](std::optional<std::string_view> text) {
    if (!text) {
      Dbg::LogError(fmt::format("IgnoreUpdateSetting::load: not found! file_name={}", file_path));
    } else if (load == m_load_count) {
      // A line without a number, such as the blank one after a last line feed, exempts nothing:
      // read as 0 it would exempt the title scene. The file of a reload that a later one has
      // overtaken fills nothing: the later one has emptied the list, and its own file fills it.
      const auto onLine = [&](CSV& line) {
        if (const auto id = Global::tryParse<int32_t>(line.popString())) ignore_list.push_back(*id);
      };
      CSV::parser(*text, onLine, ',');
    }
    end_callback(text.has_value());
  };
  AssetSource::Instance()->loadText(file_path, bind(this, on_loaded));
}

bool IgnoreUpdateSetting::isIgnoreSceneID(scene::SCENE_ID scene_id) const {
  return std::ranges::count(m_ignore_scene_id_list, toInt(scene_id)) > 0;
}

bool IgnoreUpdateSetting::isIgnoreProtoID(int32_t proto_id) const {
  return std::ranges::count(m_ignore_proto_id_list, proto_id) > 0;
}
