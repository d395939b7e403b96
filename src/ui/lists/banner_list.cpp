/*
 * Shows banners in a list that moves on by itself, with pictures that may arrive late. `SetList`
 * takes the banners, and `SetItemCount` must follow it to lay them out and start the timer. A
 * touch stops the timer, and its end starts it again with a full wait. An item without a picture
 * subscribes to its banner and keeps the picture widget disabled until the event.
 */
#include "ui/lists/banner_list.h"

#include "shared/text/str_table.h"

namespace ui::common {

REGISTER_COMPONENT(BannerList);
REGISTER_COMPONENT(BannerListItem);

void BannerList::SetList(BANNER_KIND kind, int32_t event_id) {
  banner_kind = kind;
  banner_event_id = event_id;
  m_banner_list = source(kind);
  if (event_id <= 0) return;
  // A banner without an event id is removed too, as an empty optional differs from every number.
  std::erase_if(m_banner_list, [&](const auto& banner) { return banner->eventId() != event_id; });
}

void BannerList::SetItemCount() {
  const auto count = static_cast<int32_t>(m_banner_list.size());
  setItemCount(0);
  if (isScroll()) setItemCount(isScrollH() ? count : 1, count);
  if (carousel) carousel->InitCarousel(count);
  setItemIndex(0, 0, false);
  SetTimer();
}

// A hidden list waits: whoever shows it starts the timer then, as the home menu does.
void BannerList::SetTimer() {
  // The old routine is stopped first, so that two never advance the list at once.
  StopTimer();
  if (item_count() > 1 && object()->activeInHierarchy()) m_timer = startRoutine(AdvanceForever());
}

Routine BannerList::AdvanceForever() {
  while (true) {
    co_await waitSeconds(kAdvanceSeconds);
    if (!isScrollH()) {
      setTarget(getScrollPos() + targetOf(0, 1), true);
      continue;
    }
    setTarget(getScrollPos() + targetOf(1, 0), true);
    if (carousel) carousel->CaruselUpdate(item_index());
  }
}

void BannerList::updateScroll() {
  DynamicLoopList::updateScroll();
  if (carousel) carousel->CaruselUpdate(item_index());
}

void BannerList::onMouseOver() {
  StopTimer();
  DynamicLoopList::onMouseOver();
}

void BannerList::onMouseOut() {
  SetTimer();
  DynamicLoopList::onMouseOut();
}

void BannerList::onPress() {
  StopTimer();
  DynamicLoopList::onPress();
}

void BannerList::onRelease() {
  SetTimer();
  DynamicLoopList::onRelease();
}

void BannerListItem::onDestroyed() {
  DynamicListItem::onDestroyed();
  stopWaiting();
}

Ptr<ListedBanner> BannerListItem::banner() const {
  if (!m_parent || m_index >= std::ssize(m_parent->GetBannerList())) return nullptr;
  return m_parent->GetBannerList().at(m_index);
}

bool BannerListItem::updateItem() {
  const Ptr<ListedBanner> shown = banner();
  if (!shown) return false;
  m_cmn_banner_tex->object()->setActive(true);
  // This comes before the subscription because it ends the wait for the previous banner; the other
  // way round it would cancel the new wait at once.
  OnNotifyLoadTex(shown->tex());
  if (!shown->tex()) {
    m_notify_banner = shown;
    shown->notifyLoadTex += bind(this, &BannerListItem::OnNotifyLoadTex);
  }
  if (m_quest_label) m_quest_label->set_text(StrTable::convTag(shown->questTitle().value_or("")));
  return true;
}

void BannerListItem::stopWaiting() {
  if (m_notify_banner) std::exchange(m_notify_banner, nullptr)->notifyLoadTex.removeAll(this);
}

void BannerListItem::OnNotifyLoadTex(Ptr<Texture> tex) {
  stopWaiting();
  m_cmn_banner_tex->set_texture(tex);
  m_cmn_banner_tex->set_enabled(static_cast<bool>(tex));
  if (tex) tex->set_filter(Texture::Filter::Point);
}

void BannerListItem::notifyClick(bool hit) {
  // The widget is disabled while the picture is absent, so a click does nothing until then.
  if (hit && banner() && m_cmn_banner_tex->enabled()) banner()->OnClick();
}

}  // namespace ui::common
