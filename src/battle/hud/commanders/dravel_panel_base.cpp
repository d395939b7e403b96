#include "battle/hud/commanders/dravel_panel_base.h"

#include "battle/defs/battle_defs.h"
#include "battle/hud/buddies/dravel_panel_buddy_group.h"
#include "battle/hud/commanders/dravel_panel_set.h"
#include "battle/session/battle_mgr.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/state/member_data.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "fx/game/effect_mgr.h"
#include "shared/text/str_table.h"
#include "ui/gauges/bar_base.h"
#include "ui/parts/pictures/character_images.h"

REGISTER_COMPONENT(ui::battle::DravelPanelBase);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using FACE = ui::common::DravelImage::FACE;
constexpr int32_t kFaceSize = 81;
constexpr Color kCpuGrey{117 / 255.0f, 117 / 255.0f, 117 / 255.0f, 1};

std::string withState(const std::string& name, int32_t state) {
  return fmt::format("{}{:02}", name.substr(0, name.size() < 2 ? 0 : name.size() - 2), state);
}

void playUnlessPlaying(const Ref<Animation>& anim, std::string_view clip) {
  if (anim && !anim->isPlaying(clip)) anim->play(clip);
}

}  // namespace

Ptr<bt::MemberData> DravelPanelBase::member_data() const {
  const auto params = bt::BattleParamMgr::getInstance();
  return params ? params->getMemberData(m_member_type) : nullptr;
}

bool DravelPanelBase::initialize(BATTLE5_MEMBER_TYPE member_type, DRAVEL_TYPE dravel_type,
                                 std::string_view dravel_name, int64_t hp_max, int32_t costume_id,
                                 bool is_cpu) {
  release();
  m_dravel_img->initialize(kFaceSize, ui::common::DravelImage::kCommanderTopic,
                           toInt(FACE::BATTLE01));
  m_dravel_img->setCostume(costume_id);
  // TODO(DravelSelectCard): initialise the played and held card places with this panel.
  m_is_cardopen = getPanelType() == PANEL_TYPE::SELF;
  m_member_type = member_type;
  m_dravel_img->setType(dravel_type);
  std::string name(dravel_name);
  if (is_cpu && bt::BattleDefs::isUserMember(member_type)) {
    name = StrTable::getString(StrTable::DRAVEL, 0, toInt(dravel_type));
  }
  m_dravel_name_lbl->set_text(name);
  m_dravel_type_icon->set_spriteName(fmt::format(fmt::runtime(JOB_ICON_FMT), toInt(dravel_type)));
  if (m_dravel_type_buddy_icon) {
    m_dravel_type_buddy_icon->set_spriteName(
        fmt::format(fmt::runtime(JOB_BUDDY_ICON_FMT), toInt(dravel_type)));
  }
  m_hp_bar->initialize();
  if (m_buddy_group) m_buddy_group->initialize(member_type);
  // TODO(ParamPanel): initialise the parameter panel and hide it.
  setHP(hp_max, hp_max);
  updateAttr(ATTR::NULL_);
  if (m_cond_icon) {
    m_cond_icon->initialize();
    m_cond_icon->setEnable(true);
  }
  _is_card_played_ = false;
  _is_card_play_direction_ = false;
  m_head_path_list.insert(m_head_path_list.begin(), "script/");
  m_head_path_list.insert(m_head_path_list.begin(), "script/battle/");
  m_dravel_type = dravel_type;
  updatePlaylog();
  SetBuddy();
  m_is_initialized = true;
  return true;
}

bool DravelPanelBase::initialize(BATTLE5_MEMBER_TYPE member_type, const bt::MemberData& member_data,
                                 bool is_cpu) {
  if (!member_data.dravel) return false;
  const auto& dravel = *member_data.dravel;
  int32_t costume = dravel.user_data.costume_id;
  if (dravel.isBurst() && dravel.isBurstChangeModel() && dravel.buddymodel_csvdata) {
    costume = dravel.buddymodel_csvdata->costumeId;
  }
  if (!initialize(member_type, dravel.user_data.dravel_type, member_data.name,
                  member_data.battle_param.hp_max.param, costume, is_cpu)) {
    return false;
  }
  setParam(member_data);
  setDravel(member_data);
  return true;
}

void DravelPanelBase::release() {
  m_is_cardopen = false;
  m_dravel_name_lbl->set_text("");
  if (m_info_anim) m_info_anim->stop();
  m_info_obj->setActive(false);
  m_is_lock = true;
  m_is_lock_dravelchange = true;
  resetHand();
  setActive(false);
  setTarget(bt::TARGET_STATE::OFF);
  if (m_cond_icon) m_cond_icon->release();
  if (m_host_obj) m_host_obj->setActive(false);
  m_is_host = false;
  m_status.buff_data.clear();
  m_head_path_list.clear();
  if (m_attr_obj) m_attr_obj->setActive(false);
  m_attr_icon = nullptr;
  m_member_type = BATTLE5_MEMBER_TYPE::NONE;
  m_dravel_type = DRAVEL_TYPE::NULL_;
}

