#pragma once

#include "shared/masterdata/data_container.h"
#include "shared/types/lazy.h"

// What each navigator says on one occasion.
struct NaviCommentCsvData {
  NAMED_ENUM(COMMENT_TYPE, int32_t, LV_UP = 100, AP_ITEM, AP_WAIT, BP_ITEM, BP_CRYSTAL_USE,
             BP_CRYSTAL_BUY, STORY_WAIT, sizeof_COMMENT_TYPE);

  struct COMMENT {
    std::string msg;  // with its markup unconverted
    int32_t voice_id = 0;
    std::string script_name;
    FIELDS(msg, voice_id, script_name);
    // `msg` converted, at its first read.
    System::Ex::Lazy<std::string> text;
  };

  int32_t id = 0;
  // By navigator id.
  std::vector<COMMENT> comments;
};

// A character that keeps the player company on the home screen.
struct NaviCsvData {
  using COMMENT_TYPE = NaviCommentCsvData::COMMENT_TYPE;

  int32_t id = 0;
  std::string name;
  int32_t pict_id = 0;
  int32_t item_pict_id = 0;   // as a reward
  std::string folder_name;    // of its puppet
  int32_t background_id = 0;  // 0 leaves the choice to the server
  FIELDS(id, name, pict_id, item_pict_id, folder_name, background_id);

  std::string GetCommentText(int32_t comment_id) const;
  std::string GetCommentText(COMMENT_TYPE type) const { return GetCommentText(toInt(type)); }
  int32_t GetCommentVoiceID(int32_t comment_id) const;
  int32_t GetCommentVoiceID(COMMENT_TYPE type) const { return GetCommentVoiceID(toInt(type)); }
};

class NaviDataContainer : public DataContainerBase<NaviDataContainer, int32_t, NaviCsvData> {
 public:
  NaviDataContainer();
  bool initialize(EndCall initialize_end_call = {}) override;
  Ptr<const NaviCsvData> getNaviCsvData(int32_t id) const;
};

class NaviCommentDataContainer
    : public DataContainerBase<NaviCommentDataContainer, int32_t, NaviCommentCsvData> {
 public:
  NaviCommentDataContainer();
  bool initialize(EndCall initialize_end_call = {}) override;

  Ptr<const NaviCommentCsvData> getNaviCommentCsvData(int32_t id) const;
  // Empty, or 0, for an unknown navigator or comment.
  std::string getCommentText(int32_t navi_id, int32_t comment_id) const;
  int32_t getCommentVoiceID(int32_t navi_id, int32_t comment_id) const;
  std::string getScriptName(int32_t navi_id, int32_t comment_id) const;

 private:
  NaviCommentCsvData::COMMENT commentOf(int32_t navi_id, int32_t comment_id) const;
};

// A home-screen motion for a time of day, given in minutes after midnight.
struct NaviTimeMessageCsvData {
  int32_t start_time = 0;
  int32_t end_time = 0;
  std::string motion_name;
  int32_t motion_number = 0;
};

class NaviTimeMessageDataContainer : public DataContainerBase<NaviTimeMessageDataContainer> {
 public:
  NaviTimeMessageDataContainer();
  void clear() override;

  // In file order.
  const std::vector<NaviTimeMessageCsvData>& navi_time_message_list() const {
    return m_navi_time_message_list;
  }

 private:
  void onCsvParser(CSV& row);

  std::vector<NaviTimeMessageCsvData> m_navi_time_message_list;
};

// The motions with which a navigator accompanies the home screen's windows.
struct NaviWindowMotionData {
  NAMED_ENUM(MotionType, int32_t, BeginnerLoginBonus, DailyLoginBonus, TotalLoginBonus, OrderQuest,
             ClearQuest);

  struct MotionInfo {
    std::string motion_group;
    int32_t motion_idx = 0;
    FIELDS(motion_group, motion_idx);
  };

  int32_t navi_id = 0;
  std::array<MotionInfo, toInt(MotionType::ClearQuest) + 1> motion_infos;
  FIELDS(navi_id, motion_infos);

  const MotionInfo& GetMotionInfo(MotionType type) const { return motion_infos.at(toInt(type)); }
};

// Not in the fixed load order: the home scene asks for it.
class NaviWindowMotionContainer
    : public DataContainerBase<NaviWindowMotionContainer, int32_t, NaviWindowMotionData> {
 public:
  NaviWindowMotionContainer();
  bool initialize(EndCall initialize_end_call = {}) override;
  Ptr<const NaviWindowMotionData> getNaviWindowMotionData(int32_t navi_id) const {
    return find(navi_id);
  }
};
