// Volumes, playing and cue sheets. Archives and downloads are in sound_mgr_archives.cpp.

#include "app/sound/sound_mgr.h"

#include "assets/archives/cpk_mgr.h"
#include "engine/core/text.h"
#include "engine/io/files.h"
#include "engine/io/stored_settings.h"
#include "engine/media/cue_sheet.h"

namespace {

using enum Sound::SOUND_CATEGORY;

// A master level, multiplied with the player's own music volume: at a volume of 0.5 the music goes
// to 0.05 under a jingle, before clamping.
constexpr float kDuckedLevel = 0.1f;
constexpr float kDuckSeconds = 0.1f;
constexpr float kReturnSeconds = 2;

// Can be null, so each user tests the binder before reading from it.
Ptr<ArchiveBinder> soundBinder() { return CPKMgr::Instance()->getBinder(SoundMgr::BINDER_NAME); }

Ptr<CpkFileCsvData> storyVoiceRow(int32_t story_mainid) {
  return CPKMgr::Instance()->getCsvData(
      formatText(SoundMgr::STORY_VOICE_FILE_NAME_FORMAT, story_mainid));
}

}  // namespace

// Returns false with nothing changed while the audio output is not ready, so it can be tried
// again. On a manager that is already running, `finalize` clears the old state first.
bool SoundMgr::initialize() {
  if (!AudioOutput::isReady()) return false;
  finalize();
  // Under the manager's object, the root lives as long as the manager does.
  m_sound_root = SceneObject::findComponent<SoundRoot>();
  if (m_sound_root) m_sound_root->object()->setParent(object());
  CPKMgr::Instance()->registBinder(BINDER_NAME);
  m_download_mode = DOWNLOAD_SOUND_MODE(StoredSettings::getInt(kDownloadModeKey));
  if (m_download_mode == DOWNLOAD_SOUND_MODE::NULL_) m_download_mode = DOWNLOAD_SOUND_MODE::EASY;
  m_download_soundcpk_list.clear();
  // Must come before `InitializeVolume`, which multiplies the music volume by this value.
  m_bgm_master_vol.init(MASTER_BGM_VOL, MASTER_BGM_VOL, 0);
  InitializeVolume();
  // The first late frame measures its time step from here.
  m_last_time = Time::realNow();

  // If the archive manager is not up yet, the binding is left out and initialization still
  // succeeds.
  if (CPKMgr::Instance()->initialized()) {
    bindCpkFromStreamingAssets(INIT_CPK_NAME);
    initialCpkBind();
  }
  m_initialized = true;
  return true;
}

void SoundMgr::finalize() {
  // A second call, or one before `initialize`, ends here.
  if (!std::exchange(m_initialized, false)) return;
  releaseMusic(CURRENT);
  releaseMusic(LAST);
  m_bgm_id = Sound::kNoMusic;
  // The list is emptied before its sounds are released. Sounds go first, then the cue sheets, and
  // then the archives that the sheets came from.
  for (const auto& sound : std::exchange(m_sound_data_list, {})) releaseSound(sound);
  removeCueSheetAll();
  // `getInstance` is used with a test because the archive manager may no longer exist at this
  // point.
  if (const Ref<CPKMgr> archives = CPKMgr::getInstance()) {
    archives->unbindCpkAll(BINDER_NAME);
    archives->unregistBinder(BINDER_NAME);
  }
  m_sound_root = nullptr;
  m_load_status = LOAD_STATUS::FINISH;
  m_binds_under_way = 0;
  ++m_bind_round;
  m_destroy_list.clear();
}

void SoundMgr::onAppPause(bool paused) { AudioOutput::setPaused(paused); }

void SoundMgr::InitializeVolume() {
  m_bgm_vol = StoredSettings::getFloat(kBgmVolumeKey, Sound::DEFAULT_BGM_VOL);
  m_se_vol = StoredSettings::getFloat(kSeVolumeKey, Sound::DEFAULT_SE_VOL);
  m_voice_vol = StoredSettings::getFloat(kVoiceVolumeKey, Sound::DEFAULT_VOICE_VOL);
  // Has to follow the three reads, since it sends those volumes to the output.
  setEnableSound(StoredSettings::getInt(kMuteKey) == 0);
}

// Every volume is sent again so that the switch takes effect at once. The three categories are
// enough, because the 3D and jingle categories share their stored volumes.
void SoundMgr::setEnableSound(bool b) {
  m_is_enable_sound = b;
  for (const Category category : {BGM, SE, VOICE}) {
    setCategoryVolume(category, getCategoryVolume(category));
  }
}

