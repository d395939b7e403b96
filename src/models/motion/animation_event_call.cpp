/*
 * Turns the text or number of a clip event into calls on the effect manager, the sound system, the
 * screen fade, the material controls or ModelHost. Params cuts the text into fields and fills in
 * for missing ones. Loop and buddy effects that follow a node reserve their key in a map, request
 * the effect, and settle the key when it arrives; follow effects are made and stored in one step.
 * Commander voices are looked up in a list that set_dravel_type fills, so the type has to be set
 * before they can play or be stopped.
 */
#include "models/motion/animation_event_call.h"

#include "fx/game/effect_mgr.h"
#include "models/camera/motion_blur_control.h"
#include "models/looks/change_face_uv.h"
#include "models/looks/material_controls.h"
#include "models/looks/tint_controls.h"
#include "models/model_host.h"
#include "models/motion/animation_event_defs.h"
#include "models/motion/model_animation.h"
#include "shared/masterdata/battle_voice_table.h"
#include "shared/sound/sound.h"
#include "ui/effects/screen_effect_mgr.h"

REGISTER_COMPONENT(AnimationEventCall);
REGISTER_COMPONENT(AnimationEventCallBridge);
REGISTER_COMPONENT(AnimationExploreEventCall);

namespace {

using animation_event::AnimationEventDefs;

// Only the player's own commander says it.
constexpr int32_t kWinVoice = 20150;
// For the time before the table has loaded.
constexpr std::pair<int32_t, const char*> kStandardVoices[] = {
    {20010, "NORMAL_ATTACK"},   {20020, "SKILL_ATTACK"},
    {20030, "SKILL_BUFF"},      {20040, "SKILL_DEBUFF"},
    {20050, "SKILL_SP_FIRE"},   {20060, "SKILL_SP_ICE"},
    {20070, "SKILL_SP_WIND"},   {20080, "SKILL_SP_LIGHT"},
    {20090, "SKILL_SP_DARK"},   {20100, "SKILL_SP_RECOVERY"},
    {20110, "SKILL_SP_BUFF"},   {20120, "SKILL_SP_DEBUFF"},
    {20130, "DAMAGE1"},         {20140, "DAMAGE2"},
    {kWinVoice, "WIN"},         {20160, "LOSE"},
    {30010, "Explore_Start"},   {30020, "Explore_Clear"},
    {30030, "Explore_Dash_01"}, {30040, "Explore_Dash_02"},
    {30050, "Explore_Dash_03"}, {30060, "Explore_Dash_04"}};

// White with no alpha, so that a fade between it and white changes the opacity and not the hue.
constexpr Color kClearWhite{1, 1, 1, 0};

// An event's parameters. One that is missing reads as empty, or as the default.
class Params {
 public:
  explicit Params(std::string_view text) : m_list(AnimationEventDefs::getParamList(text)) {}

  size_t size() const { return m_list.size(); }
  std::string text(size_t index) const { return index < size() ? m_list[index] : ""; }
  // With no parameters, size() - 1 wraps round to the largest size_t, which text() finds out of
  // range and answers with an empty string.
  std::string last() const { return text(size() - 1); }
  // The first one, when it stands before the `others` that the event needs.
  std::string node(size_t others = 1) const { return size() > others ? text(0) : ""; }
  int32_t integer(size_t index, int32_t def = 0) const {
    return Global::parseInt(text(index), def);
  }
  float real(size_t index, float def = 0) const { return Global::parseFloat(text(index), def); }
  // Takes four fields from `first` on, in the range 0 to 255: 255/51/0/255 becomes 1, 0.2, 0, 1. A
  // missing field counts as 0, so a colour without its alpha is fully transparent.
  Color color(size_t first) const {
    return Color(real(first), real(first + 1), real(first + 2), real(first + 3)) / 255.0f;
  }

