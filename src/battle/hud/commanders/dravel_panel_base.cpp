/*
 * Shows one commander's seat in the battle HUD: face, name, HP gauge, status icons, the row of
 * played cards and the row of held ones. The battle's state stays in the session's member data,
 * looked up again by member type, while the panel keeps display copies of buffs and holds.
 * initialize() first empties the panel through release() and then builds it for a member; room
 * messages and turn events update it from there. Card plays run as scripts, and the target mark
 * and the info parts arrive asynchronously, so their callbacks check that they are still wanted.
 */
#include "battle/hud/commanders/dravel_panel_base.h"

#include "app/input/input_mgr.h"
#include "arena/pvpsv_mgr.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/belts/mute_switch_window.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/commanders/dravel_member_info.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/hud/commanders/dravel_player_info.h"
#include "battle/hud/commanders/dravel_select_card.h"
#include "battle/hud/commanders/param_panel.h"
#include "battle/hud/panels/cost_set.h"
#include "battle/hud/skillinfo/skill_info_panel_mgr.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "engine/widgets/controls/tween.h"
#include "engine/widgets/texture_widget.h"
#include "fx/game/effect_mgr.h"
#include "home/chat/chat_play.h"
#include "home/honors/honor_deck.h"
#include "raid/race/team_race_mgr.h"
#include "raid/rooms/battlesv_mgr.h"
#include "script/display/image_variable.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/gauges/bar_base.h"
#include "ui/parts/pictures/character_images.h"

REGISTER_COMPONENT(ui::battle::DravelPanelBase);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using FACE = ui::common::DravelImage::FACE;
constexpr int32_t kFaceSize = 81;
// Colour channels run from 0 to 1, so 117 of 255 is about 0.46. Alpha stays at 1: the gauge turns
// grey but not transparent.
constexpr Color kCpuGrey{117 / 255.0f, 117 / 255.0f, 117 / 255.0f, 1};
constexpr float kHpColorSeconds = 0.1f;
// The handlers that a tap on an aimed panel's mark calls.
constexpr std::string_view kClickTarget = "onClickTarget";
// Both names must equal the names of the panel's methods, because the button message finds its
// handler by this text.
constexpr std::string_view kClickTargetChangePlayer = "onClickTargetChangePlayer";
constexpr float kTargetMarkZ = -50;
// Where the template keeps the models of its parts.
constexpr std::string_view kPartModelsName = "Models";

// Swaps the last two characters of a sprite name for a two-digit state: "Frame_00" with state 1
// becomes "Frame_01". States must lie between 0 and 99, since a third digit would be left behind
// by the next swap. A name of two characters or fewer becomes the digits alone.
std::string withState(const std::string& name, int32_t state) {
  return fmt::format("{}{:02}", name.substr(0, name.size() < 2 ? 0 : name.size() - 2), state);
}

// Narrows the value to 32 bits, which suits the flags, ids and enum values sent from here; a large
// 64-bit total would not survive. A bool arrives as 0 or 1.
void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

// A repeated request leaves a running clip alone, so it does not jump back to its start.
void playUnlessPlaying(const Ref<Animation>& anim, std::string_view clip) {
  if (anim && !anim->isPlaying(clip)) anim->play(clip);
}

// The animation that plays the face colour clips on one of the panel's coloured objects.
Ref<Animation> colorAnim(const Ref<SceneObject>& colored) {
  return colored ? colored->getComponent<Animation>() : nullptr;
}

// Starts the clip at once, even when it is already playing, unlike the clip named in
// m_face_color_anim_name, which waits for onFrame().
void playColor(const Ref<SceneObject>& colored, std::string_view clip) {
  if (const Ref<Animation> anim = colorAnim(colored)) anim->play(clip);
}

}  // namespace

// Null before the battle's parameters exist or when the member is unknown, so callers test it.
// After release() the type asked for is NONE.
Ptr<bt::MemberData> DravelPanelBase::member_data() const {
  const auto params = bt::BattleParamMgr::getInstance();
  return params ? params->getMemberData(m_member_type) : nullptr;
}

// Every overload of initialize() ends here. It may be called again on a panel in use, and changing
// the operated commander does just that.
bool DravelPanelBase::initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                                 std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                                 bool is_cpu) {
  // Must come first: it clears the member type, the script paths and the locks that the lines
  // below and later calls set anew.
  release();
  m_dravel_img->initialize(kFaceSize, ui::common::DravelImage::kCommanderTopic,
                           toInt(FACE::BATTLE01));
  m_dravel_img->setCostume(costume_id);
  // The places are told the member each time, because one panel can serve different members in
  // turn.
  for (const auto& places : {&m_selectcards, &m_holdcards}) {
    for (const Ref<DravelSelectCard>& place : *places) {
      if (place) place->initialize(Ref<DravelPanelBase>(this), member_type);
    }
  }
  // The operated commander's row counts as open from the start, the other panels' rows as closed
  // until a tap opens them.
  m_is_cardopen = getPanelType() == PANEL_TYPE::SELF;
  // Set before the attribute, play log and buddy steps below, since they look the member up by
  // this type.
  m_member_type = member_type;
  m_dravel_img->setType(toInt(dravel_type));
  std::string name(dravel_name);
  // A computer in a user's seat goes by its commander's name from the string table. Any other
  // member keeps the name passed in.
  if (is_cpu && bt::BattleDefs::isUserMember(member_type)) {
    name = StrTable::getString(StrTable::DRAVEL, 0, toInt(dravel_type));
  }
  m_dravel_name_lbl->set_text(name);
  m_dravel_type_icon->set_spriteName(formatText(JOB_ICON_FMT, toInt(dravel_type)));
  if (m_dravel_type_buddy_icon) {
    m_dravel_type_buddy_icon->set_spriteName(formatText(JOB_BUDDY_ICON_FMT, toInt(dravel_type)));
  }
  m_hp_bar->initialize();
  if (m_buddy_group) m_buddy_group->initialize(member_type);
  if (m_parampanel) {
    m_parampanel->initialize();
    m_parampanel->object()->setActive(false);
  }
  // Starts with a full gauge; the overload that takes member data puts the real HP in afterwards.
  // It ends in the overridable setHP(), so a derived panel's extra HP display is filled too.
  setHP(hp_max, hp_max);
  // NULL_ stands for "ask the member's data" and is not shown as an attribute.
  updateAttr(ATTR::NULL_);
  if (m_cond_icon) {
    m_cond_icon->initialize();
    m_cond_icon->setEnable(true);
  }
  _is_card_played_ = false;
  _is_card_play_direction_ = false;
  // Both go in at the front, so the list reads "script/battle/" and then "script/", and a battle
  // script wins over a general one of the same name.
  m_head_path_list.insert(m_head_path_list.begin(), "script/");
  m_head_path_list.insert(m_head_path_list.begin(), "script/battle/");
  if (m_chat) m_chat->setDravel(dravel_type, costume_id);
  if (m_switchholdbtn_grp.obj) m_switchholdbtn_grp.obj->setActive(false);
  m_dravel_type = dravel_type;
  updatePlaylog();
  SetBuddy();
  m_is_initialized = true;
  return true;
}

