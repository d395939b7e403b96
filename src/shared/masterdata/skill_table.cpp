/*
 * Reads skills, their roles and the rules for role parameters. A skill's extend sets name role
 * rows by id, and a role line can only be decoded with the rule of its role, which says how each
 * parameter cell is written. Lines that share an id are merged into one row, a slot for each line.
 * Rows sent by the server go through the same parsers into separate tables, which the enemy
 * getters ask first.
 */
#include "shared/masterdata/skill_table.h"

#include "shared/log/dbg.h"
#include "shared/text/str_table.h"

REGISTER_FIXED_TABLE(SkillDataContainer);

namespace {

constexpr const char* kRuleFile = "Container/skill/skill_role_param_rule.csv";
constexpr const char* kRoleFiles[] = {
    "Container/skill/skill_role_player.csv",  "Container/skill/skill_role_player_alchemist.csv",
    "Container/skill/support_skill_role.csv", "Container/skill/burst_skill_role.csv",
    "Container/skill/skill_role_enemy.csv",   "Container/skill/tower_skill_role_enemy.csv",
};
constexpr const char* kSkillFiles[] = {
    "Container/skill/skill_player.csv",  "Container/skill/skill_player_alchemist.csv",
    "Container/skill/support_skill.csv", "Container/skill/burst_skill.csv",
    "Container/skill/skill_enemy.csv",   "Container/skill/tower_skill_enemy.csv",
};

// As a bit mask, -1 has all bits set, so a mask parameter with this value matches whatever bit is
// tested.
constexpr int32_t kAll = -1;

// Widens the number to the 64 bits in which condition parameters are stored.
int64_t variableNumberCell(std::string_view cell) { return Global::parseInt(cell); }

// Chooses how the parameter cells of a condition are read. The inner list gives readers for the
// leading cells in order, and `rest` the one for those after them. A new condition whose cells
// hold names needs a case here, or it gets the default readers.
CellReaders paramReadersOf(SKILL_EXTEND_EXEC_ORDER order) {
  constexpr CellReader kAttr = nameCell<ATTR>;
  constexpr CellReader kKind = nameCell<SKILL_KIND>;
  constexpr CellReader kBuff = nameCell<SKILL_ROLE_KIND_BUFF>;
  constexpr CellReader kDebuff = nameCell<SKILL_ROLE_KIND_DEBUFF>;
  constexpr CellReader kPhysics = nameCell<SKILL_PHYSICS_TYPE>;
  constexpr CellReader kParam = nameCell<SKILL_ROLE_BATTLE_PARAM>;
  constexpr CellReader kUser = nameCell<SKILL_EXTEND_ORDER_TARGET>;
  constexpr CellReader kEnemy = nameCell<ENEMY_AI_ORDER_TRIGGER_ENEMY_TYPE>;

  using enum SKILL_EXTEND_EXEC_ORDER;
  switch (order) {
    case NONE: return {.rest = unusedCell};
    case TARGET_ATTR:
    case SELF_OTHER_PLAY_ATTR:
    case SELF_ENCHANT_DAMAGE:
    case SELF_CURSE:
    case TARGET_CURSE:
    case USER_SIDE_CURSE:
    case SELF_BLESS:
    case TARGET_BLESS:
    case USER_SIDE_BLESS:
    case FRIEND_PLAY_ATTR_NUM: return {{kAttr}};
    case TARGET_DEBUFF:
    case SELF_DEBUFF:
    case USER_SIDE_DEBUFF:
    case ENEMY_SIDE_DEBUFF:
    case SELF_DEBUFF_FROM_ENEMY: return {{kDebuff, kDebuff}};
    case USER_SIDE_BUFF:
    case ENEMY_SIDE_BUFF:
    case SELF_BUFF:
    case TARGET_BUFF:
    case SELF_BUFF_FROM_FRIEND: return {{kBuff, kBuff}};
    case TARGET_EXEC_CURSE:
    case USER_SIDE_EXEC_CURSE:
    case TARGET_EXEC_BLESS:
    case USER_SIDE_EXEC_BLESS: return {{kAttr, kKind}};
    case BUFF_EXEC:
    case SELF_BUFF_RELEASE:
    case TARGET_BUFF_RELEASE:
    case USER_SIDE_BUFF_RELEASE: return {.rest = kBuff};
    case DEBUFF_EXEC:
    case SELF_DEBUFF_RELEASE:
    case TARGET_DEBUFF_RELEASE:
    case USER_SIDE_DEBUFF_RELEASE: return {.rest = kDebuff};
    case SELF_CARD_BUFF:
    case TARGET_CARD_BUFF:
    case USER_SIDE_CARD_BUFF:
    case OWNER_CARD_CARD_BUFF: return {{kBuff, kBuff, kBuff, kBuff}};
    case SELF_BURST_BUFF:
    case TARGET_BURST_BUFF:
    // Mixed form: the first cell is a number and the cells after it are buff names.
    case USER_SIDE_BURST_BUFF: return {{numberCell}, kBuff};
    case SELF_OTHER_PLAY_SKILL_KIND:
    case SELF_PLAYED_SKILL_KIND:
    case FRIEND_PLAYED_SKILL_KIND:
    case FRIEND_PLAY_SKILL_KIND_NUM: return {{kKind}};
    case SELF_MAIN_DECK_ATTR: return {{kAttr, kAttr}};
    case SELF_MAIN_DECK_SKILL_KIND: return {{kKind, kKind}};
    case SELF_OTHER_PLAY_RARITY: return {{nameCell<RARITY>}};
    case TARGET_JOB_TYPE: return {.rest = nameCell<JOB_TYPE>};
    case SELF_DRAVEL_TYPE: return {{nameCell<DRAVEL_TYPE>}};
    case SELF_TRANCE_GAUGE_STATE:
    case SKILL_EXTEND_EXEC_ORDER::ENEMY_TRANCE_GAUGE_STATE:
    // The leading `::` is needed: `using enum` brings in an enumerator of the same name, which
    // hides the enum type in this function.
    case TARGET_TRANCE_GAUGE_STATE: return {{nameCell<::ENEMY_TRANCE_GAUGE_STATE>}};
    case SELF_BURST_GAUGE_STATE:
    case TARGET_BURST_GAUGE_STATE:
    case USER_SIDE_BURST_GAUGE_STATE: return {{nameCell<USER_BURST_GAUGE_STATE>}};
    case FRIEND_CRITICAL:
    case SELF_CRITICAL:
    case TARGET_CRITICAL: return {{kPhysics}};
    case SELF_DAMAGE:
    case FRIEND_DAMAGE: return {{kPhysics, kAttr}};
    case SELF_PARAM_UP_VALUE:
    case TARGET_PARAM_UP_VALUE:
    case USER_SIDE_PARAM_UP_VALUE: return {{kParam}};
    case USER_REGENERATE:
    case USER_COVERING:
    case USER_REFLECTION:
    case USER_ATTACK_NUM: return {{kUser}};
    case USER_ATTACK: return {{kUser, kAttr, kPhysics}};
    case USER_PARAM: return {{kUser, kParam}};
    case USER_ENCHANT: return {{kUser, kAttr}};
    case ENEMY_DEAD_NOW_TURN: return {{kEnemy}};
    case ENEMY_PARAM: return {{kEnemy, kParam}};
    // The number of a variable, then the lower and upper bound for it.
    case SELF_ENEMY_AI_VAR: return {{variableNumberCell, lowerBoundCell, upperBoundCell}};
    default: return {};
  }
}

SkillCsvData::EXTEND_ORDER ParseExtendOrder(CSV& line) {
  SkillCsvData::EXTEND_ORDER condition;
  // The order has to be read first, as it decides how the cells after it are understood.
  line.read(condition.order);
  paramReadersOf(condition.order).read(line, condition.order_params);
  return condition;
}

// A line as a skill with one extend set.
SkillCsvData parseSkill(CSV& line) {
  SkillCsvData skill;
  SkillCsvData::EXTEND& extend = skill.extends[0].emplace();
  // The arguments follow the columns, so their order must not change. That is why a field of the
  // extend set stands among those of the skill.
  line.read(skill.id, skill.name, skill.sub_name, skill.lazyExplan, skill.skill_info_param_no,
            extend.skill_value_role_no, skill.skill_info_param_multi_num,
            skill.skill_info_param_show_type, skill.voice_no, skill.type, skill.kind, skill.attr,
            skill.job_type, skill.physics_type, skill.cost, skill.priority_pve, skill.priority_pvp,
            skill.rank_point, skill.hate_rate, skill.target, skill.target_hand_order, skill.timing,
            skill.hold.turn);
  // The hand columns are read for any target, to keep the later columns in place, and their values
  // are dropped here if the skill doesn't pick from the hand.
  if (!skill.targetsHand()) skill.target_hand_order = {};
  // Reading filled only the raw text; this also sets up the converted one. The argument is taken
  // by value, so passing the skill's own field is fine.
  skill.set_explan(skill.lazyExplan);
  skill.hold.extend_order = ParseExtendOrder(line);
  // The hold condition comes before these, and priority and role id after them, so the parse order
  // is fixed here too.
  for (auto& condition : extend.extend_orders) condition = ParseExtendOrder(line);
  line.read(extend.priority, extend.roleid);
  return skill;
}

void onCsvParser(CSV& line, Ptr<SkillCsvData>& row) {
  SkillCsvData parsed = parseSkill(line);
  // Lines without a positive id, such as blank ones, add nothing.
  if (parsed.id < 1) return;
  // An empty `row` means the first line of the id. Later lines give only their extend set; their
  // name, cost and other columns are ignored.
  if (!row) {
    row = makePtr<SkillCsvData>(std::move(parsed));
  } else if (row->set_cnt + 1 < Const::SKILL_EXTEND_MAX) {
    // `set_cnt` is an index, not a count: three lines leave it at 2. Lines beyond the last slot
    // are dropped without a message.
    row->extends[++row->set_cnt] = parsed.extends[0];
  }
}

SkillRoleCsvData::DIRECT parseDirect(CSV& line) {
  // Initializers in braces run from left to right, so the cells are popped in the order written
  // here. It has to match both the columns and the order of the members.
  return {.script2d_name = popAssetName(line),
          .cutin_script_name = popAssetName(line),
          .playlist_name = popAssetName(line),
          .effect_fx_name = popAssetName(line),
          .effect_fx_pos = line.popEnum(BUFF_EFFECT_POS::TARGET),
          .charge_playlist_name = popAssetName(line),
          .movie_name = popAssetName(line)};
}

}  // namespace

