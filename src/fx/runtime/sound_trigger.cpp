/*
 * Starts an effect's sound events as a plug's ratio passes theirs, and keeps 3D sounds at the
 * effect's position. The events belong to the effect; a trigger holds just an index range into
 * them and the ratio it last saw. `Update` compares that ratio with the new one to find what is
 * due, and `OnLooped` sets it back.
 */
#include "fx/runtime/sound_trigger.h"

#include "engine/media/audio_player.h"
#include "engine/media/cue_sheet.h"
#include "fx/runtime/zob_fx_manager.h"

namespace zorbe {
namespace {

void follow(const zobFX& fx, const zobFXSoundInfo& info) {
  if (info.audio_source && info.type == SOUNDTYPE::ST_3D)
    info.audio_source->setPosition(fx.object()->position());
}

}  // namespace

zobFXSoundInfo::zobFXSoundInfo(zobMemReader& reader) {
  reader.read(id, type, loop);
  reader.Skip(2);
  reader.read(ratio, volume, distance_min, distance_max);
  clip_name = reader.popString();
  if (type == SOUNDTYPE::ST_2D) distance_min = distance_max = std::numeric_limits<float>::max();
}

void zobFXSoundTrigger::Update(zobFX& fx, float ratio) {
  const std::span<zobFXSoundInfo> infos = fx.GetSoundInfos();
  if (ratio < 0 || ratio == m_last_ratio || !FitsIn(infos.size())) return;
  // A ratio that went backwards means that the window has started again, so everything from 0 up
  // to the new ratio is due.
  const float passed = ratio < m_last_ratio ? kNotStarted : m_last_ratio;
  m_last_ratio = ratio;
  for (zobFXSoundInfo& info : infos.subspan(m_info_top, m_info_num)) {
    // Open below and closed above: going from 0.25 to 0.5 plays an event at 0.5 now, and the next
    // step does not repeat it.
    if (info.ratio > passed && info.ratio <= ratio) Play(fx, info);
    follow(fx, info);
  }
}

// Just before the loop's start, so that an event at 0 plays again.
void zobFXSoundTrigger::OnLooped(float loop_start_rate) {
  m_last_ratio = loop_start_rate - std::numeric_limits<float>::denorm_min();
}

void zobFXSoundTrigger::Play(zobFX& fx, zobFXSoundInfo& info) {
  const zobFXManager& manager = zobFXManager::get();
  if (manager.PlaySoundDelegate) return manager.PlaySoundDelegate(&fx, info);

  // The player is kept, so the lookup, the volume and the hook run once. An unknown clip leaves no
  // player and is looked up again at its next turn.
  if (!info.audio_source) {
    const std::optional<int32_t> cue = manager.GetAudioClip(info.clip_name);
    if (!cue) return;
    info.cue_id = *cue;
    info.audio_source = makePtr<AudioPlayer>();
    info.audio_source->set_volume(clamp01(info.volume));
    manager.InitSoundDelegate(&fx, info);
  }
  info.audio_source->start(CueSheet::holding(info.cue_id), info.cue_id);
  info.audio_source->setLoops(info.loop);
  if (info.distance_min != 0 || info.distance_max != 0)
    info.audio_source->setRange(info.distance_min, info.distance_max);
}

}  // namespace zorbe
