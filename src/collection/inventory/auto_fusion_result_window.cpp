/*
 * Shows the results of an automatic fusion or love-up as a list. A setter stores the results and
 * switches the mode and title; opening then sizes the list from that mode's results and returns it
 * to the top. The lines hold no results of their own: each asks the window for the entry at its
 * index. A line's icon arrives asynchronously, so drawing is held back until then and started
 * again by the icon's callback.
 */
#include "collection/inventory/auto_fusion_result_window.h"

#include "engine/input/box_collider.h"
#include "shared/text/str_table.h"
#include "ui/factory/ui_mgr.h"
#include "ui/parts/card_icons/card_icons.h"

REGISTER_COMPONENT(ui::card_inve::AutoFusionResultWindow);
REGISTER_COMPONENT(ui::card_inve::AutoFusionResultListItem);

namespace ui::card_inve {
namespace {

// Gives a copy of the entry, so the caller's result does not depend on the list staying in place.
// A null list, a negative index and an index at or past the end all give nothing.
template <class T>
std::optional<T> entryAt(const Ptr<const std::vector<T>>& list, int32_t index) {
  if (!list || index < 0 || index >= std::ssize(*list)) return std::nullopt;
  return (*list)[static_cast<size_t>(index)];
}

template <class T>
int32_t countOf(const Ptr<const std::vector<T>>& list) {
  return list ? static_cast<int32_t>(list->size()) : 0;
}

// Each kind of change owns two neighbouring texts: `id` takes the values before and after, `id +
// 1` is the form for a maximum and takes only the value before. Fame passes 10, so it uses 10 or
// 11; level uses 0 or 1, and love 20 or 21.
std::string changeText(int32_t id, int32_t before, int32_t after, bool is_max) {
  return is_max ? StrTable::format(StrTable::AUTO_FUSION, 10, id + 1, before)
                : StrTable::format(StrTable::AUTO_FUSION, 10, id, before, after);
}

}  // namespace

void AutoFusionResultWindow::onCloseButton() {
  // The back key also comes here, so a call while the window is not open must not reach the
  // listeners.
  if (!isOpen()) return;
  Close();
  m_on_close_func();
}

void AutoFusionResultWindow::setFusionResultInfo(FusionResults cards) {
  // The mode decides which list is counted and read. The love-up list may still hold earlier
  // results, but it is ignored until the mode changes back.
  _open_mode = OpenMode::FUSION;
  m_fusion_result_info_ary = std::move(cards);
  setTitleText(StrTable::getString(StrTable::AUTO_FUSION, 9, 0));
}

void AutoFusionResultWindow::setLoveupResultInfo(LoveupResults cards) {
  _open_mode = OpenMode::LOVE_UP;
  m_loveup_result_info_ary = std::move(cards);
  setTitleText(StrTable::getString(StrTable::AUTO_FUSION, 9, 1));
}

void AutoFusionResultWindow::setTitleText(std::string_view text) {
  if (m_title_lbl) m_title_lbl->set_text(text);
}

std::optional<proto::FusionResultCardInfo> AutoFusionResultWindow::getFusionResultInfo(
    int32_t index) const {
  return entryAt(m_fusion_result_info_ary, index);
}

std::optional<proto::CardLoveupResultInfo> AutoFusionResultWindow::getLoveupResultInfo(
    int32_t index) const {
  return entryAt(m_loveup_result_info_ary, index);
}

void AutoFusionResultWindow::updateCardIcon() {
  if (!m_result_list) return;
  // The count is set before the redraw, so that the lines match the current results; a missing
  // list counts as 0 lines.
  m_result_list->setItemCount(_open_mode == OpenMode::FUSION ? countOf(m_fusion_result_info_ary)
                                                             : countOf(m_loveup_result_info_ary));
  m_result_list->updateItems();
}

void AutoFusionResultWindow::DoOpen() {
  updateCardIcon();
  if (m_result_list) m_result_list->setItemIndex(0, false);
}

// A line copied from one that had its icon already comes with it: the line makes its own.
void AutoFusionResultListItem::onFirstFrame() {
  DynamicListItem::onFirstFrame();
  if (const auto copied = getComponentInChildren<common::CardIcon20_00>(Search::All))
    destroy(copied->object());
  UIMgr::create2DAsync(kCardIconTemplate, Placement(m_card_icon_link),
                       bind(this, &AutoFusionResultListItem::onCardIconCreated), this);
}

// The line takes the touches, not the icon.
void AutoFusionResultListItem::onCardIconCreated(Ref<SceneObject> made) {
  if (!made) return;
  m_card_icon = made->getComponentInChildren<common::CardIcon20_00>(Search::All);
  // The search covers the whole line, its own collider included, so that one has to be enabled
  // again after the loop.
  for (const auto& collider : object()->getComponentsInChildren<BoxCollider>(Search::All))
    collider->set_enabled(false);
  if (m_boxcolider) m_boxcolider->set_enabled(true);
  if (!m_card_icon) return;
  // The lines say what changed; the icon shows the card alone.
  m_card_icon->set_viewMode(common::IconViewMode::None);
  // Any earlier attempt to draw ended at the missing icon in `updateItem`, so the line is updated
  // now that it has one.
  update();
}

void AutoFusionResultListItem::onDestroyed() {
  // The icon was created separately by this line, which also removes it, before the base class
  // cleans up.
  if (m_card_icon) destroy(m_card_icon->object());
  DynamicListItem::onDestroyed();
}

void AutoFusionResultListItem::showLines(const std::string& top, const std::string& bottom,
                                         bool shows_bottom) {
  m_info_top_lbl->set_text(top);
  m_info_bottom_lbl->set_text(bottom);
  m_info_bottom_lbl->object()->setActive(shows_bottom);
}

// The level change comes first; the fame change below it, or in its place. Every line is written,
// so a line shown again for another card keeps nothing of the last.
bool AutoFusionResultListItem::updateItem() {
  if (!m_card_icon) return false;
  const Ref<AutoFusionResultWindow>& window = m_root_instance;
  Ptr<proto::CardInfo> card;
  std::string top, bottom;
  bool shows_bottom = false;
  using OpenMode = AutoFusionResultWindow::OpenMode;
  if (window->_open_mode == OpenMode::FUSION) {
    const auto result = window->getFusionResultInfo(m_index);
    // An index without a result counts as handled, and the labels and icon stay as they are.
    if (!result) return true;
    card = result->card;
    // The line that the next change goes to.
    std::string* line = &top;
    if (!result->exp_up.empty()) {
      const proto::CardFusionExpUpInfo& exp = result->exp_up.front();
      *line = changeText(0, exp.old_lv, exp.new_lv, exp.is_lv_max != 0);
      // Moves the fame change to the lower label. With both changes, level goes on top and fame
      // below; with fame alone, `line` still points to the top and the lower label is hidden.
      line = &bottom;
    }
    if (!result->fame_up.empty()) {
      const proto::CardFusionFameUpInfo& fame = result->fame_up.front();
      *line = changeText(10, fame.old_fame, fame.new_fame, fame.is_fame_max != 0);
      shows_bottom = line == &bottom;
    }
  } else {
    const auto result = window->getLoveupResultInfo(m_index);
    if (!result) return true;
    card = result->card;
    // Without a love entry both texts stay empty, but the card is still drawn.
    if (!result->love_up.empty()) {
      const proto::CardLoveupInfo& love = result->love_up.front();
      top = changeText(20, love.old_love, love.new_love, love.is_max != 0);
    }
  }
  m_card_icon->setDataFromCardInfo(card);
  m_card_icon->setSelectIconVisible(false);
  showLines(top, bottom, shows_bottom);
  return true;
}

}  // namespace ui::card_inve