// Stores the volume as given and sends the output a scaled, clamped level, or 0 while sound is
// off. The wanted volume thus survives muting and returns when sound is enabled again.
void SoundMgr::setCategoryVolume(Category category, float vol) {
  // Used as indexes into `CATEGORY_NAME`, so the order must match that table.
  enum Output { kBgm, kSe, kVoice, kJingle };
  const auto apply = [&](Output output, float master) {
    const float level = m_is_enable_sound ? std::clamp(vol * master, MIN_VOL, MAX_VOL) : 0;
    AudioOutput::setCategoryVolume(CATEGORY_NAME[output], level);
  };
  switch (category) {
    // The music master moves during a fade, so `updateMusic` calls this again on each frame of it.
    case BGM: m_bgm_vol = vol; return apply(kBgm, static_cast<float>(m_bgm_master_vol.getValue()));
    case SE:
    case SE3D:
    case JINGLE:
      m_se_vol = vol;
      apply(kSe, MASTER_SE_VOL);
      return apply(kJingle, MASTER_SE_VOL);
    case VOICE:
    case VOICE3D: m_voice_vol = vol; return apply(kVoice, MASTER_VOICE_VOL);
  }
}

float SoundMgr::getCategoryVolume(Category category) const {
  switch (category) {
    case BGM: return m_bgm_vol;
    case SE:
    case SE3D:
    case JINGLE: return m_se_vol;
    case VOICE:
    case VOICE3D: return m_voice_vol;
  }
  // Reached only by a value outside the enumerators above.
  return -1;
}

// Cross-fades: the new music starts at volume 0 and rises while the old one falls over the same
// time. If the new music is refused, the old one and its id stay untouched.
bool SoundMgr::playBGM(int32_t id, float fade_time) {
  if (id == Sound::kNoMusic) {
    m_bgm_id = id;
    moveOutMusic(fade_time);
    return true;
  }
  if (id == m_bgm_id) return true;

  const Ptr<SoundData2D> music = playSound2D(BGM, id, 0, BGM_PRIORITY, 0);
  if (!music) return false;
  m_bgm_id = id;
  // With no current music, the outgoing slot is left alone, so music that is still fading out
  // after a `kNoMusic` request can finish its fade.
  if (m_bgm_data[CURRENT]) moveOutMusic(fade_time);
  m_bgm_data[CURRENT] = music;
  music->fadeTo(1, fade_time);
  return true;
}

// At most one piece of music fades out at a time. Going quickly from A to B to C cuts A off, fades
// B out and brings C in.
void SoundMgr::moveOutMusic(float fade_time) {
  releaseMusic(LAST);
  m_bgm_data[LAST] = std::exchange(m_bgm_data[CURRENT], nullptr);
  if (m_bgm_data[LAST]) m_bgm_data[LAST]->fadeTo(0, fade_time);
}

void SoundMgr::releaseMusic(BGM_KIND slot) {
  releaseSound(std::exchange(m_bgm_data[slot], nullptr));
}

Ptr<SoundData2D> SoundMgr::playSE(int32_t id, float vol, float degress_vol_ratio_overlay) {
  return playSound2D(SE, id, vol, SE_PRIORITY, degress_vol_ratio_overlay);
}

Ptr<SoundData2D> SoundMgr::playVoice(int32_t id, float vol) {
  return playSound2D(VOICE, id, vol, VOICE_PRIORITY, 0);
}

Ptr<SoundData2D> SoundMgr::playJingle(int32_t id, float vol) {
  const Ptr<SoundData2D> jingle = playSound2D(JINGLE, id, vol, SE_PRIORITY, 0);
  // Lowers the master and not `m_bgm_vol`, so the player's setting is kept for the return.
  if (jingle) fadeMasterTo(kDuckedLevel, kDuckSeconds);
  return jingle;
}

// Starts from the present value, so turning round in the middle of a fade causes no jump.
void SoundMgr::fadeMasterTo(float level, float seconds) {
  m_bgm_master_vol.init(m_bgm_master_vol.getValue(), level, seconds);
}

