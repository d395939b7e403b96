/*
 * Registers the story tables and fills the sub-story sections from their file, keyed by
 * same_cardid.
 */
#include "story/playback/story_tables.h"

#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"

REGISTER_FIXED_TABLE(StoryChr10OffsetDataContainer);
REGISTER_FIXED_TABLE(StorySubSectionDataContainer);

StorySubSectionDataContainer::StorySubSectionDataContainer() {
  addFile(CSV_FILE_PATH, bind(this, [this](CSV& row) {
            const int32_t same_cardid = row.popInt();
            // The key is popped in its own statement, since the order in which call arguments are
            // evaluated is not fixed.
            sections.emplace(same_cardid, row.popInt());
          }));
}

void StorySubSectionDataContainer::clear() {
  sections.clear();
  DataContainerBase::clear();
}

int32_t StorySubSectionDataContainer::GetSameCardId(int32_t cardid) {
  const Ptr<const CardCsvData> card = CardDataContainer::Instance()->find(cardid);
  // A card missing from the master table gives 0.
  return card ? card->same_cardid : 0;
}
