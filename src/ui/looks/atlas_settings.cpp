#include "ui/looks/atlas_settings.h"

#include "assets/file_loader.h"
#include "shared/log/dbg.h"

namespace ui::common {
namespace {

void handOut(const Ptr<Atlas>& atlas, const AtlasSettings::Settings& settings) {
  if (!atlas) {
    // The loaded asset is the atlas itself, so neither of them is there.
    return logWarning("AtlasSettings_Load : {} / Async:{} / obj:none / atlas:none", settings.path,
                      settings.is_async);
  }
  Dbg::Log(fmt::format("AtlasSettings_Load : {} / Async:{} / atlas:OK", settings.path,
                       settings.is_async));
  for (const Ref<Sprite>& sprite : settings.sprite_list) {
    try {
      if (sprite) sprite->set_atlas(atlas);
    } catch (const std::exception& error) {
      Dbg::LogError(fmt::format("atlas_setting_exception: {} --- {}", error.what(), settings.path));
    }
  }
}

void giveFont(std::string_view name, std::span<const Ref<Label>> labels) {
  if (labels.empty()) return;
  const Ptr<Font> font =
      fileLoader().load<Font>(fmt::format("{}{}", LabelSettings::FONT_DIRECTORY_PATH, name));
  for (const Ref<Label>& label : labels) {
    if (label && font) label->set_font(font);
  }
}

}  // namespace

REGISTER_COMPONENT(AtlasSettings);
REGISTER_COMPONENT(LabelSettings);

void AtlasSettings::onFirstFrame() {
  if (m_is_run_start_time) setAtlas();
}

void AtlasSettings::setAtlas(Action callback) {
  addCallback(callback);
  Dbg::Log(fmt::format("AtlasSettings_Set: set={}", m_is_set));
  if (m_is_set) return m_target.take()();
  if (std::exchange(m_is_busy, true)) return;
  // This call counts too, so that it completes also without any atlas.
  m_loading_count = m_settings_list.size() + 1;
  for (const Settings& settings : m_settings_list) load(settings);
  onAnswered();
}

void AtlasSettings::load(const Settings& settings) {
  const Callback<void(Ptr<Atlas>)> arrived = bind(this, [this, settings](Ptr<Atlas> atlas) {
    handOut(atlas, settings);
    onAnswered();
  });
  if (!settings.is_async) return arrived(fileLoader().load<Atlas>(settings.path));
  if (!fileLoader().loadAsync<Atlas>(settings.path, arrived)) arrived(nullptr);
}

void AtlasSettings::onAnswered() {
  if (--m_loading_count > 0) return;
  m_is_set = true;
  m_is_busy = false;
  m_target.take()();
}

void LabelSettings::setLabel(onComplete r) {
  addCallback(r);
  if (!m_is_setdata) {
    giveFont(FONT01_28_NAME, m_Font01_28_list);
    giveFont(FONT02_32_NAME, m_Font02_32_list);
    giveFont(FONT03_40_NAME, m_Font03_40_list);
    giveFont(FONT04_64_NAME, m_Font04_64_list);
  }
  complete();
}

void LabelSettings::complete() {
  m_is_setdata = true;
  m_target.take()();
}

}  // namespace ui::common
