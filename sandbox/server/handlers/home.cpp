/*
 * Fills the home screen and lets the player change navigator. homeShow sets the user, the time,
 * the background and the banners itself and has other handlers' functions add login bonuses, the
 * campaign, quests and the event to the same reply. Apart from these requests, a step that runs
 * after a request takes away the unlock flags of features whose scene is not among the resources.
 */
#include "net/api/core/home.h"

#include "app/session/session_types.h"
#include "engine/io/resources.h"
#include "net/api/core/profile.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/event_page.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/quests.h"
#include "shared/global/date_time.h"
#include "shared/global/global.h"
#include "shared/global/scene_id.h"
#include "shared/masterdata/navi_tables.h"

namespace sandbox {
namespace {

using namespace proto;
using enum FEATURE_TYPE;

constexpr int32_t kDayBackground = 1000;
constexpr int32_t kDuskBackground = 1001;
constexpr int32_t kSunrise = 6;
// The first hour that counts as dusk: 17:59 still shows the day picture and 18:00 does not, while
// 6:00 is already day.
constexpr int32_t kSunset = 18;

struct BannerRow {
  // Names the image file: "story" becomes banners/story.png. The command beside it is sent as the
  // address that the banner opens.
  std::string_view picture;
  std::string_view command;
};
constexpr BannerRow kBanners[] = {
    {"story", "mainstory"}, {"summon", "gacha"}, {"raid", "teambattle"}};

// The scene that each feature leads to.
constexpr std::pair<FEATURE_TYPE, SCENE_ID> kFeatureScenes[] = {
    {HOME_PRESENT, SCENE_PRESENT},
    {STORY_MAIN, SCENE_STORY_MENU},
    {STORY_SUB, SCENE_STORY_MENU},
    {STORY_COLLECTION, SCENE_CARDCL},
    {EXPLORE, SCENE_STAGE},
    {TEAMBATTLE_SOLO, SCENE_TEAM_START_ONE},
    {TEAMBATTLE_MULTI, SCENE_TEAM_START_MAKE},
    {TEAMBATTLE_EVENT, SCENE_TEAM_START_ONE},
    {CARD_DECK, SCENE_DECK},
    {CARD_FUSION, SCENE_CARDEXPFUSION},
    {CARD_EVOLUTION, SCENE_CARDEVOFUSION},
    {CARD_SELL, SCENE_CARDSELL},
    {GACHA_FRIEND, SCENE_GACHA},
    {GACHA_BUY, SCENE_GACHA},
    {FRIEND_PROFILE, SCENE_PROFILE_BG},
    {FRIEND_FRIEND, SCENE_FRIEND},
    {FRIEND_SEARCH, SCENE_FRIEND},
    {ITEM, SCENE_ITEMINVENTORY},
    {SHOP, SCENE_SHOP},
    {MISSION, SCENE_MISSION},
    {PVP, SCENE_PVP_START_NPC},
    {AVATAR_PARTS_SHOP, SCENE_AVATAR},
    {TOWER, SCENE_TOWER_QUEST_ENTRY}};

void lockFeaturesWithoutScene(Call& call) {
  for (const auto& [feature, scene] : kFeatureScenes) {
    // Several features can lead to one scene and are then locked together, as STORY_MAIN and
    // STORY_SUB are through SCENE_STORY_MENU. A feature that is not in the table keeps its flag.
    if (Resources::contains(fmt::format("scenes/{}", scene::nameOf(scene)))) continue;
    // The feature's number is its bit position. The 1 is 64 bits wide because shifting a plain int
    // by 32 or more is undefined. Bits are only cleared here, so a locked feature is never opened.
    call.notification().unlock_feature_flag &= ~(int64_t{1} << toInt(feature));
  }
}

int32_t backgroundAt(int32_t time) {
  // The hour is taken in the local time zone of the machine that runs this code, not in UTC.
  const int32_t hour = DateTime::fromUnix(time).ToLocalTime().Hour();
  return hour >= kSunrise && hour < kSunset ? kDayBackground : kDuskBackground;
}

void homeShow(Call& call, const HomeShowSendData&, HomeShowReceiveData& reply) {
  reply.user = call.user();
  reply.server_time = call.now;
  reply.background = backgroundAt(call.now);
  addLoginBonuses(call, reply);
  addRookieCampaign(call, reply);
  addQuests(call, reply);
  addHomeEvent(call, reply);
  for (const BannerRow& banner : kBanners) {
    reply.banners.push_back(
        {.image_url = call.realm.urlOf(fmt::format("banners/{}.png", banner.picture)),
         .open_url = std::string(banner.command)});
  }
}

void naviSelect(Call& call, const NaviSelectSendData& request) {
  const bool is_known = static_cast<bool>(call.table<NaviDataContainer>().find(request.navi_type));
  // The number comes from the request, so it must have a row in the table before it is used as a
  // bit position in the unlock flags.
  require(
      is_known && Global::bit_and_long(call.state<Account>().navi_unlock_flag, request.navi_type),
      SV_ERR::NAVI_CHARACTER_NOT_AVAILABLE, "That navigator has not joined you yet.");
  call.user()->navi_type = request.navi_type;
}

const Handlers kHandlers(homeShow, naviSelect);
// Running after the request means that flags set while it was handled are masked too.
const Step kLocks(Step::When::AfterRequest, lockFeaturesWithoutScene);

}  // namespace
}  // namespace sandbox
