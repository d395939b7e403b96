/*
 * Asks the server for the album, keeps the last good reply and tells where a card stands in it. A
 * send marks the manager busy until a reply, an error or a dropped queue settles it. A reply then
 * replaces the stored album and count, or clears both when its code is an error. The lookups share
 * one search over the stored pages, so until a good reply arrives no card has a page.
 */
#include "collection/album/card_cl_mgr.h"

#include <algorithm>

#include "app/scene/simple_scene_mgr.h"
#include "net/http_mgr.h"
#include "net/proto_mgr.h"
#include "shared/global/const.h"
#include "shared/text/str_table.h"

namespace {

constexpr int32_t kPageText = 4;

}  // namespace

CardClMgr::CardClMgr() {
  api().onCardCollectionShow += bind(this, &CardClMgr::onCardCollectionShow);
  // A request still queued behind one that failed is dropped without its own error handler.
  HttpMgr::Instance()->requests_given_up += bind(this, [this] { m_is_busy.settle(); });
}

// The listeners stay bound from the constructor, so running this again clears the data without
// doubling them.
bool CardClMgr::initialize() {
  m_card_collection_data.reset();
  _card_collection_num = -1;
  m_is_busy.settle();
  return true;
}

void CardClMgr::CardCollectionShowSend() {
  m_is_busy.begin();
  // Set only around this one send and taken off right after it, so that a later request does not
  // pick it up.
  HttpMgr::Instance()->setTempErrorCallback(bind(this, [this] { m_is_busy.settle(); }));
  api().CardCollectionShowSend({});
  HttpMgr::Instance()->setTempErrorCallback(nullptr);
}

void CardClMgr::onCardCollectionShow(const Ptr<proto::CardCollectionShowReceiveData>& data,
                                     const Envelope& cmndata) {
  m_is_busy.settle();
  // A reply with any code but 0 carries a blank record.
  if (!cmndata.ok()) {
    m_card_collection_data.reset();
    _card_collection_num = -1;
    return;
  }
  m_card_collection_data = *data;
  _card_collection_num = data->find_card_num;
}

CardClMgr::Place CardClMgr::find(int32_t cardid) const {
  if (!m_card_collection_data) return {};
  const auto& pages = m_card_collection_data->pages;
  for (size_t page = 0; page < pages.size(); ++page) {
    // The album shows no more than a page's slots: a card past them is on no page.
    const auto& cards = pages[page].cards;
    const size_t shown = std::min<size_t>(cards.size(), Const::CARD_COLLECTION_MAX_PER_PAGE);
    for (size_t pos = 0; pos < shown; ++pos) {
      if (cards[pos].cardid == cardid)
        return {static_cast<int32_t>(page), static_cast<int32_t>(pos)};
    }
  }
  return {};
}

int32_t CardClMgr::GetCardCollectionPage(int32_t cardid) const { return find(cardid).page; }

int32_t CardClMgr::GetCardCollectionPos(int32_t cardid) const { return find(cardid).pos; }

std::string CardClMgr::GetCardCollectionPageStr(int32_t cardid) const {
  const int32_t page = GetCardCollectionPage(cardid);
  // Pages count from 0 inside and from 1 on screen: page 2 is shown as 3.
  if (page < 0) return {};
  return StrTable::format(StrTable::CARD_INFO, 0, kPageText, page + 1);
}

bool CardClMgr::IsUseCardCollection(int32_t cardid) const {
  if (sceneMgr().isNowSceneID(SCENE_RESULT) || sceneMgr().isNowSceneID(SCENE_CARDCL)) return false;
  return GetCardCollectionPage(cardid) != -1;
}
