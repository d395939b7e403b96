/*
 * Loads the packed tables from the content folder into the client's data containers, then follows
 * the ids in their rows to skills and picture files. The constructor fills the containers before
 * each test body, and the tests read them through their Instance() calls. The first tests pin down
 * a few known cards and evolution chains; the later ones walk whole tables, so a newly added row
 * is checked without touching the tests.
 */
#include <gmock/gmock.h>

#include "cards/rules/card_utility.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "rules/tables/enemy_tables.h"
#include "rules/tables/support_tables.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/masterdata/item_table.h"
#include "shared/masterdata/skill_table.h"
#include "shared/masterdata/sphere_tables.h"
#include "shared/masterdata/stamp_table.h"
#include "support/texture_mgr_rules.h"
#include "support/world_test.h"

namespace {

// The packed starter set, read back through the client's own tables and picture names.
class StarterSet : public WorldTest {
 protected:
  StarterSet() {
    // The folder is declared further down but is ready here, since members are initialised before
    // the constructor's body runs.
    for (const auto& table : DataContainer::OrderFixDataContainer()) table->loadFromFolder(folder);
  }

  void expectPicture(const std::string& name) const {
    // A missing picture does not end the test, so one run names all that are missing.
    EXPECT_TRUE(fileExists(joinPath(folder, name + ".png"))) << name;
  }

  // A misspelt kind would hide the card, and a role without a rule would be dropped.
  static void expectWorkingSkill(int32_t id) {
    // The function is static so that it can be handed over as a plain callback. A failed ASSERT
    // leaves only this function, and the caller goes on to the next skill.
    const auto skill = findSkill(id);
    ASSERT_TRUE(skill) << id;
    EXPECT_NE(skill->kind, SKILL_KIND::NULL_) << id;
    EXPECT_NE(skill->attr, ATTR::NULL_) << id;
    const auto row = SkillDataContainer::Instance()->getSkillRoleCsvData(skill->extends[0]->roleid);
    ASSERT_TRUE(row) << id;
    // The count is the index of the last slot, so the loop includes it: with set_cnt 1, slots 0
    // and 1 must both hold a role.
    for (int32_t slot = 0; slot <= row->set_cnt; ++slot) EXPECT_TRUE(row->roles.at(slot)) << id;
  }

