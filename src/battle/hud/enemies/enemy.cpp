/*
 * Runs the panel of one enemy, or of one part of an enemy, on the battle screen: its gauge, buff
 * icons and target marks, and the staging of its entry, charge and defeat. Enemy holds the shared
 * state, while Enemy2D stages an icon and Enemy3D a model seen through the presentation's camera.
 * A panel must be bound by initialize first, because the setters, marks and scripts draw on
 * m_member_data and m_status. Effects, scripts and play lists finish later through callbacks, so
 * state can change in between. Enemy3D reports staging progress through flags on the presentation,
 * which can outlive the panel.
 */
#include "battle/hud/enemies/enemy.h"

#include "assets/file_loader.h"
#include "battle/defs/battle_defs.h"
#include "battle/hud/enemies/enemy_hp_set.h"
#include "battle/hud/enemies/enemy_set.h"
#include "battle/presentation/battle_direction_mgr.h"
#include "battle/presentation/battle_scriptor.h"
#include "battle/session/battle_param_mgr.h"
#include "battle/staging/battle_action_mgr.h"
#include "battle/staging/battle_model_manage.h"
#include "battle/state/member_data.h"
#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "fx/game/effect_mgr.h"
#include "fx/runtime/zob_fx.h"
#include "models/motion/model_control_base.h"
#include "script/display/scene_object_variable.h"
#include "script/scriptor_mgr.h"
#include "script/variables/number_variable.h"
#include "script/variables/string_variable.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/skill_table.h"
#include "ui/effects/screen_effect_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/pictures/enemy_image.h"

REGISTER_COMPONENT(ui::battle::Enemy);
REGISTER_COMPONENT(ui::battle::Enemy2D);
REGISTER_COMPONENT(ui::battle::Enemy3D);

