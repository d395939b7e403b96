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

int64_t argument(const battle::ResultCmd& command, size_t index) {
  return index < command.args.size() ? command.args[index] : 0;
}

Member memberAt(const battle::ResultCmd& command, size_t index) {
  return index < command.args.size()
             ? Defs::cnvMemberType(static_cast<int32_t>(command.args[index]))
             : Member::NONE;
}

bool isPvP() { return ModelHost::is_pvp_mode && ModelHost::is_pvp_mode(); }

ModelHost::BattleMember battleMember(Member member) {
  return ModelHost::battle_member ? ModelHost::battle_member(member) : ModelHost::BattleMember{};
}

battle::BATTLE_FX_TARGET fxTarget(Member member) {
  if (Defs::isUserMember(member)) return battle::BATTLE_FX_TARGET::DRAVEL;
  if (Defs::isEnemyMember(member)) {
    return isPvP() ? battle::BATTLE_FX_TARGET::DRAVEL : battle::BATTLE_FX_TARGET::ENEMY;
  }
  return battle::BATTLE_FX_TARGET::NONE;
}

const BattleFxCsvData* fxRow(FxType type, Member member, std::initializer_list<int64_t> args) {
  const auto table = BattleFxDataContainer::getInstance();
  if (!table) return nullptr;
  return table->getBattleFxCsvData(type, fxTarget(member), std::span(args.begin(), args.size()));
}

bool isAppendCard(int64_t card) {
  return card == toInt(CardType::APPEND_CARD_CURSE) || card == toInt(CardType::APPEND_CARD_BLESS);
}

}  // namespace

bool ModelControlBase::DirectionData::isTargetSelf() const {
  const Member target = memberAt(res_cmd, 0);
  if (target == owner_member_type) return true;
  return !isPvP() && Defs::isEnemyMember(owner_member_type) && Defs::isEnemyMember(target);
}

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
    effect->set_localScale(effect->localScale() * scale);
  }
  return true;
}

