/*
 * Gets a banner's picture and carries out what a tap on it leads to. A server banner asks
 * `BannerCache` for its picture and turns to a placeholder when that fails, while a quest banner
 * loads a fixed one; `show` then stores what arrived and passes it on. A tap runs the banner's
 * address as a command, or starts the quest between the home screen's check start and check end.
 */
#include "home/banners/banner.h"

#include "assets/pictures/texture_mgr.h"
#include "home/banners/banner_cache.h"
#include "home/scene/home.h"
#include "shared/global/sv_time.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"

namespace {

constexpr std::string_view kPlaceholderPicture = "05_Image_Assets/banner/Blank";
constexpr std::string_view kQuestPicture = "05_Image_Assets/banner/Quest_01";

}  // namespace

Banner::Banner(const proto::HomeBannerInfo& banner_info)
    : m_type(CommandExecutor::GetCommandType(banner_info.open_url)), m_banner_info(banner_info) {
  // The gacha screens fetch their own.
  const bool is_gacha = BannerCache::kindOf(banner_info) == BannerCache::KIND::GACHA;
  // A banner whose address stands for no command starts no download, so its `tex()` is null until
  // `LoadTex` is called.
  if (m_type != CommandExecutor::TYPE::NONE && !is_gacha) LoadTex();
}

Banner::Banner(const proto::QuestReceiveInfo& quest_info)
    : m_type(CommandExecutor::TYPE::QUEST), m_quest_info(quest_info) {
  TextureMgr::loadAsync(kQuestPicture, bind(this, &Banner::show));
}

std::optional<std::string> Banner::questTitle() const {
  return m_quest_info ? std::optional(m_quest_info->title) : std::nullopt;
}

std::optional<int32_t> Banner::eventId() const {
  return m_banner_info ? std::optional(m_banner_info->eventid) : std::nullopt;
}

void Banner::LoadTex() {
  Dbg::LogWarning("Banner.LoadTex: ");
  const auto arrive = [this](Ptr<Texture> tex) {
    const std::string& url = m_banner_info->image_url;
    if (tex) {
      Dbg::LogWarning("Banner.LoadTex: 成功\n" + url);
      return show(std::move(tex));
    }
    Dbg::LogWarning("Banner.LoadTex: 失敗による仮テクスチャ読み込み開始\n" + url);
    TextureMgr::loadAsync(kPlaceholderPicture, bind(this, &Banner::showPlaceholder));
  };
  // Needs a server banner, as `value()` throws without its data. The cache answers within this
  // call for an empty address or a picture it already has.
  BannerCache::Instance()->LoadBannerTex(m_banner_info.value().image_url, bind(this, arrive));
}

void Banner::showPlaceholder(Ptr<Texture> tex) {
  Dbg::LogWarning("Banner.LoadTex: 失敗による仮テクスチャ読み込み終了\n" +
                  m_banner_info->image_url);
  show(std::move(tex));
}

void Banner::show(Ptr<Texture> tex) {
  m_tex = std::move(tex);
  notifyLoadTex(m_tex);
}

void Banner::Release() {
  // Covers the file loader only; waits in the picture queue end through
  // `BannerCache::ClearCallback`.
  if (const auto loader = ServiceLocator<FileLoader>::getInstance()) loader->removeCallback(this);
}

void Banner::OnClick() {
  Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00);
  if (m_banner_info) {
    CommandExecutor::ExecCommand(m_banner_info->open_url, false);
  } else if (const Ref<Home> home = Home::getInstance()) {
    // The quest comes last, since it ends within the call when its window cannot be made.
    home->QuestCheckStart();
    home->quest_executor().OnEndedQuestProcessFunc += bind(this, &Banner::OnCompleteQuestProcess);
    home->quest_executor().ExecQuest(*m_quest_info);
  }
}

void Banner::OnCompleteQuestProcess() {
  const Ref<Home> home = Home::getInstance();
  if (!home) return;
  home->QuestCheckEnd();
  // Each tap subscribes anew, so without this a later quest's end would run the handler more than
  // once.
  home->quest_executor().OnEndedQuestProcessFunc.removeAll(this);
}

bool HomeEventInfoEx::StillValid(const std::optional<proto::HomeEventInfo>& info) {
  // An end time of 0 counts as no event, and the end itself is already too late: with 1000, the
  // event is valid at 999 and expired at 1000.
  return info && info->end_time != 0 &&
         SVTime::Instance()->GetNow() < DateTime::fromUnix(info->end_time);
}