 private:
  std::vector<std::string> m_list;
};

template <class Key>
void destroyKept(std::map<Key, Ref<SceneObject>>& effects, const Key& key) {
  // Taking the entry out also frees a key whose effect is still on its way; keepArrived then
  // destroys that effect when it comes.
  if (const auto kept = effects.extract(key)) destroy(kept.mapped());
}

template <class Key>
void destroyAll(std::map<Key, Ref<SceneObject>>& effects) {
  // The map is emptied before the first effect is destroyed, so that nothing reached from there
  // sees a half-cleared map. Reservations go with it.
  for (const auto& [key, effect] : std::exchange(effects, {})) destroy(effect);
}

// Keeps an effect under the key reserved for it. A key that nothing came for is freed, and an
// effect that comes for a key freed meanwhile goes at once.
template <class Key>
void keepArrived(std::map<Key, Ref<SceneObject>>& effects, const Key& key,
                 const Ref<SceneObject>& made) {
  const auto reserved = effects.find(key);
  if (reserved == effects.end()) {
    if (made) destroy(made);
  } else if (!made) {
    effects.erase(reserved);
  } else {
    reserved->second = made;
  }
}

void fade(Color from, Color to, float sec) {
  const Ref<ScreenEffectMgr> screen = ScreenEffectMgr::getInstance();
  if (screen) screen->fade(from, to, sec, Global::LAYER::BTL_FADE, false, false);
}

// Registers the sound for later release and tells whether there was one, which becomes the answer
// of the play events.
bool keepForRelease(const Ptr<SoundData2D>& sound) {
  if (sound) Sound::registDestroy(sound);
  return static_cast<bool>(sound);
}

}  // namespace

// The voice list is filled only on the change from no commander to one. Going from one commander
// type straight to another keeps it, since the list holds voice names by event id and the type is
// passed along when a voice is played. Setting NULL_ empties the list, and the next commander type
// fills it anew.
void AnimationEventCall::set_dravel_type(DRAVEL_TYPE dravel_type) {
  const bool was_commander = std::exchange(m_dravel_type, dravel_type) != DRAVEL_TYPE::NULL_;
  if (dravel_type == DRAVEL_TYPE::NULL_) return dravel_voice_list.clear();
  if (was_commander) return;

  const auto table = BattleVoiceCsvDataContainer::getInstance();
  if (!table || !table->initialized()) {
    dravel_voice_list.insert(std::begin(kStandardVoices), std::end(kStandardVoices));
  } else {
    for (const auto& [key, row] : table->datacontainer()) {
      // Rows with a negative event id are left out. Where two rows share an id, emplace keeps the
      // one met first.
      if (row->event_id >= 0) dravel_voice_list.emplace(row->event_id, key);
    }
  }
  // The check list is not emptied with the voices, so without this search the id would be added
  // again each time a commander type follows NULL_.
  if (std::ranges::find(member_check_list, kWinVoice) == member_check_list.end())
    member_check_list.push_back(kWinVoice);
}

Ref<ChangeFaceUV> AnimationEventCall::change_face_uv() {
  if (!m_change_face_uv) m_change_face_uv = object()->getOrAddComponent<ChangeFaceUV>();
  return m_change_face_uv;
}

Ref<MapRGBControl> AnimationEventCall::map_rgb_control() {
  // A search that finds nothing is repeated on the next call, so a control that enters the scene
  // later is still picked up.
  if (!m_map_rgb_control) m_map_rgb_control = SceneObject::findComponent<MapRGBControl>();
  return m_map_rgb_control;
}

Ref<MotionBlurControl> AnimationEventCall::blur_control() {
  if (!m_blur_control) m_blur_control = SceneObject::findComponent<MotionBlurControl>();
  return m_blur_control;
}

void AnimationEventCall::onDestroyed() {
  destroyAll(m_loop_effect_list);
  destroyAll(followEffectList);
  destroyAll(buddyEffectList);
  OZMComponent::onDestroyed();
}

// Effects.

Ref<SceneObject> AnimationEventCall::nodeNamed(std::string_view name) const {
  return AnimationEventDefs::GetNodeTransform(object(), name);
}

// Uses the effect that create3DAsync returns at once, where requestEffect waits for its callback.
// The node's position and rotation are read now, so an effect that does not follow stays at the
// spot the node had at this moment.
Ref<SceneObject> AnimationEventCall::makeEffect(std::string_view node_name, std::string_view effect,
                                                bool follows) const {
  const Ref<EffectMgr> effects = EffectMgr::getInstance();
  const Ref<SceneObject> node = nodeNamed(node_name);
  const Ref<SceneObject> made =
      effects ? effects->create3DAsync(effect, node->position(), node->rotation(), nullptr)
              : nullptr;
  if (made) settleEffect(made, node, follows);
  return made;
}

