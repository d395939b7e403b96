// The running event: the Lantern Festival, whose page leads to its raid, its missions and its
// stall.

#include "sandbox/server/handlers/event_page.h"

#include "net/api/quest/event_page.h"

namespace sandbox {
namespace {

using namespace proto;

constexpr int32_t kEventId = 92630001;
constexpr int32_t kBannerPicture = 1;
constexpr int32_t kWeek = 7 * 24 * 60 * 60;
constexpr int32_t kFestivalMedal = 4001;
constexpr int32_t kCordialDrop = 1013;
constexpr int32_t kMedalMission = 401;
constexpr int32_t kFestivalStall = 4;
// Shown among the team battles' banners, and on the event page.
constexpr int32_t kTeamBattleBanner = 4;

// The festival lasts the week that it started in, and starts again with the next.
int32_t festivalEnd(int32_t now) { return now - now % kWeek + kWeek; }

void eventShow(Call& call, const EventShowSendData&, EventShowReceiveData& reply) {
  reply.eventid = kEventId;
  reply.bg_pictid = 0;
  reply.info_url = call.realm.urlOf("web/lantern_festival.html");
  reply.update_info =
      "The lanterns are lit! Beat the <color yellow>Harvest Moon</color> for Festival Medals.<br>"
      "Trade them at the Festival Stall before the week is out.";
  reply.itemid = {kFestivalMedal, kCordialDrop};
  reply.buttons = {
      {.type = EVENT_BUTTON_TYPE::TEAMBATTLE, .moveto = "teambattleone", .is_new = 1},
      {.type = EVENT_BUTTON_TYPE::MISSION, .moveto = fmt::format("mission:{}", kMedalMission)},
      {.type = EVENT_BUTTON_TYPE::TRADE_SHOP, .moveto = fmt::format("trade:{}", kFestivalStall)},
  };
  reply.is_new_solo = 1;
  reply.is_new_multi = 0;
}

const Handlers kHandlers(eventShow);

}  // namespace

void addHomeEvent(Call& call, HomeShowReceiveData& reply) {
  reply.home_event = {
      {.eventid = kEventId, .button_pictid = kBannerPicture, .end_time = festivalEnd(call.now)}};
  reply.banners.push_back({.home_banner_type = kTeamBattleBanner,
                           .image_url = call.realm.urlOf("banners/lantern_raid.png"),
                           .open_url = "teambattleone",
                           .eventid = kEventId});
  reply.banners.push_back({.home_banner_type = kTeamBattleBanner,
                           .image_url = call.realm.urlOf("banners/lantern_stall.png"),
                           .open_url = fmt::format("trade:{}", kFestivalStall),
                           .eventid = kEventId});
}

}  // namespace sandbox