void ModelControlBase::playDirection(const DirectionData& data, StartCallback start, Action end) {
  const battle::ResultCmd& command = data.res_cmd;
  const Member target = memberAt(command, 0);
  // The hit of the skill, on whoever it struck.
  const auto skills = SkillDataContainer::getInstance();
  if (data.isPlayHitFx() && skills && skills->initialized()) {
    const auto role = Defs::isEnemyMember(data.owner_member_type) && !isPvP()
                          ? skills->getEnemySkillRoleCsvData(data.role_id)
                          : skills->getPlayerSkillRoleCsvData(data.role_id);
    if (role) playFx(role->direct.effect_fx_name, target, role->direct.effect_fx_pos);
  }

  const bool blocked = isDownState() || data.isTargetSelf();
  bool handed = false;  // a motion took the callbacks
  const auto damage = [&](bool is_dot) {
    playDamageAnimation(data.motion_no, is_dot, std::move(start), std::move(end));
    handed = true;
  };
  const auto down = [&] {
    playDownAnimation(std::move(start), std::move(end));
    handed = true;
  };
  const auto show = [&](const BattleFxCsvData* row, Member member) {
    if (row) playFx(row->fx_name, member, row->effect_pos);
  };
  const bool is_commander = [&] {
    const ModelHost::BattleMember member = battleMember(target);
    return member.has_data && member.is_commander;
  }();
  // A blow or a cut of HP, whose amount the rules send as a positive number: a commander brought
  // to 0 falls, anyone else flinches.
  const auto struck = [&](bool tests_dummy) {
    if (blocked || argument(command, 2) <= 0) return;
    if (is_commander && !(tests_dummy && data.is_dummy) && argument(command, 3) <= 0) return down();
    damage(data.role_id < 0);
  };

  switch (command.cmd) {
    case Cmd::HP:
      if (is_commander && !data.is_dummy && argument(command, 2) <= 0) down();
      break;
    case Cmd::BUFF_EFFECT:
      show(fxRow(FxType::BUFF_EFFECT, target, {argument(command, 2), -1, -1}), target);
      break;
    case Cmd::DMG: {
      struck(true);
      show(fxRow(FxType::DAMAGE, target, {argument(command, 2), argument(command, 5)}), target);
      const Member actor = memberAt(command, 9);
      const ModelHost::BattleMember acting = battleMember(actor);
      if (const BattleFxCsvData* row =
              fxRow(FxType::ACT, actor, {toInt(Cmd::DMG), argument(command, 8)});
          row && acting.model) {
        acting.model->playFx(row->fx_name, actor, row->effect_pos);
      }
      break;
    }
    case Cmd::HEAL:
      if (isDownState() && argument(command, 3) > 0 && !data.isTargetSelf()) {
        playRevivalAnimation(std::move(start), std::move(end));
        handed = true;
      }
      show(fxRow(FxType::HEAL, target, {argument(command, 2)}), target);
      break;
    case Cmd::BUFF: {
      const int64_t kind = argument(command, 4);
      if (!blocked && (kind == toInt(BATTLE_BUFF_KIND::DEBUFF) ||
                       kind == toInt(BATTLE_BUFF_KIND::BAD_STATUS))) {
        damage(false);
      }
      show(fxRow(FxType::BUFF, target, {argument(command, 3), -1, -1}), target);
      break;
    }
    case Cmd::HP_CUT:
      struck(false);
      show(fxRow(FxType::DAMAGE, target, {argument(command, 2), 0}), target);
      break;
    case Cmd::BUFF_RELEASE: {
      const bool released =
          argument(command, 2) != 0 || argument(command, 3) != 0 || argument(command, 4) != 0;
      if (!blocked && released) damage(false);
      show(fxRow(FxType::BUFF_RELEASE, target, {released ? 0 : 1}), target);
      break;
    }
    case Cmd::SKILL_REVIVE:
      show(fxRow(FxType::HEAL, target, {argument(command, 2)}), target);
      break;
    case Cmd::ENEMY_BREAK:
      if (!blocked && !battleMember(target).has_death_play_list) down();
      break;
    case Cmd::ENEMY_TRANCE_GAUGE_STATE_CHANGE:
      if (blocked) break;
      if (argument(command, 1) == 3) {
        damage(false);
      } else if (argument(command, 1) == 2) {
        playChargeAnimation(std::move(start), std::move(end));
        handed = true;
      }
      break;
    case Cmd::BUFF_EFFECT_COUNT: {
      const int64_t buff = argument(command, 1);
      const bool is_barrier_hit = buff == toInt(BATTLE_BUFF::ATTACK_BARRIER) &&
                                  data.res_cmd_parent && data.res_cmd_parent->cmd == Cmd::DMG;
      const int64_t value = is_barrier_hit ? argument(*data.res_cmd_parent, 2) : -1;
      show(fxRow(FxType::BUFF_EFFECTCOUNT, target, {buff, argument(command, 2), value}), target);
      break;
    }
    case Cmd::BUFF_VALUE_UP:
      if (!blocked) damage(false);
      break;
    case Cmd::HOLD_SET: {
      const int64_t card = argument(command, 2);
      if (!isAppendCard(card)) break;
      if (!blocked && card == toInt(CardType::APPEND_CARD_CURSE)) damage(false);
      show(fxRow(FxType::APPEND_CARD, target, {card}), target);
      break;
    }
    case Cmd::HOLD_RELEASE: {
      const int64_t card = argument(command, 2);
      if (!isAppendCard(card)) break;
      const bool is_bless = card == toInt(CardType::APPEND_CARD_BLESS);
      if (!blocked && is_bless) damage(false);
      show(fxRow(FxType::BUFF_RELEASE, target, {is_bless ? 0 : 1}), target);
      break;
    }
    default: break;
  }
  if (handed) return;
  start(true);
  end();
}
