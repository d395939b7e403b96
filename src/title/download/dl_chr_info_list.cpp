/*
 * Lets the player leaf through randomly drawn characters and fetches a page's picture once the
 * list rests on it. The list draws the card ids when it is created, and each page takes its id by
 * index in updateItem, fills its labels and looks for the picture in the list's cache. If it is
 * not there, m_request_path holds its address, and as long as that is not empty the list's onFrame
 * keeps asking the resting page to fetch it. The reply arrives in onTexture, which fills the cache
 * and, if the page still wants that address, the page.
 */
#include "title/download/dl_chr_info_list.h"

#include "engine/core/random.h"
#include "engine/io/resources.h"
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

// Each drawn card leaves the pool, so none is drawn twice. With 12 cards and a limit of 30 the
// result has 12 ids, and without a table it is empty.
std::vector<int32_t> drawCharacters(size_t limit) {
  const auto table = CardDataContainer::getInstance();
  if (!table) return {};
  CardDataContainer::Cards left = table->getDownloadingViewIds();
  std::vector<int32_t> drawn;
  while (!left.empty() && drawn.size() < limit) {
    // Relies on the upper bound being excluded: with 3 cards left the offset is 0 to 2.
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
  // Moves the hit to the front and keeps the order of the others: A, B, C with a hit on C becomes
  // C, A, B. The last entry is thus the one unused for longest, which storeTexture drops.
  std::rotate(m_cache.begin(), found, found + 1);
  return m_cache.front().tex;
}

void DL_ChrInfoTexCache::storeTexture(std::string url, Ptr<Texture> tex) {
  // The limit is at least 1, so a full cache has an entry to remove.
  if (m_cache.size() >= m_num_cache) {
    m_cache.pop_back();
    // Downloads run meanwhile, so the picture that leaves is let go at once.
    Resources::unloadUnused();
  }
  m_cache.insert(m_cache.begin(), {std::move(url), std::move(tex)});
}

void DL_ChrInfoList::onCreate() {
  // Drawn before the base class sets itself up, as the pages read these ids in updateItem.
  m_view_cardid = drawCharacters(ViewMax);
  m_cache.initialize(0);
  DynamicList::onCreate();
}

void DL_ChrInfoList::onFrame() {
  DynamicList::onFrame();
  PlaySwipeAnimation(item_index() >= 1, !isScrollEnd());
  for (const auto& item : items()) {
    const auto page = item->getComponent<DL_ChrInfoListItem>();
    // While the list moves, every page gives up its request. At rest only the current page asks,
    // and it does so each frame, which is also how a failed fetch gets its next try.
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
  // Has to be worked out before setActive below overwrites the state it compares.
  const bool appears = (left_swipe && !left->activeSelf()) || (right_swipe && !right->activeSelf());
  left->setActive(left_swipe);
  right->setActive(right_swipe);
  if (!appears) return;
  for (const auto& arrow : {m_right_swipe_obj, m_left_swipe_obj})
    arrow->replay(arrow->defaultClip());
}

Ref<SceneObject> DL_CharcterInfo::element(DL_CHR_INFO which) const {
  const auto found = card_param.find(OBJ_CHR_INFO.at(toInt(which)));
  return found == card_param.end() ? nullptr : found->second;
}

void DL_CharcterInfo::initElements() {
  // The names are looked up by enum value with at(), which would throw for a value without a name.
  if (OBJ_CHR_INFO.size() < enumValues<DL_CHR_INFO>().size()) {
    Dbg::LogError(" Initialize Error !! enum_value_over!!");
    return;
  }
  std::vector<Ref<SceneObject>> open = {object()};
  while (!open.empty()) {
    const Ref<SceneObject> node = open.back();
    open.pop_back();
    Dbg::Log("param_name:" + node->name());
    // emplace keeps the first object found for a name. The search takes from the back of the list,
    // so of two siblings with the same name the later one is kept.
    card_param.emplace(node->name(), node);
    for (const Ref<SceneObject>& child : node->children()) open.push_back(child);
  }
  for (const DL_CHR_INFO picture :
       {DL_CHR_INFO::Chr_Image_L, DL_CHR_INFO::Chr_Image_M, DL_CHR_INFO::Chr_Image_S}) {
    const Ref<SceneObject> found = element(picture);
    if (found && !found->activeSelf()) found->setActive(true);
  }
  const auto widget = [&]<class T>(DL_CHR_INFO which, Ref<T>& into) {
    const Ref<SceneObject> found = element(which);
    into = found ? found->getComponent<T>() : nullptr;
  };
  widget(DL_CHR_INFO::Chr_Image_L, m_info.chr_image_L);
  widget(DL_CHR_INFO::Chr_Image_M, m_info.chr_image_M);
  widget(DL_CHR_INFO::Chr_Image_S, m_info.chr_image_S);
  widget(DL_CHR_INFO::Chr_Name, m_info.chr_name);
  widget(DL_CHR_INFO::Cv, m_info.cv);
  widget(DL_CHR_INFO::Cv_Name, m_info.cv_name);
  widget(DL_CHR_INFO::Chr_Comment, m_info.chr_commnet);
  widget(DL_CHR_INFO::Illustrator_Name, m_info.illustrator_name);
  // The page has to contain the middle and the small picture, as both are used here without a
  // check.
  m_info.chr_image_M->object()->setActive(false);
  m_info.chr_image_S->object()->setActive(false);
}

Ref<DL_CharcterInfo> DL_ChrInfoListItem::chr_info() {
  if (m_chr_info) return m_chr_info;
  const Ref<SceneObject> item = object();
  const bool was_active = item->activeSelf();
  // Its widgets are found as it is created, which needs an active object.
  if (!was_active) item->setActive(true);
  m_chr_info = item->getOrAddComponent<DL_CharcterInfo>();
  if (!was_active) item->setActive(false);
  return m_chr_info;
}

void DL_ChrInfoListItem::onDestroyed() {
  // onTexture takes the missing widgets as the sign that the page is gone.
  m_chr_info = nullptr;
  DynamicListItem::onDestroyed();
}

bool DL_ChrInfoListItem::updateItem() {
  if (!m_list) m_list = getComponentInParents<DL_ChrInfoList>();
  if (!m_list) {
    Dbg::LogError("Not Found DynamicList!!");
    return false;
  }
  const std::vector<int32_t>& ids = m_list->view_cardid();
  // Has to come before the modulo below, which would divide by zero.
  if (ids.empty()) return false;
  // The index wraps around: with 30 ids, index 32 shows the character at 2.
  const auto card = CardDataContainer::Instance()->getCardCsvData(ids.at(m_index % ids.size()));
  if (!card) {
    Dbg::LogError("Not Card Csv!!");
    return false;
  }
  const DL_CharcterInfo::DL_Chr_Info& info = chr_info()->info();
  info.chr_name->set_text(card->name);
  info.cv_name->set_text(card->voicer);
  info.chr_commnet->set_text(
      StrTable::convTag(card->GetComment(CardCsvData::COMMENT_TYPE::DOWNLOADING)));
  info.illustrator_name->set_text(card->author);
  for (const auto& picture : {info.chr_image_L, info.chr_image_M, info.chr_image_S})
    picture->object()->setActive(false);
  // From here on a reply for the previous character no longer matches, and a return before the new
  // address is set leaves nothing to fetch.
  m_request_path.clear();
  m_card_tex_size = ui::cardinfo::ENLARGED_SIZE(card->enlarged_size);
  m_tex_size = m_card_tex_size;
  cancelRequest();

  const std::string& server = SettingsMgr::Instance()->settings()->res_img_url;
  if (server.empty()) return false;
  // The picture number is padded to eight digits: 1234 gives chr51_00001234.png.
  std::string url = fmt::format("{}chr51/chr51_{:08}.png", server, card->pict_id.normal);
  // On a hit the address stays empty, so requestImage has nothing to do.
  if (const Ptr<Texture> cached = m_list->_cache().getTexture(url)) {
    applyTexture(cached);
  } else {
    m_request_path = std::move(url);
    m_retry_count = 0;
  }
  return true;
}

void DL_ChrInfoListItem::applyTexture(const Ptr<Texture>& texture) {
  using ui::cardinfo::ENLARGED_SIZE;
  const DL_CharcterInfo::DL_Chr_Info& info = chr_info()->info();
  const std::array<std::pair<ENLARGED_SIZE, Ref<TextureWidget>>, 3> pictures = {
      {{ENLARGED_SIZE::S, info.chr_image_S},
       {ENLARGED_SIZE::M, info.chr_image_M},
       {ENLARGED_SIZE::L, info.chr_image_L}}};
  for (const auto& [size, picture] : pictures) {
    // With sizeof_MAX none of the three matches, and all are hidden.
    const bool is_shown = size == m_tex_size;
    picture->object()->setActive(is_shown);
    if (!is_shown) continue;
    picture->set_texture(texture);
    if (texture) texture->set_filter(Texture::Filter::Bilinear);
  }
}

void DL_ChrInfoListItem::requestImage() {
  // The flag is set only if there is an address. If it was set already, a request is waiting or on
  // its way, so the calls of later frames end here.
  if (m_request_path.empty() || std::exchange(m_is_requesting, true)) return;
  ++m_request_id;
  m_routine = startRoutine(requestTexture());
}

void DL_ChrInfoListItem::cancelRequest() {
  // This ends the wait, but a request already sent still gets its reply. As the flag is cleared
  // too, a new request can start before that reply comes, and m_request_id tells the two apart.
  m_routine.stop();
  m_is_requesting = false;
}

Routine DL_ChrInfoListItem::requestTexture() {
  // A page that is left within this time sends nothing, since cancelRequest stops the routine
  // here.
  co_await waitSeconds(DELAY_TIME);
  // The number and the address are copied now, because both members may have changed by the time
  // the reply comes.
  HttpMgr::Instance()->send(m_request_path,
                            bind(this, [this, id = m_request_id, asked = m_request_path](
                                           const Ptr<Texture>& texture, const std::string& url) {
                              onTexture(texture, url, id, asked);
                            }));
}

void DL_ChrInfoListItem::onTexture(const Ptr<Texture>& texture, const std::string& url, uint32_t id,
                                   const std::string& asked) {
  if (!m_chr_info) return;
  if (texture) {
    // Stored even if the page has moved on to another character, so that going back can find it.
    m_list->_cache().storeTexture(url, texture);
  } else {
    Dbg::Log("tex is null!! " + asked);
    m_tex_size = ui::cardinfo::ENLARGED_SIZE::sizeof_MAX;
  }
  // A failed reply names no address, so it never answers the page, even one that has already
  // forgotten its own; it counts as a try that failed.
  if (!url.empty() && url == m_request_path) {
    // In the card's own size, even after a failed reply, be it for the character before or an
    // earlier try for this one.
    m_tex_size = m_card_tex_size;
    applyTexture(texture);
    // The page has its picture, and an empty address ends the requests.
    m_request_path.clear();
  } else if (++m_retry_count >= MAX_RETRY_COUNT) {
    // With a limit of 5 the fifth such reply raises the count from 4 to 5 and the page gives up.
    // Before that the address stays, and the next frame at rest starts another wait and request.
    m_request_path.clear();
  }
  // A reply to an earlier request leaves the one that is on the way alone.
  if (id == m_request_id) cancelRequest();
}
