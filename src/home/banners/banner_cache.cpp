/*
 * Files the banners of a home reply by kind, and fetches pictures by address through a queue.
 * `LoadBannerTex` answers at once from the cache or queues the address; `Send` starts the head of
 * the queue, and `Recv` stores the picture, settles the entry and calls `Send` for the next. A
 * scene change gives up the queue, and the flight number then keeps a late answer from settling
 * someone else's entry.
 */
#include "home/banners/banner_cache.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "net/http_mgr.h"
#include "shared/log/dbg.h"

namespace {

using KIND = BannerCache::KIND;

// By `home_banner_type`.
constexpr std::array kKinds{KIND::HOME, KIND::EXPLORE, KIND::GACHA, KIND::HOME, KIND::TEAM_BATTLE};

bool isUnlocked(KIND kind) {
  if (kind == KIND::HOME) return gameMgr().isUnlockFeature(FEATURE_TYPE::HOME_BANNER);
  if (kind == KIND::GACHA) return true;
  if (kind == KIND::TEAM_BATTLE) return gameMgr().isUnlockFeature(FEATURE_TYPE::TEAMBATTLE_EVENT);
  return true;
}

// What the log says of a banner as it is filed.
std::string_view registrationLog(std::optional<KIND> kind) {
  if (kind == KIND::EXPLORE) return "BannerCache.SetBannerData: 探索バナー情報登録";
  if (kind == KIND::GACHA) return "BannerCache.SetBannerData: ガチャバナー情報登録";
  if (kind == KIND::TEAM_BATTLE) return "BannerCache.SetBannerData: チームバトルバナー情報登録";
  return "BannerCache.SetBannerData: ホームバナー情報登録";
}

}  // namespace

void BannerCache::Initialize() {
  sceneMgr().rendition_end_callback += bind(this, &BannerCache::OnChangeScene);
  ui::common::BannerList::source = bind(this, [this](KIND kind) {
    const Banners banners = GetBannerList(kind);
    return ui::common::BannerList::Banners(banners.begin(), banners.end());
  });
}

std::optional<KIND> BannerCache::kindOf(const proto::HomeBannerInfo& info) {
  // The cast turns a negative type into a huge index, so it fails the range check just as 5 does.
  // Type 3 gives `HOME`, like type 0.
  const auto type = static_cast<size_t>(info.home_banner_type);
  return type < kKinds.size() ? std::optional(kKinds[type]) : std::nullopt;
}

void BannerCache::SetBannerData(const proto::HomeShowReceiveData& home_data) {
  Dbg::Log("BannerCache.SetBannerData: バナー情報設定");
  // Has to come before the new banners are made, since they register their own callbacks in the
  // same queue. A download already queued goes on, and a new banner with that address joins it.
  ClearCallback();
  for (const Ptr<Banner>& banner : listOf(KIND::ALL)) banner->Release();
  m_banner_list = {};
  // Only the last quest entry counts, and it is filed before the server's banners, so its banner
  // leads the `HOME` list.
  if (!home_data.quests.empty()) addQuestBanner(home_data.quests.back());
  for (const proto::HomeBannerInfo& info : home_data.banners) addBanner(info);
}

void BannerCache::addQuestBanner(const proto::QuestInfo& quests) {
  const auto& open = quests.new_quest.empty() ? quests.now_quest : quests.new_quest;
  if (open.empty()) return;
  Dbg::Log("BannerCache.SetBannerData: ホームクエストバナー情報登録");
  listOf(KIND::HOME).push_back(makePtr<Banner>(open.front()));
}

void BannerCache::addBanner(const proto::HomeBannerInfo& info) {
  const auto banner = makePtr<Banner>(info);
  const auto kind = kindOf(info);
  Dbg::Log(registrationLog(kind));
  // The banner exists by now and may be loading its picture, even if its kind is locked or
  // unknown; it is then found in `ALL` only.
  if (kind && isUnlocked(*kind)) listOf(*kind).push_back(banner);
  listOf(KIND::ALL).push_back(banner);
}

BannerCache::Banners BannerCache::GetBannerList(KIND kind) const {
  const auto index = static_cast<size_t>(kind);
  return index < m_banner_list.size() ? m_banner_list[index] : Banners();
}

