/*
 * Stages one result command on a model: the hit effect of the skill, the effects that the tables
 * list for the command, and at most one motion. playDirection builds a Reaction for the length of
 * the call, plays the hit effect, picks the react overload by the command's type and ends with
 * finish. The two callbacks have a single owner at a time: they move into the motion if one is
 * played, and otherwise finish calls them. Effects go through playFx and do not hold the callbacks
 * back.
 */
#include "fx/game/effect_mgr.h"
#include "models/model_host.h"
#include "models/motion/model_control_base.h"
#include "rules/rules_defs.h"
#include "rules/tables/battle_fx_table.h"
#include "rules/tables/buff_icon_table.h"
#include "shared/masterdata/skill_table.h"

namespace {

using Cmd = BATTLE5_RESULT_CMD;
using Member = BATTLE5_MEMBER_TYPE;
using Defs = battle::RulesDefs;
using CardType = BATTLE5_CARD_TYPE;
using FxType = BattleFx::TYPE;

namespace cmd = battle::cmd;

// The member that the command names first, in this side's view.
Member memberOf(const battle::ResultCmd& command) {
  return command.args.empty() ? Member::NONE : Defs::cnvMemberType(command.firstMember());
}

// The host's hooks may be unset; a missing one here counts as no PvP.
bool isPvP() { return ModelHost::is_pvp_mode && ModelHost::is_pvp_mode(); }

// Without a hook the result is a default member, so callers test has_data or the pointers before
// they rely on it.
ModelHost::BattleMember battleMember(Member member) {
  return ModelHost::battle_member ? ModelHost::battle_member(member) : ModelHost::BattleMember{};
}

battle::BATTLE_FX_TARGET fxTarget(Member member) {
  if (Defs::isUserMember(member)) return battle::BATTLE_FX_TARGET::DRAVEL;
  if (Defs::isEnemyMember(member)) {
    // In PvP the opposing side takes its effects from the same rows as the user's side.
    return isPvP() ? battle::BATTLE_FX_TARGET::DRAVEL : battle::BATTLE_FX_TARGET::ENEMY;
  }
  return battle::BATTLE_FX_TARGET::NONE;
}

// Null when the table does not exist, and callers also test the row before using it. The span
// points into the caller's temporary list, so it is valid only during the lookup.
const BattleFxCsvData* fxRow(FxType type, Member member, std::initializer_list<int64_t> args) {
  const auto table = BattleFxDataContainer::getInstance();
  if (!table) return nullptr;
  return table->getBattleFxCsvData(type, fxTarget(member), std::span(args.begin(), args.size()));
}

bool isAppendCard(CardType card) {
  return card == CardType::APPEND_CARD_CURSE || card == CardType::APPEND_CARD_BLESS;
}

}  // namespace

bool ModelControlBase::DirectionData::isTargetSelf() const {
  const Member target = memberOf(res_cmd);
  if (target == owner_member_type) return true;
  // Outside PvP the enemy side counts as one: an enemy that acts on another enemy targets itself
  // here, and so causes no flinch.
  return !isPvP() && Defs::isEnemyMember(owner_member_type) && Defs::isEnemyMember(target);
}

// The member's target node replaces the position only; the rotation stays that of this model.
// Without a target node the effect appears at the model itself. True means that the effect was
// requested, even if no object came back.
bool ModelControlBase::playFx(const std::string& fx_name, Member member_type,
                              BUFF_EFFECT_POS eff_pos) {
  if (member_type == Member::NONE || fx_name.empty()) return false;
  const ModelHost::BattleMember member = battleMember(member_type);
  Vec3 position = object()->position();
  const Quat rotation = object()->rotation();
  if (eff_pos == BUFF_EFFECT_POS::TARGET && member.target) position = member.target->position();
  const float scale = member.has_data ? member.effect_scale : 1;
  if (const Ref<SceneObject> effect =
          EffectMgr::Instance()->create3DAsync(fx_name, position, rotation, nullptr, 0)) {
    // Multiplies the scale that the effect already has, so a prefab scale of 2 with a member scale
    // of 1.5 gives 3.
    effect->set_localScale(effect->localScale() * scale);
  }
  return true;
}

namespace {

// How one model answers one command: the hit of the skill, effects, and at most one motion, which
// then takes the callbacks; without a motion they are called at once.
class Reaction {
 public:
  Reaction(ModelControlBase& model, const ModelControlBase::DirectionData& data,
           ModelControlBase::StartCallback start, Action end)
      : m_model(model),
        m_data(data),
        m_start(std::move(start)),
        m_end(std::move(end)),
        m_target(memberOf(data.res_cmd)),
        m_blocked(model.isDownState() || data.isTargetSelf()) {
    // The target and the blocked flag are settled once, before any motion of this command can
    // change the model's status.
    const ModelHost::BattleMember member = battleMember(m_target);
    m_is_commander = member.has_data && member.is_commander;
  }