void AnimationEventCall::requestEffect(std::string_view node_name, std::string_view effect,
                                       bool follows, EffectArrived arrived) {
  const Ref<EffectMgr> effects = EffectMgr::getInstance();
  // The callback must be called here too, or a key reserved by the caller would stay taken and
  // block later requests for it.
  if (!effects) return arrived(nullptr);
  const Ref<SceneObject> node = nodeNamed(node_name);
  effects->create3DAsync(effect, node->position(), node->rotation(), nullptr, 0.0f,
                         bind(this, [this, node, follows, arrived](Ref<SceneObject> made) {
                           if (made) settleEffect(made, node, follows);
                           arrived(made);
                         }));
}

void AnimationEventCall::settleEffect(const Ref<SceneObject>& made, const Ref<SceneObject>& node,
                                      bool follows) const {
  // Parenting is what makes an effect move with its node.
  if (follows && node) made->setParent(node);
  if (const Ref<EffectMgr> effects = EffectMgr::getInstance()) effects->registDestory(made);
}

bool AnimationEventCall::CreateEffect(std::string_view params) {
  const Params given(params);
  // "hand/spark" puts spark at the node hand; "spark" alone leaves the node name empty.
  return given.size() > 0 && makeEffect(given.node(), given.last(), false);
}

bool AnimationEventCall::CreateNodeEffect(std::string_view params) {
  const Params given(params);
  return given.size() > 0 && makeEffect(given.node(), given.last(), true);
}

bool AnimationEventCall::CreateFollowEffect(std::string_view params) {
  const Params given(params);
  const Ref<SceneObject> effect =
      given.size() > 0 ? makeEffect(given.node(), given.last(), true) : nullptr;
  // The new effect takes the place in the map before the old one is destroyed. When none could be
  // made the map is left alone, and the earlier effect of that name lives on.
  if (effect) destroy(std::exchange(followEffectList[given.last()], effect));
  return static_cast<bool>(effect);
}

bool AnimationEventCall::CreateFollowEffectAutoDel(std::string_view params) {
  if (!CreateFollowEffect(params)) return false;
  // Hands over the effect's name, the same key under which followEffectList holds it, so that
  // DeleteFollowEffect can find it by that name.
  if (model_animation) model_animation->AddFollowEffectAutoDel(Params(params).last());
  return true;
}

void AnimationEventCall::DeleteFollowEffect(std::string_view params) {
  destroyKept(followEffectList, Params(params).last());
}

bool AnimationEventCall::createLoopEffect(std::string_view params, bool follows) {
  const Params given(params);
  // The id is the last field. In "hand/spark/3" the node is hand, the effect spark and the id 3;
  // in "spark/3" the node is empty and the effect moves to field 0. A missing or unreadable id
  // becomes -1 and is refused below.
  const int32_t id = Global::parseInt(given.last(), -1);
  if (given.size() < 2 || id < 0) return false;
  if (m_loop_effect_list.contains(id)) return true;
  // Reserved until the effect comes, so that the same id asked for meanwhile makes no second one.
  m_loop_effect_list[id] = nullptr;
  // requestEffect may answer before it returns, when there is no effect manager; the key is
  // already reserved by then, so keepArrived can free it again.
  requestEffect(
      given.node(2), given.text(given.size() > 2 ? 1 : 0), follows,
      bind(this, [this, id](Ref<SceneObject> made) { keepArrived(m_loop_effect_list, id, made); }));
  return true;
}

void AnimationEventCall::DeleteLoopEffect(std::string_view params) {
  // An unreadable id becomes -1, which createLoopEffect never stores, so nothing is deleted.
  destroyKept(m_loop_effect_list, Global::parseInt(Params(params).last(), -1));
}

bool AnimationEventCall::CreateEffect2D(std::string_view params) {
  const Params given(params);
  const Ref<EffectMgr> effects = EffectMgr::getInstance();
  if (given.size() == 0 || !effects) return false;
  const Global::ANCHOR anchor = AnimationEventDefs::GlobalAnchorType(given.node());
  if (const auto effect = effects->create2DAsync(given.last(), anchor, Global::LAYER::N_BG))
    effects->registDestory(effect);
  // True means that the request was passed on, even when no effect came back to register.
  return true;
}

void AnimationEventCall::DeleteEffect(std::string_view params) {
  const Ref<EffectMgr> effects = EffectMgr::getInstance();
  if (!effects) return;
  for (const std::string& name : AnimationEventDefs::getParamList(params))
    effects->execDestroy(name, true);
  // Named deletions end here. Without names, all effects are ended through the manager, so the
  // maps are cleared and not destroyed entry by entry. That also drops the reservations, and
  // effects still on their way are destroyed on arrival.
  if (!params.empty()) return;
  effects->execDestroy();
  m_loop_effect_list.clear();
  followEffectList.clear();
  buddyEffectList.clear();
}

