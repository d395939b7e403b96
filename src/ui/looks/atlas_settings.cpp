#include "ui/looks/atlas_settings.h"

#include "assets/file_loader.h"
#include "engine/templates/template.h"
#include "shared/log/dbg.h"

namespace ui::common {
namespace {

std::string_view found(bool is_there) { return is_there ? "OK" : "none"; }

// An atlas comes as itself; a template, which makes scene objects, never carries one.
void handOut(const Ptr<Asset>& loaded, const AtlasSettings::Settings& settings) {
  const Ptr<Atlas> atlas = loaded.as<Atlas>();
  if (!atlas) {
    return logWarning("AtlasSettings_Load : {} / Async:{} / obj:{} / sceneObject:{} / atlas:none",
                      settings.path, settings.is_async, found(bool(loaded)),
                      found(bool(loaded.as<Template>())));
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

}  // namespace

REGISTER_COMPONENT(AtlasSettings);
REGISTER_COMPONENT(LabelSettings);

void AtlasSettings::onFirstFrame() {
  if (m_is_run_start_time) setAtlas();
}

void AtlasSettings::setAtlas(onComplete callback) {
  addCallback(callback);
  Dbg::Log(fmt::format("AtlasSettings_Set: set={}", m_is_set));
  if (m_is_set) return m_target.take()();
  if (std::exchange(m_is_busy, true)) return;
  // This call counts too, so that it completes also without any atlas.
  m_loading_count = static_cast<int32_t>(m_settings_list.size()) + 1;
  for (const Settings& settings : m_settings_list) load(settings);
  onAnswered();
}

void AtlasSettings::load(const Settings& settings) {
  const Callback<void(Ptr<Asset>)> arrived = bind(this, [this, settings](Ptr<Asset> loaded) {
    handOut(loaded, settings);
    onAnswered();
  });
  if (!settings.is_async) return arrived(fileLoader().load(settings.path));
  if (!fileLoader().loadAsync<Asset>(settings.path, arrived)) arrived(nullptr);
}

void AtlasSettings::onAnswered() {
  if (--m_loading_count > 0) return;
  m_is_set = true;
  m_is_busy = false;
  m_target.take()();
}

void whenTextsReady(const Ref<SceneObject>& obj, Action then) {
  const Ref<AtlasSettings> atlases = obj->getComponent<AtlasSettings>();
  if (!atlases) return then();
  const Ref<LabelSettings> labels = obj->getComponentInChildren<LabelSettings>(Search::All);
  atlases->setAtlas([labels, then] { labels ? labels->setLabel(then) : then(); });
}

void LabelSettings::setLabel(onComplete r) {
  addCallback(r);
  _set();
}

void LabelSettings::complete() {
  m_is_setdata = true;
  m_is_busy = false;
  m_target.take()();
}

void LabelSettings::_set() {
  if (m_is_setdata) return m_target.take()();
  if (m_is_busy) return;
  m_is_busy = true;
  m_needed = 0;
  m_finished = 0;
  for (const FontBit bit : {FONT01_28, FONT02_32, FONT03_40, FONT04_64}) {
    if (!listOf(bit).empty()) m_needed |= bit;
  }
  // Nothing to load would otherwise never complete, and its callbacks would never come.
  if (m_needed == 0) return complete();
  if (m_needed & FONT01_28) loadFont(FONT01_28_NAME, FONT01_28);
  if (m_needed & FONT02_32) loadFont(FONT02_32_NAME, FONT02_32);
  if (m_needed & FONT03_40) loadFont(FONT03_40_NAME, FONT03_40);
  if (m_needed & FONT04_64) loadFont(FONT04_64_NAME, FONT04_64);
}

void LabelSettings::loadFont(std::string_view name, FontBit bit) {
  const std::string path = fmt::format("{}{}", FONT_DIRECTORY_PATH, name);
  fileLoader().load(path,
                    bind(this, [this, bit, path](const std::string&, const Ptr<Asset>& asset) {
                      onFontLoaded(bit, path, asset);
                    }));
}

// A failure while giving out a font still reaches the loader, but its list counts as done first, so
// that the screen's texts still come.
void LabelSettings::onFontLoaded(FontBit bit, const std::string& path, const Ptr<Asset>& asset) {
  try {
    if (const Ptr<Font> font = asset.as<Font>()) assignFont(bit, path, font);
  } catch (...) {
    finishFont(bit);
    throw;
  }
  finishFont(bit);
}

// A label is disabled while it takes its font, so that it is rebuilt once, with the new font.
void LabelSettings::assignFont(FontBit bit, const std::string& path, const Ptr<Font>& font) {
  for (const Ref<Label>& label : listOf(bit)) {
    if (!label) continue;
    const bool is_enabled = label->enabled();
    label->set_enabled(false);
    try {
      label->set_font(font);
    } catch (const std::exception& error) {
      label->set_enabled(is_enabled);
      if (bit != FONT02_32) throw;
      Dbg::LogError(fmt::format("label_sttetting_exceptin: {} --- {}", error.what(), path));
      continue;
    }
    label->set_enabled(is_enabled);
  }
}

void LabelSettings::finishFont(FontBit bit) {
  m_finished |= bit;
  if (m_finished == m_needed) complete();
}

std::vector<Ref<Label>>& LabelSettings::listOf(FontBit bit) {
  switch (bit) {
    case FONT01_28: return m_Font01_28_list;
    case FONT02_32: return m_Font02_32_list;
    case FONT03_40: return m_Font03_40_list;
    case FONT04_64: return m_Font04_64_list;
  }
  return m_Font_dbg_list;
}

}  // namespace ui::common