  const std::string folder = joinPath(Paths::content(), "bundles");
};

TEST_F(StarterSet, ACardsValuesLandInTheirColumns) {
  const auto card = CardDataContainer::Instance()->getCardCsvData(10011003);
  EXPECT_EQ(card->name, "Aurelle");
  // Every form of a family carries the id of its first form here.
  EXPECT_EQ(card->same_cardid, 10011001);
  EXPECT_EQ(card->rarity, toInt(RARITY::LEGEND));
  EXPECT_EQ(card->lv_max, 90);
  EXPECT_EQ(card->GetDravelType(), DRAVEL_TYPE::GOLDWARDEN);
  EXPECT_EQ(card->GetSkillKind(), SKILL_KIND::DEFENSE);
  EXPECT_EQ(card->disp_profile.height, "170 cm");
  EXPECT_EQ(card->comments.back(), "The field is mine.");
  EXPECT_TRUE(card->is_downloading_view);
  // The card does not name its skill directly: its summon_id leads to a summons row, and that row
  // names the skill.
  expectWorkingSkill(
      SummonsDataContainer::Instance()->getSummonsCsvData(card->skill_id.summon_id)->use_skill_id);

  // An evolution row is found under the card that evolves, so the step to 10011003 stands under
  // 10011002.
  const auto step = CardEvoDataContainer::Instance()->getCardEvoCsvData(10011002)->evo_infos.at(0);
  EXPECT_EQ(step.type, EVOLUTION_TYPE::GOD);
  EXPECT_EQ(step.cardid, card->id);
  EXPECT_EQ(step.mat_infos.at(0).num, 5);
}

TEST_F(StarterSet, AChainIsFinalOnlyAtItsEnd) {
  using namespace CardUtility;
  EXPECT_FALSE(IsEvolutionState(10002001, EVO_STATE_FINAL));
  EXPECT_TRUE(IsEvolutionState(10002002, EVO_STATE_FINAL));
  // Two steps on from the first form, while the chain of 10002001 above ends after one.
  EXPECT_EQ(GetLastEvolutionCardID(10001001, false, false), 10001003);
  EXPECT_EQ(getEvolutionMaxRarity(10001001), RARITY::ULTRARARE);
}

TEST_F(StarterSet, EveryCardHasItsPicturesAndSkillsAndEveryCommanderADeck) {
  // Holds family ids and not card ids, so the forms of one family count once.
  std::map<DRAVEL_TYPE, std::set<int32_t>> families;
  for (const auto& [id, card] : CardDataContainer::Instance()->datacontainer()) {
    for (const int32_t size : {10, 20}) {
      expectPicture(TextureMgr::getCardIconName(id, size, true));
      expectPicture(TextureMgr::getCardBGName(RARITY(card->rarity), size));
    }
    EXPECT_NE(card->GetSkillKind(), SKILL_KIND::NULL_) << id;
    // Material cards need pictures and a skill kind, but their skills are not followed and they do
    // not count towards a deck.
    if (card->mat_type != CARD_MATERIAL_TYPE::NONE) continue;
    expectWorkingSkill(card->GetNormalSkillID());
    card->EachValidSupportSkillID(expectWorkingSkill);
    families[card->GetDravelType()].insert(card->same_cardid);
  }

  using enum DRAVEL_TYPE;
  for (const DRAVEL_TYPE type : {MERCENARY, GOLDWARDEN, THIEF, SINGER}) {
    // Families without a type of their own count for each of these four: 7 of its own and 3 shared
    // ones are enough. A type without any cards counts as 0.
    EXPECT_GE(families[type].size() + families[NULL_].size(), 10u);
  }
  // This one has to reach ten without the shared families.
  EXPECT_GE(families[ALCHEMIST].size(), 10u);
}

TEST_F(StarterSet, SoHasEverythingElseThatAPlayerOwnsOrFights) {
  for (const auto& [id, sphere] : SphrContainer::Instance()->datacontainer()) {
    expectPicture(TextureMgr::getSphereIconName(sphere->pict_id));
    expectWorkingSkill(sphere->skill_id);
  }
  for (const auto& [id, buddy] : BuddyDataContainer::Instance()->datacontainer()) {
    for (const int32_t size : {10, 20, 30}) expectPicture(TextureMgr::getBuddyIconName(id, size));
    for (const auto& burst : BuddyDataContainer::Instance()->GetSkills(*buddy)) {
      expectWorkingSkill(burst.skillid);
      expectPicture(TextureMgr::getBurstSkillIconName(burst.skillicon_id));
    }
  }
  for (const auto& [id, item] : ItemDataContainer::Instance()->datacontainer()) {
    expectPicture(TextureMgr::getItemIconName(id, 1, 0));
  }
  for (const auto& [id, stamp] : StampContainer::Instance()->datacontainer()) {
    // A stamp may have no picture of its own, marked by an id of 0 or less, but its category still
    // needs an icon.
    if (stamp->pict_id > 0) expectPicture(TextureMgr::getChatStampIconName(stamp->pict_id, 10));
    expectPicture(TextureMgr::getChatStampCategoryIconName(stamp->category));
  }
  for (int32_t id = 101; id <= 112; ++id) {
    const auto enemy = EnemyDataContainer::Instance()->getEnemyCsvData(id);
    expectPicture(TextureMgrRules::enemyIcon(50, enemy->image_id));
    // Of the twelve enemies, the last three, 110 to 112, are the bosses.
    EXPECT_EQ(enemy->isBoss(), id >= 110);
    // The level row is looked up by the enemy's own id, and its first skill must have a rate of
    // 100.
    const auto attack =
        EnemyLevelupDataContainer::Instance()->getEnemyLevelupCsvData(id)->skills[0];
    expectWorkingSkill(attack.id);
    EXPECT_EQ(attack.exec_rate, 100);
  }
}

}  // namespace