  // The hit of the skill, on whoever it struck.
  void playHitFx() {
    const auto skills = SkillDataContainer::getInstance();
    if (!m_data.isPlayHitFx() || !skills || !skills->initialized()) return;
    // The skills of an enemy outside PvP have a table of their own; in PvP the opponent's role is
    // looked up among the player skills.
    const auto role = Defs::isEnemyMember(m_data.owner_member_type) && !isPvP()
                          ? skills->getEnemySkillRoleCsvData(m_data.role_id)
                          : skills->getPlayerSkillRoleCsvData(m_data.role_id);
    if (role) m_model.playFx(role->direct.effect_fx_name, m_target, role->direct.effect_fx_pos);
  }

  void react(const cmd::HP& hp) {
    if (m_is_commander && !m_data.is_dummy && hp.hp <= 0) fall();
  }
  void react(const cmd::BUFF_EFFECT& effect) {
    show(FxType::BUFF_EFFECT, {effect.buff_effect, -1, -1});
  }
  void react(const cmd::DMG& dmg) {
    // The motion and the effects are independent: a blocked model or a blow of 0 still gets its
    // effect rows looked up.
    struck(dmg.damage, dmg.hp, true);
    show(FxType::DAMAGE, {dmg.damage, toInt(dmg.attr)});
    // Whoever dealt it shows that it acts.
    const Member actor = Defs::cnvMemberType(dmg.actor);
    const ModelHost::BattleMember acting = battleMember(actor);
    const BattleFxCsvData* row =
        fxRow(FxType::ACT, actor, {toInt(Cmd::DMG), toInt(dmg.damage_type)});
    if (row && acting.model) acting.model->playFx(row->fx_name, actor, row->effect_pos);
  }
  void react(const cmd::HEAL& heal) {
    // Tests the down state itself instead of m_blocked, which is true for every model that is down
    // and would rule out the revival.
    if (m_model.isDownState() && heal.hp > 0 && !m_data.isTargetSelf()) {
      hand(m_model.playRevivalAnimation(std::move(m_start), std::move(m_end)));
    }
    show(FxType::HEAL, {heal.heal});
  }
  void react(const cmd::BUFF& buff) {
    const BATTLE_BUFF_KIND kind = buff.buff_kind;
    if (!m_blocked && (kind == BATTLE_BUFF_KIND::DEBUFF || kind == BATTLE_BUFF_KIND::BAD_STATUS)) {
      flinch(false);
    }
    show(FxType::BUFF, {toInt(buff.buff), -1, -1});
  }
  void react(const cmd::HP_CUT& cut) {
    struck(cut.damage, cut.hp, false);
    show(FxType::DAMAGE, {cut.damage, 0});
  }
  void react(const cmd::BUFF_RELEASE& release) {
    // Zero entries stand for nothing released. A list of 0 and 5 causes a flinch and looks up key
    // 0; a list of zeros only looks up key 1.
    const bool released = std::ranges::any_of(
        release.buffs, [](SKILL_ROLE_KIND_BUFF buff) { return toInt(buff) != 0; });
    if (!m_blocked && released) flinch(false);
    show(FxType::BUFF_RELEASE, {released ? 0 : 1});
  }
  void react(const cmd::SKILL_REVIVE& revive) { show(FxType::HEAL, {revive.heal}); }
  void react(const cmd::ENEMY_BREAK&) {
    // A target with a death play list does not fall here, so finish calls the callbacks at once.
    if (!m_blocked && !battleMember(m_target).has_death_play_list) fall();
  }
  void react(const cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE& change) {
    // Nothing is shown for this command but the motion, so a blocked model has nothing left to do.
    // States other than the two below play no motion either.
    if (m_blocked) return;
    if (change.state == ENEMY_TRANCE_GAUGE_STATE::OVER_HEAT) {
      flinch(false);
    } else if (change.state == ENEMY_TRANCE_GAUGE_STATE::TRANCE) {
      hand(m_model.playChargeAnimation(std::move(m_start), std::move(m_end)));
    }
  }
  void react(const cmd::BUFF_EFFECT_COUNT& count) {
    const std::optional<battle::ResultCmd>& parent = m_data.res_cmd_parent;
    const bool is_barrier_hit =
        count.buff == BATTLE_BUFF::ATTACK_BARRIER && parent && parent->cmd == Cmd::DMG;
    // The parent is read as a DMG record only after its command was checked. A barrier that met a
    // blow of 120 looks up its row with 120; other counts pass -1.
    const int64_t value = is_barrier_hit ? parent->as<cmd::DMG>().damage : -1;
    show(FxType::BUFF_EFFECTCOUNT, {toInt(count.buff), count.count, value});
  }
  void react(const cmd::BUFF_VALUE_UP&) {
    if (!m_blocked) flinch(false);
  }
  void react(const cmd::HOLD_SET& hold) {
    if (!isAppendCard(hold.card_type)) return;
    if (!m_blocked && hold.card_type == CardType::APPEND_CARD_CURSE) flinch(false);
    show(FxType::APPEND_CARD, {toInt(hold.card_type)});
  }
  void react(const cmd::HOLD_RELEASE& release) {
    if (!isAppendCard(release.card_type)) return;
    const bool is_bless = release.card_type == CardType::APPEND_CARD_BLESS;
    // Losing a blessing is the harmful case: it flinches and looks up key 0, while losing a curse
    // only looks up key 1.
    if (!m_blocked && is_bless) flinch(false);
    show(FxType::BUFF_RELEASE, {is_bless ? 0 : 1});
  }