void SkillCsvData::set_explan(std::string raw) {
  // Copied before `raw` is moved into the closure; the other way round, the stored text would be
  // lost.
  lazyExplan = raw;
  m_explan =
      System::Ex::Lazy<std::string>([raw = std::move(raw)] { return StrTable::convTag(raw); });
}

bool SkillCsvData::isAppendCard() const {
  const Ref<SkillDataContainer> table = SkillDataContainer::getInstance();
  // Empty slots and role ids without a row count as no. Roles are looked up in the files' table,
  // not among the rows sent by the server.
  return table && std::ranges::any_of(extends, [&](const std::optional<EXTEND>& extend) {
           const auto role_row = extend ? table->getSkillRoleCsvData(extend->roleid) : nullptr;
           return role_row && role_row->isAppendCard();
         });
}

bool SkillRoleCsvData::isAppendCard() const {
  return std::ranges::any_of(roles, [](const std::optional<ROLE>& slot) {
    return slot && (slot->role == SKILL_ROLE::ENEMY_CURSE || slot->role == SKILL_ROLE::BLESS);
  });
}

// The role tables get a reader bound to `this`, which is only stored during construction. It ties
// them to this object's address.
SkillDataContainer::SkillDataContainer()
    : m_skills(onCsvParser),
      m_extension_skills(onCsvParser),
      m_roles(roleReader()),
      m_extension_roles(roleReader()) {
  // The rules come first: a role line parsed without its rule would leave its slot empty.
  addFile(kRuleFile, bind(this, &SkillDataContainer::onRoleParamRuleCsvParser));
  for (const char* path : kRoleFiles) addWholeFile(path, m_roles.fileReader(this));
  for (const char* path : kSkillFiles) addWholeFile(path, m_skills.fileReader(this));
}