void BannerCache::LoadBannerTex(const std::string& url, BannerCallback callback) {
  if (url.empty()) {
    Dbg::Log("BannerCache.LoadBannerTex: urlのサイズがない");
    return callback(nullptr);
  }
  if (const auto cached = m_data_list.find(url); cached != m_data_list.end()) {
    Dbg::Log("BannerCache.LoadBannerTex: キャッシュから取得");
    return callback(cached->second);
  }
  // One entry per address: a further request only adds its callback, so a single download answers
  // them all. The entry in flight is still in the queue and can be joined too.
  const auto queued = std::ranges::find(m_load_list, url, &LoadData::url);
  if (queued != m_load_list.end()) Dbg::Log("BannerCache.LoadBannerTex: 予約リスト多重登録");
  LoadData& entry =
      queued != m_load_list.end() ? *queued : m_load_list.emplace_back(LoadData{.url = url});
  if (callback) entry.callback += callback;
  Send();
}

void BannerCache::Send() {
  if (m_load || m_load_list.empty()) return;
  m_load = true;
  const std::string url = m_load_list.front().url;
  Dbg::Log(fmt::format("BannerCache.Send: {}\n残り[{}]", url, m_load_list.size()));
  // The transport leaves the address out of a failure.
  const auto receive = [this, url, flight = ++m_flight](
                           const Ptr<Texture>& tex, const std::string&) { Recv(tex, url, flight); };
  HttpMgr::Instance()->send(url, bind(this, receive));
}

void BannerCache::Recv(const Ptr<Texture>& tex, const std::string& url, uint32_t flight) {
  // A release or clear that had to wait for this answer is carried out now, by force, and the
  // picture is dropped.
  if (m_del_request) {
    Dbg::Log("BannerCache.Recv: 削除リクエストにより終了");
    return Release(true);
  }
  if (m_clear_request) {
    Dbg::Log("BannerCache.Recv: クリアリクエストにより終了");
    return Clear(true);
  }
  if (tex) m_data_list[url] = tex;
  // The picture is kept even from a flight that was given up, but only the awaited answer may
  // touch the queue. If flight 3 was abandoned and flight 4 sent, answer 3 stops here, as the head
  // now belongs to 4.
  if (!m_load || flight != m_flight) return;
  // Lowered before the callbacks run, so one that asks for another picture can start the next
  // download; the `Send` below then does nothing.
  m_load = false;
  Dbg::Log(fmt::format("BannerCache.Recv: {} >>> {}", url, tex ? "成功" : "失敗"));
  finishHead(tex);
  if (m_load_list.empty()) return;
  Dbg::Log(fmt::format("BannerCache.Recv: 次へ 残り[{}]", m_load_list.size()));
  Send();
}

void BannerCache::finishHead(const Ptr<Texture>& tex) {
  LoadData entry = std::move(m_load_list.front());
  m_load_list.pop_front();
  // With a count of 5 there are five attempts: failures leave 4, 3, 2, 1 and then 0, when the
  // callbacks get null. Between attempts the entry waits at the back, behind the other addresses.
  if (!tex && --entry.retry_count > 0) {
    m_load_list.push_back(std::move(entry));
  } else {
    entry.callback(tex);
  }
}

void BannerCache::OnChangeScene() {
  m_load = false;
  // Emptied before any callback runs, so requests made by the callbacks go into a fresh queue and
  // not the one being walked.
  const std::deque<LoadData> abandoned = std::exchange(m_load_list, {});
  const SCENE_ID scene = sceneMgr().now_scene_id();
  if (scene == SCENE_TITLE || scene == SCENE_BATTLE) {
    Dbg::Log("BannerCache.OnChangeScene: キャッシュクリア");
    Clear(false);
  } else if (scene == SCENE_HOME) {
    Dbg::LogWarning("BannerCache.OnChangeScene: 残りのロードリクエストを失敗で返す");
    for (const LoadData& entry : abandoned) entry.callback(nullptr);
  }
}

void BannerCache::ClearCallback() {
  for (LoadData& entry : m_load_list) entry.callback.clear();
}

void BannerCache::Clear(bool forcing) {
  m_data_list.clear();
  // With a download in flight and no force, only the pictures go now, and `Recv` does the rest.
  m_clear_request = m_load && !forcing;
  if (m_clear_request) return;
  m_load = false;
  m_load_list.clear();
}

void BannerCache::Release(bool forcing) {
  m_del_request = m_load && !forcing;
  if (!m_del_request) delete_();
}
