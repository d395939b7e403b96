#pragma once

#include "shared/global/const.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/game_enums.h"

// The allotment rows that a commander type offers for a recommended deck, in offering order.
struct DeckAutoEditCsvData {
  DRAVEL_TYPE dravel_type = DRAVEL_TYPE::NULL_;
  std::vector<int32_t> detail_id_list;
};

// How many cards of each kind a named emphasis wants.
struct DeckAutoEditDetailCsvData {
  NAMED_ENUM(IMPORTANT_TYPE, int32_t, SKILL_ATTACK, SKILL_SORCERY, SKILL_RECOVERY, SKILL_SUPPORT,
             SKILL_DEFFENSE, SKILL_JAMMING, SKILL_SPECIAL, STATUS_HP, STATUS_ATK, STATUS_INT,
             STATUS_MND, sizeof_IMPORTANT_TYPE);

  int32_t id = 0;
  std::string name;
  std::array<int32_t, toInt(IMPORTANT_TYPE::sizeof_IMPORTANT_TYPE)> card_num_ary{};
};

// What drives the recommended deck builder: card filters with counts, filters that reject, and the
// weights that turn a card's skill and parameters into one value.
struct DeckAutoAllotmentCsvData {
  struct FIlterNumData {
    std::string filter_name;
    int32_t num = 0;
  };
  static constexpr int32_t FILTER_MAXNUM = 5;

  int32_t id = 0;
  std::string name;
  // By skill cost, 1 to 5.
  std::array<int32_t, 5> weight_skill_value{};
  int32_t weight_target_all = 0;
  int32_t weight_hp = 0;
  int32_t weight_atk = 0;
  int32_t weight_int = 0;
  int32_t weight_mnd = 0;
  std::vector<FIlterNumData> filter_num_list;
  std::vector<std::string> reject_filter_list;
};

class DeckAutoEditDataContainer
    : public DataContainerBase<DeckAutoEditDataContainer, DRAVEL_TYPE, DeckAutoEditCsvData> {
 public:
  static constexpr std::string_view DECK_AUTO_EDIT_CSV_FILE_PATH =
      "Container/deck/deck_important.csv";
  static constexpr std::string_view DECK_AUTO_EDIT_DETAIL_FILE_PATH =
      "Container/deck/deck_important_detail.csv";
  static constexpr std::string_view DECK_AUTO_ALLOTMENT_FILE_PATH =
      "Container/deck/deck_auto_allotment.csv";

  DeckAutoEditDataContainer();
  void clear() override;

  // Absent for a key without a row.
  Ptr<const DeckAutoEditCsvData> getAutoEditCsvData(DRAVEL_TYPE dravel_type) const {
    return find(dravel_type);
  }
  Ptr<const DeckAutoEditDetailCsvData> getAutoEditDetailCsvData(int32_t id) const;
  Ptr<const DeckAutoAllotmentCsvData> getDeckAutoAllotmentCsvData(int32_t id) const;

 protected:
  // A path that is none of the three reads nothing and fails the load.
  bool loadCsvData(std::string_view data, std::string_view file_path) override;

 private:
  void onAutoEditImportantCsvParse(CSV& row);
  void onAutoEditImportantDetailCsvParse(CSV& row);
  void onAutoEditAllotmentCsvParse(CSV& row);

  std::map<int32_t, Ptr<const DeckAutoEditDetailCsvData>> m_auto_edit_detail_datacontainer;
  std::map<int32_t, Ptr<const DeckAutoAllotmentCsvData>> m_auto_allotment_datacontainer;
};

// Buddy decks that stand in for a partner's, by id (a boss) and commander type.
struct DeckFixCsvData {
  struct Deck {
    struct BUDDY {
      int32_t id = 0;
      int32_t lv = 0;
    };
    std::array<BUDDY, Const::DECK_BUDDY_MAX> buddy_deck{};
  };

  int32_t id = 0;
  std::array<Ptr<Deck>, Const::DRAVEL_TYPE_MAX> decks{};

  // Absent for a type outside the four base commanders.
  Ptr<Deck> getDeck(DRAVEL_TYPE dravel_type) const;
  void setDeck(DRAVEL_TYPE dravel_type, Ptr<Deck> deck);
};

class DeckFixDataContainer : public DataContainerBase<DeckFixDataContainer> {
 public:
  static constexpr std::string_view DECK_FIX_DATA_CSV_FILE_PATH = "Container/deck/deck_fix.csv";

  DeckFixDataContainer();
  void clear() override;

  Ptr<const DeckFixCsvData> getDeckFixCsvData(int32_t id) const;
  Ptr<const DeckFixCsvData::Deck> getDeckFixCsvData(int32_t id, DRAVEL_TYPE dravel_type) const;

 protected:
  // Every text handed over is read as the fixed decks, whatever its path.
  bool loadCsvData(std::string_view data, std::string_view file_path) override;

 private:
  void onParser(CSV& row);
  static void parserBuddyDeck(CSV& row, DeckFixCsvData::Deck& deck);

  std::vector<Ptr<DeckFixCsvData>> m_datacontainer;
};
