#pragma once

#include "engine/core/text.h"
#include "shared/masterdata/skill_table.h"
#include "support/world_test.h"

// Fills the game's tables from texts of the test's own.
class TablesTest : public WorldTest {
 protected:
  // A line of a wide table, from the text that begins at each of these columns, counted from 1.
  static std::string line(const std::map<size_t, std::string>& runs) {
    std::vector<std::string> cells;
    for (const auto& [column, text] : runs) {
      cells.resize(column - 1);
      for (const std::string& cell : split(text, ',')) cells.push_back(cell);
    }
    return join(cells, ",") + '\n';
  }

  // The files go by their bare names; the table's others are empty.
  template <class Table>
  static Table& load(const std::map<std::string, std::string>& files) {
    Table::Instance()->loadNow([&](const std::string& path) {
      const auto found = files.find(path.substr(path.rfind('/') + 1));
      return found == files.end() ? "" : found->second;
    });
    return *Table::Instance();
  }

  static std::string role(const std::string& id, const std::string& name_and_target,
                          const std::string& params = "") {
    return line({{1, id}, {9, name_and_target}, {21, params}});
  }

  static SkillDataContainer& loadSkills(const std::string& skills, const std::string& roles) {
    return load<SkillDataContainer>({
        {"skill_role_param_rule.csv",
         "ATTACK_AA,50,1,VALUE,VALUE,VALUE,SKILL_ROLE_BATTLE_PARAM\n"
         "ATK_UP_FIXED,100,0,VALUE,VALUE,VALUE,SKILL_ROLE_BATTLE_PARAM\n"
         "POISON,100,0,VALUE,VALUE,VALUE\nBLESS\nLIMIT_BREAK_BONUS\n"},
        {"skill_player.csv", skills},
        {"skill_role_player.csv", roles},
    });
  }
};
