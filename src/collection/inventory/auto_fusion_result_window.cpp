#include "collection/inventory/auto_fusion_result_window.h"

#include "cards/rules/master_rows.h"
#include "shared/text/str_table.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(ui::card_inve::AutoFusionResultWindow);
REGISTER_COMPONENT(ui::card_inve::AutoFusionResultListItem);

namespace ui::card_inve {
namespace {

std::string levelText(int32_t lv, bool is_max) {
  return is_max ? StrTable::getString(StrTable::CARD_FUSION, 1, 4)
                : StrTable::format(StrTable::AUTO_FUSION, 0, 3, lv);
}

}  // namespace

void AutoFusionResultWindow::onCreate() {
  CmnWindowBase::onCreate();
  postCloseCallback += bind(this, [this] { m_on_close_func(); });
}

void AutoFusionResultWindow::setFusionResultInfo(
    const std::vector<proto::FusionResultCardInfo>& cards) {
  m_lines.clear();
  for (const proto::FusionResultCardInfo& each : cards) {
    if (!each.card) continue;
    const int32_t before = each.exp_up.empty() ? each.old_card->lv : each.exp_up.front().old_lv;
    const int32_t after = each.exp_up.empty() ? each.card->lv : each.exp_up.front().new_lv;
    const bool is_max = !each.exp_up.empty() && each.exp_up.front().is_lv_max != 0;
    m_lines.push_back({each.card, levelText(before, false), levelText(after, is_max)});
  }
  show(1);
}

void AutoFusionResultWindow::setLoveupResultInfo(
    const std::vector<proto::CardLoveupResultInfo>& cards) {
  m_lines.clear();
  for (const proto::CardLoveupResultInfo& each : cards) {
    if (!each.card || each.love_up.empty()) continue;
    const proto::CardLoveupInfo& love = each.love_up.front();
    m_lines.push_back({each.card, StrTable::format(StrTable::AUTO_FUSION, 0, 4, love.old_love),
                       love.is_max ? StrTable::getString(StrTable::CARD_FUSION, 1, 4)
                                   : StrTable::format(StrTable::AUTO_FUSION, 0, 4, love.new_love)});
  }
  show(2);
}

void AutoFusionResultWindow::show(int32_t title) {
  if (m_title_lbl) m_title_lbl->set_text(StrTable::getString(StrTable::AUTO_FUSION, 0, title));
  if (m_caption_lbl) {
    m_caption_lbl->set_text(StrTable::format(StrTable::AUTO_FUSION, 0, title + 4,
                                             static_cast<int32_t>(m_lines.size())));
  }
  if (!m_list) return;
  m_list->setItemCount(static_cast<int32_t>(m_lines.size()));
  m_list->updateItems();
}

bool AutoFusionResultListItem::updateItem() {
  const auto window = getComponentInParents<AutoFusionResultWindow>();
  if (!window || m_index < 0 || m_index >= std::ssize(window->lines())) return true;
  const AutoFusionResultWindow::Line& line = window->lines()[static_cast<size_t>(m_index)];
  if (m_card_icon) m_card_icon->setDataFromCardInfo(line.card);
  const auto row = cardRow(line.card->cardid);
  if (m_name_lbl) m_name_lbl->set_text(row ? row->name : "");
  if (m_before_lbl) m_before_lbl->set_text(line.before);
  if (m_after_lbl) m_after_lbl->set_text(line.after);
  return true;
}

}  // namespace ui::card_inve
