/*
 * Lets the player pick card groups by tapping plates, with a row of categories to narrow what is
 * shown. The window owns the state, namely the current category and the chosen group ids, while
 * the items keep their row and place and reach the window through the static Instance. A tap on an
 * item reports to the window, which changes that state, and the items then redraw by asking the
 * window whether they are selected. Choosing a category rebuilds the group list. Deciding or
 * cancelling hands a list of ids to the matching handler and closes the window.
 */
#include "collection/inventory/card_group_filter_window.h"

#include "shared/log/dbg.h"
#include "shared/masterdata/card_group_tables.h"
#include "shared/sound/sound.h"

namespace ui::card {

REGISTER_COMPONENT(CardGroupFilterWindow);
REGISTER_COMPONENT(CardCategoryListItem);
REGISTER_COMPONENT(CardGroupListItem);
REGISTER_COMPONENT(CardGroupList);

Ref<CardGroupFilterWindow> CardGroupFilterWindow::Instance;

namespace {

// The plain pointer does not keep the table alive, so callers fetch it anew for each use and do
// not store it.
const CardGroupDataContainer* groupTable() {
  const Ref<CardGroupDataContainer> table = CardGroupDataContainer::getInstance();
  return table ? table.get() : nullptr;
}

// The rows of the window's current category. Both the plate count and the row of each plate come
// from here, which keeps a plate's index in step with its group.
std::vector<CardGroupDataContainer::Group> shownGroups() {
  const Ref<CardGroupFilterWindow> window = CardGroupFilterWindow::Instance;
  const CardGroupDataContainer* table = groupTable();
  if (!window || !table) return {};
  return table->getGroupCsvDatas(window->category_id());
}

void playDecide() { Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f); }

}  // namespace

bool CardGroupList::_initialize() {
  for (const Ref<CardGroupListItem>& item :
       getComponentsInChildren<CardGroupListItem>(Search::All)) {
    m_org_item = item;
    break;
  }
  if (!m_org_item) {
    Dbg::LogWarning("DynamicList::initialize : not found! org_item");
    return false;
  }
  // The first item found serves as the template. It stays hidden and is not among the plates,
  // which are all clones of it.
  m_org_item->object()->setActive(false);
  if (!CtrlClip::_initialize()) return false;
  // At once when no atlas is loading, and then the list is still being initialised.
  awaitAtlases(m_is_load_atlas, bind(this, [this] {
                 // If the atlases arrive late, this applies the count that setItemCount stored in
                 // the meantime.
                 if (m_initialized) setItemCount(m_item_count);
               }));
  return true;
}

// The count is kept even while plates cannot be built yet. The order of the last three calls
// matters: the plates must exist before applyScroll lays them out, and calcLength needs the line
// count from that layout.
void CardGroupList::setItemCount(int32_t count) {
  if (!initialize()) return;
  m_item_count = std::max(count, 0);
  if (!m_is_load_atlas) return;
  createShowItem();
  applyScroll();
  calcLength();
}

// Grows and trims at the end, so the plates that remain keep their index. Going from 5 groups to 3
// drops the last two. The rest are redrawn too, since the same index may now mean a group of
// another category.
void CardGroupList::createShowItem() {
  while (std::ssize(m_plates) < m_item_count) {
    const Ref<SceneObject> copy = cloneItem(m_org_item);
    const Ref<CardGroupListItem> plate = copy->getComponent<CardGroupListItem>();
    plate->set_listIndex(static_cast<int32_t>(m_plates.size()));
    m_plates.push_back(plate);
  }
  while (std::ssize(m_plates) > m_item_count) {
    discardItem(m_plates.back());
    m_plates.pop_back();
  }
  for (const auto& plate : m_plates) plate->update();
}

// Needs the plates' final sizes, so they must have been updated first. At width 620 with a margin
// of 10, plates of 400 and 196 end at 606 and share a line; the next 196 would end at 812 and
// wraps. Each new line lies lower by the plate height plus the margin, 56 + 10 = 66.
void CardGroupList::layout() {
  const float width = m_size.x;
  const float top = m_org_item->pos().y;
  m_line_count = 1;
  float y = top;
  float x = 0;
  bool is_line_start = true;
  for (size_t i = 0; i < m_plates.size(); ++i) {
    const Vec3 size = m_plates[i]->size();
    // The flag keeps a first plate that is wider than the clip from wrapping and leaving an empty
    // line above it.
    if (!is_line_start && x + size.x > width) {
      ++m_line_count;
      y -= size.y + m_margin.y;
      x = 0;
    }
    // A plate's position is its centre, hence half the width.
    m_plates[i]->set_pos({x + size.x / 2, y, m_plates[i]->pos().z});
    x += size.x + m_margin.x;
    is_line_start = false;
  }
}

