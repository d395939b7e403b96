// The commands of `Scriptor` that reach the application: sound, movies, input and the time scales.

#include "app/core/app.h"
#include "app/input/input_mgr.h"
#include "app/script/movie_variable.h"
#include "app/sound/sound_data.h"
#include "script/scriptor.h"

using RES = ScriptorBase::RES;

namespace {

// Puts a sound on the list that `clearSound` and `forgetEndedSounds` work through. A null sound is
// not listed, and the false answer becomes the command's result.
bool keep(std::vector<Ptr<SoundData2D>>& list, const Ptr<SoundData2D>& sound) {
  if (!sound) return false;
  list.push_back(sound);
  Sound::registDestroy(sound);
  return true;
}

// A number, or one of the words.
std::optional<float> popScale(ScriptorBase& scriptor, const std::map<std::string, float>& words) {
  const Ptr<ScriptorVariableBase> value = scriptor.popScriptValue();
  if (const auto number = value.as<ScriptorVariableNumber>()) {
    // NaN and infinity are refused, so neither can become a time scale; they end in `nullopt`, as
    // an unknown word does.
    if (std::isfinite(number->getFloat())) return number->getFloat();
  } else if (value.as<ScriptorVariableString>() && words.contains(value->getString())) {
    return words.at(value->getString());
  }
  return std::nullopt;
}

}  // namespace

RES Scriptor::execAppCommand(std::string_view cmd) {
  // Looked up first, so an entry in `game_commands` wins over a command of the same name below.
  if (const auto command = game_commands.find(cmd); command != game_commands.end()) {
    return command->second(*this);
  }
  if (cmd == "SystemTimeScale") return _systemTimeScale();
  if (cmd == "GameTimeScale") return _gameTimeScale();
  if (cmd == "MoviePlayer") {
    const auto movie = makePtr<ScriptorVariableMovie>(SceneObject::create("MoviePlayer"), true);
    // When the name cannot be set, no script variable holds the new movie object, so it has to be
    // released here.
    if (setValue(popToken(), movie)) return RES::SUCCESS;
    movie->release();
    return RES::FAILURE;
  }
  return execSound(cmd);
}

RES Scriptor::execSound(std::string_view cmd) {
  if (cmd == "BGM") {
    const std::optional<int32_t> id = popInt();
    // The fade time is popped only when there is an id.
    return resultOf(id && Sound::changeBGM(*id, popFloat().value_or(Sound::DEFAULT_BGM_FADE_TIME)));
  }
  if (cmd == "SE" || cmd == "Jingle" || cmd == "Voice") {
    const std::optional<int32_t> id = popInt();
    // Popped before the id is tested, so the volume is asked for even when the id is missing.
    const float volume = popFloat().value_or(1);
    if (!id) return RES::FAILURE;
    if (cmd == "Voice") return resultOf(keep(m_voice_list, Sound::onShotVoice(*id, volume)));
    return resultOf(keep(
        m_se_list, cmd == "SE" ? Sound::onShotSE(*id, volume) : Sound::onShotJingle(*id, volume)));
  }
  if (cmd == "DravelVoice") {
    // Each argument is popped in a statement of its own, because C++ does not fix the order in
    // which the arguments of a call are evaluated. Only the last, the volume, is popped inside the
    // call.
    const std::string key = popText().value_or("");
    const auto type = static_cast<DRAVEL_TYPE>(popInt().value_or(0));
    const int32_t costume_id = popInt().value_or(0);
    return resultOf(keep(m_voice_list,
                         Sound::onShotDravelVoice(key, type, costume_id, popFloat().value_or(1))));
  }
  // `NONE` means that the name is not a command of this class, as opposed to a known command that
  // failed.
  if (cmd != "ClearSound") return RES::NONE;
  clearSound();
  return RES::SUCCESS;
}

void Scriptor::clearSound() {
  for (auto* list : {&m_se_list, &m_voice_list}) {
    // `exchange` empties the member list before the first release, so nothing that runs during a
    // release finds the old entries in it.
    for (const Ptr<SoundData2D>& sound : std::exchange(*list, {})) sound->release();
  }
}

// Drops ended sounds without calling `release` on them; the others stay listed for `clearSound`.
void Scriptor::forgetEndedSounds() {
  for (auto* list : {&m_se_list, &m_voice_list}) {
    std::erase_if(*list, [](const Ptr<SoundData2D>& sound) { return sound->isEnd(); });
  }
}

// The first three words are offsets from the battle's time scale, while a number is set as it
// stands: with a battle scale of 0.5, the number 2 gives 2, not 2.5.
RES Scriptor::_systemTimeScale() {
  const Ref<App> app = App::Instance();
  const float battle = app->battle_timescale_game;
  const std::optional<float> scale =
      popScale(*this, {{"Default", battle + Global::TIMESCALE_SYSTEM_DEFAULT},
                       {"Stop", battle + Global::TIMESCALE_SYSTEM_STOP},
                       {"Slow", battle + Global::TIMESCALE_SYSTEM_SLOW},
                       {"GameTimeScale", app->timescale_game()}});
  if (scale) Time::set_scale(*scale);
  return resultOf(scale.has_value());
}

// "SystemTimeScale" copies the value of this moment, so a later change of the system scale does
// not carry over. An unusable argument leaves the scale alone and fails.
RES Scriptor::_gameTimeScale() {
  const std::optional<float> scale = popScale(
      *this, {{"Default", Global::TIMESCALE_GAME_DEFAULT}, {"SystemTimeScale", Time::scale()}});
  if (scale) App::Instance()->set_timescale_game(*scale);
  return resultOf(scale.has_value());
}

std::optional<Vec2> Scriptor::clickedPoint() {
  const Ref<InputMgr> input = InputMgr::Instance();
  return input->isClick() ? std::optional(Vec2(input->getPos())) : std::nullopt;
}
