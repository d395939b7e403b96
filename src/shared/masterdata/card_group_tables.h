#pragma once

#include "shared/masterdata/card_csv_data.h"
#include "shared/masterdata/data_container.h"
#include "shared/masterdata/filter_config.h"

// The groups that cards belong to and the categories that hold them: those of the files, then the
// server's. Both are keyed by their place in a list, not by id.
class CardGroupDataContainer : public DataContainerBase<CardGroupDataContainer> {
 public:
  using Group = Ptr<const CardGroupCsvData>;
  using Category = Ptr<const CardCategoryCsvData>;

  static constexpr int32_t CATEGORY_ALL_ID = 1;

  CardGroupDataContainer();
  void clear() override;

  const std::map<int32_t, Group>& group_datacontainer() const { return m_group_datacontainer; }
  const std::map<int32_t, Category>& category_datacontainer() const {
    return m_category_datacontainer;
  }

  Group getGroupCsvData(int32_t group_id) const;
  std::vector<Group> getGroupCsvDatas(int32_t category_id = CATEGORY_ALL_ID) const;
  // In the order of the ids, without the unknown ones.
  std::vector<Group> getGroupCsvDatas(const std::vector<int32_t>& group_ids) const;
  Category getCategoryCsvData(int32_t category_id) const;
  std::vector<Category> getCategoryCsvDatas() const;
  std::vector<Category> getCategoryCsvDatas(const std::vector<int32_t>& category_ids) const;

  // Replaces the server's rows by those of a `CardCategoryGet` reply. A taken place stays taken.
  template <class Reply>
  void addSVData(const Reply& recv_data) {
    removeServerRows();
    for (const auto& group : recv_data.groups) {
      addGroup(group.order, {.id = group.groupid,
                             .name = group.name,
                             .category_id = group.categoryid,
                             .filter_config = card_filtersort::FILTER_CONFIG::GROUP,
                             .deck_limit_bossid = group.deck_limit_bossid});
    }
    for (const auto& category : recv_data.categories) {
      addCategory(category.order, {category.categoryid, category.name, category.view_type});
    }
  }

 private:
  void readGroup(CSV& row);
  void readCategory(CSV& row);
  void addGroup(int32_t place, CardGroupCsvData group);
  void addCategory(int32_t place, CardCategoryCsvData category);
  void removeServerRows();

  std::map<int32_t, Group> m_group_datacontainer;
  std::map<int32_t, Category> m_category_datacontainer;
};

struct CardHowToBlackListCsvData {
  int32_t cardid = 0;
  FIELDS(cardid);
};

// The cards for which the game does not tell where to get them.
class CardHowToBlackListDataContainer
    : public DataContainerBase<CardHowToBlackListDataContainer, int32_t,
                               CardHowToBlackListCsvData> {
 public:
  CardHowToBlackListDataContainer();
  bool IsExcludeCard(int32_t cardid) const { return m_datacontainer.contains(cardid); }
};