  // Without a motion, the staging is over at once.
  void finish() {
    // Must come last. Once a motion has taken the callbacks they are moved from, and calling them
    // here as well would report the end before the motion is over.
    if (m_handed) return;
    m_start(true);
    m_end();
  }

 private:
  // The result of the motion is ignored on purpose: a motion that fails still calls its end
  // callback, so the callbacks count as handed over either way.
  void hand(bool) { m_handed = true; }
  void flinch(bool is_dot) {
    hand(m_model.playDamageAnimation(m_data.motion_no, is_dot, std::move(m_start),
                                     std::move(m_end)));
  }
  void fall() { hand(m_model.playDownAnimation(std::move(m_start), std::move(m_end))); }
  // A blow or a cut of HP, whose amount the rules send as a positive number: a commander brought
  // to 0 falls, anyone else flinches.
  void struck(int64_t damage, int64_t hp, bool tests_dummy) {
    // For a commander, damage 30 with 12 HP left flinches and damage 30 with 0 left falls; damage
    // 0 does neither.
    if (m_blocked || damage <= 0) return;
    if (m_is_commander && !(tests_dummy && m_data.is_dummy) && hp <= 0) return fall();
    // A negative role means a hit without a skill, which plays the flinch as damage over time.
    flinch(m_data.role_id < 0);
  }
  void show(FxType type, std::initializer_list<int64_t> keys) {
    if (const BattleFxCsvData* row = fxRow(type, m_target, keys)) {
      m_model.playFx(row->fx_name, m_target, row->effect_pos);
    }
  }

  ModelControlBase& m_model;
  // Only a reference, so the data must outlive the reaction; playDirection keeps both within one
  // call.
  const ModelControlBase::DirectionData& m_data;
  ModelControlBase::StartCallback m_start;
  Action m_end;
  Member m_target;
  bool m_blocked;
  bool m_is_commander = false;
  bool m_handed = false;  // a motion took the callbacks
};

// The record type named here selects both how the command is read and which react overload runs,
// so it must match the case label.
template <class Record>
void reactAs(Reaction& reaction, const battle::ResultCmd& command) {
  reaction.react(command.as<Record>());
}

}  // namespace

void ModelControlBase::playDirection(const DirectionData& direction_data,
                                     StartCallback start_callback, Action end_callback) {
  const battle::ResultCmd& command = direction_data.res_cmd;
  Reaction reaction(*this, direction_data, std::move(start_callback), std::move(end_callback));
  reaction.playHitFx();
  switch (command.cmd) {
    case Cmd::HP: reactAs<cmd::HP>(reaction, command); break;
    case Cmd::BUFF_EFFECT: reactAs<cmd::BUFF_EFFECT>(reaction, command); break;
    case Cmd::DMG: reactAs<cmd::DMG>(reaction, command); break;
    case Cmd::HEAL: reactAs<cmd::HEAL>(reaction, command); break;
    case Cmd::BUFF: reactAs<cmd::BUFF>(reaction, command); break;
    case Cmd::HP_CUT: reactAs<cmd::HP_CUT>(reaction, command); break;
    case Cmd::BUFF_RELEASE: reactAs<cmd::BUFF_RELEASE>(reaction, command); break;
    case Cmd::SKILL_REVIVE: reactAs<cmd::SKILL_REVIVE>(reaction, command); break;
    case Cmd::ENEMY_BREAK: reactAs<cmd::ENEMY_BREAK>(reaction, command); break;
    case Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE:
      reactAs<cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE>(reaction, command);
      break;
    case Cmd::BUFF_EFFECT_COUNT: reactAs<cmd::BUFF_EFFECT_COUNT>(reaction, command); break;
    case Cmd::BUFF_VALUE_UP: reactAs<cmd::BUFF_VALUE_UP>(reaction, command); break;
    case Cmd::HOLD_SET: reactAs<cmd::HOLD_SET>(reaction, command); break;
    case Cmd::HOLD_RELEASE: reactAs<cmd::HOLD_RELEASE>(reaction, command); break;
    // Other commands get the hit effect at most, and finish then calls their callbacks.
    default: break;
  }
  reaction.finish();
}
