/*
 * Finds a voice's cue by filling the row's format with a voice set's number and parsing the text
 * as an integer.
 */
#include "shared/masterdata/battle_voice_table.h"

#include "engine/core/text.h"
#include "shared/masterdata/costume_table.h"

REGISTER_FIXED_TABLE(BattleVoiceCsvDataContainer);

int32_t BattleVoiceCsvDataContainer::getBattleVoiceID(std::string_view id, DRAVEL_TYPE dravel_type,
                                                      int32_t costume_id) const {
  const auto row = find(std::string(id));
  if (!row) return 0;
  const Ref<CostumeContainer> costumes = CostumeContainer::getInstance();
  // A costume id of 0, no costume table or no such costume all lead to the commander type's
  // number.
  const auto costume = costumes && costume_id != 0 ? costumes->getData(costume_id) : nullptr;
  return Global::parseInt(
      formatText(row->format, costume ? costume->voice_id : toInt(dravel_type)));
}