bool DravelPanelBase::initialize(BATTLE5_MEMBER_TYPE member_type, const bt::MemberData& member_data,
                                 bool is_cpu) {
  // A commander's panel shows a commander: without one there is nothing to show, and the panel
  // stays as it was.
  if (!member_data.dravel) return false;
  const auto& dravel = *member_data.dravel;
  int32_t costume = dravel.user_data.costume_id;
  // In a burst that changes the model, the buddy's costume replaces the user's, so the face
  // matches the model.
  if (dravel.isBurst() && dravel.isBurstChangeModel() && dravel.buddymodel_csvdata) {
    costume = dravel.buddymodel_csvdata->costumeId;
  }
  if (!initialize(member_type, dravel.user_data.dravel_type, member_data.name,
                  member_data.battle_param.hp_max.param, costume, is_cpu)) {
    return false;
  }
  // The call above left the gauge full. A member with 300 of 1000 HP shows 1000 for a moment in
  // the code and 300 from here on, before a frame is drawn.
  setParam(member_data.battle_param);
  setDravel(dravel);
  return true;
}

// A user id below 1 marks a computer: 0 is one, 1 is a player. RoomIn() goes by the message's
// is_cpu field instead.
bool DravelPanelBase::initialize(BATTLE5_MEMBER_TYPE member_type,
                                 const room::RoomMemberInfo& room_member_info) {
  return initialize(member_type, room_member_info.dravelType(), room_member_info.name,
                    room_member_info.hp_max, room_member_info.costume_id,
                    room_member_info.userid < 1);
}

// Empties the panel without destroying it. It also runs on a panel that has never been
// initialized, because initialize() begins with it. The member info part and the mute window stay,
// to be reused by the next member.
void DravelPanelBase::release() {
  m_is_cardopen = false;
  m_dravel_name_lbl->set_text("");
  if (m_info_anim) m_info_anim->stop();
  m_info_obj->setActive(false);
  if (m_parampanel) m_parampanel->object()->setActive(false);
  // Both locks stay on until later code opens them, so an emptied panel does not react to taps
  // that switch the display or the commander.
  m_is_lock = true;
  m_is_lock_dravelchange = true;
  if (m_cond_icon) m_cond_icon->release();
  resetHand();
  setActive(false);
  setTarget(bt::TARGET_STATE::OFF);
  if (m_host_obj) m_host_obj->setActive(false);
  m_is_host = false;
  m_status.buff_data.clear();
  m_territory_data.clear();
  // With no paths left, _loadScriptor() refuses every script until initialize() fills the list
  // again.
  m_head_path_list.clear();
  if (m_attr_obj) m_attr_obj->setActive(false);
  // The icon is looked up again on the next setAttr().
  m_attr_icon = nullptr;
  if (m_mute_sprite) m_mute_sprite->object()->setActive(false);
  // The type is dropped after resetHand() and setTarget(), so they, and any override of them,
  // still run with the old member.
  m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  m_dravel_type = DRAVEL_TYPE::NULL_;
}

// Life is judged by the gauge on this panel, not by the session's data, so a member counts as live
// until its zero HP has been shown here.
bool DravelPanelBase::_is_live() const { return m_hp_bar->val() > 0; }

double DravelPanelBase::hpValue() const { return m_hp_bar->val(); }

double DravelPanelBase::hpMax() const { return m_hp_bar->max(); }

// The gauge is set first because everything below asks _is_live(), which reads it.
void DravelPanelBase::setHP(int64_t hp) {
  m_hp_bar->setValue(static_cast<double>(hp));
  updateHPAnim();
  if (m_cond_icon) {
    m_cond_icon->setEnable(_is_live());
    if (!_is_live()) m_cond_icon->reset();
  }
  // A fallen commander loses its played and held cards, but not while the panel's buff copy holds
  // GUTS. The buffs must therefore be up to date before the HP reaches zero.
  if (!_is_live() && !m_status.buff_data.isBuff(BATTLE_BUFF::GUTS)) {
    resetHand();
    resetHolds();
  }
}

void DravelPanelBase::setHP(int64_t hp, int64_t hp_max) {
  if (m_parampanel) m_parampanel->setBattleHPParam(hp_max);
  // The range goes in before the value, so the new HP is measured against the new maximum and not
  // the old one.
  m_hp_bar->setRange(0, static_cast<double>(hp_max));
  setHP(hp);
}

// Picks face and colour by the share of HP left, with strict limits. Of 1000 HP, 501 gives
// BATTLE01 and 500 gives BATTLE02, both with colour 00; 250 gives BATTLE03 with colour 01, and 0
// gives BATTLE03 with colour 02.
void DravelPanelBase::updateHPAnim() {
  FACE face = FACE::BATTLE03;
  std::string_view clip = FACE_COLOR02_ANIM_NAME;
  if (_is_live()) {
    // A gauge with no range would divide by zero; its share counts as 0.
    const double per =
        m_hp_bar->range() > 0 ? (m_hp_bar->val() - m_hp_bar->min()) / m_hp_bar->range() : 0;
    if (per > 0.5) {
      face = FACE::BATTLE01;
      clip = FACE_COLOR00_ANIM_NAME;
    } else if (per > 0.25) {
      face = FACE::BATTLE02;
      clip = FACE_COLOR00_ANIM_NAME;
    } else {
      clip = FACE_COLOR01_ANIM_NAME;
    }
  }
  m_dravel_img->setFace(face);
  // Only noted here and played by onFrame(), so of several HP changes within one frame the last
  // one decides the colour.
  m_face_color_anim_name = clip;
}

void DravelPanelBase::updateHP() {
  if (const auto member = member_data()) {
    setHP(member->battle_param.hp, member->battle_param.hp_max.param);
  }
}

void DravelPanelBase::onFrame() {
  // A press on the face that has not opened the parameters yet is tried again on each frame until
  // it does or is let go.
  if (m_is_mouse_over) onMouseOverDravelImg();
  if (m_face_color_anim_name.empty()) return;
  for (const Ref<SceneObject>& colored : {m_face_anm_color_obj, m_panel_anm_color_obj}) {
    const Ref<Animation> anim = colorAnim(colored);
    // An object that already plays the clip is left running, so HP changes within the same band do
    // not restart it.
    if (!anim || anim->isPlaying(m_face_color_anim_name)) continue;
    anim->stop();
    anim->play(m_face_color_anim_name);
  }
  m_face_color_anim_name.clear();
}

// White lets the sprites show their own colours. The change is tweened over a tenth of a second,
// and sprites that the template lacks are skipped.
void DravelPanelBase::SetHpEnableColor(bool b) {
  // The gauge of a computer member of a room is grey.
  for (const Ref<Sprite>& sprite : {m_hp_bar_sprite, m_hp_base_sprite, m_hp_frame_sprite}) {
    if (sprite) tweenTo<TweenColor>(sprite->object(), b ? kWhite : kCpuGrey, kHpColorSeconds);
  }
}

void DravelPanelBase::setParam(const bt::MemberData::BATTLE_PARAM& battle_param) {
  if (m_parampanel) m_parampanel->setParam(battle_param);
  setHP(battle_param.hp, battle_param.hp_max.param);
}

// The current HP goes to the gauge alone; the parameter panel takes the maximum. setHP() runs
// last, so a value of zero clears the cards after the parameters are in.
void DravelPanelBase::setParam(int64_t hp, int64_t hp_max, int64_t atkp, int64_t intp, int64_t mndp,
                               int64_t def, int64_t mdef, int64_t limit_atkp, int64_t limit_intp,
                               int64_t limit_mndp) {
  if (m_parampanel) {
    m_parampanel->setParam(hp_max, atkp, intp, mndp, def, mdef, limit_atkp, limit_intp, limit_mndp);
  }
  setHP(hp, hp_max);
}

void DravelPanelBase::setBattleParam(int64_t hp, int64_t hp_max, int64_t atkp, int64_t intp,
                                     int64_t mndp, int64_t def, int64_t mdef, int64_t limit_atkp,
                                     int64_t limit_intp, int64_t limit_mndp) {
  if (m_parampanel) {
    m_parampanel->setBattleParam(hp_max, atkp, intp, mndp, def, mdef, limit_atkp, limit_intp,
                                 limit_mndp);
  }
  setHP(hp, hp_max);
}

