/*
 * Reads sheets of cues from an archive and lists them by name for lookup. Adding one parses its
 * text and, if the audio output is open, decodes a wave for each cue, at once or in the
 * background, and turns it into a buffer. Loading marks a cue unplayable until its buffer exists,
 * and a cue is handed out only while it is playable.
 */
#include "engine/media/cue_sheet.h"

#include <sstream>

#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/io/background.h"
#include "engine/media/archive_binder.h"
#include "engine/media/decoder.h"

namespace engine {
namespace {

// A shorter sound is decoded on the spot, so that a button's click does not come a frame late.
constexpr double kLongSoundSeconds = 3;

std::map<std::string, Ptr<CueSheet>, std::less<>>& listed() {
  static std::map<std::string, Ptr<CueSheet>, std::less<>> sheets;
  return sheets;
}

const FrameSystem kReset(Phase::Reset, [] { listed().clear(); });

}  // namespace

Ptr<CueSheet> CueSheet::add(const std::string& name, std::string_view file,
                            std::string_view waveBank, const ArchiveBinder& binder) {
  if (!binder.contains(file)) return nullptr;
  const auto sheet = makePtr<CueSheet>();
  try {
    sheet->parse(binder.read(file), file, waveBank);
    // Without an output the cues keep no buffer but stay playable, so they run silently for the
    // seconds in the sheet.
    if (AudioOutput::isOpen()) {
      for (const auto& [id, cue] : sheet->m_cues) sheet->loadWave(cue, binder);
    }
  } catch (const Error& error) {
    reportException(error);
    return nullptr;
  }
  // Reached only after parsing and loading, so a failed sheet leaves an earlier one of the same
  // name listed. A good one replaces it.
  return listed()[name] = sheet;
}

void CueSheet::remove(std::string_view name) { listed().erase(std::string(name)); }

Ptr<CueSheet> CueSheet::find(std::string_view name) {
  const auto found = listed().find(name);
  return found == listed().end() ? nullptr : found->second;
}

Ptr<CueSheet> CueSheet::holding(int32_t cueId) {
  // The list is ordered by name, which decides between sheets that share a cue number.
  for (const auto& [name, sheet] : listed()) {
    if (sheet->m_cues.contains(cueId)) return sheet;
  }
  return nullptr;
}

bool CueSheet::isLoading() const {
  return std::ranges::any_of(m_decoding, [](const auto& job) { return !job->isDone(); });
}

std::optional<Voice::Sound> CueSheet::sound(int32_t cueId) const {
  const auto found = m_cues.find(cueId);
  if (found == m_cues.end() || !found->second->isPlayable) return std::nullopt;
  return found->second->sound;
}

void CueSheet::parse(std::string_view text, std::string_view file, std::string_view waveBank) {
  for (const std::string& line : split(text, '\n', EmptyPieces::Drop)) {
    const auto cue = makePtr<Cue>();
    int32_t id = 0;
    std::string repeat;
    std::istringstream fields(line);
    if (!(fields >> id >> cue->sound.category >> cue->sound.seconds >> repeat)) {
      fail("{}: the cue sheet is damaged", file);
    }
    cue->sound.loops = repeat == "loop";
    if (!(fields >> cue->waveFile)) cue->waveFile = waveBank;
    // When a number appears twice, the first line wins, as `emplace` does not overwrite.
    m_cues.emplace(id, cue);
  }
}

void CueSheet::loadWave(const Ptr<Cue>& cue, const ArchiveBinder& binder) {
  cue->isPlayable = false;
  const auto wave = makePtr<Wave>();
  // The file is read here, before any job starts, so decoding does not use the binder.
  auto decode = [wave, bytes = binder.read(cue->waveFile), name = cue->waveFile,
                 seconds = cue->sound.seconds] {
    *wave = decodeWave(bytes, name);
    if (wave->samples.empty()) fail("{}: there is no sound in it", name);
    // A codec pads the end, which would be a gap in a loop.
    if (seconds > 0 && seconds < wave->seconds()) {
      // Rounds before multiplying by the channels, so the cut never splits a pair: 1.5 seconds at
      // 44,100 are 66,150 pairs, or 132,300 values.
      wave->samples.resize(std::lround(seconds * wave->sampleRate) * Wave::kChannels);
    }
  };
  const auto upload = [wave, cue] {
    if (wave->samples.empty()) return;
    cue->sound.buffer = makePtr<SoundBuffer>(*wave);
    cue->isPlayable = true;
    *wave = {};
  };

  // An error while decoding a short sound reaches `add`, which then refuses the whole sheet.
  if (cue->sound.seconds >= kLongSoundSeconds) {
    m_decoding.push_back(Background::run(std::move(decode), upload));
  } else {
    decode();
    upload();
  }
}

}  // namespace engine
