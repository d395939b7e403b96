/*
 * Builds the texts and numbers that staging scripts read as named variables when a battle message
 * is shown. The get...Msg methods turn bit flags or lists of kinds into wording from the string
 * table, joining several names with the table's own separator. The set...Value methods then write
 * that wording into the scriptor beside the raw flags and parameters, so a script can either print
 * the text or branch on the number. Nothing is kept between calls: the scriptor handed in is the
 * only thing changed.
 */
#include "battle/presentation/battle_direction_base.h"
#include "script/scriptor_base.h"
#include "script/variables/number_variable.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"

// The words of the battle messages that the staging scripts of buffs, releases and holds show.

namespace battle {

using Base = BattleDirectionBase;

namespace {

constexpr int32_t kParamBits = 7;
constexpr int32_t kSkillKindBits = 8;
constexpr int32_t kAllAttr = 99, kAttrSuffix = 100, kAllKinds = 100;
constexpr int32_t kOneCost = 110, kCostRange = 111;
constexpr int32_t kReleaseSubId = 100;
constexpr int32_t kManyBuffs = 11, kManyDebuffs = 12, kBuffsAndDebuffs = 13;
// The enum's closing size entry is one past the last real kind, and the same number doubles as the
// marker for "all kinds" at the head of a list.
constexpr int32_t kBuffKindCount = toInt(SKILL_ROLE_KIND_BUFF::sizeof_SKILL_ROLE_KIND_BUFF);
constexpr int32_t kDebuffKindCount = toInt(SKILL_ROLE_KIND_DEBUFF::sizeof_SKILL_ROLE_KIND_DEBUFF);

bool bit(int32_t flags, int32_t n) {
  // The range test comes first because shifting a 32-bit value by 32 or more, or by a negative
  // amount, is undefined. The kind loops below may ask for such bits and get false. The unsigned
  // cast lets bit 31 be read like the others.
  return n >= 0 && n < 32 && ((static_cast<uint32_t>(flags) >> n) & 1U) != 0;
}

std::string separator() { return StrTable::getString(StrTable::BATTLE, 0, 1); }

// Items in rising order, with the separator between them.
class Joined {
 public:
  void add(const std::string& item) {
    // The count is tested as well as the text so that an empty first item still takes its place:
    // adding "" and then "x" gives the separator followed by "x".
    if (!m_text.empty() || m_count > 0) m_text += separator();
    m_text += item;
    ++m_count;
  }
  // Moves the text out without resetting the count, so take it once, as the last use of the
  // object.
  std::string take() { return std::move(m_text); }
  bool empty() const { return m_count == 0; }

