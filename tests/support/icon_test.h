#pragma once

#include "net/api/records/card.h"
#include "shared/masterdata/card_tables.h"
#include "support/window_test.h"

// A UI root with the game's tables and rules, and ways to read what an icon shows.
class IconTest : public WindowTest {
 protected:
  using CardRow = Ptr<const CardCsvData>;

  IconTest();

  // The first card of the tables that is like that.
  static CardRow cardWhere(const std::function<bool(const CardCsvData&)>& is_wanted);
  // A copy at level 1, with a unique id of its own.
  Ptr<proto::CardInfo> copyOf(const CardRow& card);

  // Parts go by their names in the template.
  static bool shows(Ref<Component> icon, std::string_view part);
  // These are empty for a part that is hidden.
  static std::string spriteOf(Ref<Component> icon, std::string_view part);
  static std::optional<float> figureOf(Ref<Component> icon, std::string_view part);
  // The file name of its picture, once that has arrived.
  static std::string pictureOf(Ref<Component> icon);

 private:
  int64_t m_last_uniqid = 0;
};
