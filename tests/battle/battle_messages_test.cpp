/*
 * Checks battle texts built from bit masks and buff lists against strings looked up in the same
 * StrTable, so the expectations follow the table's wording. The mask tests compare returned
 * strings directly, while the release and value-up tests hand a setter a Scriptor and read back by
 * name what it stored.
 */
#include "battle/presentation/battle_direction_base.h"
#include "script/scriptor.h"
#include "shared/text/str_table.h"
#include "support/window_test.h"

namespace {

using Base = battle::BattleDirectionBase;

std::string common(int32_t sub, int32_t id) {
  return StrTable::getString(StrTable::COMMON, sub, id);
}
std::string cost(int32_t n) { return StrTable::format(StrTable::BATTLE, 0, 110, n); }
std::string sep() { return StrTable::getString(StrTable::BATTLE, 0, 1); }

class BattleMessages : public WindowTest {};

TEST_F(BattleMessages, FlagsBecomeListsOfTheirWords) {
  EXPECT_EQ(Base::getParamMsg(0), "");
  // A bit's position is the id of its word: 0b100100 has bits 2 and 5 set.
  EXPECT_EQ(Base::getParamMsg(0b100100), common(1001, 2) + sep() + common(1001, 5));
  // Bit 0 is every attribute, whatever else is set.
  EXPECT_EQ(Base::getAttrMsg(0b1011), common(1000, 99));
  // String 100 follows each word, ahead of the separator.
  EXPECT_EQ(Base::getAttrMsg(0b1010),
            common(1000, 1) + common(1000, 100) + sep() + common(1000, 3) + common(1000, 100));
  // Bits 2 to 4 run without a gap, so one text takes only the ends; without bit 3, costs 2 and 4
  // are listed singly.
  EXPECT_EQ(Base::getCostMsg(0b11100), StrTable::format(StrTable::BATTLE, 0, 111, 2, 4));
  EXPECT_EQ(Base::getCostMsg(0b10100), cost(2) + sep() + cost(4));
  EXPECT_EQ(Base::getCostMsg(1 << 11), "");  // above the highest cost
}

TEST_F(BattleMessages, AReleaseNamesWhatItLiftedOrSaysThatItWasMany) {
  using B = SKILL_ROLE_KIND_BUFF;
  using D = SKILL_ROLE_KIND_DEBUFF;
  const auto released = [](std::vector<B> buffs, std::vector<D> debuffs) {
    // A new Scriptor for each call keeps one case's message out of the next.
    Scriptor script;
    Base::setBuffReleaseMsgValue(script, buffs, debuffs);
    return script.getValue("skill_role_kind_msg")->getString();
  };
  // Neither of these kinds adds a name or a separator.
  EXPECT_EQ(released({B::ENDURE, B::NULL_}, {}), "");
  EXPECT_EQ(released({B::ATK_UP_BY_ATK, B::HEAL}, {}),
            common(1003, toInt(B::ATK_UP_BY_ATK)) + sep() + common(1003, toInt(B::HEAL)));
  // Two buffs and a debuff give one fixed text in place of three names.
  EXPECT_EQ(released({B::ATK_UP_BY_ATK, B::HEAL}, {D::POISON}),
            StrTable::getString(StrTable::BATTLE, 100, 13));
}

// Each bit names its own kind only, not also the kinds 32 and 64 beyond it.
TEST_F(BattleMessages, AValueUpNamesOnlyTheKindsWhoseBitIsSet) {
  Scriptor script;
  Base::setBuffValueUpMsgValue(script, 1 << 1, 0, {5, 6, 7});
  EXPECT_EQ(script.getValue("skill_role_kind_msg")->getString(), common(1003, 1));
  // The parameters count from zero, so 02 holds the third value.
  EXPECT_EQ(script.getValue("buff_param02")->getString(), "7");
}

}  // namespace
