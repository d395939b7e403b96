#pragma once

#include <algorithm>

#include "shared/masterdata/card_csv_data.h"
#include "shared/masterdata/data_container.h"

// The cards, the tokens that battles create, and what dismantling a card yields.
class CardDataContainer : public DataContainerBase<CardDataContainer, int32_t, CardCsvData> {
 public:
  using Cards = std::vector<Ptr<const CardCsvData>>;
  using SupportSkills = decltype(CardCsvData::SKILL_ID::support_skillids);
  using GroupIDs = decltype(CardCsvData::PROFILE::group_ids);

  // What a row takes when its support skill or group columns are all empty.
  static constexpr SupportSkills EmptySupportSkills{};
  static constexpr GroupIDs EmptyGloupIDs = CardCsvData::PROFILE().group_ids;

  CardDataContainer();
  void clear() override;

  Ptr<const CardCsvData> getCardCsvData(int32_t id) const { return find(id); }
  Ptr<const CardCsvData> getCardTokenCsvData(int32_t id) const;

  // A slot for each card id or card record, empty where it has no row.
  template <class Element>
  Cards getCardCsvDataArray(const std::vector<Element>& elements) const {
    Cards cards;
    for (const Element& element : elements) cards.push_back(find(cardIdOf(element)));
    return cards;
  }
  // Every card that counts as the same as this one, itself included.
  Cards getCardCsvDataArray(int32_t cardid) const;
  Cards getDownloadingViewIds() const;

  int32_t getDisassemblyItemNum(RARITY rarity) const;
  int32_t disassembly_item_id() const { return m_disassembly_item_id; }

 private:
  static int32_t cardIdOf(int32_t id) { return id; }
  template <class Info>
  static int32_t cardIdOf(const Info& info) {
    return info.cardid;
  }
  template <class Info>
  static int32_t cardIdOf(const Ptr<Info>& info) {
    return info ? info->cardid : -1;
  }

  Cards select(const std::function<bool(const CardCsvData&)>& wanted) const;
  void onCardCsvParser(CSV& row);
  void onCardTokenCsvParser(CSV& row);
  void onDisassemblyCsvParse(CSV& row);

  Rows m_cardTokenDataContainer;
  std::map<RARITY, int32_t> m_disassemblyDataContainer;
  int32_t m_disassembly_item_id = 0;
};

// What one card can evolve into.
struct CardEvoCsvData {
  struct EvoInfo {
    struct MatInfo {
      int32_t id = 0;
      int32_t fame = 0;
      int32_t num = 0;
      FIELDS(id, fame, num);
    };

    EVOLUTION_TYPE type = EVOLUTION_TYPE::NORMAL;
    bool is_lv_takeover = false;
    int32_t price = 0;
    int32_t cardid = 0;
    // Every slot, used or not. An empty slot has the id 0.
    std::vector<MatInfo> mat_infos = std::vector<MatInfo>(Const::CARD_EVOLUTION_ADD_CARD_MAX);

    // What a line whose evolution columns are empty stands for.
    static const EvoInfo Empty;
  };

  int32_t base_cardid = 0;
  std::vector<EvoInfo> evo_infos;

  // Whether one of its evolutions leads to a card: the last form of a family keeps a row whose
  // one evolution names none.
  bool evolvesFurther() const {
    return std::ranges::any_of(evo_infos, [](const EvoInfo& each) { return each.cardid != 0; });
  }
};

class CardEvoDataContainer
    : public DataContainerBase<CardEvoDataContainer, int32_t, CardEvoCsvData> {
 public:
  CardEvoDataContainer();
  void clear() override;

  Ptr<const CardEvoCsvData> getCardEvoCsvData(int32_t id) const { return find(id); }
  bool isMaterial(int32_t cardid) const { return m_mat_list.contains(cardid); }
  bool isGodMaterial(int32_t cardid) const { return m_god_mat_list.contains(cardid); }
  // The card that evolves into this one, or 0. A card only follows one with a smaller id.
  int32_t getBeforeEvoCardID(int32_t id) const;
  // The first card of its chain.
  int32_t getBaseEvoCardID(int32_t id) const;

 private:
  void onCsvParser(CSV& row);
  CardEvoCsvData::EvoInfo loadEvoInfoParam(CSV& row);

  std::set<int32_t> m_mat_list;
  std::set<int32_t> m_god_mat_list;
};

struct CardExpCsvData {
  int32_t id = 0;
  // What each level needs for the next, from level 1. A 0 ends it.
  std::vector<int32_t> exp_table;

  static CardExpCsvData read(CSV& row);
};

class CardExpDataContainer
    : public DataContainerBase<CardExpDataContainer, int32_t, CardExpCsvData> {
 public:
  CardExpDataContainer();
  Ptr<const CardExpCsvData> getCardExpCsvData(int32_t table_id) const { return find(table_id); }
};

// The fame that a material card adds, by the base card's attribute: fire, ice, wind, light, dark.
struct CardFusionExtendData {
  int32_t id = 0;
  std::array<int32_t, 5> add_fame_ary{};
  FIELDS(id, add_fame_ary);
};

class CardFusionExtendDataContainer
    : public DataContainerBase<CardFusionExtendDataContainer, int32_t, CardFusionExtendData> {
 public:
  CardFusionExtendDataContainer();
  Ptr<const CardFusionExtendData> getExtendData(int32_t id) const { return find(id); }
};
