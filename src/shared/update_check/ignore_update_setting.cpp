#include "shared/update_check/ignore_update_setting.h"

#include "shared/csv/csv.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/singleton/asset_source.h"
#include "shared/types/tuple.h"

void IgnoreUpdateSetting::initialize(Callback<void(bool)> end_callback) {
  ++m_load_count;
  m_ignore_scene_id_list.clear();
  m_ignore_proto_id_list.clear();

  // (finished, found) of each file; the one that finishes second answers for both.
  using Load = CoreExtension::Tuple<bool, bool>;
  const Load scene_load(false, false);
  const Load proto_load(false, false);
  const auto finish = [=](const Load& own) {
    return [=](bool found) {
      own.set_first(true);
      own.set_second(found);
      if (scene_load.first() && proto_load.first())
        end_callback(scene_load.second() && proto_load.second());
    };
  };
  load(IGNORE_SCENE_SETTINGS_PATH, m_ignore_scene_id_list, finish(scene_load));
  load(IGNORE_PROTO_SETTINGS_PATH, m_ignore_proto_id_list, finish(proto_load));
}

void IgnoreUpdateSetting::load(std::string_view file_path, List& ignore_list,
                               Callback<void(bool)> end_callback) {
  const int32_t load = m_load_count;
  const auto on_loaded = [=, this, &ignore_list](std::optional<std::string_view> text) {
    if (!text) {
      Dbg::LogError(fmt::format("IgnoreUpdateSetting::load: not found! file_name={}", file_path));
    } else if (load == m_load_count) {
      // Every line gives one id, 0 where it holds no number (also the empty one after a last line
      // feed). The file of a reload that a later one has overtaken fills nothing: the later one
      // has emptied the list, and its own file fills it.
      CSV::parser(
          *text, [&](CSV& line) { ignore_list.push_back(line.popInt(0)); }, ',');
    }
    end_callback(text.has_value());
  };
  AssetSource::Instance()->loadText(file_path, bind(this, on_loaded));
}

bool IgnoreUpdateSetting::isIgnoreSceneID(scene::SCENE_ID scene_id) const {
  return std::ranges::count(m_ignore_scene_id_list, toInt(scene_id)) > 0;
}

bool IgnoreUpdateSetting::isIgnoreProtoID(PROTO_METHOD_DEF proto_id) const {
  return std::ranges::count(m_ignore_proto_id_list, static_cast<int32_t>(proto_id)) > 0;
}
