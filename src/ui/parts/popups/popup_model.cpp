#include "ui/parts/popups/popup_model.h"

#include "app/scene/simple_scene_mgr.h"
#include "engine/core/text.h"
#include "net/api/core/popup.h"
#include "platform/web/web_address.h"
#include "platform/web/web_mgr.h"
#include "quest/missions/mission_mgr.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/sound/sound.h"
#include "ui/parts/popups/command_executor.h"
#include "ui/parts/popups/popup_mgr.h"

REGISTER_COMPONENT(PopupModel);

namespace {

using Keys = PopupModel::UpdateParam;

void put(PopupParam& param, std::string_view key, std::string value) {
  param.insert_or_assign(std::string(key), std::move(value));
}

void putText(PopupParam& param, std::string_view key, const std::string& value) {
  if (!value.empty()) put(param, key, value);
}

bool isSoldOut(const proto::GachaInfo& gacha) {
  return (gacha.play_count_1day_max > 0 && gacha.play_count_1day >= gacha.play_count_1day_max) ||
         (gacha.play_count_max > 0 && gacha.play_count >= gacha.play_count_max);
}

// Shortage first; only one of the two is told.
void putShortage(PopupParam& param, const proto::PopupInfo& info, int32_t crystals) {
  std::optional<bool> sold_out;
  int32_t price = 0;
  if (!info.item_lineup.empty()) {
    price = info.item_lineup.front().price;
    sold_out = info.item_lineup.front().stock_remain_num == 0;
  } else if (!info.gacha.empty()) {
    price = info.gacha.front().price;
    sold_out = isSoldOut(info.gacha.front());
  }
  if (!sold_out) return;
  Dbg::Log(fmt::format("PopupModel: crystals {} price {} sold out {}", crystals, price, *sold_out));
  if (crystals < price) {
    put(param, Keys::NotEnoughMoney, std::string(Keys::NotEnoughMoney));
  } else if (*sold_out) {
    put(param, Keys::NotRemainStock, std::string(Keys::NotRemainStock));
  }
}

}  // namespace

PopupParam PopupModel::CreateUpdateDictionaly(const Ptr<proto::PopupInfo>& popupinfo) {
  PopupParam param;
  if (!popupinfo) return param;
  const proto::PopupInfo& info = *popupinfo;
  putText(param, Keys::Body, info.body_text);
  putText(param, Keys::Button, info.button_text);
  putText(param, Keys::Title, info.title_text);
  const int32_t crystals = popup::PopupUtility::coin();
  put(param, Keys::CrystalNum, std::to_string(crystals));
  putShortage(param, info, crystals);
  putText(param, Keys::BannerUrl, info.banner_url);
  putText(param, Keys::BannerOpenUrl, info.open_url);
  if (!info.item_lineup.empty())
    put(param, Keys::Price, std::to_string(info.item_lineup.front().price));
  if (!info.gacha.empty()) put(param, Keys::Price, std::to_string(info.gacha.front().price));
  if (!info.mission.empty()) put(param, Keys::MissionName, info.mission.front().title);
  return param;
}

int32_t PopupModel::questBossId(std::string_view destination) {
  if (!containsText(destination, TeamBattleDestinationFormat)) return 0;
  std::string rest(destination);
  for (size_t at; (at = rest.find(TeamBattleDestinationFormat)) != std::string::npos;)
    rest.erase(at, TeamBattleDestinationFormat.size());
  return Global::parseInt(rest, 0);
}

bool PopupModel::isQuest() const { return popupinfo && popupinfo->popup_type == POPUP_TYPE::QUEST; }

int32_t PopupModel::price() const {
  if (!popupinfo) return 0;
  if (popupinfo->popup_type == POPUP_TYPE::GACHA && !popupinfo->gacha.empty())
    return popupinfo->gacha.front().price;
  if (popupinfo->popup_type == POPUP_TYPE::ITEM_SHOP && !popupinfo->item_lineup.empty())
    return popupinfo->item_lineup.front().price;
  return 0;
}

// A banner's link is the server's text: only a web address is opened.
void PopupModel::OpenWebView() {
  if (!popupinfo || popupinfo->open_url.empty()) return;
  if (!WebAddress::parse(popupinfo->open_url))
    return Dbg::LogWarning("PopupModel: the banner leads to no web address");
  Sound::onShotSE(toInt(Sound::SE_ID::BUTTON_DECIDE00), 1);
  webMgr().openWeb(popupinfo->open_url, false);
}

void PopupModel::ChallengeMission() {
  if (!popupinfo || popupinfo->mission.empty()) return;
  const std::string open_url = popupinfo->mission.front().open_url;
  PopupMgr::Instance()->PopupExecSend(bind(this, [this, open_url] {
    const Ref<MissionMgr> missions = MissionMgr::Instance();
    missions->OnURLOpenCheckReceiveFunc += bind(this, &PopupModel::OnURLOpenCheckReceive);
    missions->SendURLOpenCheck(open_url);
  }));
}

void PopupModel::OnURLOpenCheckReceive(const Ptr<proto::MissionURLOpenReceiveData>&) {
  if (const Ref<MissionMgr> missions = MissionMgr::getInstance())
    missions->OnURLOpenCheckReceiveFunc.removeAll(this);
  if (popupinfo && !popupinfo->mission.empty())
    CommandExecutor::ExecCommand(popupinfo->mission.front().open_url, false);
}

bool PopupModel::ChallengeQuest() {
  if (!isQuest()) return false;
  const int32_t boss_id = questBossId(popupinfo->destination);
  PopupMgr::Instance()->PopupExecSend(
      bind(this, [boss_id] { sceneMgr().setNextSceneID(SCENE_TEAM_START_ONE, boss_id); }));
  return true;
}