void DravelPanelBase::SetAttrBuff() {
  if (m_parampanel) m_parampanel->SetAttrBuffValue(m_member_type);
}

void DravelPanelBase::setDravel(const bt::MemberData::Dravel& dravel) {
  if (m_parampanel) m_parampanel->setDravelParam(dravel);
  setBurstGauge(dravel.burst_gauge, false);
}

// The amount comes from the caller but the burst state from the member's data, so without a known
// member neither display moves.
void DravelPanelBase::setBurstGauge(int64_t burst, bool lerp) {
  const auto member = member_data();
  if (!member) return;
  if (m_buddy_group) m_buddy_group->setBurstGauge(burst, lerp);
  if (m_parampanel && member->dravel) {
    m_parampanel->updateBurstParam(static_cast<int32_t>(burst), member->dravel->burst_state);
  }
}

// The state passed in is not read. Both displays take it from the session's data, which must be
// updated before this call. The member is found by commander type here, not by member type.
void DravelPanelBase::changeBurstGaugeState(USER_BURST_GAUGE_STATE) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(m_dravel_type) : nullptr;
  if (!member) return;
  if (m_buddy_group) m_buddy_group->changeBurstGaugeState(*member);
  if (m_parampanel && member->dravel) m_parampanel->setDravelParam(*member->dravel);
}

void DravelPanelBase::SetBuddy() {
  if (m_buddy_group) m_buddy_group->SetBuddy();
}

void DravelPanelBase::SetJobIcon(bool is_burst) {
  if (m_buddy_group) m_buddy_group->SetJobIcon(is_burst);
}

// Replaces the panel's whole copy of the buffs, including the curse and bless marks that
// updateHoldUI() derives from the holds.
void DravelPanelBase::setBuffData(const bt::MemberData& member_data) {
  m_status.buff_data.setAllBuff(*member_data.buff_data);
  updateBuffUI();
}

// One icon list, built from the panel's copy, feeds both the parameter panel and the icon strip,
// so the two agree.
void DravelPanelBase::updateBuffUI() {
  auto conds = BattleCondIcon::fromBuffs(m_status.buff_data.getCondList());
  if (m_parampanel) {
    m_parampanel->setCondIcon(conds);
    m_parampanel->SetAttrBuffValue(m_member_type);
  }
  if (m_cond_icon) m_cond_icon->setCond(conds);
}

void DravelPanelBase::updateBuffData() {
  if (const auto member = member_data()) setBuffData(*member);
}

// Changes the panel's copy only. updateBuffData() later overwrites it with the session's buffs, so
// a change meant to last has to be made in the session too.
void DravelPanelBase::setBuff(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff,
                              int32_t param_flag, int32_t attr_flag,
                              const bt::BuffData::Params* buff_params, bool b) {
  m_status.buff_data.setBuff(bufflist_type, battle_buff, param_flag, attr_flag, buff_params, b);
  updateBuffUI();
}

void DravelPanelBase::setBuffCount(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff,
                                   int32_t param_flag, int32_t attr_flag,
                                   const bt::BuffData::Params* buff_params, int32_t count) {
  m_status.buff_data.setBuffCount(bufflist_type, battle_buff, param_flag, attr_flag, buff_params,
                                  count);
  updateBuffUI();
}

void DravelPanelBase::setCostume(int32_t costume_id) { m_dravel_img->setCostume(costume_id); }

// Attributes show only in PvP battles. NULL_ reads the member's own attribute, and any other value
// is shown as given.
void DravelPanelBase::updateAttr(ATTR attr) {
  if (!bt::BattleMgr::getInstance() || !bt::BattleDefs::isPvPMode()) return;
  if (attr == ATTR::NULL_) {
    const auto member = member_data();
    if (!member) return;
    attr = member->attr;
  }
  setAttr(attr);
}

// The emblem is searched by name once and remembered until release(). Its sprite name ends in the
// attribute's two digits, so attribute 3 picks the picture ending in "03".
void DravelPanelBase::setAttr(ATTR attr) {
  if (!m_attr_obj) return;
  if (!m_attr_icon) {
    const auto emblem = m_attr_obj->findDescendant("EmEmblem");
    m_attr_icon = emblem ? emblem->getComponent<Sprite>() : nullptr;
  }
  if (!m_attr_icon) return;
  m_attr_icon->set_spriteName(withState(m_attr_icon->spriteName(), toInt(attr)));
  m_attr_obj->setActive(true);
}

// Switches the lit and unlit look, sprite names ending in 01 and 00. It does not show or hide the
// panel.
void DravelPanelBase::setActive(bool is_active) {
  for (const Ref<Sprite>& sprite : {m_panel_base, m_face_frame}) {
    sprite->set_spriteName(withState(sprite->spriteName(), is_active ? 1 : 0));
  }
}

void DravelPanelBase::inout(bool is_in) {
  const std::string_view clip = is_in ? IN_ANIM_NAME : OUT_ANIM_NAME;
  if (!m_panel_anim->isPlaying(clip)) m_panel_anim->play(clip);
}

// The object is switched on even for hiding, because the closing clip cannot play on an inactive
// object. It stays active after that clip, and release() is what switches it off.
void DravelPanelBase::show(bool is_show) {
  m_info_obj->setActive(true);
  playUnlessPlaying(m_info_anim, is_show ? INFO_IN_ANIM_NAME : INFO_OUT_ANIM_NAME);
}

// An unchanged state returns early, so a seat that was never host does not play the closing clip.
void DravelPanelBase::setHost(bool is_host) {
  if (is_host == m_is_host) return;
  m_is_host = is_host;
  if (!m_host_obj) return;
  m_host_obj->setActive(true);
  playUnlessPlaying(m_host_anim, is_host ? HOST_IN_ANIM_NAME : HOST_OUT_ANIM_NAME);
}

bool DravelPanelBase::isAnimEnd() const { return !m_panel_anim->isPlaying(); }

// The rows of held and played cards take turns in the same view. NONE leaves both as they are.
void DravelPanelBase::setDisplay(DISPLAY display) {
  if (display == DISPLAY::NONE) return;
  if (m_holdcards_obj) m_holdcards_obj->setActive(display == DISPLAY::HOLD);
  if (m_selectcards_obj) m_selectcards_obj->setActive(display == DISPLAY::NORMAL);
}

// m_cardplay_num has three meanings: 0 for nothing played, a positive number for the cards placed,
// and -1 for a pass.
void DravelPanelBase::resetHand() {
  m_cardplay_num = 0;
  _is_card_played_ = false;
  _is_card_play_direction_ = false;
  for (const Ref<DravelSelectCard>& place : m_selectcards) {
    if (!place) continue;
    place->icon()->object()->setActive(false);
    place->reset();
  }
}

void DravelPanelBase::setCardPlayedFlag(bool b) { _is_card_played_ = b; }

// Places a card and marks the member as having chosen, both here and in the session. Null comes
// back when the card found no place, when no presentation was asked for, or when it could not
// start, so null alone does not mean that the card was refused.
Ptr<ScriptorBase> DravelPanelBase::setHand(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                           int32_t handslotstate_flags, int32_t state_flags, bool,
                                           bool is_direction) {
  const Ref<DravelSelectCard> place =
      placeCard(card_type, sphr_slot, handslotstate_flags, state_flags);
  if (!place) return nullptr;
  setCardPlayedFlag(true);
  if (const auto member = member_data(); member && member->dravel) {
    member->dravel->hands_data->is_selected = true;
  }
  return is_direction ? presentCardPlay(place) : nullptr;
}

