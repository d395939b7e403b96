/*
 * Loads four buddy tables from CSV files and answers lookups on them. Each constructor names its
 * file and a row callback, which takes the fields in column order and adds the row under its key.
 * Buddy rows form chains: evo_id leads from one stage to the next, and findUnlock follows it to
 * tell which skill an empty slot will get and at which stage. The GetSkill and GetMissingLimit
 * methods are views of that one walk.
 */
#include "shared/masterdata/buddy_tables.h"

#include "shared/log/dbg.h"
#include "shared/masterdata/skill_table.h"
#include "shared/types/element_or.h"

REGISTER_FIXED_TABLE(BuddyDataContainer);
REGISTER_FIXED_TABLE(BuddyExpDataContainer);
REGISTER_FIXED_TABLE(BuddyEvoPriceContainer);
REGISTER_FIXED_TABLE(BuddyChangeModelDataContainer);

int32_t BuddyCsvData::GetSkillID(int32_t idx) const {
  return elementOr(skill_id.skills, idx).skillid;
}

int32_t BuddyCsvData::GetSkillGenre(BATTLE5_BURST_SKILL_SLOT skill_slot) const {
  return elementOr(skill_id.skills, toInt(skill_slot) - 1).skillicon_id;
}

int32_t BuddyCsvData::GetVoiceID(VOICE_TYPE type) const { return elementOr(voices, toInt(type)); }

// The loop needs no bound of its own, as GetSkillID gives 0 past the last slot. A gap ends the
// count: ids 5, 0, 7 give 1.
int32_t BuddyCsvData::GetSkillNum() const {
  int32_t count = 0;
  while (GetSkillID(count) != 0) ++count;
  return count;
}

ATTR BuddyCsvData::GetAttr(const SkillDataContainer& skill_container) const {
  const auto skill = skill_container.getPlayerSkillCsvData(GetSkillID(0));
  return skill ? skill->attr : ATTR::NULL_;
}

ATTR BuddyCsvData::GetAttr() const { return GetAttr(*SkillDataContainer::Instance()); }

SKILL_KIND BuddyCsvData::GetSkillKind(const SkillDataContainer& skill_container) const {
  const auto skill = skill_container.getPlayerSkillCsvData(GetSkillID(0));
  return skill ? skill->kind : SKILL_KIND::NULL_;
}

SKILL_KIND BuddyCsvData::GetSkillKind() const {
  return GetSkillKind(*SkillDataContainer::Instance());
}

BuddyDataContainer::BuddyDataContainer() {
  addFile(std::string(BUDDY_CSV_FILE_PATH), bind(this, &BuddyDataContainer::onCsvParser));
}

void BuddyDataContainer::onCsvParser(CSV& row) {
  BuddyCsvData data;
  row.read(data.id, data.same_cardid, data.name);
  data.rarity = row.popEnum2Int<RARITY>();
  // The passive skill's column stands before the skill block, though SKILL_ID lists it last, so
  // the two are read apart and not through one read of skill_id.
  row.read(data.limit_count, data.lv_max, data.skill_id.passive_skillid);
  data.skill_id.skills = ParseSkills(row);
  row.read(data.pict_id, data.exp_table_id, data.sell, data.evo_id, data.overlimit_item,
           data.overlimit_item_num, data.flavor_text, data.author, data.voicer, data.voices);
  add(data.id, data);
}

BuddyCsvData::Skills BuddyDataContainer::ParseSkills(CSV& row) {
  // The block's first three fields decide: when all are empty the whole block is passed over.
  const int32_t first = row.param_pos();
  bool is_empty = true;
  for (int32_t slot = 0; slot < Const::BURST_SKILL_MAX; ++slot) {
    is_empty = is_empty && row.getParam(first + slot).empty();
  }
  if (is_empty) {
    // The fields must be taken even when unused: with three slots that is 18, and without it
    // pict_id and the columns after it would be read from the skill block.
    for (int32_t field = 0; field < BurstSkillDetailFrames; ++field) row.popParam();
    return EmptySkills;
  }
  BuddyCsvData::Skills skills;
  row.read(skills);
  return skills;
}

std::optional<BuddyDataContainer::Buddies> BuddyDataContainer::getBuddyCsvDataArray(
    int32_t cardid) const {
  const Ptr<const BuddyCsvData> member = find(cardid);
  if (!member) return std::nullopt;
  Buddies family;
  for (const auto& [id, row] : m_datacontainer) {
    if (row->same_cardid == member->same_cardid) family.push_back(row);
  }
  return family;
}

