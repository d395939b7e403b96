#pragma once

#include "fx/runtime/file_format.h"
#include "fx/runtime/mem_reader.h"

namespace engine {
class AudioPlayer;
}

namespace zorbe {

class zobFX;

// One sound event of an effect.
struct zobFXSoundInfo {
  explicit zobFXSoundInfo(zobMemReader& reader);

  int32_t id = 0;
  SOUNDTYPE type = SOUNDTYPE::ST_2D;
  bool loop = false;
  // Where in its plug's window it plays.
  float ratio = 0;
  float volume = 1;
  float distance_min = 0;
  float distance_max = 0;
  std::string clip_name;
  // Made at the first play, unless the game plays it. The sound ends with the effect.
  Ptr<AudioPlayer> audio_source;
  int32_t cue_id = 0;
};

// Plays a run of the effect's sound events as its plug's time passes them.
class zobFXSoundTrigger {
 public:
  explicit zobFXSoundTrigger(zobMemReader& reader) { reader.read(m_info_top, m_info_num); }

  bool FitsIn(size_t info_count) const { return size_t{m_info_top} + m_info_num <= info_count; }

  void Init() { m_last_ratio = kNotStarted; }
  void Update(zobFX& fx, float ratio);
  void OnLooped(float loop_start_rate);

 private:
  static constexpr float kNotStarted = -1;
  static void Play(zobFX& fx, zobFXSoundInfo& info);

  uint32_t m_info_top = 0;
  uint32_t m_info_num = 0;
  float m_last_ratio = kNotStarted;
};

}  // namespace zorbe