Ptr<ScriptorBase> DravelPanelBase::presentCardPlay(const Ref<DravelSelectCard>& place) {
  const auto panels = DravelPanelSet::getInstance();
  // While the held cards are on view the played row is hidden, so there is nothing to animate and
  // the card just stays in its place.
  if (!panels || panels->_display() != DISPLAY::NORMAL) return nullptr;
  Ptr<bt::BattleScriptor> scriptor;
  if (!_loadScriptor(scriptor, DIRECT_PLAYER_CARDPLAY_FILE_PATH)) {
    _is_card_play_direction_ = false;
    return nullptr;
  }
  // Set before start(), so that a script which ends at once can still clear it through its
  // callback. While it is on, onChangeDravel() refuses to change the commander.
  _is_card_play_direction_ = true;
  const Ref<SceneObject> icon = place->icon()->object();
  // The icon is hidden and handed to the script, which has the object to bring the card in with.
  icon->setActive(false);
  const auto skill = place->icon()->skill_data();
  const int32_t chain = place->icon()->chain_num();
  scriptor->setValue(DIRECT_PLAYER_PANEL_VALUE_NAME,
                     makePtr<ScriptorVariableSceneObject>(m_panel_obj));
  scriptor->setValue(DIRECT_PLAYER_FACE_VALUE_NAME, makePtr<ScriptorVariableImage>(faceTexture()));
  scriptor->setValue(DIRECT_CARD_ICON_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(icon));
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, getPanelType() == PANEL_TYPE::SELF);
  // Chain 0 is sent as 0, and from 1 upwards one more is sent: chain 1 goes out as 2, chain 2 as
  // 3.
  setInt(*scriptor, DIRECT_CHAIN_NUM_VALUE_NAME, chain >= 1 ? chain + 1 : 0);
  setInt(*scriptor, DIRECT_ATTR_VALUE_NAME, skill ? toInt(skill->attr) : 0);
  scriptor->start(false, bind(this, &DravelPanelBase::onCardPlayScriptorEnd));
  return scriptor;
}

Ref<DravelSelectCard> DravelPanelBase::placeCard(BATTLE5_CARD_TYPE card_type,
                                                 BATTLE5_SPHR_SLOT sphr_slot,
                                                 int32_t handslotstate_flags, int32_t state_flags) {
  // Either a card or a sphere slot is enough; a play with neither is turned away before it takes a
  // place.
  if (card_type == BATTLE5_CARD_TYPE::NONE && sphr_slot == BATTLE5_SPHR_SLOT::NONE) return nullptr;
  // Cards fill the row from its first free place. A full row gives null and leaves the count
  // unchanged.
  const auto free = std::ranges::find_if(
      m_selectcards, [](const Ref<DravelSelectCard>& place) { return place && place->isFree(); });
  if (free == m_selectcards.end()) return nullptr;
  const Ref<DravelSelectCard> place = *free;
  place->icon()->object()->setActive(true);
  place->set(card_type, sphr_slot, handslotstate_flags, state_flags);
  ++m_cardplay_num;
  return place;
}

// Unlike setHand(), this leaves the played flag and the session's is_selected alone, because the
// choice is not made yet. The card still takes a place and counts in m_cardplay_num.
Ptr<ScriptorBase> DravelPanelBase::setPlannedHand(BATTLE5_CARD_TYPE card_type,
                                                  BATTLE5_SPHR_SLOT sphr_slot,
                                                  int32_t handslotstate_flags,
                                                  int32_t state_flags) {
  // The planned card comes in as a played one does.
  const Ref<DravelSelectCard> place =
      placeCard(card_type, sphr_slot, handslotstate_flags, state_flags);
  return place ? presentCardPlay(place) : nullptr;
}

void DravelPanelBase::onCardPlayScriptorEnd(ScriptorBase&) { _is_card_play_direction_ = false; }

// A pass counts as a play. resetHand() has to run first, since it would set the flag back to false
// and the -1 back to 0.
void DravelPanelBase::pass() {
  resetHand();
  _is_card_played_ = true;
  _is_card_play_direction_ = false;
  m_cardplay_num = -1;
  if (const auto panels = DravelPanelSet::getInstance()) panels->isWaitCardPlay = false;
  if (const auto member = member_data(); member && member->dravel) {
    member->dravel->hands_data->is_selected = true;
  }
}

// Outside the NORMAL display the row counts as open. Otherwise no card means closed and a single
// card means open, as there is nothing to unfold; with two or more cards, or after a pass, the
// row's own open state decides.
bool DravelPanelBase::_is_cardopen() const {
  const auto panels = DravelPanelSet::getInstance();
  if (panels && panels->_display() != DISPLAY::NORMAL) return true;
  if (m_cardplay_num == 0) return false;
  if (m_cardplay_num == 1) return true;
  return m_is_cardopen;
}

Ref<DravelSelectCard> DravelPanelBase::getSelectCard(BATTLE5_CARD_TYPE card_type,
                                                     BATTLE5_SPHR_SLOT sphr_slot) const {
  for (const auto& place : m_selectcards) {
    if (place && place->card_type() == card_type && place->sphr_slot() == sphr_slot) return place;
  }
  return nullptr;
}

// The same card can be held more than once, so the append index is needed to tell the copies
// apart.
Ref<DravelSelectCard> DravelPanelBase::getHoldCard(BATTLE5_CARD_TYPE card_type,
                                                   BATTLE5_SPHR_SLOT sphr_slot,
                                                   int32_t append_card_index) const {
  for (const auto& place : m_holdcards) {
    if (place && place->card_type() == card_type && place->sphr_slot() == sphr_slot &&
        place->append_card_index() == append_card_index) {
      return place;
    }
  }
  return nullptr;
}

// Updates every matching place in both rows. The append index is not compared, so all held copies
// of the card take the same state.
void DravelPanelBase::setCardState(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                                   int32_t handslotstate_flags, int32_t state_flags) {
  for (const auto& places : {&m_selectcards, &m_holdcards}) {
    for (const Ref<DravelSelectCard>& place : *places) {
      if (!place || place->card_type() != card_type || place->sphr_slot() != sphr_slot) continue;
      place->set(card_type, sphr_slot, handslotstate_flags, state_flags);
      place->update();
    }
  }
}

void DravelPanelBase::updateCard() {
  for (const auto& places : {&m_selectcards, &m_holdcards}) {
    for (const Ref<DravelSelectCard>& place : *places) {
      if (place) place->update();
    }
  }
}

namespace {

Ref<DravelSelectCard> firstMatch(const std::vector<Ref<DravelSelectCard>>& places,
                                 BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  for (const auto& place : places) {
    if (place && place->card_type() == card_type && place->sphr_slot() == sphr_slot) return place;
  }
  return nullptr;
}

}  // namespace

// Refreshes the first match only, the played row before the held one.
void DravelPanelBase::updateCard(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  Ref<DravelSelectCard> place = firstMatch(m_selectcards, card_type, sphr_slot);
  if (!place) place = firstMatch(m_holdcards, card_type, sphr_slot);
  if (place) place->update();
  // The cost bar belongs to the operated commander, so it is refreshed only for that member, and
  // only when the card is among the decided ones.
  if (!bt::BattleDefs::isPlayerMemberType(m_member_type)) return;
  const auto member = member_data();
  if (member && member->dravel &&
      member->dravel->hands_data->hands_decide.isDecide(card_type, sphr_slot)) {
    if (const auto cost = CostSet::getInstance()) cost->updateUse();
  }
}