// The layout comes after the base step, so its positions are the ones that stand. Before
// initialisation there is no template to lay out from.
void CardGroupList::applyScroll() {
  CtrlClip::applyScroll();
  if (m_org_item) layout();
}

void CardGroupList::calcLength() {
  m_items = getComponentsInChildren<common::CtrlClipItem>();
  const float height = m_org_item ? m_org_item->size().y : 0;
  // There is no margin below the last line: three lines of 56 give 66 * 3 - 10 = 188. Before any
  // layout the line count is 0, and the clamp keeps the height from going negative.
  setExtent({m_size.x, std::max(0.0f, (height + m_margin.y) * m_line_count - m_margin.y)});
}

void CardGroupList::setItemIndex(int32_t index, bool is_scroll) {
  if (!initialize()) return;
  if (index < 0 || index >= std::ssize(m_plates)) return;
  const Ref<CardGroupListItem>& plate = m_plates[static_cast<size_t>(index)];
  // The target is how far the plate lies below the first line, so a plate on the third line of 56
  // gives 132.
  setTarget({0, m_org_item->pos().y - plate->pos().y, 0}, true, is_scroll);
}

void CardGroupList::updateItems() {
  if (!initialize()) return;
  for (const auto& plate : m_plates) plate->update();
}

void CardGroupFilterWindow::onCreate() {
  CmnWindowBase::onCreate();
  Instance = this;
}

void CardGroupFilterWindow::onDestroyed() {
  // A newer window may have taken over Instance already; its pointer must survive the end of this
  // one.
  if (Instance == this) Instance = nullptr;
  CmnWindowBase::onDestroyed();
}

bool CardGroupFilterWindow::IsCanOpen() { return groupTable() != nullptr; }

// Keeps two copies: one that taps change, and one that cancelling gives back. They are set before
// the window opens because the items read them when they draw.
void CardGroupFilterWindow::Open(const std::vector<int32_t>& group_id_list) {
  m_category_id = CardGroupDataContainer::CATEGORY_ALL_ID;
  m_group_id_list = group_id_list;
  m_last_group_id_list = group_id_list;
  Open();
}

void CardGroupFilterWindow::DoOpen() {
  const CardGroupDataContainer* table = groupTable();
  const int32_t categories = table ? static_cast<int32_t>(table->getCategoryCsvDatas().size()) : 0;
  m_category_list->setItemCount(categories, categories, true);
  m_category_list->setItemIndex(0, false);
  showGroups();
}

// Goes back to the top, since the old scroll place means nothing in another category. The refresh
// also repaints the category tabs, so the former one loses its mark.
void CardGroupFilterWindow::showGroups() {
  m_group_list->setItemCount(static_cast<int32_t>(shownGroups().size()));
  m_group_list->setItemIndex(0, false);
  refresh();
}

void CardGroupFilterWindow::refresh() {
  m_category_list->updateItems();
  m_group_list->updateItems();
}

void CardGroupFilterWindow::notifySelectCategory(int32_t id) {
  if (id == m_category_id) return;
  m_category_id = id;
  showGroups();
}

// A group that a boss's deck limit stands for is chosen alone.
void CardGroupFilterWindow::notifySelectGroup(int32_t id) {
  // A tap on a chosen group takes it out and ends there. With 3 and 5 chosen, tapping 5 leaves 3.
  if (std::erase(m_group_id_list, id) > 0) return;
  const CardGroupDataContainer* table = groupTable();
  const auto group = table ? table->getGroupCsvData(id) : nullptr;
  if (group && group->deck_limit_bossid != 0) {
    m_group_id_list.clear();
    // Redraws while nothing is chosen, so every plate goes off. The tapped plate turns on
    // afterwards through its own updateState.
    m_group_list->updateItems();
  }
  m_group_id_list.push_back(id);
}

