#include "collection/inventory/auto_fusion_result_window.h"

#include "cards/rules/master_rows.h"
#include "shared/text/str_table.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(ui::card_inve::AutoFusionResultWindow);
REGISTER_COMPONENT(ui::card_inve::AutoFusionResultListItem);

namespace ui::card_inve {
namespace {

std::string changeText(int32_t id, int32_t before, int32_t after, bool is_max) {
  return is_max ? StrTable::format(StrTable::AUTO_FUSION, 10, id + 1, before)
                : StrTable::format(StrTable::AUTO_FUSION, 10, id, before, after);
}

}  // namespace

void AutoFusionResultWindow::onCreate() {
  CmnWindowBase::onCreate();
  postCloseCallback += bind(this, [this] { m_on_close_func(); });
}

// The level change comes first; the fame change below it, or in its place.
void AutoFusionResultWindow::setFusionResultInfo(
    const std::vector<proto::FusionResultCardInfo>& cards) {
  m_lines.clear();
  for (const proto::FusionResultCardInfo& each : cards) {
    if (!each.card) continue;
    Line line{each.card, {}, {}};
    if (!each.exp_up.empty()) {
      const proto::CardFusionExpUpInfo& exp = each.exp_up.front();
      line.top = changeText(0, exp.old_lv, exp.new_lv, exp.is_lv_max != 0);
    }
    if (!each.fame_up.empty()) {
      const proto::CardFusionFameUpInfo& fame = each.fame_up.front();
      (line.top.empty() ? line.top : line.bottom) =
          changeText(10, fame.old_fame, fame.new_fame, fame.is_fame_max != 0);
    }
    m_lines.push_back(std::move(line));
  }
  show(0);
}

void AutoFusionResultWindow::setLoveupResultInfo(
    const std::vector<proto::CardLoveupResultInfo>& cards) {
  m_lines.clear();
  for (const proto::CardLoveupResultInfo& each : cards) {
    if (!each.card) continue;
    Line line{each.card, {}, {}};
    if (!each.love_up.empty()) {
      const proto::CardLoveupInfo& love = each.love_up.front();
      line.top = changeText(20, love.old_love, love.new_love, love.is_max != 0);
    }
    m_lines.push_back(std::move(line));
  }
  show(1);
}

void AutoFusionResultWindow::show(int32_t title) {
  if (m_title_lbl) m_title_lbl->set_text(StrTable::getString(StrTable::AUTO_FUSION, 9, title));
  if (!m_list) return;
  m_list->setItemCount(static_cast<int32_t>(m_lines.size()));
  m_list->updateItems();
}

bool AutoFusionResultListItem::updateItem() {
  const auto window = getComponentInParents<AutoFusionResultWindow>();
  if (!window || m_index < 0 || m_index >= std::ssize(window->lines())) return true;
  const AutoFusionResultWindow::Line& line = window->lines()[static_cast<size_t>(m_index)];
  if (m_card_icon) {
    m_card_icon->setDataFromCardInfo(line.card);
    m_card_icon->setSelectIconVisible(false);
  }
  const auto row = cardRow(line.card->cardid);
  if (m_name_lbl) m_name_lbl->set_text(row ? row->name : "");
  m_info_top_lbl->set_text(line.top);
  m_info_bottom_lbl->set_text(line.bottom);
  m_info_bottom_lbl->object()->setActive(!line.bottom.empty());
  return true;
}

}  // namespace ui::card_inve
