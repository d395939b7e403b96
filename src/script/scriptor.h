#pragma once

#include "script/scriptor_base.h"

class SoundData2D;

// The script of a screen: adds fades, walls, waiting for a touch, sound and the time scales.
class Scriptor : public ScriptorBase {
 public:
  // Commands of the screens above the scripts, by name. Start-up registers them.
  static inline std::map<std::string, Callback<RES(ScriptorBase&)>, std::less<>> game_commands;

  void clear() override;
  void update(float time) override;
  bool isWait() override;
  // Stops the effects and voices that it started. Ending or clearing the script does not.
  void clearSound();

 protected:
  RES execFunctionCommand(std::string_view cmd) override;
  bool holdsWhileSkipping() const override;

 private:
  struct Area {
    Vec2 size;
    Vec2 top_left;
  };

  RES execScreenEffect(std::string_view cmd);
  RES _fade(std::optional<Color> start);
  RES _filter(bool is_on);
  RES _hole();
  RES _wall(bool is_up);
  RES _touch();
  RES _touchScreen();
  std::optional<Color> popColor();
  Area popArea();

  // These reach the application, and are defined in app/script.
  RES execAppCommand(std::string_view cmd);
  RES execSound(std::string_view cmd);
  RES _systemTimeScale();
  RES _gameTimeScale();
  void forgetEndedSounds();
  static std::optional<Vec2> clickedPoint();

  std::vector<Ptr<SoundData2D>> m_se_list;
  std::vector<Ptr<SoundData2D>> m_voice_list;
  // While a "Touch" waits: where it must land, from the top left anchor.
  std::optional<Rect> m_touch_area;
};