// Searches as updateCard() does but calls update2() on the place and leaves the cost bar alone.
void DravelPanelBase::updateCard2(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot) {
  Ref<DravelSelectCard> place = firstMatch(m_selectcards, card_type, sphr_slot);
  if (!place) place = firstMatch(m_holdcards, card_type, sphr_slot);
  if (place) place->update2();
}

// Held cards.

void DravelPanelBase::TerritoryUIData::setHold(BATTLE5_CARD_TYPE card_type,
                                               BATTLE5_SPHR_SLOT sphr_slot,
                                               int32_t append_card_index, bool b) {
  // The list works as a set: adding a hold twice keeps one entry, so the button's count stays
  // right, and removing one that is not there does nothing.
  const Hold hold{card_type, sphr_slot, append_card_index};
  if (!b) {
    std::erase(hold_list, hold);
  } else if (std::ranges::find(hold_list, hold) == hold_list.end()) {
    hold_list.push_back(hold);
  }
}

bool DravelPanelBase::TerritoryUIData::isExistHold(BATTLE5_CARD_TYPE card_type,
                                                   BATTLE5_SPHR_SLOT sphr_slot,
                                                   int32_t append_card_index) const {
  return std::ranges::find(hold_list, Hold{card_type, sphr_slot, append_card_index}) !=
         hold_list.end();
}

bool DravelPanelBase::TerritoryUIData::isExistCurse() const {
  return std::ranges::any_of(hold_list, [](const Hold& hold) {
    return hold.card_type == BATTLE5_CARD_TYPE::APPEND_CARD_CURSE;
  });
}

bool DravelPanelBase::TerritoryUIData::isExistBless() const {
  return std::ranges::any_of(hold_list, [](const Hold& hold) {
    return hold.card_type == BATTLE5_CARD_TYPE::APPEND_CARD_BLESS;
  });
}

// With is_update_btn false a caller can change several holds and refresh the button and icons once
// at the end.
void DravelPanelBase::setHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                              int32_t append_card_index, bool b, bool is_update_btn) {
  m_territory_data.setHold(card_type, sphr_slot, append_card_index, b);
  if (is_update_btn) updateHoldUI();
}

// Rebuilds places and list together from the holds still remaining. Here a place without a hold is
// hidden; the operated panel overrides this to show empty frames.
void DravelPanelBase::setHolds() {
  const auto member = member_data();
  if (!member || !member->dravel || !member->dravel->territory_data) return;
  const auto& remaining = member->dravel->territory_data->remaind_holds;
  m_territory_data.clear();
  for (size_t i = 0; i < m_holdcards.size(); ++i) {
    const Ref<DravelSelectCard>& place = m_holdcards[i];
    if (!place) continue;
    if (i < remaining.size() && remaining[i]) {
      const auto& hold = *remaining[i];
      place->icon()->object()->setActive(true);
      place->setHold(hold.card_type, hold.sphr_slot, hold.append_card_index);
      m_territory_data.setHold(hold.card_type, hold.sphr_slot, hold.append_card_index, true);
    } else {
      place->icon()->object()->setActive(false);
      place->reset();
    }
  }
}

void DravelPanelBase::resetHolds() {
  m_territory_data.clear();
  for (const Ref<DravelSelectCard>& place : m_holdcards) {
    if (!place) continue;
    place->icon()->object()->setActive(false);
    place->reset();
  }
  // The button is hidden directly because updateHoldUI() is not called here, so the curse and
  // bless icons keep their state until it is.
  if (m_switchholdbtn_grp.obj) m_switchholdbtn_grp.obj->setActive(false);
}

void DravelPanelBase::updateHoldUI() {
  // Counts the panel's own list, so setHolds() or setHold() must have run before.
  const int32_t count = std::ssize(m_territory_data.hold_list);
  if (m_switchholdbtn_grp.lbl) {
    m_switchholdbtn_grp.lbl->set_text(StrTable::format(
        StrTable::BATTLE, 11, getPanelType() == PANEL_TYPE::SELF ? 11 : 12, count));
  }
  if (m_switchholdbtn_grp.obj) m_switchholdbtn_grp.obj->setActive(count > 0);
  // Curse and bless follow from the held cards, not from the session's buffs: two bless cards give
  // one BLESS mark and a count of 2, and when the last one goes the mark is cleared. This must
  // come after setBuffData(), which would wipe it.
  m_status.buff_data.setBuff(BATTLE5_BUFFLIST_TYPE::NORMAL, BATTLE_BUFF::CURSE, 0, 0, nullptr,
                             m_territory_data.isExistCurse());
  m_status.buff_data.setBuff(BATTLE5_BUFFLIST_TYPE::NORMAL, BATTLE_BUFF::BLESS, 0, 0, nullptr,
                             m_territory_data.isExistBless());
  updateBuffUI();
}

// The switch is passed to the panel set, which owns the display mode, and not made on this panel
// alone.
void DravelPanelBase::onClickSwitchHoldBtn() {
  if (m_is_lock || !_is_live()) return;
  if (const auto panels = DravelPanelSet::getInstance()) panels->notifySwitchDisplay();
}

void DravelPanelBase::battleEnd() {
  resetHand();
  updateHoldUI();
}

void DravelPanelBase::notifyInputStart() {
  // The holds are rebuilt first, so the places they fill get the notice below as well.
  setHolds();
  for (const auto& places : {&m_selectcards, &m_holdcards}) {
    for (const Ref<DravelSelectCard>& place : *places) {
      if (place) place->notifyInputStart();
    }
  }
}

void DravelPanelBase::notifyUserAttack() {
  for (const auto& places : {&m_selectcards, &m_holdcards}) {
    for (const Ref<DravelSelectCard>& place : *places) {
      if (place) place->notifyUserAttack();
    }
  }
  // The mute window would otherwise stay open over the attack.
  if (m_mute_window && m_mute_window->isOpen()) m_mute_window->Close();
}

void DravelPanelBase::notifyTurnEnd() {
  // A seat without a member has no cards to clear.
  const auto member = member_data();
  if (!member) return;
  const auto field = member->dravel ? member->dravel->territory_data : nullptr;
  for (const Ref<DravelSelectCard>& place : m_selectcards) {
    if (!place) continue;
    // A played card that has become a hold on the field, with append index 0, stays in the row;
    // the others are hidden and freed. The count and the played flag are left for resetHand().
    if (field && field->isExistHold(place->card_type(), place->sphr_slot(), 0)) continue;
    place->icon()->object()->setActive(false);
    place->reset();
  }
  // The window may describe a card that was just cleared.
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->hide();
}

// Presentation scripts.

bool DravelPanelBase::_loadScriptor(Ptr<bt::BattleScriptor>& scriptor, std::string_view file_name) {
  // Emptied first, so after any failure the caller holds null and not an earlier script.
  scriptor = nullptr;
  const Ref<ScriptorMgr> scripts = ScriptorMgr::getInstance();
  if (!scripts || file_name.empty() || m_head_path_list.empty()) return false;
  scriptor = scripts->createScriptor<bt::BattleScriptor>(std::string(file_name));
  std::vector<std::string> candidates;
  // Candidates keep the order of the path list: for a file named "x" they are "script/battle/x"
  // and then "script/x".
  for (const std::string& head : m_head_path_list)
    candidates.push_back(head + std::string(file_name));
  // Whoever waits for a script that has no file sees it end, rather than wait for ever.
  const auto loaded = [](ScriptorBase& script, bool is_loaded) {
    if (!is_loaded) script.end();
  };
  // A script still loading counts as a success, and the callback above ends it if the file turns
  // out to be missing. It fails here only when loading is refused, or when the script is neither
  // valid nor on its way.
  if (!scriptor->loadCSV(std::move(candidates), loaded) ||
      (!scriptor->isValid() && !scriptor->isWaitAsyncLoad())) {
    // The manager created the script, so a failed one is taken out there too and not just
    // forgotten here.
    scripts->removeScriptor(scriptor);
    scriptor = nullptr;
    return false;
  }
  return true;
}

