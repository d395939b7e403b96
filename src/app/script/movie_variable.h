#pragma once

#include "script/display/scene_object_variable.h"

class MoviePlayer_forMovieKit;

// Plays a movie for a script. A "Wait" on it lasts until the movie ends, or a touch skips it.
class ScriptorVariableMovie : public ScriptorVariableSceneObject {
 public:
  using ScriptorVariableSceneObject::ScriptorVariableSceneObject;

  void release() override;
  TYPE getType() const override { return TYPE::MOVIE; }
  bool execCommand(ScriptorBase& scriptor, std::string_view cmd) override;
  bool isWait() override;

  // Plays a movie as the running battle's; nothing outside a battle. Start-up sets it.
  static inline Callback<std::optional<Ptr<MoviePlayer_forMovieKit>>(const std::string& name)>
      play_in_battle;

 private:
  NAMED_ENUM(PLAY_TYPE, int32_t, DEFAULT, BATTLE);

  bool execPlay(ScriptorBase& scriptor);

  Ptr<MoviePlayer_forMovieKit> m_movie;
  bool m_is_skip = false;
};
