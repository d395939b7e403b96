#pragma once

#include "engine/prelude.h"
#include "net/api/records/user.h"
#include "shared/masterdata/game_enums.h"

NAMED_ENUM(GAME_OPTION_FLAG, int32_t, AVATAR_MODEL, DRAVEL_CHANGE);

// The bits of the set of tutorials that the player has been shown.
NAMED_ENUM(TUTORIAL_FLAG, int32_t, EXPFUSION, EXPFUSION_BASESELECT, EXPFUSION_MATERIALSELECT,
           EVOFUSION, DECKEDIT, TEAMBT_SINGLESTAGESELECT, TEAMBT_SINGLEFLOORSELECT,
           TEAMBT_SINGLEDECKSELECT, TEAMBT_SINGLEPARTNERSELECT, TEAMBT_MULTIHOST,
           TEAMBT_MULTIDECKSELECT, TEAMBT_MULTIMEMBER, EXPLORE, CARDINVE, STAGE_QUEST_MAP,
           STAGE_QUEST_DETAIL, TOWERQUEST_ENTRY, ALCHEMIST_DECKEDIT);

// The steps of a first run.
NAMED_ENUM(TUTORIAL_PROGRESS, int8_t, GAME_START, SOUND_END, DOWNLOAD1_END, BATTLE_END);

namespace proto {

struct RevisionInfo {
  int32_t revision = 0;
  std::string branches;
  FIELDS(revision, branches);
};

struct GameOption {
  int32_t enable_flag = 0;  // a bit for each `GAME_OPTION_FLAG`
  FIELDS(enable_flag);
};

struct PushOption {
  int32_t enable_flag = 0;  // 0 is off and -1 on
  FIELDS(enable_flag);
};

struct PurchaseBonusInfo {
  int32_t bonus_end_time = 0;
  int32_t present_end_time = 0;
  std::string info_url;
  FIELDS(bonus_end_time, present_end_time, info_url);
};

struct ConnectSendData {
  FIELDS();
};

struct ConnectReceiveData {
  int8_t is_user = 0;  // 0: the account has no user yet
  PushOption push_option;
  GameOption game_option;
  std::vector<RevisionInfo> revision;
  int64_t navi_unlock_flag = 0;
  int64_t cl_behavior_flag = 0;
  int64_t tutorial_flag = 0;
  int8_t is_multidevice_share = 0;
  PurchaseBonusInfo bonus;
  FIELDS(is_user, push_option, game_option, revision, navi_unlock_flag, cl_behavior_flag,
         tutorial_flag, is_multidevice_share, bonus);
};

struct PingSendData {
  int32_t stamp = 0;  // seconds since start-up
  FIELDS(stamp);
};

struct PingReceiveData {
  int32_t stamp = 0;
  FIELDS(stamp);
};

struct UserCreateSendData {
  std::string name;
  DRAVEL_TYPE dravel_type{};
  FIELDS(name, dravel_type);
};

struct UserCreateReceiveData {
  Ptr<UserInfo> user = makePtr<UserInfo>();
  PushOption push_option;
  FIELDS(user, push_option);
};

struct SetTutorialFlagSendData {
  int64_t flag = 0;  // a bit for each `TUTORIAL_FLAG`
  FIELDS(flag);
};

struct TutorialProgressSendData {
  TUTORIAL_PROGRESS stepid{};
  std::string model;  // of the device
  FIELDS(stepid, model);
};

struct UpdGameOptionSendData {
  GameOption game_option;
  FIELDS(game_option);
};

struct UpdPushOptionSendData {
  PushOption option;
  FIELDS(option);
};

struct ShareCodePublishSendData {
  FIELDS();
};

// What another device needs to take this account over.
struct ShareCodePublishReceiveData {
  std::string inviteid;
  std::string code;
  int32_t expire_time = 0;
  int32_t now_time = 0;
  FIELDS(inviteid, code, expire_time, now_time);
};

struct ShareCodeVerifySendData {
  std::string code;
  FIELDS(code);
};

struct ShareCodeQuitSendData {
  FIELDS();
};

}  // namespace proto