// The object that holds the face's pictures, at unit scale: a widget's scale is its size, so a
// script that scales the face as a whole (1 being its own size) scales this, and whichever picture
// shows, the commander's or the summons', scales with it.
Ref<SceneObject> DravelPanelBase::faceTexture() const {
  const Ref<TextureWidget> texture = m_dravel_img->shownImg();
  return texture ? texture->object() : nullptr;
}

// Fills in the values that the presentation scripts find by name. It must run before the script
// reads them.
void DravelPanelBase::setScriptorCommonValue(ScriptorBase* scriptor) const {
  if (!scriptor) return;
  const auto text = [&](std::string_view name, std::string value) {
    scriptor->setValue(name, makePtr<ScriptorVariableString>(std::move(value)));
  };
  const auto object = [&](std::string_view name, Ref<SceneObject> value) {
    scriptor->setValue(name, makePtr<ScriptorVariableSceneObject>(std::move(value)));
  };
  text(DIRECT_NAME_VALUE_NAME, m_dravel_name_lbl->text());
  setInt(*scriptor, DIRECT_MEMBER_TYPE_VALUE_NAME, toInt(m_member_type));
  object(DIRECT_HOLD_BTN_VALUE_NAME, m_switchholdbtn_grp.obj);
  setInt(*scriptor, DIRECT_IS_SELF_VALUE_NAME, getPanelType() == PANEL_TYPE::SELF);
  object(DIRECT_LINK_NUM_VALUE_NAME, m_link_num_obj);
  object(DIRECT_PLAYER_PANEL_VALUE_NAME, m_panel_obj);
  scriptor->setValue(DIRECT_PLAYER_FACE_VALUE_NAME, makePtr<ScriptorVariableImage>(faceTexture()));
  // Type and costume are read from the face on show, so the script matches the picture even where
  // it differs from m_dravel_type.
  setInt(*scriptor, DIRECT_DRAVEL_TYPE_NAME, m_dravel_img->type());
  setInt(*scriptor, DIRECT_COSTUME_ID_NAME, m_dravel_img->costume_id());
  // In PvP the voice flag is 1. Elsewhere it is 1 only while the presentation is 2D, or when there
  // is no direction manager to ask.
  bool is_voice = true;
  if (!bt::BattleDefs::isPvPMode()) {
    const auto direction = bt::BattleDirectionMgr::getInstance();
    is_voice = !direction || direction->_is_2d();
  }
  setInt(*scriptor, DIRECT_IS_VOICE_VALUE_NAME, is_voice);
}

// The mark shows while a play log is being replayed, and its warning icon appears when that log's
// result is false.
void DravelPanelBase::updatePlaylog() {
  if (!m_playlog_grp.obj) return;
  const auto member = member_data();
  if (member && member->dravel && member->dravel->playlog.isPlayPlayLog()) {
    m_playlog_grp.obj->setActive(true);
    if (m_playlog_grp.warning_icon) {
      m_playlog_grp.warning_icon->set_enabled(!member->dravel->playlog.result);
    }
    return;
  }
  m_playlog_grp.obj->setActive(false);
}

void DravelPanelBase::onClickTarget() {
  if (const auto panels = DravelPanelSet::getInstance()) panels->selectTarget(m_member_type);
}

void DravelPanelBase::setTarget(bt::TARGET_STATE target_state) {
  setTarget(target_state, kClickTarget);
}

void DravelPanelBase::setTarget(bt::TARGET_STATE target_state, std::string_view function_name) {
  using TARGET_STATE = bt::TARGET_STATE;
  // A fallen commander cannot be aimed at, so whatever state is asked for, the mark goes and the
  // state becomes OFF.
  if (!_is_live()) {
    m_target_state = TARGET_STATE::OFF;
    if (m_target_fx) destroy(m_target_fx);
    m_target_fx = nullptr;
    return;
  }
  // The same state again does nothing, even with another handler name. To change the handler or
  // make the mark anew, go through OFF first.
  if (target_state == m_target_state) return;
  // Recorded before the effect is requested, since the callback compares it to see whether its
  // mark is still wanted.
  m_target_state = target_state;
  if (m_target_fx) destroy(m_target_fx);
  m_target_fx = nullptr;
  if (target_state != TARGET_STATE::ON && target_state != TARGET_STATE::SELECT) return;
  // Over the face, in front of the whole HUD, where the screen's corner places it.
  Vec3 pos =
      Global::convPos3DToRoot2DAnchor(m_dravel_img->object()->position(), Global::ANCHOR::LT);
  pos.z = kTargetMarkZ;
  // The effect arrives later, so the handler's name is copied into a string of its own: the view
  // passed in may be gone by then. The position is the face's at the time of the request.
  EffectMgr::Instance()->create2DAsync(
      TARGET00_FX_NAME, Global::ANCHOR::LT, Global::LAYER::N, 0.0f,
      bind(this, [this, target_state, pos,
                  name = std::string(function_name)](Ref<SceneObject> obj) {
        if (!obj) return;
        // Going ON, OFF and ON again before the first effect arrives makes two requests that both
        // match the state. The later arrival replaces the earlier one, so a single mark remains.
        if (m_target_fx) destroy(m_target_fx);
        m_target_fx = nullptr;
        // The state changed while the effect was loading, so this mark is out of date.
        if (m_target_state != target_state) return destroy(obj);
        m_target_fx = obj;
        obj->set_localPosition(pos);
        // SELECT only displays the choice; an ON mark also gets a tap area and a handler.
        if (target_state != TARGET_STATE::ON) return;
        if (!obj->getComponent<BoxCollider>()) {
          obj->addComponent<BoxCollider>()->size = {110, 110, 0};
        }
        // The message goes to the panel's object, not to the mark, because the named method lives
        // here.
        engine::ButtonMessage::add(obj, engine::ButtonMessage::Trigger::OnClick, object(), name);
      }));
}

// The callback is replaced on every call, so passing an empty one along with OFF drops the old
// one.
void DravelPanelBase::setTargetChangePlayer(bt::TARGET_STATE target_state,
                                            Callback<void(BATTLE5_MEMBER_TYPE)> cb_select) {
  m_cb_select_member = std::move(cb_select);
  setTarget(target_state, kClickTargetChangePlayer);
}

void DravelPanelBase::onClickTargetChangePlayer() {
  // A live match takes the choice only in its commander-choice step.
  if (const auto arena_room = PvPsvMgr::getInstance(); arena_room && !arena_room->isDravelSelect) {
    // Without an arena manager the battle is not a live match, and the tap goes on.
    return;
  }
  if (bt::BattleDefs::isAlchemistBattleMode()) return;
  Sound::onShotSE(Sound::SE_ID::BATTLE_TARGET_DECIDE, 1.0f);
  notifySelectDravelTimerEnd();
}

// A tap on the mark ends here as well, so both ways of choosing report the member and clear the
// marks alike.
void DravelPanelBase::notifySelectDravelTimerEnd() {
  // The choice is told while the marks are still up; they all go once it has been made.
  if (m_cb_select_member) m_cb_select_member(m_member_type);
  if (const auto panels = DravelPanelSet::getInstance()) {
    panels->setTargetChangePlayer(bt::TARGET_STATE::OFF, {});
  }
}