bool AnimationEventCall::isBuddyEffectWithheld(int32_t flag) const {
  // A flag other than 1, or a missing one, which reads as 0, never withholds the effect, and the
  // host is then not asked.
  return flag == 1 && ModelHost::is_outside_burst(m_member_type);
}

bool AnimationEventCall::CreateBuddyEffect(std::string_view params) {
  const Params given(params);
  if (given.size() < 2) return false;
  // The flag follows the effect: "hand/spark/1" has the effect in field 1 and the flag in field 2,
  // "spark/1" has them in fields 0 and 1. A withheld effect still counts as handled and answers
  // true.
  const size_t effect = given.size() > 2 ? 1 : 0;
  if (!isBuddyEffectWithheld(given.integer(effect + 1)))
    makeEffect(given.node(2), given.text(effect), false);
  return true;
}

bool AnimationEventCall::CreateNodeBuddyEffect(std::string_view params) {
  const Params given(params);
  if (given.size() < 2) return false;
  // Unlike CreateBuddyEffect, the node is required here and the flag may be left out, so two
  // fields mean node and effect. The name is the key: a second request for it, even at another
  // node, makes nothing while the first is held or awaited.
  const std::string name = given.text(1);
  if (buddyEffectList.contains(name) || isBuddyEffectWithheld(given.integer(2))) return true;
  buddyEffectList[name] = nullptr;
  requestEffect(given.node(), name, true, bind(this, [this, name](Ref<SceneObject> made) {
                  keepArrived(buddyEffectList, name, made);
                }));
  return true;
}

void AnimationEventCall::DeleteBuddyEffect(std::string_view params) {
  params.empty() ? destroyAll(buddyEffectList)
                 : destroyKept(buddyEffectList, Params(params).last());
}

// The face and the screen.

bool AnimationEventCall::ChangeFace(int32_t no) { return change_face_uv()->ChangeUV(no); }

void AnimationEventCall::WhiteOut(float sec) { fade(kClearWhite, kWhite, sec); }

void AnimationEventCall::WhiteIn(float sec) { fade(kWhite, kClearWhite, sec); }

void AnimationEventCall::BlackOut(float sec) { fade(kClear, kBlack, sec); }

void AnimationEventCall::BlackIn(float sec) { fade(kBlack, kClear, sec); }

// Sound.

bool AnimationEventCall::PlayBGM(std::string_view params) {
  const Params given(params);
  if (given.size() == 0) return false;
  // An id that cannot be read as a number becomes kNoMusic, and a missing fade time the default
  // one.
  Sound::changeBGM(given.integer(0, Sound::kNoMusic), given.real(1, Sound::DEFAULT_BGM_FADE_TIME));
  return true;
}

bool AnimationEventCall::PlaySE(int32_t id) { return keepForRelease(Sound::onShotSE(id)); }

bool AnimationEventCall::PlayVoice(int32_t id) {
  // The check comes first because it decides whether the voice may start at all; in a damage
  // motion it also marks the member as having cried out.
  return _isPlayDamageVoice() && keepForRelease(Sound::onShotVoice(id));
}

bool AnimationEventCall::PlayDravelVoice(int32_t id) {
  // Asked first, so that a voice nobody can hear does not use up the member's cry.
  if (!Sound::isAvailable()) return false;
  const auto voice = dravel_voice_list.find(id);
  if (voice == dravel_voice_list.end()) return false;
  const auto& is_player = ModelHost::is_player_member;
  const bool own_member_only = std::ranges::find(member_check_list, id) != member_check_list.end();
  // While the host does not say who the player is, the voice is not restricted.
  if (own_member_only && is_player && !is_player(m_member_type)) return false;
  // Kept last, after the lookup and the member check, since asking it in a damage motion uses up
  // the cry.
  return _isPlayDamageVoice() &&
         keepForRelease(Sound::onShotDravelVoice(voice->second, m_dravel_type, m_costume_id));
}

bool AnimationEventCall::isDamageMotion() const {
  // The name must contain "damage" in lower case.
  return model_animation && model_animation->event_anim_name().find("damage") != std::string::npos;
}