// Gives null for a 3D category or an id without a cue sheet file. Otherwise the sound is returned
// at once, perhaps before its sheet has loaded, with the volume already set on its player.
Ptr<SoundData2D> SoundMgr::playSound2D(Category category, int32_t id, float vol, int32_t priority,
                                       float degress_vol_ratio_overlay) {
  const bool is2D = category == BGM || category == SE || category == VOICE || category == JINGLE;
  if (!is2D || !isExistCueSheetFile(id)) return nullptr;

  const auto sound = makePtr<SoundData2D>(id, category);
  sound->set_vol(vol);
  sound->degressVolumeRatioOverlay = degress_vol_ratio_overlay;
  startWhenLoaded(sound, priority);
  // Music is left out of the list below, because the two music slots update and release it.
  if (category == BGM) return sound;

  // Runs before the new sound is added, so that it does not lower itself. The cast holds because
  // only `SoundData2D` ever answers true to `isDegressOverlay`.
  for (const auto& playing : m_sound_data_list) {
    if (playing->isDegressOverlay()) playing.as<SoundData2D>()->lowerForOverlay();
  }
  m_sound_data_list.push_back(sound);
  return sound;
}

// A sound that cannot start gives its cue sheet back at once, also when the sheet loaded over
// frames, and counts as ended, so the late-frame pass or the next change of music drops it.
void SoundMgr::startWhenLoaded(const Ptr<SoundData2D>& sound, int32_t priority) {
  const CUESHEET_CATEGORY category = cnvCueSheetCategory(sound->category);
  const auto onReady = [this, sound, priority](const Ptr<CueSheet>& sheet) {
    // The player is gone if the sound was released while the sheet was loading; nothing starts
    // then, and the next line lets go of the sheet.
    if (sound->player) sound->player->start(sheet, sound->id, priority);
    if (!sound->isValid()) releaseSound(sound);
  };
  startRoutine(PrepareCueSheet(category, sound->id, bind(this, onReady)));
  // A sheet that was loaded already has answered by now, before its count was noted.
  m_holds.emplace_back(sound, getCueSheetInfo(getCueSheetFileName(sound->id), category));
  // Repeats the check made in `onReady`: when the routine answered at once, the release there
  // found no hold yet and could not give the sheet back.
  if (!sound->isValid()) releaseSound(sound);
}

// Plays straight from an audio source added to the caller's object. No cue sheet hold is recorded,
// so `returnCueSheet` finds nothing to do for a 3D sound.
Ptr<SoundData3D> SoundMgr::playSound3D(Category category, int32_t id, Ref<SceneObject> obj,
                                       float vol) {
  if (!obj || (category != SE3D && category != VOICE3D)) return nullptr;
  const auto sound = makePtr<SoundData3D>(id, category);
  sound->source = obj->addComponent<AudioSource>();
  sound->set_vol(vol);
  sound->source->play(id);
  if (!sound->isValid()) {
    releaseSound(sound);
    return nullptr;
  }
  m_sound_data_list.push_back(sound);
  return sound;
}

// Makes an object at the position to carry the sound. The sound owns that object only after a
// successful start; on failure it is destroyed here, since the sound's own release does not know
// of it.
Ptr<SoundData3D> SoundMgr::playSound3D(Category category, int32_t id, Vec3 pos, float vol) {
  const Ref<SceneObject> carrier =
      SceneObject::create("Sound3D", m_sound_root ? m_sound_root->object() : nullptr);
  carrier->set_localPosition(pos);
  const Ptr<SoundData3D> sound = playSound3D(category, id, carrier, vol);
  if (sound) {
    sound->ownObject = carrier;
  } else {
    destroy(carrier);
  }
  return sound;
}

// Accepts null. A repeated call does not lower the sheet's count twice, because the first one
// erased the hold.
void SoundMgr::releaseSound(const Ptr<SoundDataBase>& sound_data) {
  if (!sound_data) return;
  returnCueSheet(sound_data);
  sound_data->release();
}

// Takes back one use of a sheet and removes the sheet with the last one. From a count of 3, two
// returns leave 2 and 1 and keep it; the third reaches 0.
void SoundMgr::returnCueSheet(const Ptr<SoundDataBase>& sound) {
  const auto hold = std::ranges::find_if(m_holds, [&](auto& held) { return held.first == sound; });
  if (hold == m_holds.end()) return;
  // Copied out before the erase, which destroys the entry that `hold` points to.
  const Ptr<CueSheetInfo> info = hold->second;
  m_holds.erase(hold);
  if (!info || --info->play_count > 0) return;
  // It is no longer listed after a `removeCueSheet`, and its name may be in use again by then.
  if (std::erase(m_cuesheet_info_list, info) != 0) CueSheet::remove(info->name);
}