void DravelPanelBase::notifyUpdateTarget() {
  using TARGET_STATE = bt::TARGET_STATE;
  const auto params = bt::BattleParamMgr::getInstance();
  const auto player = params ? params->getPlayerMemberData() : nullptr;
  if (!player || !player->dravel) return;
  const auto& decide = player->dravel->hands_data->burstskill_decide;
  if (std::ranges::find(decide.target_value_list, toInt(m_member_type)) !=
      decide.target_value_list.end()) {
    // setTarget() ignores an unchanged state, so a member already at SELECT goes through OFF to
    // get a fresh mark.
    setTarget(TARGET_STATE::OFF);
    setTarget(TARGET_STATE::SELECT);
  } else if (m_target_state == TARGET_STATE::ON || m_target_state == TARGET_STATE::SELECT) {
    // Once the skill has all its targets, the members not chosen lose their marks; before that
    // they stay tappable. Panels already OFF are not touched by this branch.
    setTarget(decide.isTargetMax() ? TARGET_STATE::OFF : TARGET_STATE::ON);
  }
}

void DravelPanelBase::onMouseOverDravelImg() {
  if (!m_parampanel || !_is_live()) return;
  m_is_mouse_over = false;
  // Where a tap changes the commander, a press opens it once it has lasted.
  if (bt::BattleDefs::isCanChangeDravel(false) && !inputMgr().isDrag()) {
    // The flag makes onFrame() call this method again. Once the input manager reports a drag, the
    // call falls through with the flag cleared and opens the panel a single time.
    m_is_mouse_over = true;
    return;
  }
  const auto member = member_data();
  if (!member) return;
  // The sphere data goes in before the panel is shown, so it does not open with old values.
  m_parampanel->setGrailSphr(*member);
  m_parampanel->show(true);
  if (const auto panels = SkillInfoPanelMgr::getInstance(); panels && panels->isShow()) {
    panels->hide();
  }
}

void DravelPanelBase::onMouseOutDravelImg() {
  if (!m_parampanel) return;
  // A press let go early also clears the flag, otherwise onFrame() would still open the parameters
  // later.
  m_is_mouse_over = false;
  m_parampanel->show(false);
}

void DravelPanelBase::setShowParamPanel(bool is_show) {
  if (m_parampanel) m_parampanel->show(is_show);
}

// The tap on the face has two uses. Where the battle lets the player change commander it does
// that; elsewhere it opens the stamp mute window, on panels other than the player's own that have
// one.
void DravelPanelBase::onChangeDravel() {
  using Defs = bt::BattleDefs;
  if (!Defs::isCanChangeDravel(false)) {
    if (m_is_use_stamp_mute && getPanelType() != PANEL_TYPE::SELF && m_mute_window) {
      m_mute_window->OpenWindow();
    }
    return;
  }
  // A running card play also blocks the change, because its script is still working with this
  // panel's card and face.
  if (m_is_lock || !Defs::isManualDravelOperateMode() || Defs::isAlchemistBattleMode() ||
      m_is_lock_dravelchange || _is_card_play_direction_ || !_is_live()) {
    return;
  }
  const auto params = bt::BattleParamMgr::getInstance();
  const auto panels = DravelPanelSet::getInstance();
  if (!params || !panels) return;
  // The previous commander's deck is put back before the change, and the new one is saved only
  // after it; swapped round, the two decks would be mixed up.
  params->returnPrevDravelDeck();
  panels->isWaitCardPlay = false;
  panels->changePlayer(m_member_type);
  if (const auto direction = bt::BattleDirectionMgr::getInstance()) direction->notifyPlayerChange();
  params->savePrevDravelDeck();
}

// The summons' window and the card's window exclude each other. Showing with is_used_summons true
// sends true to the summons calls and false to the card calls, and hiding sends false to both.
void DravelPanelBase::showSkillInfo(bool is_show, Ref<DravelSelectCard> selectcard,
                                    bool is_used_summons) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (!panels || !selectcard) return;
  setSummonsSkillInfo(is_show && is_used_summons, selectcard);
  setSkillInfo(is_show && !is_used_summons, selectcard);
  if (is_show) {
    panels->setTransform(Global::getAnchor(Global::ANCHOR::LT), false, true);
    // The player's own panel has already added this correction when it placed the window beside
    // the card, so only the other panels add it here.
    if (getPanelType() != PANEL_TYPE::SELF) panels->addRevisePos();
  }
  panels->showSummonInfo(is_show && is_used_summons);
  panels->show(is_show && !is_used_summons, selectcard->card_type());
}

// The card must not be null; showSkillInfo() returns before this call when it is.
void DravelPanelBase::setSkillInfo(bool, Ref<DravelSelectCard> selectcard) {
  if (const auto panels = SkillInfoPanelMgr::getInstance()) panels->setFromSelectCard(&*selectcard);
}

void DravelPanelBase::setSummonsSkillInfo(bool, Ref<DravelSelectCard> selectcard) {
  const auto panels = SkillInfoPanelMgr::getInstance();
  if (panels && selectcard) panels->setSummonsSkill(m_member_type, selectcard->card_type());
}

// Rebuilds the seat from the session after a return to the room. Cards go straight into their
// places without setHand(), so no presentation runs and the session's is_selected is not touched.
void DravelPanelBase::notifyRoomComeback() {
  const auto member = member_data();
  if (!member) return;
  setParam(member->battle_param);
  setBuffData(*member);
  resetHand();
  if (member->dravel && member->dravel->territory_data) {
    const auto& field = *member->dravel->territory_data;
    size_t next = 0;
    for (const auto& hold : field.holds) {
      if (next >= m_selectcards.size()) break;
      // Appended cards and holds that still remain are left out, since the remaining ones go to
      // the hold row below. The rest close up: from a remaining A, a played B, an appended C and a
      // played D, place 0 gets B and place 1 gets D.
      if (!hold || bt::BattleDefs::isAppendCard(hold->card_type) ||
          field.isExistHoldRemaind(hold->card_type, hold->sphr_slot, hold->append_card_index)) {
        continue;
      }
      const Ref<DravelSelectCard>& place = m_selectcards[next++];
      if (!place) continue;
      place->icon()->object()->setActive(true);
      place->set(hold->card_type, hold->sphr_slot, 0, 0);
    }
  }
  setHolds();
  updateHoldUI();
  // The panel stays locked, unlit and without a mark until the battle's next step opens it.
  m_is_lock = true;
  m_is_lock_dravelchange = true;
  setActive(false);
  setTarget(bt::TARGET_STATE::OFF);
}

// Both rows have their full length from the start but hold null entries until onCreate() finds the
// parts, and an index the template lacks stays null. This is why the loops test each place.
DravelPanelBase::DravelPanelBase() : m_selectcards(kSelectCardCount), m_holdcards(kHoldCardCount) {}

namespace {

// The index after a part's name prefix, or -1 when none follows it.
int32_t partIndex(const std::string& name, std::string_view prefix) {
  // Taking the smaller length keeps substr() from throwing on a name shorter than the prefix. The
  // remainder is then empty and gives -1, which takePlace() turns away.
  return Global::parseInt(name.substr(std::min(name.size(), prefix.size())), -1);
}

// The place at the index that the part's name gives, when the index is one of the row's.
void takePlace(std::vector<Ref<DravelSelectCard>>& places, const Ref<SceneObject>& part,
               std::string_view prefix) {
  const int32_t index = partIndex(part->name(), prefix);
  if (index < 0 || index >= std::ssize(places)) return;
  places[index] = part->getComponentInChildren<DravelSelectCard>(Search::All);
}

}  // namespace

