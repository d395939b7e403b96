#pragma once

#include "engine/media/audio_output.h"

namespace engine {

class ArchiveBinder;
class Operation;

// Sounds by number. Its file has a line "ID CATEGORY SECONDS once|loop [WAVE_FILE]" for each;
// a cue that names no wave file plays the sheet's wave bank.
class CueSheet {
 public:
  // Loads a sheet and lists it under `name`. Absent when the binder has no such file; a damaged
  // one is also reported as an error.
  static Ptr<CueSheet> add(const std::string& name, std::string_view file,
                           std::string_view waveBank, const ArchiveBinder& binder);
  // Sounds that are playing from it go on.
  static void remove(std::string_view name);
  static Ptr<CueSheet> find(std::string_view name);
  // The first listed sheet that has this cue.
  static Ptr<CueSheet> holding(int32_t cueId);

  // Long sounds are decoded in the background.
  bool isLoading() const;
  // Nothing for an unknown cue, and for one whose wave is still loading or damaged.
  std::optional<Voice::Sound> sound(int32_t cueId) const;

 private:
  struct Cue {
    Voice::Sound sound;
    std::string waveFile;
    bool isPlayable = true;
  };

  void parse(std::string_view text, std::string_view file, std::string_view waveBank);
  void loadWave(const Ptr<Cue>& cue, const ArchiveBinder& binder);

  std::map<int32_t, Ptr<Cue>> m_cues;
  std::vector<Ptr<Operation>> m_decoding;
};

}  // namespace engine