void SoundMgr::registDestory(const Ptr<SoundDataBase>& sound_data) {
  if (sound_data) m_destroy_list.push_back(sound_data);
}

// Only stops the sounds. Those still in `m_sound_data_list` give back their cue sheets in the next
// late-frame pass, which finds them ended.
void SoundMgr::execDestroy() {
  for (const auto& sound : std::exchange(m_destroy_list, {})) sound->release();
}

void SoundMgr::execDestroy(Category category, int32_t id) {
  std::erase_if(m_destroy_list, [&](const Ptr<SoundDataBase>& sound) {
    if (sound->category != category || sound->id != id) return false;
    sound->release();
    return true;
  });
}

void SoundMgr::onLateFrame() {
  const auto delta =
      static_cast<float>(Time::realNow() - std::exchange(m_last_time, Time::realNow()));
  updateMusic(delta);
  updateSounds(delta);
  // Sounds that ended by themselves need no later destroy, and keeping them here would only hold
  // their memory.
  std::erase_if(m_destroy_list, [](const auto& sound) { return sound->isEnd(); });
}

void SoundMgr::updateMusic(float delta) {
  if (!m_bgm_master_vol.isEnd()) {
    m_bgm_master_vol.update(delta);
    // Passes the unchanged music volume so that it is multiplied by the new master value.
    setCategoryVolume(BGM, m_bgm_vol);
  }
  const Ptr<SoundData2D> last = m_bgm_data[LAST];
  // Tested before the updates below, so the frame that completes a fade still sets its final
  // volume, and the release follows one frame later.
  if (last && (last->isEnd() || last->fade.isEnd())) releaseMusic(LAST);
  for (const auto& music : m_bgm_data) {
    if (music) music->update(delta);
  }
}

void SoundMgr::updateSounds(float delta) {
  for (size_t i = 0; i < m_sound_data_list.size();) {
    // This copy keeps the sound alive after the erase, for the category test below. The index
    // stays put then, because the next sound has moved into its place.
    const Ptr<SoundDataBase> sound = m_sound_data_list[i];
    if (!sound->isEnd()) {
      sound->update(delta);
      ++i;
      continue;
    }
    // An ended sound goes through `releaseSound` and not through its own `update`, which would
    // release it without returning the cue sheet.
    releaseSound(sound);
    m_sound_data_list.erase(m_sound_data_list.begin() + static_cast<std::ptrdiff_t>(i));
    // Comes after the erase, so the jingle that just ended is not counted as still playing.
    if (sound->category == JINGLE) returnMusicAfterJingles();
  }
}

// Also while the duck is still under way: a jingle shorter than the duck would otherwise leave the
// music down until another one ends.
void SoundMgr::returnMusicAfterJingles() {
  const bool isDown = !m_bgm_master_vol.isEnd() || m_bgm_master_vol.getValue() < MASTER_BGM_VOL;
  const bool anyJingle = std::ranges::any_of(
      m_sound_data_list, [](const auto& sound) { return sound->category == JINGLE; });
  // With two jingles overlapping, the end of the first leaves the music down, and the end of the
  // second brings it back.
  if (isDown && !anyJingle) fadeMasterTo(MASTER_BGM_VOL, kReturnSeconds);
}

std::string SoundMgr::getCueSheetFileName(std::string_view fn) {
  return formatText(CUESHEET_NAME_FORMAT, fn);
}

std::string SoundMgr::getWaveBankFileName(std::string_view fn) {
  return formatText(WAVEBANK_NAME_FORMAT, fn);
}

bool SoundMgr::isBound(std::string_view file) {
  const Ptr<ArchiveBinder> binder = soundBinder();
  return binder && binder->contains(file);
}

// Whatever is neither an effect nor a voice counts as music here, and that includes `JINGLE`.
SoundMgr::CUESHEET_CATEGORY SoundMgr::cnvCueSheetCategory(Category category) {
  if (category == SE || category == SE3D) return CUESHEET_CATEGORY::SE;
  if (category == VOICE || category == VOICE3D) return CUESHEET_CATEGORY::VOICE;
  return CUESHEET_CATEGORY::BGM;
}