void SkillDataContainer::clear() {
  // None of these tables belong to the base, so each is emptied here. Rules left behind would win
  // over reloaded ones, as the first rule of a role is kept.
  ClearExtentionSkillCsvData();
  m_roleparamrule_datacontainer.clear();
  m_roles.clear();
  m_skills.clear();
  DataContainerBase::clear();
}

Ptr<const SkillRoleParamRuleCsvData> SkillDataContainer::getSkillRoleParamRuleCsvData(
    SKILL_ROLE role) const {
  const auto found = m_roleparamrule_datacontainer.find(role);
  return found == m_roleparamrule_datacontainer.end() ? nullptr : found->second;
}

SkillDataContainer::Skill SkillDataContainer::getEnemySkillCsvData(int32_t id) const {
  // A sent row replaces the file's row as a whole; the two are not merged.
  const Skill sent = getEnemySkillExtensionData(id);
  return sent ? sent : getSkillCsvData(id);
}

SkillDataContainer::Role SkillDataContainer::getEnemySkillRoleCsvData(int32_t id) const {
  const Role sent = getEnemySkillRoleExtensionData(id);
  return sent ? sent : getSkillRoleCsvData(id);
}

void SkillDataContainer::SetExtensionSkillCsvData(std::string_view strCsv) {
  Dbg::Log(strCsv);
  m_extension_skills.replace(strCsv);
}

void SkillDataContainer::SetExtensionSkillCsvRollData(std::string_view strCsv) {
  Dbg::Log(strCsv);
  // Sent roles are decoded with the rules from the file, so those have to be loaded by the time
  // the lines are parsed.
  m_extension_roles.replace(strCsv);
}

void SkillDataContainer::ClearExtentionSkillCsvData() {
  m_extension_skills.clear();
  m_extension_roles.clear();
}