// However many hits a skill lands, a member cries out once: the first voice let through uses
// the member's cry.
bool AnimationEventCall::_isPlayDamageVoice() const {
  // Outside a damage motion voices pass freely and leave the cry unspent.
  if (!isDamageMotion()) return true;
  if (ModelHost::withholds_damage_voice(m_member_type)) return false;
  ModelHost::damage_voiced(m_member_type);
  return true;
}

bool AnimationEventCall::DeleteSound() { return Sound::execDestroy(); }

bool AnimationEventCall::DeleteSE(int32_t id) {
  return Sound::execDestroy(Sound::SOUND_CATEGORY::SE, id);
}

bool AnimationEventCall::DeleteVoice(int32_t id) {
  return Sound::execDestroy(Sound::SOUND_CATEGORY::VOICE, id);
}

bool AnimationEventCall::DeleteDravelVoice(int32_t id) {
  const auto voice = dravel_voice_list.find(id);
  if (voice == dravel_voice_list.end()) return false;
  // The cue is worked out again from the voice name, type and costume, so it matches the one that
  // was played only while type and costume are unchanged. A cue of 0 counts as none.
  const int32_t cue = BattleVoiceCsvDataContainer::Instance()->getBattleVoiceID(
      voice->second, m_dravel_type, m_costume_id);
  return cue != 0 && DeleteVoice(cue);
}

// The motion, the map and the materials.

bool AnimationEventCall::StopLoopAnimation() {
  if (!model_animation) return false;
  model_animation->CalcEndCallback(true);
  return true;
}

bool AnimationEventCall::StartBlur(std::string_view) { return false; }

bool AnimationEventCall::EndBlur(float) { return false; }

bool AnimationEventCall::HideMap(std::string_view params) {
  const Params given(params);
  // The parameter says whether to hide: "1" passes false to show_map and "0" passes true. An
  // unreadable value reads as 1 and hides the map.
  return given.size() > 0 && ModelHost::show_map(given.integer(0, 1) == 0);
}

bool AnimationEventCall::ChangeMapRGB(std::string_view params) {
  const Params given(params);
  const Ref<MapRGBControl> tint = map_rgb_control();
  if (given.size() < 4 || !tint) return false;
  // Fields 0 to 3 are the colour and field 4 the seconds, which read as 0 when left out.
  tint->ChangeColor(given.color(0), given.real(4));
  return true;
}

bool AnimationEventCall::ChangeRimAlphaFactor(std::string_view params) {
  const Params given(params);
  if (given.size() < 3) return false;
  // Acts on the rim controls the node already has and adds none, so a node without them still
  // answers true. The setter takes the seconds first: "body/0.5/2" calls it with 2 and 0.5.
  for (const auto rim : nodeNamed(given.node())->getComponents<RimAlphaControl>()) {
    rim->SetLerpAlphaFactor(given.real(2), given.real(1));
  }
  return true;
}

bool AnimationEventCall::ChangeRimPower(std::string_view params) {
  const Params given(params);
  if (given.size() < 3) return false;
  for (const auto rim : nodeNamed(given.node())->getComponents<RimAlphaControl>()) {
    rim->SetLerpRimPower(given.real(2), given.real(1));
  }
  return true;
}

bool AnimationEventCall::ChangeRimLightColor(std::string_view params) {
  const Params given(params);
  if (given.size() < 5) return false;
  for (const auto rim : nodeNamed(given.node())->getComponents<RimAlphaControl>()) {
    // The colour fills fields 1 to 4, after the node, so the optional seconds are in field 5 and
    // read as 0 when missing.
    rim->SetLerpRimLightColor(given.real(5), given.color(1));
  }
  return true;
}

bool AnimationEventCall::ChangeMaterialColor(std::string_view params) {
  const Params given(params);
  if (given.size() < 5) return false;
  // Adds the control when the node lacks one, unlike the rim events, so the tint can be applied to
  // a node that had none.
  nodeNamed(given.node())
      ->getOrAddComponent<MaterialRGBControl>()
      ->SetLerpColor(given.real(5), given.color(1));
  return true;
}

bool AnimationEventCall::SwitchMaterial(std::string_view params) {
  const Params given(params);
  if (given.size() < 2) return false;
  nodeNamed(given.node())->getOrAddComponent<MatSwitch>()->switchMat(given.integer(1));
  // Cleared only after the switch. The face control belongs to this object, not to the named node,
  // and is added here if it was not there yet.
  change_face_uv()->ClearMaterial();
  return true;
}

void AnimationExploreEventCall::ExploreChangeAnimation() { ModelHost::explore_change_animation(); }