// Sorts by the spelling of the enumerator, so renaming one can change its category. `CHAT_VOICE`
// is the one `_VOICE` name that goes with music.
SoundMgr::CUESHEET_CATEGORY SoundMgr::cnvCueSheetCategory(CPK_FILE_TYPE cpk_file_type) {
  const std::string_view name = enumName(cpk_file_type);
  if (name == "SE" || name.ends_with("_SE")) return CUESHEET_CATEGORY::SE;
  const bool isVoice = name.ends_with("_VOICE") && cpk_file_type != CPK_FILE_TYPE::CHAT_VOICE;
  return isVoice ? CUESHEET_CATEGORY::VOICE : CUESHEET_CATEGORY::BGM;
}

// Both name and category must match, so one name can be listed once for each category.
Ptr<SoundMgr::CueSheetInfo> SoundMgr::getCueSheetInfo(std::string_view name,
                                                      CUESHEET_CATEGORY category) const {
  for (const auto& info : m_cuesheet_info_list) {
    if (info->name == name && info->category == category) return info;
  }
  return nullptr;
}

// A sheet already listed is returned as it is, with its count unchanged. Without a binder the
// entry is still listed, but with a null `cuesheet`.
Ptr<SoundMgr::CueSheetInfo> SoundMgr::addCueSheet(const std::string& cuesheet_file,
                                                  std::string_view wavebank_file,
                                                  CUESHEET_CATEGORY category) {
  if (const auto listed = getCueSheetInfo(cuesheet_file, category)) return listed;
  const auto info =
      makePtr<CueSheetInfo>(CueSheetInfo{.name = cuesheet_file, .category = category});
  if (const Ptr<ArchiveBinder> binder = soundBinder()) {
    info->cuesheet = CueSheet::add(cuesheet_file, cuesheet_file, wavebank_file, *binder);
  }
  return m_cuesheet_info_list.emplace_back(info);
}

Ptr<SoundMgr::CueSheetInfo> SoundMgr::addCueSheet(const Ptr<CpkFileCsvData>& cpk_csvdata) {
  // The story overload relies on this test when its archive row is not found.
  if (!cpk_csvdata) return nullptr;
  return addCueSheet(getCueSheetFileName(stemOf(cpk_csvdata->cpk_name)), "",
                     cnvCueSheetCategory(cpk_csvdata->type));
}

Ptr<SoundMgr::CueSheetInfo> SoundMgr::addCueSheet(int32_t story_mainid) {
  return addCueSheet(storyVoiceRow(story_mainid));
}

// Removes the sheet whatever its count and drops its entries in all categories. Sounds that still
// hold such an entry find it unlisted when they return it.
void SoundMgr::removeCueSheet(const std::string& name) {
  CueSheet::remove(name);
  // The name is captured by copy, as the argument could refer to the name inside an entry being
  // erased.
  std::erase_if(m_cuesheet_info_list, [name](const auto& info) { return info->name == name; });
}

void SoundMgr::removeCueSheet(const Ptr<CpkFileCsvData>& cpk_csvdata) {
  if (cpk_csvdata) removeCueSheet(getCueSheetFileName(stemOf(cpk_csvdata->cpk_name)));
}

void SoundMgr::removeCueSheet(int32_t story_mainid) { removeCueSheet(storyVoiceRow(story_mainid)); }

void SoundMgr::removeCueSheetAll() {
  for (const auto& info : std::exchange(m_cuesheet_info_list, {})) CueSheet::remove(info->name);
}

// Finds or adds the sheet, waits over frames while it loads, and then calls back once, with null
// when there is no sheet.
Routine SoundMgr::PrepareCueSheet(CUESHEET_CATEGORY category, int32_t id,
                                  Callback<void(const Ptr<CueSheet>&)> callback) {
  const std::string name = getCueSheetFileName(id);
  Ptr<CueSheetInfo> info = getCueSheetInfo(name, category);
  if (info) {
    // Counted before the wait, so that another sound ending meanwhile does not remove a sheet this
    // one is waiting for.
    ++info->play_count;
  } else {
    // An empty wave bank name is passed when the id has no such file.
    info = addCueSheet(name, isExistWaveBankFile(id) ? getWaveBankFileName(id) : "", category);
  }
  // An entry without a `cuesheet` has nothing to load and goes straight on to the callback.
  co_await until([&] { return !info->cuesheet || !info->cuesheet->isLoading(); });
  // The sheet may have been taken out meanwhile, and then nothing plays.
  callback(CueSheet::find(name));
}
