/*
 * Loads atlases and fonts through the file loader and hands them to the sprites and labels listed
 * for them. Both components put the caller's callback into `m_target`, start their loads one time,
 * keep account of the answers and run the callbacks after the last. A request made during the
 * loads just joins the waiting callbacks. `whenTextsReady` chains the two, atlases before fonts.
 */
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
    // The load gave nothing or an asset of another type, and the log tells the two apart. The
    // sprites keep the atlas they have.
    return logWarning("AtlasSettings_Load : {} / Async:{} / obj:{} / sceneObject:{} / atlas:none",
                      settings.path, settings.is_async, found(bool(loaded)),
                      found(bool(loaded.as<Template>())));
  }
  Dbg::Log(fmt::format("AtlasSettings_Load : {} / Async:{} / atlas:OK", settings.path,
                       settings.is_async));
  for (const Ref<Sprite>& sprite : settings.sprite_list) {
    // Caught inside the loop, so that one failing sprite does not keep the atlas from those after
    // it.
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
  // Tests and sets the flag in one step. A later caller returns here with its callback already
  // added above.
  if (std::exchange(m_is_busy, true)) return;
  // This call counts too, so that it completes also without any atlas.
  m_loading_count = static_cast<int32_t>(m_settings_list.size()) + 1;
  // With two settings the count starts at 3, and two answers and the call below bring it to 0, in
  // whatever order they come. With no settings it starts at 1 and the call below finishes.
  for (const Settings& settings : m_settings_list) load(settings);
  onAnswered();
}

void AtlasSettings::load(const Settings& settings) {
  const Callback<void(Ptr<Asset>)> arrived = bind(this, [this, settings](Ptr<Asset> loaded) {
    handOut(loaded, settings);
    onAnswered();
  });
  if (!settings.is_async) return arrived(fileLoader().load(settings.path));
  // A request that is refused is answered with null here. Otherwise the count would stay above 0
  // and the waiting callbacks would not run.
  if (!fileLoader().loadAsync<Asset>(settings.path, arrived)) arrived(nullptr);
}

void AtlasSettings::onAnswered() {
  if (--m_loading_count > 0) return;
  // Set before the callbacks run, so that one which calls `setAtlas` again is answered at once and
  // starts no second load.
  m_is_set = true;
  m_is_busy = false;
  m_target.take()();
}

void whenTextsReady(const Ref<SceneObject>& obj, Action then) {
  const Ref<AtlasSettings> atlases = obj->getComponent<AtlasSettings>();
  if (!atlases) return then();
  const Ref<LabelSettings> labels = obj->getComponentInChildren<LabelSettings>(Search::All);
  // `labels` is tested when the atlases are in place, not now. If it is null by then, `then` runs
  // without waiting for fonts.
  atlases->setAtlas([labels, then] { labels ? labels->setLabel(then) : then(); });
}

void LabelSettings::setLabel(onComplete r) {
  addCallback(r);
  // The callback has to be added first, because `_set` may complete before it returns.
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
  // The fonts that this load needs and those that have come, one bit for each list.
  const auto progress = makePtr<Progress>();
  // `needed` is final before the first font is requested. If it grew along with the loads, a font
  // that came within its `load` call would match it and complete too early. With labels in the
  // first and third lists it is 1 | 4 = 5, and `finished` reaches 5 when both have come.
  for (const FontBit bit : {FONT01_28, FONT02_32, FONT03_40, FONT04_64}) {
    if (!listOf(bit).empty()) progress->needed |= bit;
  }
  // Nothing to load would otherwise never complete, and its callbacks would never come.
  if (progress->needed == 0) return complete();
  for (const auto& [bit, name] : {std::pair(FONT01_28, FONT01_28_NAME),
                                  {FONT02_32, FONT02_32_NAME},
                                  {FONT03_40, FONT03_40_NAME},
                                  {FONT04_64, FONT04_64_NAME}}) {
    if (progress->needed & bit) loadFont(name, bit, progress);
  }
}

void LabelSettings::loadFont(std::string_view name, FontBit bit, const Ptr<Progress>& progress) {
  const std::string path = fmt::format("{}{}", FONT_DIRECTORY_PATH, name);
  fileLoader().load(
      path, bind(this, [this, bit, path, progress](const std::string&, const Ptr<Asset>& asset) {
        if (const Ptr<Font> font = asset.as<Font>()) assignFont(bit, path, font);
        // Set also when the asset is no font, so that a failed load delays nobody.
        progress->finished |= bit;
        if (progress->finished == progress->needed) complete();
      }));
}

// A label is disabled while it takes its font, so that it is rebuilt once, with the new font.
void LabelSettings::assignFont(FontBit bit, const std::string& path, const Ptr<Font>& font) {
  for (const Ref<Label>& label : listOf(bit)) {
    if (!label) continue;
    const bool is_enabled = label->enabled();
    label->set_enabled(false);
    if (bit == FONT02_32) {
      try {
        label->set_font(font);
      } catch (const std::exception& error) {
        Dbg::LogError(fmt::format("label_sttetting_exceptin: {} --- {}", error.what(), path));
        continue;
      }
    } else {
      label->set_font(font);
    }
    label->set_enabled(is_enabled);
  }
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
