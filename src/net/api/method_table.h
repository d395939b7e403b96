#pragma once

// Every API of the game server: ROW(id, constant, wire name, reply, request keys, reply keys).
//
// The API `Name` sends a `proto::NameSendData`. A `Record` reply is a `proto::NameReceiveData`; a
// `Bare` one is the envelope alone. The builders, parsers and hooks are all derived from here.
// clang-format off
#define PROTO_METHODS(ROW) \
  ROW(0, COMMON, Common, Bare, Named, Named) \
  ROW(1, CONNECT, Connect, Record, Named, Named) \
  ROW(2, PING, Ping, Record, Named, Named) \
  ROW(3, HOMESHOW, HomeShow, Record, Named, Named) \
  ROW(4, USERCREATE, UserCreate, Record, Named, Named) \
  ROW(5, USERSETNAME, UserSetName, Bare, Named, Named) \
  ROW(6, USERSETCOMMENT, UserSetComment, Bare, Named, Named) \
  ROW(7, NAVISELECT, NaviSelect, Bare, Named, Named) \
  ROW(41, FRIENDSEARCH, FriendSearch, Record, Named, Named) \
  ROW(42, FOLLOWADD, FollowAdd, Record, Named, Named) \
  ROW(43, FOLLOWUNFOLLOW, FollowUnFollow, Bare, Named, Named) \
  ROW(44, FOLLOWOFOLLOWSHOW, FollowoFollowShow, Record, Named, Named) \
  ROW(45, FOLLOWFOLLOWERSHOW, FollowFollowerShow, Record, Named, Named) \
  ROW(46, USERPROFILESHOW, UserProfileShow, Record, Named, Named) \
  ROW(84, USERBUFFEXEC, UserBuffExec, Record, Named, Named) \
  ROW(85, MISSIONSHOW, MissionShow, Record, Named, Named) \
  ROW(86, MISSIONREWARD, MissionReward, Record, Named, Named) \
  ROW(87, MISSIONURLOPEN, MissionURLOpen, Record, Named, Named) \
  ROW(88, SETTUTORIALFLAG, SetTutorialFlag, Bare, Named, Named) \
  ROW(89, TUTORIALPROGRESS, TutorialProgress, Bare, Named, Named) \
  ROW(91, UPDGAMEOPTION, UpdGameOption, Bare, Named, Named) \
  ROW(107, ADMINCMD, AdminCmd, Record, Named, Named) \
  ROW(108, TEST, Test, Record, Named, Named) \
  ROW(109, LIBBATTLEPARAM, LibbattleParam, Record, Named, Named) \
  ROW(110, LIBBATTLETEAMBATTLE, LibbattleTeamBattle, Record, Named, Named) \
  ROW(111, LIBBATTLEPVP, LibbattlePvp, Record, Named, Named) \
  ROW(146, UPDPUSHOPTION, UpdPushOption, Bare, Named, Named) \
  ROW(147, INVITECODEENTER, InviteCodeEnter, Bare, Named, Named) \
  ROW(165, WEBREQUEST, WebRequest, Record, Named, Named) \
  ROW(166, WEBREQUESTTEMPLATE, WebRequestTemplate, Record, Named, Named) \
  ROW(180, POPUP, Popup, Record, Named, Named) \
  ROW(181, POPUPEXEC, PopupExec, Bare, Named, Named) \
  ROW(182, SHARECODEVERIFY, ShareCodeVerify, Bare, Named, Named) \
  ROW(183, SHARECODEPUBLISH, ShareCodePublish, Record, Named, Named) \
  ROW(184, SHARECODEQUIT, ShareCodeQuit, Bare, Named, Named)
// clang-format on