namespace ui::battle {

namespace {

namespace bt = ::battle;
using TARGET_STATE = bt::TARGET_STATE;
using Member = BATTLE5_MEMBER_TYPE;

// These are bits of attack_sign and can be combined: 1 shows the first sign, 2 the second, and 3
// makes onFrame alternate between them. kNoSign overrides the other two, so a value of 5 shows
// nothing.
constexpr int32_t kPhysical = 1;
constexpr int32_t kMagical = 2;
constexpr int32_t kNoSign = 4;
// The state bits that a status clears when it starts over.
constexpr uint32_t kAllStates = 255;

// Takes the field by reference and empties it, since the rest of the class reads a null field as
// "no effect shown". An already empty field is fine.
void destroyObj(Ref<SceneObject>& obj) {
  if (obj) destroy(obj);
  obj = nullptr;
}

// The object is handed to on_loaded later and can be null, so the callbacks test it before use.
// Fields that name the effect stay empty until then.
Ref<SceneObject> createFx(std::string_view name, Global::LAYER layer,
                          EffectMgr::OnLoaded on_loaded) {
  return EffectMgr::Instance()->create2DAsync(name, Global::ANCHOR::LT, layer, 0.0f,
                                              std::move(on_loaded));
}

// Tells the presentation that the entry has ended, unless another entry has begun since; an entry
// whose play list never set itself up counts as set up too.
void endEntry(const Ref<::battle::BattleDirectionBase>& presentation, int32_t number,
              bool with_setup) {
  // The number ties a callback to the entry that started it. If entry 4 begins while the play list
  // of entry 3 is still running, the late end of 3 finds 3 != 4 and leaves the flags of 4 alone.
  if (!presentation || Enemy3D::entry_number() != number) return;
  presentation->_entry_end = true;
  if (with_setup) presentation->_entry_setup = true;
}

// Ends an entry whose end callback went uncalled, once its last copy is gone.
struct EntryEnd {
  EntryEnd(Ref<::battle::BattleDirectionBase> presentation, int32_t number)
      : presentation(std::move(presentation)), number(number) {}
  // Copying is forbidden so that the destructor runs once per entry; the callbacks share one
  // object through a shared_ptr instead.
  EntryEnd(const EntryEnd&) = delete;
  EntryEnd& operator=(const EntryEnd&) = delete;
  // This also runs after a normal end, when the callback holding the last reference is dropped. It
  // then raises the same flags again, which changes nothing unless the setup flag was still
  // missing.
  ~EntryEnd() { endEntry(presentation, number, true); }
  Ref<::battle::BattleDirectionBase> presentation;
  int32_t number;
};

}  // namespace

void Enemy::Status::initialize() {
  hp = 0;
  buff_data.clear();
  // The zero is the value and kAllStates the mask: the bits under the mask are cleared in both
  // flag words.
  Global::setFlags(state_flags, 0, kAllStates);
  Global::setFlags(statedirect_flags, 0, kAllStates);
  target = {};
  charge.initialize();
  attack_sign = 0;
}

uint32_t Enemy::Status::bitOf(STATUS_STATE state) { return Global::convValuesToFlags(state); }

void Enemy::Status::setState(STATUS_STATE state, bool b) {
  Global::setFlags(state_flags, b ? bitOf(state) : 0, bitOf(state));
}

// state_flags says what is true of the enemy, statedirect_flags what has already been staged. They
// are kept apart because an enemy can be broken before its break has been shown.
void Enemy::Status::setStateDirect(STATUS_STATE state, bool b) {
  Global::setFlags(statedirect_flags, b ? bitOf(state) : 0, bitOf(state));
}

// A hit that leaves 0 raises BREAK in state_flags and leaves the staged flag as it was. A later
// heal to 50 clears BREAK in both.
void Enemy::Status::setHP(int64_t hp_) {
  hp = hp_;
  setState(STATUS_STATE::BREAK, hp <= 0);
  // An enemy that comes back to life can break, and be staged breaking, again.
  if (hp > 0) setStateDirect(STATUS_STATE::BREAK, false);
}

bool Enemy::TerritoryUIData::has(BATTLE5_CARD_TYPE type) const {
  // Compares the card type alone; slot and append index play no part, so one matching hold in any
  // slot is enough.
  return std::ranges::any_of(hold_list,
                             [type](const Hold& hold) { return hold.card_type == type; });
}

// Puts set-up off while part data exists but the parts have not been created. The arguments are
// captured by value and initialize is called again with them later. Callers return true in that
// case, so true does not yet mean that a member is bound; end_cb marks that. A second call made
// before the parts exist replaces the stored one.
bool Enemy::deferUntilParts(Member member_type, Member parent_member_type, int32_t enemy_id,
                            const Action& end_cb) {
  if (m_parts_create || m_partdatas.empty()) return false;
  m_parts_create_cb = bind(this, [this, member_type, parent_member_type, enemy_id, end_cb] {
    initialize(member_type, parent_member_type, enemy_id, end_cb);
  });
  return true;
}

bool Enemy::bindMember(Member member_type, Member parent_member_type) {
  // Releasing comes first so that nothing of the previous member remains. If the lookup then
  // fails, the panel stays unbound with both member types at NONE.
  release();
  const auto params = bt::BattleParamMgr::getInstance();
  m_member_data = params ? params->getMemberData(member_type) : nullptr;
  if (!m_member_data) return false;
  m_member_type = member_type;
  m_parent_member_type = parent_member_type;
  return true;
}

// Must run after bindMember: it needs the member's index, and the release inside bindMember
// empties m_status and m_head_path_list, which are filled here.
void Enemy::placeHPSetAndTarget(int32_t enemy_id, std::string_view script_folder,
                                std::string_view name) {
  if (m_hpset) {
    const Ref<SceneObject> hp_obj = m_hpset->object();
    if (const auto top = Global::getAnchor(Global::ANCHOR::T)) {
      const Vec3 pos = hp_obj->position();
      // Only the height is taken from the top anchor. The per-index offset below is added to the
      // resulting local position, so swapping the two steps would overwrite the offset's height.
      hp_obj->set_position({pos.x, top->position().y, pos.z});
    }
    const auto set = EnemySet::getInstance();
    const auto& row = set ? set->uipos_data() : nullptr;
    // A member type without an enemy index gives a negative value here, which must not reach the
    // at() lookup.
    if (row && _index() >= 0)
      hp_obj->set_localPosition(hp_obj->localPosition() + row->poss.at(_index()).hpset);
    initHPSet(name);
  }
  const auto targets = EnemyTargetDataContainer::getInstance();
  m_status.target.target_data = targets ? targets->getEnemyTargetCsvData(enemy_id) : nullptr;
  // Both inserts go to the front, so the second one ends up first. For the flat form the list
  // reads "script/battle/2d/", then "script/battle/".
  m_head_path_list.insert(m_head_path_list.begin(), "script/battle/");
  m_head_path_list.insert(m_head_path_list.begin(), std::string(script_folder));
}

void Enemy::initHPSet(std::string_view name) {
  if (!m_hpset || !m_member_data) return;
  const bt::MemberData& member = *m_member_data;
  const auto& enemy = member.enemy;
  // A member without enemy data still gets a gauge: one bar, not a boss, no trance gauge and
  // tribal id 0. A trance limit of 0 also means no trance gauge.
  const bool has_enemy = static_cast<bool>(enemy);
  m_hpset->initialize(has_enemy && enemy->is_boss, member.battle_param.hp,
                      member.battle_param.hp_max.param, has_enemy ? enemy->hp_bar_num : 1,
                      has_enemy && enemy->trance_gauge_limit != 0 ? ENEMY_TRANCE_GAUGE_STATE::NORMAL
                                                                  : ENEMY_TRANCE_GAUGE_STATE::NONE,
                      has_enemy ? enemy->trance_gauge_limit : 0, name,
                      has_enemy ? enemy->tribal_id : 0, this);
  m_hpset->setAttr(member.attr);
}

bool Enemy::initialize(Member member_type, Member parent_member_type, int32_t enemy_id,
                       Action end_cb) {
  if (deferUntilParts(member_type, parent_member_type, enemy_id, end_cb)) return true;
  if (!bindMember(member_type, parent_member_type)) return false;
  initHPSet(m_member_data->name);
  setHP(m_member_data->battle_param.hp, m_member_data->battle_param.hp_max.param);
  if (end_cb) end_cb();
  return true;
}

// Returns the panel to its unbound state, both before a new binding and on destruction. The gauge
// and m_obj are kept, because they belong to the panel rather than to the member.
void Enemy::release() {
  m_member_data = nullptr;
  m_member_type = Member::NONE;
  m_parent_member_type = Member::NONE;
  m_status.initialize();
  m_territory_data.clear();
  destroyObj(m_target_fx);
  destroyObj(m_targetnum_fx);
  destroyObj(m_charge_fx);
  destroyObj(m_attack_sign);
  m_playing_attack_sign = 0;
  m_head_path_list.clear();
}

bool Enemy::_is_boss() const {
  return m_member_data && m_member_data->enemy && m_member_data->enemy->is_boss;
}

int32_t Enemy::_index() const { return bt::BattleDefs::getEnemyMemberTypeIndex(m_member_type); }

// Parts follow their parent in the member type order, so the part right after the parent gets 0
// and the next one 1. The parent itself gives -1.
int32_t Enemy::_parts_index() const {
  if (_is_parent()) return -1;
  return toInt(m_member_type) - toInt(m_parent_member_type) - 1;
}

Ptr<const EnemyCsvData> Enemy::_enemy_csvdata() const {
  if (!m_member_data || !m_member_data->enemy || !m_member_data->enemy->battle_data) return nullptr;
  const auto enemies = EnemyDataContainer::getInstance();
  return enemies ? enemies->getEnemyCsvData(m_member_data->enemy->battle_data->data.enemyid)
                 : nullptr;
}

Ptr<const EnemyVoiceCsvData> Enemy::_enemy_voice_csvdata() const {
  const auto row = _enemy_csvdata();
  // A row can only have come from the container, so its instance is not tested a second time.
  return row ? EnemyDataContainer::getInstance()->getEnemyVoiceCsvData(row->voice_csv_id) : nullptr;
}

void Enemy::setHP(int64_t hp, int64_t hp_max) {
  if (m_hpset) {
    // The maximum goes in before the current value, so the gauge measures the new value against
    // the new maximum.
    m_hpset->setMHP(hp_max);
    m_hpset->setHP(hp);
  }
  m_status.setHP(hp);
}

// hp is what remains after the hit; nothing is subtracted here. The damage amount goes to the
// gauge alone, and the status takes only the remainder.
void Enemy::setDamage(int64_t damage, int64_t hp, ATTR, int32_t, int32_t) {
  if (m_hpset) m_hpset->setDamage(damage, hp);
  m_status.setHP(hp);
}

// hp is the total after healing. The healed amount is not used.
void Enemy::setHeal(int64_t, int64_t hp) {
  if (m_hpset) m_hpset->setHP(hp);
  m_status.setHP(hp);
}

void Enemy::updateHP() {
  if (m_member_data) {
    setHP(m_member_data->battle_param.hp, m_member_data->battle_param.hp_max.param);
  }
}

void Enemy::updateBuffData() {
  if (!m_member_data) return;
  m_status.buff_data.setAllBuff(*m_member_data->buff_data);
  // The enumerator count stands for "no particular buff": it matches neither attribute branch in
  // updateBuffUI, so this call redraws the icons only.
  updateBuffUI(BATTLE_BUFF::sizeof_BATTLE_BUFF);
}

void Enemy::setBuff(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff,
                    int32_t param_flag, int32_t attr_flag, const bt::BuffData::Params* buff_params,
                    bool b) {
  m_status.buff_data.setBuff(bufflist_type, battle_buff, param_flag, attr_flag, buff_params, b);
  updateBuffUI(battle_buff);
}

void Enemy::setBuffCount(BATTLE5_BUFFLIST_TYPE bufflist_type, BATTLE_BUFF battle_buff,
                         int32_t param_flag, int32_t attr_flag,
                         const bt::BuffData::Params* buff_params, int32_t count) {
  m_status.buff_data.setBuffCount(bufflist_type, battle_buff, param_flag, attr_flag, buff_params,
                                  count);
  updateBuffUI(battle_buff);
}

// Redraws the icons on every change, but touches the attribute display only when the changed buff
// concerns it. m_status.buff_data must therefore be updated before the call.
void Enemy::updateBuffUI(BATTLE_BUFF battle_buff) {
  if (!m_hpset) return;
  m_hpset->setBuff(BattleCondIcon::fromBuffs(m_status.buff_data.getCondList()), m_member_type);
  if (battle_buff == BATTLE_BUFF::ATTR_SEE || battle_buff == BATTLE_BUFF::ATTR_HIDE) {
    const auto& buffs = m_status.buff_data;
    // ATTR_SEE wins over ATTR_HIDE. With both active the attribute is shown; with ATTR_HIDE alone,
    // normal or passive, it is hidden.
    m_hpset->setAttrHide(
        !buffs.isBuff(BATTLE_BUFF::ATTR_SEE) &&
        (buffs.isBuff(BATTLE_BUFF::ATTR_HIDE) || buffs.isPassiveBuff(BATTLE_BUFF::ATTR_HIDE)));
  } else if (battle_buff == BATTLE_BUFF::ATTR) {
    updateAttr(ATTR::NULL_);
  }
}

void Enemy::updateAttr(ATTR attr) {
  if (!m_member_data || !m_hpset) return;
  // NULL_ asks for the member's own attribute, which is how updateBuffUI refreshes it after an
  // ATTR buff changes.
  m_hpset->setAttr(attr == ATTR::NULL_ ? m_member_data->attr : attr);
}

void Enemy::SetDebuffValue() {
  if (m_hpset) m_hpset->SetBuffValue(m_member_type);
}

// A hold is identified by card type, slot and append index together. Adding the same one twice
// keeps a single entry, and removing one that is not listed does nothing. With is_update_btn false
// the CURSE and BLESS icons keep their old state until updateHoldUI runs.
void Enemy::setHold(BATTLE5_CARD_TYPE card_type, BATTLE5_SPHR_SLOT sphr_slot,
                    int32_t append_card_index, bool b, bool is_update_btn) {
  const TerritoryUIData::Hold hold{card_type, sphr_slot, append_card_index};
  auto& list = m_territory_data.hold_list;
  if (b) {
    if (std::ranges::find(list, hold) == list.end()) list.push_back(hold);
  } else {
    std::erase(list, hold);
  }
  if (is_update_btn) updateHoldUI();
}

// Derives the two buffs from the hold list instead of counting them, so CURSE stays on until the
// last hold that causes it is gone.
void Enemy::updateHoldUI() {
  setBuff(BATTLE5_BUFFLIST_TYPE::NORMAL, BATTLE_BUFF::CURSE, 0, 0, nullptr,
          m_territory_data.isExistCurse());
  setBuff(BATTLE5_BUFFLIST_TYPE::NORMAL, BATTLE_BUFF::BLESS, 0, 0, nullptr,
          m_territory_data.isExistBless());
}

void Enemy::setTrance(ENEMY_TRANCE_GAUGE_STATE trance_state, int32_t trance, int32_t mtrance,
                      int32_t ohturn) {
  if (m_hpset) m_hpset->setTrance(trance_state, trance, mtrance, ohturn);
}

void Enemy::reactionTrance(int32_t trance, int32_t ohturn) {
  if (m_hpset) m_hpset->reactionTrance(trance, ohturn);
}

// Requests a mark for the given state. The caller must already have stored that state in
// m_status.target, because the callback compares against it.
void Enemy::createMark(std::string_view name, TARGET_STATE state, bool is_number) {
  createFx(name, Global::LAYER::N, bind(this, [this, state, is_number](Ref<SceneObject> obj) {
             if (!obj) return;
             Ref<SceneObject>& field = is_number ? m_targetnum_fx : m_target_fx;
             if (!is_number) destroyObj(field);
             // The target state may have moved on while the effect loaded. If ON was requested and
             // the state is OFF by now, the new object is destroyed instead of being shown.
             if (m_status.target.state != state) return destroy(obj);
             field = obj;
             obj->set_localPosition(getTargetPos());
             if (is_number) return;
             // A mark takes touches only when its effect carries a collider.
             if (!obj->getComponentInChildren<BoxCollider>(Search::All)) return;
             using Trigger = engine::ButtonMessage::Trigger;
             // Only a full ON mark can be clicked; an ON_LOW mark reacts to hovering alone.
             if (state == TARGET_STATE::ON) {
               engine::ButtonMessage::add(obj, Trigger::OnClick, object(), "onClickTarget");
             }
             engine::ButtonMessage::add(obj, Trigger::OnMouseOver, object(), "onMouseOverTarget");
             engine::ButtonMessage::add(obj, Trigger::OnMouseOut, object(), "onMouseOutTarget");
           }));
}

// Moves the target state and brings the marks, the charge effect and the attack sign into line
// with it. Without m_obj nothing changes, not even the stored state.
void Enemy::setTarget(TARGET_STATE target_state) {
  if (!m_obj) return;
  auto& status = m_status.target;
  // This stands before the equality test so that a fallen enemy loses its marks even when its
  // state is already OFF. Whatever state was asked for, it ends at OFF.
  if (!_is_live()) {
    status.state = TARGET_STATE::OFF;
    destroyObj(m_target_fx);
    destroyObj(m_targetnum_fx);
    updateCharge();
    deleteAttackSign();
    return;
  }
  if (target_state == status.state) return;
  // The state is stored before anything is created: createMark's callback, updateCharge and
  // createAttackSign all read it.
  status.state = target_state;
  destroyObj(m_target_fx);
  destroyObj(m_targetnum_fx);
  // A banned target changes the mark for ON only. ON_LOW looks the same whether or not the enemy
  // may be targeted.
  const bool banned = m_member_data && !m_member_data->enable_target;
  const std::string number = formatText(TARGETNUM00_FX_NAME_FMT, _index());
  if (target_state == TARGET_STATE::ON) {
    const std::string_view mark = banned
                                      ? (_is_parent() ? TARGETBAN00_FX_NAME : TARGETBAN01_FX_NAME)
                                      : (_is_parent() ? TARGET00_FX_NAME : TARGET01_FX_NAME);
    createMark(mark, target_state, false);
    createMark(number, target_state, true);
  } else if (target_state == TARGET_STATE::ON_LOW) {
    createMark(_is_parent() ? TARGETLOW00_FX_NAME : TARGETLOW01_FX_NAME, target_state, false);
    createMark(number, target_state, true);
  }
  updateCharge();
  if (target_state == TARGET_STATE::OFF) {
    deleteAttackSign();
  } else if (target_state != TARGET_STATE::SELECT) {
    // SELECT reaches neither branch: it creates no marks and leaves a running attack sign as it
    // is.
    createAttackSign();
  }
}

// Rebuilds the effect from scratch, so it can be called after any change of life, target state or
// charge. It stays off with the target OFF or no charge turns left.
void Enemy::updateCharge() {
  destroyObj(m_charge_fx);
  if (!_is_live() || m_status.target.state == TARGET_STATE::OFF || m_status.charge.turn <= 0) {
    return;
  }
  createFx(CHARGE_FX_NAME, Global::LAYER::N, bind(this, [this](Ref<SceneObject> obj) {
             if (!obj) return;
             // Two requests can be under way at once. The one that arrives later replaces the
             // earlier effect, so only one is kept.
             destroyObj(m_charge_fx);
             if (m_status.target.state == TARGET_STATE::OFF || m_status.charge.turn < 1) {
               return destroy(obj);
             }
             m_charge_fx = obj;
             obj->set_localPosition(getTargetPos());
           }));
}

void Enemy::createAttackSign() {
  const int32_t sign = m_status.attack_sign;
  if (!_is_live() || m_status.target.state == TARGET_STATE::OFF || sign == 0 ||
      (sign & kNoSign) != 0) {
    return deleteAttackSign();
  }
  // The same sign is already playing or loading, so it is left to run instead of starting over
  // each time the target state changes.
  if (sign == m_playing_attack_sign) return;
  m_playing_attack_sign = sign;
  destroyObj(m_attack_sign);
  // Physical is tested first, so a value of 3 opens with the first sign and onFrame brings in the
  // second.
  const std::string_view name = (sign & kPhysical)  ? ATTACK_SIGN_FX_NAME[0]
                                : (sign & kMagical) ? ATTACK_SIGN_FX_NAME[1]
                                                    : std::string_view();
  if (name.empty()) return;
  createFx(name, Global::LAYER::FX, bind(this, [this](Ref<SceneObject> obj) {
             if (!obj) return;
             m_attack_sign = obj;
             obj->set_localPosition(getTargetPos());
             if (const auto fx = obj->getComponentInChildren<zorbe::zobFX>(Search::All)) {
               // The effect must outlast its own end, because onFrame asks the finished effect for
               // IsEnd and reads its name to choose the next one.
               fx->AutoDelete = false;
               fx->LoopEnd =
                   (m_playing_attack_sign & (kPhysical | kMagical)) == (kPhysical | kMagical);
             }
           }));
}

void Enemy::deleteAttackSign() {
  destroyObj(m_attack_sign);
  m_playing_attack_sign = 0;
}

// Alternates the two signs while both bits are set. A single sign is left alone here.
void Enemy::onFrame() {
  constexpr int32_t kBoth = kPhysical | kMagical;
  if (!m_attack_sign || (m_playing_attack_sign & kBoth) != kBoth) return;
  const auto fx = m_attack_sign->getComponentInChildren<zorbe::zobFX>(Search::All);
  if (!fx || !fx->IsEnd()) return;
  // The name tells which sign has just ended. Copies carry a "(Clone)" suffix, which is cut off so
  // that the name can be compared with the effect names.
  std::string ended = m_attack_sign->name();
  if (const auto clone = ended.find("(Clone)"); clone != std::string::npos) ended.resize(clone);
  // Emptying the field also stops the following frames at the first test, so the next sign is
  // requested once and not again while it loads.
  destroyObj(m_attack_sign);
  const std::string_view next = ended == ATTACK_SIGN_FX_NAME[0]   ? ATTACK_SIGN_FX_NAME[1]
                                : ended == ATTACK_SIGN_FX_NAME[1] ? ATTACK_SIGN_FX_NAME[0]
                                                                  : std::string_view();
  // An object whose name is neither of the two signs ends the alternation.
  if (next.empty()) return;
  createFx(next, Global::LAYER::FX, bind(this, [this](Ref<SceneObject> obj) {
             if (!obj) return;
             m_attack_sign = obj;
             obj->set_localPosition(getTargetPos());
             if (const auto sign = obj->getComponentInChildren<zorbe::zobFX>(Search::All)) {
               sign->AutoDelete = false;
               sign->LoopEnd = true;
             }
           }));
}

// Hides or shows the marks without destroying them, so they return unchanged. The charge effect is
// not included.
void Enemy::showMarks(bool b) {
  for (const Ref<SceneObject>& mark : {m_attack_sign, m_target_fx, m_targetnum_fx}) {
    if (mark) mark->setActive(b);
  }
}

void Enemy::notifyInputStart() {
  setTarget(TARGET_STATE::ON_LOW);
  if (!m_obj || !_is_live() || !m_status.buff_data.isBuff(BATTLE_BUFF::ATTACK_BARRIER)) return;
  createFx(getBarrierWaitFxName(), Global::LAYER::N, bind(this, [this](Ref<SceneObject> obj) {
             if (obj) obj->set_localPosition(getTargetPos());
           }));
}

// createMark registers this handler and the two below by name, as strings. Renaming one means
// changing its string there too, since the compiler will not notice.
void Enemy::onClickTarget() {
  if (const auto set = EnemySet::getInstance()) set->selectTarget(m_member_type);
}

void Enemy::onMouseOverTarget() {
  if (const auto set = EnemySet::getInstance()) set->onMouseOverTarget(this);
}

void Enemy::onMouseOutTarget() {
  if (const auto set = EnemySet::getInstance()) set->onMouseOutTarget();
}

// A part counts as present only while both it and its parent are alive. A parent whose data cannot
// be found does not count against the part.
bool Enemy::isPresent() const {
  if (!m_member_data || m_member_data->isDead()) return false;
  const auto params = bt::BattleParamMgr::getInstance();
  const auto parent =
      params && !_is_parent() ? params->getMemberData(m_parent_member_type) : nullptr;
  return !parent || !parent->isDead();
}

// Redraws the panel from the member data after the player returns to the room, then drops
// targeting and charge, which are not restored from it.
void Enemy::notifyRoomComeback() {
  if (!m_member_data) return;
  updateHP();
  // One that fell while the player was away stays as it is; the battle screen, shown again,
  // leaves it off the field.
  if (isPresent()) {
    object()->setActive(true);
    if (m_hpset) m_hpset->object()->setActive(true);
  }
  updateBuffData();
  // A presentation cut short by the disconnection may have left the gauge tinted.
  if (const auto tint =
          m_hpset ? m_hpset->object()->getComponent<WidgetChildColorChange>() : nullptr)
    tint->color = kWhite;
  // Turning the target off also removes the charge effect through updateCharge, which leaves only
  // the stored charge to reset below.
  setTarget(TARGET_STATE::OFF);
  m_status.charge.initialize();
}

void Enemy::notifyBtlDbgCmd() {
  if (!m_member_data) return;
  updateHP();
  updateBuffData();
}

// On success the script is loaded but not started, so the caller can set its values and then call
// start. On failure scriptor is null. The panel must have been given its folders by
// placeHPSetAndTarget, or the call returns false.
bool Enemy::_loadScriptor(Ptr<Scriptor>& scriptor, std::string_view file_name) {
  scriptor = nullptr;
  const auto scripts = ScriptorMgr::getInstance();
  if (!scripts || file_name.empty() || m_head_path_list.empty()) return false;
  // One candidate per folder, with the form's own folder first and the common one after it.
  std::vector<std::string> paths;
  for (const std::string& folder : m_head_path_list)
    paths.push_back(folder + std::string(file_name));
  scriptor = scripts->createScriptor<bt::BattleScriptor>(std::string(file_name));
  const bool started = scriptor->loadCSV(std::move(paths), [](ScriptorBase& script, bool loaded) {
    // A script that is not there plays nothing, and ends at once.
    if (!loaded) script.setScript("#");
  });
  // This is a load that never began, unlike the missing file handled in the callback. The script
  // is taken back out of the manager, and the exchange clears the caller's pointer as well.
  if (!started) {
    scripts->removeScriptor(std::exchange(scriptor, nullptr));
    return false;
  }
  return true;
}

// Records the entry as both true and staged. The null result means that there is no script to
// follow; the derived forms call this first and then add their own.
Ptr<Scriptor> Enemy::directEntry() {
  m_status.setState(STATUS_STATE::ENTRY, true);
  m_status.setStateDirect(STATUS_STATE::ENTRY, true);
  return nullptr;
}

void Enemy::onDestroyed() {
  release();
  Group::onDestroyed();
}

// The flat form.

bool Enemy2D::initialize(Member member_type, Member parent_member_type, int32_t enemy_id,
                         Action end_cb) {
  if (deferUntilParts(member_type, parent_member_type, enemy_id, end_cb)) return true;
  // The child components are looked up once and kept when the panel is bound again.
  if (!m_icon && !m_hpset) {
    m_icon = object()->getComponentInChildren<ui::common::EnemyIcon50_00>(Search::All);
    m_hpset = object()->getComponentInChildren<EnemyHPSet>(Search::All);
  }
  if (!bindMember(member_type, parent_member_type)) return false;
  if (m_icon) {
    m_icon->setDataFromID(enemy_id);
    // m_obj is what the marks are placed on: the icon when there is one, otherwise the panel
    // itself.
    m_obj = m_icon->object();
    m_icon->SetRendererActive(true);
  } else {
    m_obj = object();
  }
  placeHPSetAndTarget(enemy_id, "script/battle/2d/", m_member_data->name);
  if (end_cb) end_cb();
  return true;
}

Vec3 Enemy2D::getTargetRevisePos() const {
  // The flat form uses the first offset of the target row and the model form the second. Without a
  // row the offset is zero.
  const auto& row = m_status.target.target_data;
  if (!row) return {};
  return row->poss[0].e;
}

// A part's marks are placed from its parent's icon, but with the part's own offset. If the
// parent's panel cannot be found, the part's own object is used.
Vec3 Enemy2D::getTargetPos() const {
  if (!m_obj) return getTargetRevisePos();
  Ref<SceneObject> shown = m_obj;
  if (!_is_parent()) {
    const auto set = EnemySet::getInstance();
    const auto parent = set ? set->getEnemyForMemberType(m_parent_member_type) : nullptr;
    if (parent && parent->_obj()) shown = parent->_obj();
  }
  const Vec3 pos = Global::convPos3DToRoot2DAnchor(shown->position(), Global::ANCHOR::LT);
  // The converted depth is dropped before the offset is added: (100, -50, 7) with an offset of (5,
  // 10, 0) gives (105, -40, 0).
  return Vec3{pos.x, pos.y, 0} + getTargetRevisePos();
}

// Parts are animated through their parent's icon. A part falls back to itself when the parent has
// no panel or that panel is not the flat form.
const Enemy2D& Enemy2D::iconOwner() const {
  if (_is_parent()) return *this;
  const auto set = EnemySet::getInstance();
  const auto parent = set ? set->getEnemyForMemberType(m_parent_member_type) : nullptr;
  if (const auto flat = parent.as<Enemy2D>()) return *flat;
  return *this;
}

Ref<SceneObject> Enemy2D::_color_anim_obj() const {
  return m_icon && m_icon->img() ? m_icon->img()->object() : nullptr;
}

// Hands the script the objects and facts it works with. Call it before start, as the staging
// methods here do.
void Enemy2D::setScriptorCommonValue(ScriptorBase* scriptor) {
  if (!scriptor || !m_member_data) return;
  const auto object_value = [](Ref<SceneObject> obj) {
    return makePtr<ScriptorVariableSceneObject>(obj, false);
  };
  scriptor->setValue(DIRECT_IS_2D_VALUE_NAME, makePtr<ScriptorVariableInt>(1));
  scriptor->setValue(DIRECT_NAME_VALUE_NAME, makePtr<ScriptorVariableString>(m_member_data->name));
  scriptor->setValue(DIRECT_MEMBER_TYPE_VALUE_NAME,
                     makePtr<ScriptorVariableInt>(toInt(m_member_type)));
  scriptor->setValue(DIRECT_ENEMY_VALUE_NAME, object_value(object()));
  scriptor->setValue(DIRECT_ENEMY_ICON_VALUE_NAME,
                     object_value(getRootObj() ? getRootObj() : m_obj));
  const Enemy2D& owner = iconOwner();
  scriptor->setValue(DIRECT_ENEMY_ANIMICON_VALUE_NAME, object_value(owner.m_obj));
  scriptor->setValue(DIRECT_ENEMY_COLORANIMICON_VALUE_NAME, object_value(owner._color_anim_obj()));
  scriptor->setValue(DIRECT_ENEMY_HPSET_VALUE_NAME,
                     object_value(m_hpset ? m_hpset->object() : nullptr));
  scriptor->setValue(DIRECT_ENEMY_IS_BOSS_VALUE_NAME,
                     makePtr<ScriptorVariableInt>(_is_boss() ? 1 : 0));
  scriptor->setValue(DIRECT_ENEMY_TARGET_POS_VALUE_NAME,
                     makePtr<ScriptorVariableVector3>(getTargetPos()));
  scriptor->setValue(DIRECT_DISP_POS_VALUE_NAME, makePtr<ScriptorVariableVector3>(getDispPos()));
}

Ptr<Scriptor> Enemy2D::directEntry() {
  Enemy::directEntry();
  // A part enters without a script: it is switched on and its animations play. Only the parent
  // runs the entry script.
  if (!_is_parent()) {
    object()->setActive(true);
    for (const auto& anim : object()->getComponentsInChildren<Animation>(Search::All)) anim->play();
    return nullptr;
  }
  Ptr<Scriptor> script;
  if (!_loadScriptor(script, DIRECT_ENEMY_ENTRY_FILE_PATH)) return nullptr;
  setScriptorCommonValue(script.get());
  if (const auto voices = _enemy_voice_csvdata()) {
    script->setValue(
        DIRECT_ENEMY_VOICE_ID_VALUE_NAME,
        makePtr<ScriptorVariableInt>(voices->ids.at(toInt(EnemyVoiceCsvData::VOICE::SPAWN))));
  }
  script->start(false);
  return script;
}

Ptr<Scriptor> Enemy2D::directBreak(int32_t drop, int32_t drop_type, int32_t drop_num) {
  markBroken();
  Ptr<Scriptor> script;
  if (!_loadScriptor(script, breakFileName())) return nullptr;
  setScriptorCommonValue(script.get());
  const auto set = EnemySet::getInstance();
  // m_member_data is set at this point: a script loads only while m_head_path_list has entries,
  // and release empties that list together with the member.
  if (_is_parent() && set && m_member_data->enemy) {
    const auto& parts = m_member_data->enemy->child_member_type_list;
    for (size_t i = 0; i < parts.size(); ++i) {
      const auto part = set->getEnemyForMemberType(parts[i]);
      // A part without a panel still gets its variable, holding a null object, so the numbers in
      // the names keep matching the parent's part list.
      script->setValue(
          formatText(DIRECT_ENEMY_PART_VALUE_NAME, static_cast<int32_t>(i)),
          makePtr<ScriptorVariableSceneObject>(part ? part->object() : nullptr, false));
    }
  }
  setBreakValues(*script, drop, drop_type, drop_num);
  if (const auto voices = _enemy_voice_csvdata()) {
    // Here the parent is place 0 and the first part is place 1, one more than _parts_index gives.
    const int32_t place = _is_parent() ? 0 : toInt(m_member_type) - toInt(m_parent_member_type);
    if (const auto voice = breakVoiceId(*voices, place)) {
      script->setValue(DIRECT_ENEMY_VOICE_ID_VALUE_NAME, makePtr<ScriptorVariableInt>(*voice));
    }
  }
  script->start(false);
  return script;
}

std::optional<int32_t> Enemy2D::breakVoiceId(const EnemyVoiceCsvData& voices, int32_t part_place) {
  // The parent's place comes from the party table, which may set it anywhere.
  const int32_t entry = toInt(EnemyVoiceCsvData::VOICE::ENEMY_BREAK) + part_place;
  if (entry < 0 || entry >= std::ssize(voices.ids)) return std::nullopt;
  return voices.ids.at(static_cast<size_t>(entry));
}

// The form with models.

bool Enemy3D::initialize(Member member_type, Member parent_member_type, int32_t enemy_id,
                         Action end_cb) {
  if (deferUntilParts(member_type, parent_member_type, enemy_id, end_cb)) return true;
  if (!m_hpset) m_hpset = object()->getComponentInChildren<EnemyHPSet>(Search::All);
  if (!bindMember(member_type, parent_member_type)) return false;
  // The marks follow the transform named by the member data rather than the panel, which is why
  // this has to come after bindMember.
  m_obj = m_member_data->target_transform;
  placeHPSetAndTarget(enemy_id, "script/battle/3d/", m_member_data->name);
  if (end_cb) end_cb();
  return true;
}

Vec3 Enemy::fieldTargetRevisePos() const {
  const auto& row = m_status.target.target_data;
  return row ? row->poss[1].e : Vec3{};
}

Vec3 Enemy::fieldTargetPos() const {
  const auto direction = bt::BattleDirectionMgr::getInstance();
  const Ref<Camera> camera = direction ? direction->getCamera() : nullptr;
  if (!m_obj || !camera) return getTargetRevisePos();
  const Vec3 pos = Global::convPos3DToWidgetsScreen(camera, m_obj->position());
  return Vec3{pos.x, pos.y, 0} + getTargetRevisePos();
}

// Reads m_member_data without a test, so the caller must have checked it. No icon values are set,
// as this form has no icon.
void Enemy::setFieldCommonValues(ScriptorBase& scriptor, bool is_boss) {
  scriptor.setValue(DIRECT_IS_2D_VALUE_NAME, makePtr<ScriptorVariableInt>(0));
  scriptor.setValue(DIRECT_NAME_VALUE_NAME, makePtr<ScriptorVariableString>(m_member_data->name));
  scriptor.setValue(DIRECT_MEMBER_TYPE_VALUE_NAME,
                    makePtr<ScriptorVariableInt>(toInt(m_member_type)));
  scriptor.setValue(DIRECT_ENEMY_VALUE_NAME, makePtr<ScriptorVariableSceneObject>(object(), false));
  scriptor.setValue(
      DIRECT_ENEMY_HPSET_VALUE_NAME,
      makePtr<ScriptorVariableSceneObject>(m_hpset ? m_hpset->object() : nullptr, false));
  scriptor.setValue(DIRECT_ENEMY_IS_BOSS_VALUE_NAME, makePtr<ScriptorVariableInt>(is_boss ? 1 : 0));
  scriptor.setValue(DIRECT_ENEMY_TARGET_POS_VALUE_NAME,
                    makePtr<ScriptorVariableVector3>(getTargetPos()));
  scriptor.setValue(DIRECT_DISP_POS_VALUE_NAME, makePtr<ScriptorVariableVector3>(getDispPos()));
}

Vec3 Enemy3D::getTargetRevisePos() const { return fieldTargetRevisePos(); }

// The mark follows the model as the presentation's camera sees it; without that camera it keeps
// to its offset.
Vec3 Enemy3D::getTargetPos() const { return fieldTargetPos(); }

void Enemy3D::setScriptorCommonValue(ScriptorBase* scriptor) {
  if (!scriptor || !m_member_data) return;
  setFieldCommonValues(*scriptor, _is_boss());
}

Ptr<Scriptor> Enemy3D::directEntry() {
  Enemy::directEntry();
  if (!_is_parent()) {
    object()->setActive(true);
    return nullptr;
  }
  Ptr<Scriptor> script;
  if (!_loadScriptor(script, DIRECT_ENEMY_ENTRY_FILE_PATH)) return nullptr;
  setScriptorCommonValue(script.get());
  script->start(false);
  const Ref<bt::BattleDirectionMgr> direction = bt::BattleDirectionMgr::getInstance();
  const Ref<bt::BattleDirectionBase> presentation = direction ? direction->_direction() : nullptr;
  const Ref<::battle::BattleActionMgr> actions = ::battle::BattleActionMgr::getInstance();
  if (!presentation) return script;
  // The number goes up before the flags are reset, so a late callback from an earlier entry fails
  // its comparison and cannot raise them again.
  const int32_t number = ++s_entry_number;
  presentation->_entry_setup = presentation->_entry_end = false;
  // With no play list to run, the entry counts as set up and ended at once, so nothing is left
  // waiting for it.
  if (!actions) {
    endEntry(presentation, number, true);
    return script;
  }
  actions->mp_action_member_type = Member::ENEMY1;
  actions->mp_target_member_type = Member::ENEMY1;
  // A play list that is cancelled, or whose end can no longer be told, drops its end callback
  // uncalled: the entry ends then all the same, for the scripts wait for it. The flags are the
  // presentation's: the panel may be gone when the play list ends.
  const auto unended = std::make_shared<EntryEnd>(presentation, number);
  // The lambda carries a reference to unended. The local ones go when this method returns, so from
  // then on the callbacks held for the play list decide when EntryEnd is destroyed.
  const auto ended = [unended] {
    endEntry(unended->presentation, unended->number, false);
    // Once the enemy has entered, the camera stands back to show the whole field.
    if (const auto field = ::battle::BattleActionMgr::getInstance()) {
      field->ChangeActionAllCamera(nullptr);
    }
  };
  const auto setup = [presentation, number](bool) {
    if (presentation && number == s_entry_number) presentation->_entry_setup = true;
  };
  actions->ChangeActionPlayList(actions->GetActionTag(Member::ENEMY1),
                                ::battle::BattleDefs::ENEMY_ENTRY_PLAYLIST_NAME,
                                bind(presentation, ended), bind(presentation, setup));
  return script;
}

// Returns null on every path, even while a death play list runs; that progress shows in the
// presentation's _death_play flag. Parts have no death staging of their own.
Ptr<Scriptor> Enemy3D::directDeath() {
  if (!_is_parent()) return nullptr;
  const Ref<bt::BattleDirectionMgr> direction = bt::BattleDirectionMgr::getInstance();
  const Ref<bt::BattleDirectionBase> presentation = direction ? direction->_direction() : nullptr;
  const Ptr<const EnemyCsvData> row = _enemy_csvdata();
  const bool skippable = row && row->is_deaddirection_skip;
  const auto offerSkip = [] {
    if (const auto shown = bt::BattleDirectionMgr::getInstance()) shown->showSkipDirect();
  };
  const Ref<bt::BattleActionMgr> actions = bt::BattleActionMgr::getInstance();
  // The tag stays empty without an action manager. has_death requires a tag, so past the test
  // below actions is known to be non-null.
  const std::string tag = actions ? actions->GetActionTag(Member::ENEMY1) : std::string();
  const std::string_view death = bt::BattleDefs::ENEMY_DEATH_PLAYLIST_NAME;
  const bool has_death =
      !tag.empty() && bt::BattleActionMgr::isSafeActionName(tag, death) &&
      fileLoader().isExistFile(bt::BattleActionMgr::GetPlayListName(tag, death) +
                               std::string(bt::BattleActionMgr::FILE_TABLE_EXTENTION));
  // With nothing to play, the skip is offered straight away if the enemy's row allows it.
  // Otherwise the offer waits until the play list has been set up.
  if (!has_death || !presentation) {
    if (skippable) offerSkip();
    return nullptr;
  }
  presentation->_death_play = true;
  presentation->forceExitDirect();
  // Looks the model up anew on each call instead of keeping it, since it may be gone between the
  // start and the end of the play list.
  const auto control = [] {
    const Ref<bt::BattleModelManage> models = bt::BattleModelManage::instance();
    const auto* info = models ? models->GetModelInfo(Member::ENEMY1) : nullptr;
    return info ? info->control() : nullptr;
  };
  if (const auto model = control()) model->clearStatus();
  actions->mp_action_member_type = Member::ENEMY1;
  actions->mp_target_member_type = Member::ENEMY1;
  // Played to its end or skipped, the fallen enemy stays down, and the presentation goes on. The
  // presentation owns the end: the panel may be gone by then.
  actions->ChangeActionPlayList(tag, std::string(death),
                                bind(presentation,
                                     [presentation, control] {
                                       presentation->_death_play = false;
                                       if (const auto model = control()) {
                                         model->setStatus(ModelControlBase::STATUS::DOWN);
                                         model->playBaseAnimation(
                                             ModelControlBase::ANIMATION_TYPE::down_loop, {}, {}, 0,
                                             true);
                                       }
                                       if (const auto effects = ScreenEffectMgr::getInstance())
                                         effects->clearFade();
                                     }),
                                bind(presentation, [skippable, offerSkip](bool) {
                                  if (skippable) offerSkip();
                                }));
  return nullptr;
}

// Starts the charge script and, beside it, the play list named by the skill role. Without a role
// there is nothing to stage and the result is null.
Ptr<Scriptor> Enemy3D::directCharge() {
  const auto skills = SkillDataContainer::getInstance();
  const auto role = skills ? skills->getEnemySkillRoleCsvData(m_status.charge.role_id) : nullptr;
  if (!role) return nullptr;
  Ptr<Scriptor> script;
  if (!_loadScriptor(script, DIRECT_ENEMY_CHARGE_FILE_PATH)) return nullptr;
  setScriptorCommonValue(script.get());
  script->start(false);
  const Ref<bt::BattleDirectionMgr> direction = bt::BattleDirectionMgr::getInstance();
  const Ref<bt::BattleDirectionBase> presentation = direction ? direction->_direction() : nullptr;
  // Raises the flags and never lowers them: a false argument leaves its flag as it is, so set-up
  // and end can be reported separately.
  const auto charged = [presentation](bool setup, bool end) {
    if (!presentation) return;
    if (setup) presentation->_charge_setup = true;
    if (end) presentation->_charge_end = true;
  };
  const std::string& name = role->direct.charge_playlist_name;
  const std::string member(enumName(m_member_type));
  if (name.empty()) {
    Dbg::Log("Enemy3D::directCharge: empty playlist_name! " + member);
    // No play list will call back from here, so both flags are raised now. The script has already
    // started and is still returned.
    charged(true, true);
    return script;
  }
  const Ref<bt::BattleActionMgr> actions = bt::BattleActionMgr::getInstance();
  const std::string tag = actions ? actions->GetActionTag(Member::ENEMY1) : std::string();
  const std::string path = bt::BattleActionMgr::GetPlayListName(tag, name);
  // The manager is tested first, then the name, and only then is the disk asked for the file. The
  // path built above without a manager is used for the log alone.
  const bool found =
      actions && bt::BattleActionMgr::isSafeActionName(tag, name) &&
      fileLoader().isExistFile(path + std::string(bt::BattleActionMgr::FILE_TABLE_EXTENTION));
  if (!found) {
    Dbg::Log("Enemy3D::directCharge: error! not found playlist! " + member + " tag=" + tag +
             " playlist_name=" + path);
    charged(true, true);
    return script;
  }
  actions->mp_action_member_type = Member::ENEMY1;
  actions->mp_target_member_type = Member::ENEMY1;
  // The flags are the presentation's, held weakly: the panel may be gone when the play list ends.
  actions->ChangeActionPlayList(
      tag, name, [charged] { charged(false, true); }, [charged](bool) { charged(true, false); });
  return script;
}

}  // namespace ui::battle