// Turns a cell into a number as `kind` tells. An empty cell also means all for SKILL_KIND, ATTR
// and ATTR_BIT, but the other kinds don't treat it specially.
int32_t SkillDataContainer::getRoleParam(std::string_view cell, SKILL_ROLE_PARAM kind) {
  using Kind = SKILL_ROLE_PARAM;
  const bool all = cell == "ALL";
  switch (kind) {
    case Kind::NULL_: return 0;
    case Kind::VALUE: return all ? kAll : Global::parseInt(cell);
    case Kind::SKILL_KIND: return cell.empty() ? kAll : nameCell<SKILL_KIND>(cell);
    case Kind::SKILL_KIND_BIT: return all ? kAll : bitOf(nameCell<SKILL_KIND>(cell));
    case Kind::ATTR: return cell.empty() ? kAll : nameCell<ATTR>(cell);
    // The attribute of value 2 becomes bit 2, which is 4, so that several can be tested with one
    // mask.
    case Kind::ATTR_BIT: return all || cell.empty() ? kAll : bitOf(nameCell<ATTR>(cell));
    case Kind::SKILL_ROLE_BATTLE_PARAM: return nameCell<SKILL_ROLE_BATTLE_PARAM>(cell);
    case Kind::SKILL_PHYSICS_TYPE: return nameCell<SKILL_PHYSICS_TYPE>(cell);
    case Kind::SKILL_ROLE_KIND_DEBUFF: return nameCell<SKILL_ROLE_KIND_DEBUFF>(cell);
    case Kind::SKILL_ROLE_KIND_BUFF: return nameCell<SKILL_ROLE_KIND_BUFF>(cell);
    case Kind::DOT: return nameCell<SKILL_ROLE_DOT>(cell);
    case Kind::TRANCE_GAUGE_STATE: return nameCell<ENEMY_TRANCE_GAUGE_STATE>(cell);
  }
  // Reached only by a kind that has no case above.
  return kAll;
}

LazyRows<SkillRoleCsvData>::Reader SkillDataContainer::roleReader() const {
  return std::bind_front(&SkillDataContainer::onRoleCsvParser, this);
}

void SkillDataContainer::onRoleCsvParser(CSV& line, Ptr<SkillRoleCsvData>& row) const {
  const int32_t id = line.popInt();
  if (id < 1) return;
  // Parsed for each line, though only the first line's is kept, because its cells stand before
  // those of the role.
  SkillRoleCsvData::DIRECT direct = parseDirect(line);
  if (!row) {
    row = makePtr<SkillRoleCsvData>(SkillRoleCsvData{.id = id, .direct = std::move(direct)});
    row->roles[0] = ParseRole(line);
  } else if (row->set_cnt + 1 < Const::SKILL_ROLE_MAX) {
    // The index moves on even if the role has no rule. With three lines and no rule for the
    // second, slots 0 and 2 are filled and `set_cnt` is 2, so readers must test each slot and not
    // stop at an empty one.
    row->roles[++row->set_cnt] = ParseRole(line);
  }
}

std::optional<SkillRoleCsvData::ROLE> SkillDataContainer::ParseRole(CSV& line) const {
  SkillRoleCsvData::ROLE role;
  line.read(role.role, role.role_target);
  const auto rule = getSkillRoleParamRuleCsvData(role.role);
  // Leaving in mid-line is harmless, as the role is the last thing the caller reads from it.
  if (!rule) return std::nullopt;

  role.target_rule.is_ignore_self = line.popInt() == 1;
  for (int32_t attr = toInt(ATTR::FIRE); attr < Const::ATTR_BASE_MAX; ++attr) {
    // The cell is popped whether or not it is set, one for each base attribute. Flags for the
    // values 2 and 3 give 4 + 8 = 12.
    if (line.popInt() > 0) role.target_rule.attr_bit |= bitOf(attr);
  }
  for (size_t i = 0; i < role.role_params.size(); ++i) {
    // Cells of unused parameters are popped as well, to reach the columns after them; their kind
    // NULL_ yields 0.
    role.role_params[i] = getRoleParam(line.popParam(), rule->param[i]);
  }
  line.read(role.deck_combo_rate_per_card, role.hate_limit);
  // Copied from the rule, so that whoever runs the role needn't look the rule up again.
  role.pvp_rate = rule->pvp_rate;
  role.is_role_value_up_use = rule->is_role_value_up_use;
  return role;
}

void SkillDataContainer::onRoleParamRuleCsvParser(CSV& line) {
  const auto rule = makePtr<SkillRoleParamRuleCsvData>(line.readRow<SkillRoleParamRuleCsvData>());
  // The first rule of a role stays; a later line for the same role changes nothing.
  m_roleparamrule_datacontainer.try_emplace(rule->role, rule);
}