void CardGroupFilterWindow::onDecide() {
  if (m_decide_cb) {
    // The member is emptied before the call, so a handler that sets a new one does not have it
    // wiped.
    Handler handler = std::exchange(m_decide_cb, {});
    handler(m_group_id_list);
  }
  Close();
}

void CardGroupFilterWindow::onCancel() {
  if (m_cancel_cb) {
    Handler handler = std::exchange(m_cancel_cb, {});
    // Hands back the ids given to Open, which drops the taps made since.
    handler(m_last_group_id_list);
  }
  Close();
}

void CardGroupFilterWindow::onAllOff() {
  m_group_id_list.clear();
  refresh();
}

void CardGroupItemLook::show(const Ref<Sprite>& base, const Ref<Label>& name, bool is_on,
                             const LABEL_COLOR& on, const LABEL_COLOR& off) {
  std::string sprite = base->spriteName();
  // The last two characters are the state, so "tab_00" becomes "tab_01" when on. A shorter name is
  // kept whole and gets the digits appended.
  if (sprite.size() >= 2) sprite.resize(sprite.size() - 2);
  base->set_spriteName(fmt::format("{}{:02d}", sprite, is_on ? 1 : 0));
  const LABEL_COLOR& look = is_on ? on : off;
  name->set_color(look.body);
  name->set_outline(look.outline.a > 0 ? look.outline : kClear);
}

bool CardCategoryListItem::updateItem() {
  const CardGroupDataContainer* table = groupTable();
  const auto rows =
      table ? table->getCategoryCsvDatas() : std::vector<Ptr<const CardCategoryCsvData>>{};
  if (m_index < 0 || m_index >= std::ssize(rows)) return false;
  m_data = rows[m_index];
  m_name_lbl->set_text(m_data->name);
  updateState();
  return true;
}

void CardCategoryListItem::updateState() {
  const Ref<CardGroupFilterWindow> window = CardGroupFilterWindow::Instance;
  const bool is_on = m_data && window && window->isSelectCategory(m_data->id);
  CardGroupItemLook::show(m_base_img, m_name_lbl, is_on, m_on_lbl_color, m_off_lbl_color);
}

void CardCategoryListItem::notifyClick(bool hit) {
  const Ref<CardGroupFilterWindow> window = CardGroupFilterWindow::Instance;
  if (!hit || !m_data || !window) return;
  window->notifySelectCategory(m_data->id);
  // A tap on the current category makes the window return early without a refresh, so the tab
  // redraws itself here.
  updateState();
  playDecide();
}

// The drawn place is noted only after a successful draw, so a plate that found no row tries again
// at the next scroll.
void CardGroupListItem::update() {
  if (updateItem()) m_old_index = m_index;
}

void CardGroupListItem::notifyScroll() {
  if (m_index != m_old_index) update();
}

bool CardGroupListItem::updateItem() {
  const auto rows = shownGroups();
  if (m_index < 0 || m_index >= std::ssize(rows)) return false;
  m_group_csvdata = rows[m_index];
  const CardGroupDataContainer* table = groupTable();
  if (const auto category =
          table ? table->getCategoryCsvData(m_group_csvdata->category_id) : nullptr) {
    const Vec2 size = category->view_type == CARD_CATEGORY_VIEW_TYPE::L ? largeSize : shortSize;
    // Plate, hit area and base image take the same size, so a tap lands where the plate is seen.
    // This precedes the line width, which is 20 less than the plate: 380 for a large one.
    set_size(size);
    set_hit_size(size);
    m_base_img->object()->set_localScale({size, 1});
  }
  m_name_lbl->set_lineWidth(static_cast<int32_t>(m_size.x) - 20);
  m_name_lbl->set_text(m_group_csvdata->name);
  updateState();
  return true;
}

void CardGroupListItem::updateState() {
  const Ref<CardGroupFilterWindow> window = CardGroupFilterWindow::Instance;
  const bool is_on = m_group_csvdata && window && window->isSelectGroup(m_group_csvdata->id);
  CardGroupItemLook::show(m_base_img, m_name_lbl, is_on, m_on_lbl_color, m_off_lbl_color);
}

void CardGroupListItem::notifyClick(bool hit) {
  const Ref<CardGroupFilterWindow> window = CardGroupFilterWindow::Instance;
  if (!hit || !m_group_csvdata || !window) return;
  window->notifySelectGroup(m_group_csvdata->id);
  updateState();
  playDecide();
}

}  // namespace ui::card