BuddyDataContainer::Unlock BuddyDataContainer::findUnlock(const BuddyCsvData& data,
                                                          int32_t index) const {
  const BuddyCsvData::SKILL& own = data.skill_id.skills.at(index);
  // A filled slot, or a buddy at its last stage, is answered from its own row with stage 0.
  if (data.evo_id == 0 || own.skillid != 0) return {own};

  Ptr<const BuddyCsvData> row = find(data.evo_id);
  // Each step along evo_id counts as one more stage. For a buddy at limit 0 whose next stage has
  // the slot empty too and whose second next holds skill 55, the result is skill 55 at stage 2.
  // The bound also ends the walk if the ids form a circle.
  for (int32_t stage = data.limit_count + 1; row && stage <= Const::BUDDY_EVOLUTION_COUNT_MAX;
       ++stage) {
    const BuddyCsvData::SKILL& skill = row->skill_id.skills.at(index);
    if (row->evo_id == 0 || skill.skillid != 0) return {skill, stage};
    row = find(row->evo_id);
  }
  // Reached when an evo_id has no row or the stages run out; the slot returned is the buddy's own
  // empty one.
  return {own, Const::BUDDY_EVOLUTION_COUNT_MAX};
}

BuddyCsvData::Skills BuddyDataContainer::GetSkills(const BuddyCsvData& data) const {
  BuddyCsvData::Skills skills;
  for (int32_t i = 0; i < Const::BURST_SKILL_MAX; ++i) skills[i] = GetSkill(data, i);
  return skills;
}

BuddyCsvData::SKILL BuddyDataContainer::GetSkill(const BuddyCsvData& data, int32_t index) const {
  return findUnlock(data, index).skill;
}

int32_t BuddyDataContainer::GetMissingLimitCount(const BuddyCsvData& data, int32_t index) const {
  return findUnlock(data, index).stage;
}

std::string BuddyDataContainer::GetMissingLimit(const BuddyCsvData& data, int32_t index) const {
  // Stage 2 gives "++". The floor of 0 matters because a negative count would turn into a huge
  // unsigned length.
  return std::string(std::max(GetMissingLimitCount(data, index), 0), '+');
}

BuddyChangeModelDataContainer::BuddyChangeModelDataContainer() {
  setMissingFileWarning("not found csv data!! file_path");
  // The rows are in the order of the commander types, from 1.
  addFile(std::string(CSV_FILE_PATH), bind(this, [this](CSV& row) {
            BuddyChangeModelCsvData data;
            // Popped in a statement of its own: as two arguments of one call, the id and the flag
            // could be read in either order.
            const int32_t costume_id = row.popInt();
            // An empty or unreadable flag forces the change.
            data.Initialize(costume_id, row.popBool(true));
            // The key comes from the size before the add, so the third row gets 3. A row inserted
            // in the file moves those behind it to the next commander type.
            add(static_cast<int32_t>(m_datacontainer.size()) + 1, std::move(data));
          }));
}

bool BuddyChangeModelDataContainer::initialize(EndCall initialize_end_call) {
  set_scene_change_clear(true);
  return DataContainerBase::initialize(std::move(initialize_end_call));
}

Ptr<const BuddyChangeModelCsvData> BuddyChangeModelDataContainer::GetCsvData(
    DRAVEL_TYPE dravel_type) const {
  const Ptr<const BuddyChangeModelCsvData> row = find(toInt(dravel_type));
  if (!row) Dbg::LogWarning(fmt::format("Not Found DRAVEL_TYPE!! {}", enumName(dravel_type)));
  return row;
}

BuddyEvoPriceContainer::BuddyEvoPriceContainer() {
  setMissingFileWarning("not found buddy csv data!! file_path=");
  addFile(std::string(CSV_FILE_PATH), bind(this, [this](CSV& row) {
            BuddyEvoPriceCsvData data;
            data.rarity = row.popEnum2Int<RARITY>();
            row.read(data.evo1_price, data.evo2_price, data.evo3_price, data.evo4_price,
                     data.evo_overlimit_price);
            add(data.rarity, data);
          }));
}

int32_t BuddyEvoPriceContainer::getPrice(int32_t rarity, int32_t evo_count) const {
  const Ptr<const BuddyEvoPriceCsvData> row = find(rarity);
  if (!row) return 0;
  // The order of this array is the rule: count 1 reads evo1_price, count 5 the overlimit price,
  // and count 0 becomes index -1 and gives 0.
  const std::array prices{row->evo1_price, row->evo2_price, row->evo3_price, row->evo4_price,
                          row->evo_overlimit_price};
  return elementOr(prices, evo_count - 1);
}

BuddyExpDataContainer::BuddyExpDataContainer() {
  setMissingFileWarning("not found card exp csv data!! file_path");
  addFile(std::string(BUDDY_EXP_CSV_FILE_PATH), bind(this, [this](CSV& row) {
            const BuddyExpCsvData data = BuddyExpCsvData::read(row);
            add(data.id, data);
          }));
}
