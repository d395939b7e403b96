/*
 * Turns a short command text into an action: a keyword search picks the type, and `carryOut` opens
 * a web page, the review prompt or the next scene for it. What follows the first colon serves as
 * the argument, mostly a number. Scene changes go through `enter`, which refuses a locked feature,
 * and a false from `carryOut` comes out of `ExecCommand` as `NONE`. Trade and mission also set a
 * static flag on the screen they lead to.
 */
#include "ui/parts/popups/command_executor.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "engine/device/device.h"
#include "platform/review_mgr.h"
#include "platform/web/web_address.h"
#include "platform/web/web_mgr.h"
#include "quest/missions/mission.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/types/param.h"
#include "shop/exchange/card_exchange.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

using TYPE = CommandExecutor::TYPE;

// The first one that a text contains decides.
constexpr std::pair<std::string_view, TYPE> kKeywords[] = {
    {"external", TYPE::EXTERNAL_WEB},
    {"http", TYPE::WEB},
    {"explore", TYPE::EXPLORE},
    {"teambattleone", TYPE::TEAM_BATTLE_ONE},
    {"teambattle_join", TYPE::TEAM_BATTLE_JOIN},
    {"teambattle", TYPE::TEAM_BATTLE},
    {"gacha", TYPE::GACHA},
    {"arena", TYPE::ARENA},
    {"mainstory", TYPE::MAIN_STORY},
    {"substory", TYPE::SUB_STORY},
    {"eventstory", TYPE::EVENT_STORY},
    {"exp_fusion", TYPE::EXP_FUSION},
    {"evo_fusion", TYPE::EVO_FUSION},
    {"card_collection", TYPE::CARD_COLLECTION},
    {"review", TYPE::APP_STORE},
    {"trade", TYPE::TRADE},
    {"mission", TYPE::MISSION},
    {"towerquest", TYPE::TOWERQUEST}};

// Sub and event stories enter the same scene under the same feature: this page data alone tells
// them apart.
constexpr int64_t kSubStoryPage = Utility::Param::Make(4, 0);
constexpr int64_t kEventStoryPage = Utility::Param::Make(6, 0);

// "gacha:3" gives "3". The web cases use the whole command instead, since an address has a colon
// of its own.
std::string_view argumentOf(std::string_view command) {
  const size_t colon = command.find(':');
  return colon == std::string_view::npos ? "" : command.substr(colon + 1);
}

// 0 for no text, and nothing for one that is no number.
std::optional<int32_t> numberOf(std::string_view text) {
  // A bare "gacha" thus means page 0, while "gacha:x" is refused.
  return text.empty() ? 0 : Global::tryParse<int32_t>(text);
}

bool enter(FEATURE_TYPE feature, SCENE_ID scene, int32_t page = 0, int64_t page_data = 0) {
  if (!gameMgr().isUnlockFeature(feature)) return false;
  sceneMgr().setNextSceneID(scene, {.page_id = page, .page_data = page_data});
  return true;
}

bool openInBrowser(std::string_view command) {
  // The keyword and whatever else stands before "http" is cut off, as the browser needs the bare
  // address.
  const size_t address = command.find("http");
  if (address != std::string_view::npos) Device::openUrl(std::string(command.substr(address)));
  return true;
}

// Says so when there is none.
bool hasRoomForDrops() {
  const proto::UserInfo& user = *gameMgr().user_info();
  // A box is full at equality: 100 of 100 cards are refused. Cards come first, so when both boxes
  // are full just the card dialog opens.
  if (user.card_num >= user.card_max) {
    DialogMgr::Instance()->openCardLimitErrorDialog();
    return false;
  }
  if (user.sphr_num >= user.sphr_max) {
    DialogMgr::Instance()->openSphrLimitErrorDialog();
    return false;
  }
  return true;
}

// "12" opens that stage, and "12.top" the list at it.
bool enterTeamBattle(FEATURE_TYPE feature, SCENE_ID scene, std::string_view argument) {
  if (!hasRoomForDrops()) return false;
  // For "12.top" the dot is at 2, the digits are "12" and the page data is 0; plain "12" gives
  // page data 1. Without a dot `substr` takes the whole argument, and an empty one means stage 0
  // with page data 1.
  const size_t dot = argument.find('.');
  const std::string_view digits = argument.substr(0, dot);
  const auto stage_id = numberOf(digits);
  if (!stage_id) return false;
  Dbg::Log(fmt::format("banner.action: stage_id {}", *stage_id));
  const bool is_top = dot != std::string_view::npos && !digits.empty() &&
                      argument.find("top") != std::string_view::npos;
  return enter(feature, scene, *stage_id, is_top ? 0 : 1);
}

