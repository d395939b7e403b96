#pragma once

#include "engine/widgets/label.h"
#include "engine/widgets/sprite.h"
#include "shared/singleton/ozm_component.h"

namespace ui::common {

// Loads a template's downloaded atlases and hands each to its sprites, which the template marks
// with `lateAtlas`. Lists and numbers below it wait until it is done.
class AtlasSettings : public OZMComponent {
 public:
  struct Settings {
    std::string path;
    bool is_async = false;
    std::vector<Ref<Sprite>> sprite_list;
    FIELDS(path, is_async, sprite_list);
  };

  using onComplete = Action;

  // Starts loading unless it has. The callback comes once, at once when all is done already.
  void setAtlas(onComplete callback = {});
  void addCallback(onComplete callback) {
    if (callback) m_target += callback;
  }

  void onFirstFrame() override;

 private:
  void load(const Settings& settings);
  void onAnswered();

  std::vector<Settings> m_settings_list;
  bool m_is_run_start_time = false;
  bool m_is_set = false;
  bool m_is_busy = false;
  Event<> m_target;
  int32_t m_loading_count = 0;
  COMPONENT(AtlasSettings, OZMComponent, BIND(m_settings_list, m_is_run_start_time));
};

// Gives the labels of a screen their fonts. One whose font is missing keeps its own.
class LabelSettings : public OZMComponent {
 public:
  static constexpr std::string_view FONT_DIRECTORY_PATH = "03_UI_Assets/Font/";
  static constexpr std::string_view FONT01_28_NAME = "Font01_28";
  static constexpr std::string_view FONT02_32_NAME = "Font02_32";
  static constexpr std::string_view FONT03_40_NAME = "Font03_40";
  static constexpr std::string_view FONT04_64_NAME = "Font04_64";

  using onComplete = Action;

  // The callback comes once the fonts are in place, at once when they are already.
  void setLabel(onComplete r = {});
  void addCallback(onComplete r) {
    if (r) m_target += r;
  }
  void complete();

  void onCreate() override { _set(); }

 private:
  // One bit for each font list, in the order in which the fonts load.
  enum FontBit : uint32_t { FONT01_28 = 1, FONT02_32 = 2, FONT03_40 = 4, FONT04_64 = 8 };

  void _set();
  struct Progress {
    uint32_t needed = 0;
    uint32_t finished = 0;
  };
  void loadFont(std::string_view name, FontBit bit, const Ptr<Progress>& progress);
  void assignFont(FontBit bit, const std::string& path, const Ptr<Font>& font);
  std::vector<Ref<Label>>& listOf(FontBit bit);

  std::vector<Ref<Label>> m_Font01_28_list;
  std::vector<Ref<Label>> m_Font02_32_list;
  std::vector<Ref<Label>> m_Font03_40_list;
  std::vector<Ref<Label>> m_Font04_64_list;
  // No template lists labels here and no font is loaded for it.
  std::vector<Ref<Label>> m_Font_dbg_list;
  bool m_is_setdata = false;
  bool m_is_busy = false;
  Event<> m_target;
  COMPONENT(LabelSettings, OZMComponent,
            BIND(m_Font01_28_list, m_Font02_32_list, m_Font03_40_list, m_Font04_64_list));
};

// Runs `then` once the object's atlases are in place and then the fonts of the label settings on or
// below it, when it has any; at once when the object has no atlas settings.
void whenTextsReady(const Ref<SceneObject>& obj, Action then);

}  // namespace ui::common