 private:
  std::string m_text;
  int32_t m_count = 0;
};

std::string kindsMsg(const std::vector<int32_t>& kinds, int32_t all, int32_t sub) {
  if (kinds.empty()) return {};
  // Only the first entry is compared with the marker, so a list meaning "all" must carry it at the
  // front. The entries after it are then ignored.
  if (kinds.front() == all) return StrTable::getString(StrTable::COMMON, sub, kAllKinds);
  Joined text;
  for (const int32_t kind : kinds) text.add(StrTable::getString(StrTable::COMMON, sub, kind));
  return text.take();
}

template <class Kind>
std::vector<int32_t> numbers(const std::vector<Kind>& kinds) {
  std::vector<int32_t> values;
  for (const Kind kind : kinds) values.push_back(toInt(kind));
  return values;
}

void setInt(ScriptorBase& scriptor, std::string_view name, int64_t value) {
  // Script integers are 32 bits wide, so a larger value would lose its upper bits here.
  scriptor.setValue(name, makePtr<ScriptorVariableInt>(static_cast<int32_t>(value)));
}

void setText(ScriptorBase& scriptor, std::string_view name, std::string value) {
  scriptor.setValue(name, makePtr<ScriptorVariableString>(std::move(value)));
}

std::string paramName(int32_t i) { return formatText(Base::DIRECT_BUFF_PARAM_VALUE_NAME_FMT, i); }

}  // namespace

std::string Base::getParamMsg(int32_t flags) {
  Joined text;
  // Flags of 5 have bits 0 and 2 set, so entries 0 and 2 are joined. Bits from 7 upwards are
  // ignored.
  for (int32_t n = 0; n < kParamBits; ++n) {
    if (bit(flags, n)) text.add(StrTable::getString(StrTable::COMMON, 1001, n));
  }
  return text.take();
}

std::string Base::getAttrMsg(int32_t flags) {
  if (flags == 0) return {};
  // Bit 0 stands for all attributes and overrides the other bits, which is why the loop below
  // begins at 1. Flags of 6 name attributes 1 and 2, each followed by the suffix entry.
  if (bit(flags, 0)) return StrTable::getString(StrTable::COMMON, 1000, kAllAttr);
  Joined text;
  for (int32_t n = 1; n < Const::ATTR_BASE_MAX; ++n) {
    if (!bit(flags, n)) continue;
    text.add(StrTable::getString(StrTable::COMMON, 1000, n) +
             StrTable::getString(StrTable::COMMON, 1000, kAttrSuffix));
  }
  return text.take();
}

std::string Base::getSkillKindMsg(int32_t flags) {
  Joined text;
  for (int32_t n = 0; n < kSkillKindBits; ++n) {
    if (bit(flags, n)) text.add(StrTable::getString(StrTable::COMMON, 1002, n));
  }
  return text.take();
}

// Picks the shortest wording for a set of costs, where bit n means cost n. Bits 1, 2 and 3 (flags
// 14) are unbroken and give one range text from 1 to 3; bits 1 and 3 (flags 10) have a gap and are
// listed singly. A lone bit gives the single-cost text, and no bit within the cost limit gives an
// empty string.
std::string Base::getCostMsg(int32_t flags) {
  constexpr int32_t most = Const::BATTLE5_MEMBER_COST_MAX;
  int32_t lowest = -1, highest = -1;
  for (int32_t n = 0; n <= most; ++n) {
    if (!bit(flags, n)) continue;
    if (lowest < 0) lowest = n;
    highest = n;
  }
  if (lowest < 0) return {};
  if (lowest == highest) return StrTable::format(StrTable::BATTLE, 0, kOneCost, lowest);
  bool whole = true;
  for (int32_t n = lowest; n <= highest; ++n) whole = whole && bit(flags, n);
  if (whole) return StrTable::format(StrTable::BATTLE, 0, kCostRange, lowest, highest);
  Joined text;
  for (int32_t n = lowest; n <= highest; ++n) {
    if (bit(flags, n)) text.add(StrTable::format(StrTable::BATTLE, 0, kOneCost, n));
  }
  return text.take();
}

std::string Base::getSkillRoleKindBuffMsg(const std::vector<SKILL_ROLE_KIND_BUFF>& buffs) {
  return kindsMsg(numbers(buffs), kBuffKindCount, 1003);
}

std::string Base::getSkillRoleKindDebuffMsg(const std::vector<SKILL_ROLE_KIND_DEBUFF>& debuffs) {
  return kindsMsg(numbers(debuffs), kDebuffKindCount, 1004);
}

void Base::setBuffMsgValue(ScriptorBase& scriptor, BATTLE_BUFF battle_buff, BATTLE_BUFF_KIND,
                           int32_t param_flags, int32_t attr_flags,
                           const std::vector<int32_t>& buff_params) {
  setInt(scriptor, DIRECT_BUFF_STATUS_FLAGS_VALUE_NAME, param_flags);
  setText(scriptor, DIRECT_BUFF_STATUS_MSG_VALUE_NAME, getParamMsg(param_flags));
  setInt(scriptor, DIRECT_BUFF_ATTR_FLAGS_VALUE_NAME, attr_flags);
  setText(scriptor, DIRECT_BUFF_ATTR_MSG_VALUE_NAME, getAttrMsg(attr_flags));
  // A parameter missing from a short list reads as 0, so the cases below may index freely.
  const auto param = [&](size_t i) { return i < buff_params.size() ? buff_params[i] : 0; };
  const auto paramText = [&](int32_t sub, size_t i) {
    return StrTable::getString(StrTable::COMMON, sub, param(i));
  };
  const auto msg = [&](int32_t i, std::string text) {
    setText(scriptor, formatText(Base::DIRECT_BUFF_PARAM_MSG_VALUE_NAME_FMT, i), std::move(text));
  };
  int32_t index = 0;
  using B = BATTLE_BUFF;
  switch (battle_buff) {
    case B::DAMAGE_BOOST_COUNT:
      msg(0, paramText(1005, 1));
      // The index tells the script which wording to use. It is 1 only when a bit above bit 0 is
      // set: flags of 0 (none) and 1 (all attributes) both give 0, while 2 gives 1.
      index = attr_flags > 1 ? 1 : 0;
      break;
    case B::CARD_SEAL: {
      int32_t given = 0;
      // In the first three parameters -1 means the condition is not given. With 5, -1, -1, 2 just
      // one is given, so the index comes from the fourth parameter, 2, and message 0 names skill
      // kinds 0 and 2. With none or several given, the index is 2 and no condition text is set.
      for (size_t i = 0; i < 3; ++i) given += param(i) != -1 ? 1 : 0;
      if (given == 1) {
        index = param(3);
        msg(0, getSkillKindMsg(param(0)));
        msg(1, getAttrMsg(param(1)));
        msg(2, getCostMsg(param(2)));
      } else {
        index = 2;
      }
      break;
    }
    case B::ATTACK_BARRIER:
    case B::REFLECTION:
    case B::ATTR_CUT_ATTACK:
    case B::ATTR_DRAIN_ATTACK:
      msg(0, paramText(1005, 0));
      index = attr_flags > 1 ? 1 : 0;
      break;
    case B::ATTR_CUT_DOT:
    case B::ATTR_DRAIN_DOT: msg(0, paramText(1007, 1)); break;
    case B::PHYSICS_DAMAGE_BOOST_COUNT:
    case B::MAGIC_DAMAGE_BOOST_COUNT: index = attr_flags > 1 ? 1 : 0; break;
    default: break;
  }
  setInt(scriptor, DIRECT_BUFF_MSG_IDX_VALUE_NAME, index);
  // Only as many values are written as there are parameters, so this call leaves higher-numbered
  // ones in the scriptor as they were.
  for (size_t i = 0; i < buff_params.size(); ++i) {
    setInt(scriptor, paramName(static_cast<int32_t>(i)), buff_params[i]);
  }
}

std::string BattleDirectionNames::getSysMsg(SYSMSG_TYPE type, int32_t id,
                                            std::initializer_list<FormatArg> args) {
  constexpr int32_t kFirstSubId = 100;
  // Tags are converted before the arguments go in, so tag-like text inside an argument is not
  // converted here. The table's sub id is 100 plus the type: type 2 reads from 102.
  const std::string text =
      StrTable::convTag(StrTable::getString(StrTable::BATTLE, kFirstSubId + toInt(type), id));
  return formatTextList(text, std::span<const FormatArg>(args.begin(), args.size()));
}

void Base::setAppendCardMsgValue(ScriptorBase& scriptor, BATTLE_APPEND_CARD_TYPE append_card_type,
                                 ATTR attr, int32_t value) {
  constexpr int32_t kFlagBits = 32;
  // Wraps the attribute into 0 to 31 so that the shift stays defined even for a negative value:
  // attribute 3 gives flags 8, and -1 wraps to bit 31.
  const int32_t flags = static_cast<int32_t>(
      1U << static_cast<uint32_t>(((toInt(attr) % kFlagBits) + kFlagBits) % kFlagBits));
  setInt(scriptor, DIRECT_BUFF_ATTR_FLAGS_VALUE_NAME, flags);
  setText(scriptor, DIRECT_BUFF_ATTR_MSG_VALUE_NAME, getAttrMsg(flags));
  setInt(scriptor, paramName(0), static_cast<int32_t>(append_card_type));
  setInt(scriptor, paramName(1), value);
}

void Base::setBuffReleaseMsgValue(ScriptorBase& scriptor,
                                  const std::vector<SKILL_ROLE_KIND_BUFF>& buffs,
                                  const std::vector<SKILL_ROLE_KIND_DEBUFF>& debuffs) {
  std::vector<SKILL_ROLE_KIND_BUFF> kept_buffs;
  for (const auto kind : buffs) {
    // Empty kinds and ENDURE are dropped before counting, so they neither appear in the text nor
    // push it towards the summary wording.
    if (kind != SKILL_ROLE_KIND_BUFF::NULL_ && kind != SKILL_ROLE_KIND_BUFF::ENDURE) {
      kept_buffs.push_back(kind);
    }
  }
  std::vector<SKILL_ROLE_KIND_DEBUFF> kept_debuffs;
  for (const auto kind : debuffs) {
    if (kind != SKILL_ROLE_KIND_DEBUFF::NULL_) kept_debuffs.push_back(kind);
  }
  const bool both = !kept_buffs.empty() && !kept_debuffs.empty();
  const bool all_both = both && toInt(kept_buffs.front()) == kBuffKindCount &&
                        toInt(kept_debuffs.front()) == kDebuffKindCount;
  std::string text;
  // Three or more kinds in total, spread over both lists, collapse into one summary text: two
  // buffs and one debuff do, one of each does not. The exception is one "all" marker on each side,
  // which counts as only two entries but still takes the summary.
  if ((both && kept_buffs.size() + kept_debuffs.size() >= 3) || all_both) {
    text = StrTable::getString(StrTable::BATTLE, kReleaseSubId, kBuffsAndDebuffs);
  } else if (kept_buffs.size() >= 3) {
    text = StrTable::getString(StrTable::BATTLE, kReleaseSubId, kManyBuffs);
  } else if (kept_debuffs.size() >= 3) {
    text = StrTable::getString(StrTable::BATTLE, kReleaseSubId, kManyDebuffs);
  } else {
    text = getSkillRoleKindBuffMsg(kept_buffs);
    if (!kept_debuffs.empty()) {
      // The separator goes in only between two non-empty parts, so a message of debuffs alone does
      // not begin with one.
      if (!text.empty()) text += separator();
      text += getSkillRoleKindDebuffMsg(kept_debuffs);
    }
  }
  setText(scriptor, DIRECT_SKILL_ROLE_KIND_MSG_VALUE_NAME, std::move(text));
}

void Base::setBuffValueUpMsgValue(ScriptorBase& scriptor, int32_t buff_flags, int32_t debuff_flags,
                                  const std::vector<int32_t>& buff_params) {
  // A kind is named only when its own bit is set; the kinds beyond the flags' bits have none.
  std::vector<SKILL_ROLE_KIND_BUFF> buffs;
  for (int32_t k = 0; k < kBuffKindCount; ++k) {
    if (bit(buff_flags, k)) buffs.push_back(static_cast<SKILL_ROLE_KIND_BUFF>(k));
  }
  std::vector<SKILL_ROLE_KIND_DEBUFF> debuffs;
  for (int32_t k = 0; k < kDebuffKindCount; ++k) {
    if (bit(debuff_flags, k)) debuffs.push_back(static_cast<SKILL_ROLE_KIND_DEBUFF>(k));
  }
  std::string text = getSkillRoleKindBuffMsg(buffs);
  if (!debuffs.empty()) {
    if (!text.empty()) text += separator();
    text += getSkillRoleKindDebuffMsg(debuffs);
  }
  setText(scriptor, DIRECT_SKILL_ROLE_KIND_MSG_VALUE_NAME, std::move(text));
  // Three parameters are always written, with 0 for those missing, so values from an earlier
  // message cannot linger in them.
  for (int32_t i = 0; i < 3; ++i) {
    setInt(scriptor, paramName(i), i < std::ssize(buff_params) ? buff_params[i] : 0);
  }
}

void Base::setHoldReleaseMsgValue(ScriptorBase& scriptor, BATTLE5_CARD_TYPE card_type,
                                  int32_t attr_flags) {
  setInt(scriptor, DIRECT_CARD_TYPE_VALUE_NAME, toInt(card_type));
  setInt(scriptor, DIRECT_BUFF_ATTR_FLAGS_VALUE_NAME, attr_flags);
  setText(scriptor, DIRECT_BUFF_ATTR_MSG_VALUE_NAME, getAttrMsg(attr_flags));
}

}  // namespace battle