bool DravelPanelBase::_is_live() const { return m_hp_bar->val() > 0; }

double DravelPanelBase::hpValue() const { return m_hp_bar->val(); }

double DravelPanelBase::hpMax() const { return m_hp_bar->max(); }

void DravelPanelBase::setHP(int64_t hp) {
  m_hp_bar->setValue(static_cast<double>(hp));
  updateHPAnim();
  if (m_cond_icon) {
    m_cond_icon->setEnable(_is_live());
    if (!_is_live()) m_cond_icon->reset();
  }
  if (!_is_live() && !m_status.buff_data.isBuff(BATTLE_BUFF::GUTS)) {
    resetHand();
    resetHolds();
  }
}

void DravelPanelBase::setHP(int64_t hp, int64_t hp_max) {
  // TODO(ParamPanel): setBattleHPParam(hp_max).
  m_hp_bar->setRange(0, static_cast<double>(hp_max));
  setHP(hp);
}

void DravelPanelBase::updateHPAnim() {
  FACE face = FACE::BATTLE03;
  std::string_view clip = FACE_COLOR02_ANIM_NAME;
  if (_is_live()) {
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
  m_face_color_anim_name = clip;
}

void DravelPanelBase::updateHP() {
  if (const auto member = member_data()) {
    setHP(member->battle_param.hp, member->battle_param.hp_max.param);
  }
}

void DravelPanelBase::onFrame() {
  if (m_face_color_anim_name.empty()) return;
  for (const Ref<Animation>& anim : {m_face_anm_color, m_panel_anm_color}) {
    if (!anim || anim->isPlaying(m_face_color_anim_name)) continue;
    anim->stop();
    anim->play(m_face_color_anim_name);
  }
  m_face_color_anim_name.clear();
}

void DravelPanelBase::SetHpEnableColor(bool b) {
  // The gauge of a computer member of a room is grey.
  for (const Ref<Sprite>& sprite : m_hp_sprites) {
    if (sprite) sprite->set_color(b ? kWhite : kCpuGrey);
  }
}

void DravelPanelBase::setParam(const bt::MemberData& member_data) {
  // TODO(ParamPanel): setParam(battle_param).
  setHP(member_data.battle_param.hp, member_data.battle_param.hp_max.param);
}

void DravelPanelBase::setDravel(const bt::MemberData& member_data) {
  // TODO(ParamPanel): setDravelParam(dravel).
  if (member_data.dravel) setBurstGauge(member_data.dravel->burst_gauge, false);
}

void DravelPanelBase::setBurstGauge(int64_t burst, bool lerp) {
  if (!member_data()) return;
  if (m_buddy_group) m_buddy_group->setBurstGauge(burst, lerp);
  // TODO(ParamPanel): updateBurstParam with the burst and the member's burst state.
}

void DravelPanelBase::changeBurstGaugeState(USER_BURST_GAUGE_STATE) {
  const auto params = bt::BattleParamMgr::getInstance();
  const auto member = params ? params->getMemberData(m_dravel_type) : nullptr;
  if (!member) return;
  if (m_buddy_group) m_buddy_group->changeBurstGaugeState(*member);
  // TODO(ParamPanel): setDravelParam(dravel).
}

void DravelPanelBase::SetBuddy() {
  if (m_buddy_group) m_buddy_group->SetBuddy();
}

void DravelPanelBase::SetJobIcon(bool is_burst) {
  if (m_buddy_group) m_buddy_group->SetJobIcon(is_burst);
}

void DravelPanelBase::setBuffData(const bt::MemberData& member_data) {
  m_status.buff_data.setAllBuff(*member_data.buff_data);
  updateBuffUI();
}

void DravelPanelBase::updateBuffUI() {
  // TODO(ParamPanel): setCondIcon and SetAttrBuffValue.
  if (m_cond_icon) m_cond_icon->setCond(BattleCondIcon::fromBuffs(m_status.buff_data.getCondList()));
}

void DravelPanelBase::updateBuffData() {
  if (const auto member = member_data()) setBuffData(*member);
}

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

void DravelPanelBase::updateAttr(ATTR attr) {
  if (!bt::BattleMgr::getInstance() || !bt::BattleDefs::isPvPMode()) return;
  if (attr == ATTR::NULL_) {
    const auto member = member_data();
    if (!member) return;
    attr = member->attr;
  }
  setAttr(attr);
}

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

void DravelPanelBase::setActive(bool is_active) {
  for (const Ref<Sprite>& sprite : {m_panel_base, m_face_frame}) {
    sprite->set_spriteName(withState(sprite->spriteName(), is_active ? 1 : 0));
  }
}

void DravelPanelBase::inout(bool is_in) {
  const std::string_view clip = is_in ? IN_ANIM_NAME : OUT_ANIM_NAME;
  if (!m_panel_anim->isPlaying(clip)) m_panel_anim->play(clip);
}

void DravelPanelBase::show(bool is_show) {
  m_info_obj->setActive(true);
  playUnlessPlaying(m_info_anim, is_show ? INFO_IN_ANIM_NAME : INFO_OUT_ANIM_NAME);
}

void DravelPanelBase::setHost(bool is_host) {
  if (is_host == m_is_host) return;
  m_is_host = is_host;
  if (!m_host_obj) return;
  m_host_obj->setActive(true);
  playUnlessPlaying(m_host_anim, is_host ? HOST_IN_ANIM_NAME : HOST_OUT_ANIM_NAME);
}

bool DravelPanelBase::isAnimEnd() const { return !m_panel_anim->isPlaying(); }

void DravelPanelBase::setDisplay(DISPLAY) {
  // TODO(DravelSelectCard): HOLD shows the held-card places, NORMAL the played ones, INIT none.
}

void DravelPanelBase::resetHand() {
  m_cardplay_num = 0;
  // TODO(DravelSelectCard): empty the played-card places.
}

void DravelPanelBase::setCardPlayedFlag(bool b) {
  _is_card_played_ = b;
  if (const auto member = member_data(); member && member->dravel && b) {
    member->dravel->hands_data->is_selected = true;
  }
}

Ptr<Scriptor> DravelPanelBase::setHand(BATTLE5_CARD_TYPE, BATTLE5_SPHR_SLOT, int32_t, int32_t,
                                       bool is_plan) {
  // TODO(DravelSelectCard): show the card in the panel's played-card places.
  if (!is_plan && m_cardplay_num >= 0) ++m_cardplay_num;
  return nullptr;
}

void DravelPanelBase::pass() {
  m_cardplay_num = -1;
  setCardPlayedFlag(true);
}

void DravelPanelBase::updatePlaylog() {
  if (!m_playlog_obj) return;
  const auto member = member_data();
  if (member && member->dravel && member->dravel->playlog.isPlayPlayLog()) {
    m_playlog_obj->setActive(true);
    if (m_playlog_warning_icon) {
      m_playlog_warning_icon->set_enabled(!member->dravel->playlog.result);
    }
    return;
  }
  m_playlog_obj->setActive(false);
}

void DravelPanelBase::onClickTarget() {
  if (m_target_state != bt::TARGET_STATE::ON) return;
  if (const auto panels = DravelPanelSet::getInstance()) panels->selectTarget(m_member_type);
}

void DravelPanelBase::setTarget(bt::TARGET_STATE target_state) {
  // TODO(DravelPanelBase::setTargetChangePlayer): the marks of a commander change.
  m_target_state = target_state;
  if (target_state != bt::TARGET_STATE::ON) {
    if (m_target_fx) destroy(m_target_fx);
    m_target_fx = nullptr;
    return;
  }
  if (m_target_fx || !_is_live()) return;
  EffectMgr::Instance()->create2DAsync(
      TARGET00_FX_NAME, m_dravel_img->object(), 0.0f, bind(this, [this](Ref<SceneObject> obj) {
        if (!obj) return;
        if (m_target_state != bt::TARGET_STATE::ON) {
          return destroy(obj);
        }
        m_target_fx = obj;
        if (!obj->getComponent<BoxCollider>()) {
          obj->addComponent<BoxCollider>()->size = {110, 110, 0};
        }
        engine::ButtonMessage::add(obj, engine::ButtonMessage::Trigger::OnClick, object(),
                                   "onClickTarget");
      }));
}

void DravelPanelBase::notifyRoomComeback() {
  if (const auto member = member_data()) {
    setParam(*member);
    setBuffData(*member);
  }
  m_is_lock = true;
  m_is_lock_dravelchange = true;
  setActive(false);
  setTarget(bt::TARGET_STATE::OFF);
}

void DravelPanelBase::onCreate() {
  GroupClone::onCreate();
  m_buddy_group = getComponent<DravelPanelBuddyGroup>();
}

void DravelPanelBase::onDestroyed() {
  if (m_target_fx) destroy(m_target_fx);
  GroupClone::onDestroyed();
}

}  // namespace ui::battle
