#include "title/download/dl_chr_info_list.h"

#include "assets/file_loader.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "net/http_mgr.h"
#include "shared/log/dbg.h"
#include "shared/masterdata/card_tables.h"
#include "shared/masterdata/game_enums.h"
#include "shared/settings/settings_mgr.h"
#include "shared/text/str_table.h"

REGISTER_COMPONENT(DL_ChrInfoList);
REGISTER_COMPONENT(DL_CharcterInfo);
REGISTER_COMPONENT(DL_ChrInfoListItem);

namespace {

std::vector<int32_t> drawCharacters(size_t limit) {
  const auto table = CardDataContainer::getInstance();
  if (!table) return {};
  CardDataContainer::Cards left = table->getDownloadingViewIds();
  std::vector<int32_t> drawn;
  while (!left.empty() && drawn.size() < limit) {
    const auto card = left.begin() + Random::range(0, static_cast<int32_t>(left.size()));
    drawn.push_back((*card)->id);
    left.erase(card);
  }
  return drawn;
}

}  // namespace

void DL_ChrInfoTexCache::initialize(int32_t num_cache) {
  m_num_cache = num_cache < 1 ? CACHE_LIMIT : static_cast<size_t>(num_cache);
  m_cache.clear();
}

Ptr<Texture> DL_ChrInfoTexCache::getTexture(std::string_view url) {
  const auto found = std::ranges::find(m_cache, url, &Cache::url);
  if (found == m_cache.end()) return nullptr;
  std::rotate(m_cache.begin(), found, found + 1);
  return m_cache.front().tex;
}

void DL_ChrInfoTexCache::storeTexture(std::string url, Ptr<Texture> tex) {
  if (m_cache.size() >= m_num_cache) {
    m_cache.pop_back();
    // Downloads run meanwhile, so the picture that leaves is let go at once.
    FileLoader::execGC();
  }
  m_cache.insert(m_cache.begin(), {std::move(url), std::move(tex)});
}

void DL_ChrInfoList::onCreate() {
  m_view_cardid = drawCharacters(ViewMax);
  m_item_count = m_item_count_x = static_cast<int32_t>(m_view_cardid.size());
  m_item_count_x = std::max(m_item_count_x, 1);
  _cache.initialize(0);
  DynamicList::onCreate();
}

void DL_ChrInfoList::onFrame() {
  DynamicList::onFrame();
  PlaySwipeAnimation(item_index() > 0, !isScrollEnd());
  for (const auto& item : items()) {
    const auto page = item->getComponent<DL_ChrInfoListItem>();
    if (!isScrollStop()) {
      page->cancelRequest();
    } else if (page->index() == item_index()) {
      page->requestImage();
    }
  }
}

// Whenever one appears both start over, so that they move in step.
void DL_ChrInfoList::PlaySwipeAnimation(bool left_swipe, bool right_swipe) {
  const Ref<SceneObject> left = m_left_swipe_obj->object();
  const Ref<SceneObject> right = m_right_swipe_obj->object();
  const bool appears = (left_swipe && !left->activeSelf()) || (right_swipe && !right->activeSelf());
  left->setActive(left_swipe);
  right->setActive(right_swipe);
  if (!appears) return;
  for (const auto& arrow : {m_left_swipe_obj, m_right_swipe_obj})
    arrow->replay(arrow->defaultClip());
}

void DL_CharcterInfo::initElements() {
  for (size_t size = 0; size < chr_images.size(); ++size)
    chr_images[size]->object()->setActive(
        size == static_cast<size_t>(toInt(ui::cardinfo::ENLARGED_SIZE::L)));
}

void DL_CharcterInfo::show(const CardCsvData& card) {
  chr_name->set_text(card.name);
  cv_name->set_text(card.voicer);
  chr_commnet->set_text(StrTable::convTag(card.GetComment(CardCsvData::COMMENT_TYPE::DOWNLOADING)));
  illustrator_name->set_text(card.author);
  m_tex_size = toInt(card.enlarged_size);
  applyTexture(nullptr);
}

void DL_CharcterInfo::applyTexture(const Ptr<Texture>& texture) {
  for (size_t size = 0; size < chr_images.size(); ++size) {
    const bool is_shown = texture && size == m_tex_size;
    chr_images[size]->set_texture(is_shown ? texture : nullptr);
    chr_images[size]->object()->setActive(is_shown);
  }
}

bool DL_ChrInfoListItem::updateItem() {
  const Ref<DL_ChrInfoList> owner = list();
  if (!owner) {
    Dbg::LogError("Not Found DynamicList!!");
    return false;
  }
  const std::vector<int32_t>& ids = owner->view_cardid();
  if (ids.empty()) return false;
  const auto card = CardDataContainer::Instance()->getCardCsvData(ids.at(m_index % ids.size()));
  if (!card) {
    Dbg::LogError("Not Card Csv!!");
    return false;
  }
  m_chr_info->show(*card);
  m_request_path.clear();
  cancelRequest();

  const std::string& server = SettingsMgr::Instance()->settings()->res_img_url;
  if (server.empty()) return false;
  const std::string url = fmt::format("{}chr51/chr51_{:08}.png", server, card->pict_id.normal);
  const Ptr<Texture> cached = owner->_cache.getTexture(url);
  m_chr_info->applyTexture(cached);
  if (!cached) m_request_path = url;
  m_retry_count = 0;
  return true;
}

void DL_ChrInfoListItem::requestImage() {
  if (m_request_path.empty() || std::exchange(m_is_requesting, true)) return;
  m_routine = startRoutine(requestTexture());
}

void DL_ChrInfoListItem::cancelRequest() {
  m_routine.stop();
  m_is_requesting = false;
}

Routine DL_ChrInfoListItem::requestTexture() {
  co_await waitSeconds(DELAY_TIME);
  if (m_request_path.empty()) co_return cancelRequest();
  HttpMgr::Instance()->send(m_request_path, bind(this, &DL_ChrInfoListItem::onTexture));
}

void DL_ChrInfoListItem::onTexture(const Ptr<Texture>& texture, const std::string& url) {
  cancelRequest();
  if (texture) {
    list()->_cache.storeTexture(url, texture);
  } else {
    Dbg::Log("tex is null!! " + m_request_path);
  }
  const bool is_wanted = texture && url == m_request_path;
  if (is_wanted) m_chr_info->applyTexture(texture);
  if (is_wanted || ++m_retry_count >= MAX_RETRY_COUNT) m_request_path.clear();
}