bool enterTrade(std::string_view argument, bool is_event) {
  const auto target = numberOf(argument);
  // `enter` checks the feature too, but the id below is stored before that call: a locked shop
  // must not leave it behind in the session.
  if (!target || !gameMgr().isUnlockFeature(FEATURE_TYPE::SHOP)) return false;
  // The exchange reads it as it opens.
  if (!argument.empty()) gameMgr().how_to_info_id = *target;
  if (!enter(FEATURE_TYPE::SHOP, SCENE_CARD_EXCHANGE)) return false;
  // Set once `enter` has agreed, so that a refused command leaves the flag as it was.
  CardExchange::is_event = is_event;
  return true;
}

bool enterMission(std::optional<int32_t> number, bool is_event) {
  if (!number) return false;
  if (!enter(FEATURE_TYPE::MISSION, SCENE_MISSION, 0, Utility::Param::Make(1, *number)))
    return false;
  Mission::is_event = is_event;
  return true;
}

bool openInWebView(std::string_view url) {
  // An address that does not parse is refused here, before the web view opens.
  if (!WebAddress::parse(url)) return false;
  webMgr().openWeb(std::string(url), true);
  return true;
}

bool carryOut(TYPE type, std::string_view command, bool is_event) {
  using enum FEATURE_TYPE;
  const std::string_view argument = argumentOf(command);
  const std::optional<int32_t> number = numberOf(argument);
  switch (type) {
    case TYPE::EXTERNAL_WEB: return openInBrowser(command);
    case TYPE::WEB: return openInWebView(command);
    case TYPE::APP_STORE: ReviewMgr::Instance()->openReview(); return true;
    case TYPE::TEAM_BATTLE:
      return enterTeamBattle(TEAMBATTLE_MULTI, SCENE_TEAM_START_MAKE, argument);
    case TYPE::TEAM_BATTLE_ONE:
      return enterTeamBattle(TEAMBATTLE_SOLO, SCENE_TEAM_START_ONE, argument);
    case TYPE::TEAM_BATTLE_JOIN: return enter(TEAMBATTLE_MULTI, SCENE_TEAM_START_SEARCH);
    case TYPE::GACHA:
      // The page is the same either way: the friend gacha's feature is tried first, the other one
      // if that is locked. Testing `number` first keeps an empty one from being read.
      return number &&
             (enter(GACHA_FRIEND, SCENE_GACHA, *number) || enter(GACHA_BUY, SCENE_GACHA, *number));
    case TYPE::ARENA: return enter(PVP, SCENE_PVP_START_NPC);
    case TYPE::MAIN_STORY: return enter(STORY_MAIN, SCENE_STORY_MENU);
    case TYPE::SUB_STORY: return enter(STORY_SUB, SCENE_STORY_MENU, 0, kSubStoryPage);
    case TYPE::EVENT_STORY: return enter(STORY_SUB, SCENE_STORY_MENU, 0, kEventStoryPage);
    case TYPE::EXP_FUSION: return enter(CARD_FUSION, SCENE_CARDEXPFUSION);
    case TYPE::EVO_FUSION: return enter(CARD_EVOLUTION, SCENE_CARDEVOFUSION);
    case TYPE::CARD_COLLECTION: return enter(STORY_COLLECTION, SCENE_CARDCL);
    case TYPE::TRADE: return enterTrade(argument, is_event);
    case TYPE::MISSION: return enterMission(number, is_event);
    case TYPE::TOWERQUEST: return enter(TOWER, SCENE_TOWER_QUEST_ENTRY);
    default: return false;
  }
}

}  // namespace

// The table's order matters because keywords overlap. "teambattleone:5" also contains
// "teambattle", and an external address also contains "http", so the more special word has to
// stand first. A match may sit anywhere in the text: a web address with "gacha" in it is still
// `WEB`, as "http" is tried earlier.
TYPE CommandExecutor::GetCommandType(std::string_view command_str) {
  for (const auto& [keyword, type] : kKeywords) {
    if (command_str.find(keyword) != std::string_view::npos) return type;
  }
  return TYPE::NONE;
}

TYPE CommandExecutor::ExecCommand(std::string_view command_str, bool is_event) {
  const TYPE type = GetCommandType(command_str);
  return carryOut(type, command_str, is_event) ? type : TYPE::NONE;
}