// Sorts the cloned parts into their roles by name, the first matching prefix deciding. Parts that
// match none are left alone.
void DravelPanelBase::onCreate() {
  GroupClone::onCreate();
  for (const Ref<SceneObject>& part : parts()) {
    if (!part) continue;
    const std::string& name = part->name();
    if (name.find(SELECTCARD_PARTS_NAME) != std::string::npos) {
      takePlace(m_selectcards, part, SELECTCARD_PARTS_NAME);
    } else if (name.find(HOLDCARD_PARTS_NAME) != std::string::npos) {
      takePlace(m_holdcards, part, HOLDCARD_PARTS_NAME);
    } else if (name.find(CONDICON_PARTS_NAME) != std::string::npos) {
      m_cond_icon = part->getComponentInChildren<BattleCondIcon>(Search::All);
    } else if (name.find(PARAMPANEL_PARTS_NAME) != std::string::npos) {
      m_parampanel = part->getComponentInChildren<ParamPanel>(Search::All);
    }
  }
  // The models that the parts were made from are not the panel's own pieces.
  if (const Ref<SceneObject> models = object()->tryFindChild(kPartModelsName)) destroyNow(models);
  m_buddy_group = getComponent<DravelPanelBuddyGroup>();
}

void DravelPanelBase::onDestroyed() {
  // The mark hangs on the screen's anchor and not under the panel, so it would outlive the panel
  // if it were not destroyed by hand.
  if (m_target_fx) destroy(m_target_fx);
  if (m_member_info) destroy(m_member_info->object());
  m_member_info = nullptr;
  if (m_mute_window) destroy(m_mute_window->object());
  m_mute_window = nullptr;
  GroupClone::onDestroyed();
}

}  // namespace ui::battle

namespace ui::battle {

// Battle rooms.

bool DravelPanelBase::isHost(BATTLE5_MEMBER_TYPE member_type) {
  // In a team race the host is asked for within the player's own race room; in the other modes the
  // room itself answers. Without the needed manager the answer is false.
  const Ref<BattlesvMgr> rooms = BattlesvMgr::getInstance();
  if (!rooms) return false;
  if (rooms->mp_play_mode == BattlesvMgr::PLAY_MODE::TEAMRACE) {
    const Ref<TeamRaceMgr> race = TeamRaceMgr::getInstance();
    return race && rooms->IsRaceHostMember(member_type, race->my_roomid());
  }
  return rooms->IsHostMember(member_type);
}

// Fills the seat from a room message, and may run again for the same seat. A computer is shown
// without costume, name or buddy icon, in grey.
void DravelPanelBase::RoomIn(const room::RoomMemberInfo& room_member_info) {
  const bool is_cpu = room_member_info.is_cpu != 0;
  const int32_t costume = is_cpu ? 0 : room_member_info.costume_id;
  m_dravel_img->setCostume(costume);
  m_dravel_img->setType(room_member_info.dravel_type);
  // A seat set up empty, or before its member changed commander, takes the member's: its job, and
  // the commander by whom another player's stamps are muted.
  m_dravel_type = room_member_info.dravelType();
  m_dravel_type_icon->set_spriteName(formatText(JOB_ICON_FMT, room_member_info.dravel_type));
  // Members in a room show a full gauge. This also notes the normal face colour for the next
  // frame, which the computer's branch below has to cancel.
  setHP(room_member_info.hp_max, room_member_info.hp_max);
  setHost(isHost(room_member_info.member_type));
  if (m_chat) m_chat->setDravel(room_member_info.dravelType(), costume);
  SetJobIcon(!is_cpu && room_member_info.is_buddy);
  if (is_cpu) {
    m_dravel_name_lbl->set_text("");
    playColor(m_panel_anm_color_obj, FACE_COLOR02_ANIM_NAME);
    // The colour that the full gauge chose would take the grey off on the next frame.
    m_face_color_anim_name.clear();
    SetHpEnableColor(false);
  } else {
    m_dravel_name_lbl->set_text(room_member_info.name);
    playColor(m_face_anm_color_obj, FACE_COLOR00_ANIM_NAME);
    SetHpEnableColor(true);
  }
  // The entrance plays only for a seat not yet on show, so further messages update it without
  // sliding it in again.
  if (!m_info_obj->activeSelf()) {
    inout(true);
    show(true);
  }
  showPlayerInfo();
  // The message is copied into the callback, because the info part may be made long after this
  // call has returned.
  withMemberInfo([room_member_info](DravelMemberInfo& info) { info.RoomIn(room_member_info); });
}

// The player info part is made with the first room message; one made meanwhile is dropped.
void DravelPanelBase::showPlayerInfo() {
  if (!m_link_player_info) return;
  if (m_player_info) return m_player_info->setHonor(honor::HonorDefs::getSelfHonorDeckName());
  // exchange() gives the old value: the first call gets false and starts loading, and later ones
  // get true and leave.
  if (std::exchange(m_is_player_info_loading, true)) return;
  UIMgr::create2DAsync(PLAYER_INFO_TEMPLATE, Placement(m_link_player_info),
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              // Cleared even when nothing was made, so the next room message can
                              // try again.
                              m_is_player_info_loading = false;
                              if (!made) return;
                              if (m_player_info) return destroy(made);
                              m_player_info =
                                  UIMgr::componentOf<DravelPlayerInfo>(made, PLAYER_INFO_TEMPLATE);
                              if (m_player_info) {
                                m_player_info->setHonor(honor::HonorDefs::getSelfHonorDeckName());
                              }
                            }),
                       this);
}

// Only the name changes. It comes from m_dravel_type, which RoomIn() keeps in step with the
// member's choice.
void DravelPanelBase::takenByComputer() {
  m_dravel_name_lbl->set_text(StrTable::getString(StrTable::DRAVEL, 0, toInt(m_dravel_type)));
}

void DravelPanelBase::takenBackBy(std::string_view name) {
  m_dravel_name_lbl->set_text(std::string(name));
}

void DravelPanelBase::RoomReserve(const room::RoomMemberReserveInfo& reserve_info) {
  withMemberInfo([reserve_info](DravelMemberInfo& info) { info.RoomReserve(reserve_info); });
}

// The member info part is made on first use; what arrives meanwhile waits for it, in order.
void DravelPanelBase::withMemberInfo(std::function<void(DravelMemberInfo&)> use) {
  // A template without this link has no info part, so the request is dropped and not queued.
  if (!m_link_member_info) return;
  if (m_member_info) return use(*m_member_info);
  // Queued before the loading check, so requests that come while the part is being made are kept.
  m_member_info_waiting.push_back(std::move(use));
  if (std::exchange(m_is_member_info_loading, true)) return;
  UIMgr::create2DAsync(MEMBER_INFO_TEMPLATE, Placement(m_link_member_info),
                       bind(this,
                            [this](Ref<SceneObject> made) {
                              m_is_member_info_loading = false;
                              // After a failure the queue remains, and the next request starts
                              // another attempt that serves the old ones too.
                              if (!made) return;
                              if (m_member_info) return destroy(made);
                              m_member_info =
                                  UIMgr::componentOf<DravelMemberInfo>(made, MEMBER_INFO_TEMPLATE);
                              if (!m_member_info) return;
                              // The queue is emptied before it is run, so a callback can ask for
                              // the part again without disturbing this loop. A RoomIn() followed
                              // by a RoomReserve() is replayed in that order.
                              for (const auto& waiting : std::exchange(m_member_info_waiting, {})) {
                                waiting(*m_member_info);
                              }
                            }),
                       this);
}

void DravelPanelBase::say(int32_t id) {
  if (m_chat) m_chat->play(id);
}

}  // namespace ui::battle
