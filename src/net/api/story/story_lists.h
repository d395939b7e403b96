/*
 * Describes the messages that list main, character and event stories, and the one that unlocks an
 * event story. Main stories nest as part, section and story; character stories as character,
 * section and story. Event stories wrap the same record that character stories use and add the
 * cost of unlocking. An unlock reply carries events of the type that the event listing uses,
 * together with the user and items. A story's state is a set of bits, read through `is`.
 */
#pragma once

#include "engine/prelude.h"
#include "net/api/by_name.h"
#include "net/api/records/item.h"
#include "net/api/records/offer.h"
#include "net/api/records/reward.h"
#include "net/api/records/user.h"

// The bits of a story's `state_flag`. Only main stories use NEW.
NAMED_ENUM(STORY_STATE_BIT, int32_t, NEW, CLEARED, LOCKED, HAS_BATTLE, EVENT_LOCKED);

namespace proto {

struct StoryMainInfo {
  int32_t story_mainid = 0;
  int32_t state_flag = 0;
  std::string title;
  std::string unlock_text;  // shown when it is touched while locked
  int32_t reward_type_flag = 0;
  FIELDS(story_mainid, state_flag, title, unlock_text, reward_type_flag);

  // The shift binds tighter than `&`, so the wanted bit is moved to the lowest place and then
  // isolated. With a flag of 6, position 1 gives 6 >> 1 = 3 and 3 & 1 = 1, so true; position 3
  // gives 0, so false.
  bool is(STORY_STATE_BIT bit) const { return (state_flag >> toInt(bit) & 1) != 0; }
};

struct StoryMainSectionInfo {
  // Part 2, chapter 3 is 203; dividing by 100 gives the part back and the remainder gives the
  // chapter.
  int32_t story_main_sectionid = 0;  // the part times 100, plus the chapter
  std::string section_title;
  std::vector<StoryMainInfo> stories;
  FIELDS(story_main_sectionid, section_title, stories);
};

struct StoryMainPartInfo {
  int32_t story_main_partid = 0;
  std::string name;
  std::vector<StoryMainSectionInfo> sections;
  FIELDS(story_main_partid, name, sections);
};

struct StoryMainShowSendData {
  FIELDS();
};

struct StoryMainShowReceiveData {
  std::vector<StoryMainPartInfo> parts;
  FIELDS(parts);
};

struct StorySubInfo {
  int32_t story_subid = 0;
  int32_t state_flag = 0;
  std::string title;
  std::string unlock_text;
  RewardInfo feature_reward;  // for clearing it
  FIELDS(story_subid, state_flag, title, unlock_text, feature_reward);

  // Reads the flag as `StoryMainInfo::is` does, so a change to the bit layout has to be made in
  // both.
  bool is(STORY_STATE_BIT bit) const { return (state_flag >> toInt(bit) & 1) != 0; }
};

struct StorySubSectionInfo {
  int32_t story_sub_sectionid = 0;
  int32_t story_sub_section_type = 0;  // 1: its button is decorated
  std::string section_title;
  int32_t pictid = 0;
  std::vector<StorySubInfo> stories;
  FIELDS(story_sub_sectionid, story_sub_section_type, section_title, pictid, stories);
};

struct StorySubCharaInfo {
  int32_t story_main_charaid = 0;
  std::string name;
  int32_t pictid = 0;
  std::vector<StorySubSectionInfo> sections;
  FIELDS(story_main_charaid, name, pictid, sections);
};

struct StorySubShowSendData {
  FIELDS();
};

struct StorySubShowReceiveData {
  std::vector<StorySubCharaInfo> characters;
  FIELDS(characters);
};

struct StoryUnlockMaterialInfo {
  PAY_TYPE pay_type{};
  int32_t pay_typeid = 0;
  int32_t price = 0;
  FIELDS(pay_type, pay_typeid, price);
  BY_NAME(pay_type);
};

// The state and title are inside `sub`, so the lock is tested with `sub.is(...)`.
struct StorySubEventInfo {
  StorySubInfo sub;
  std::vector<StoryUnlockMaterialInfo> materials;  // what unlocking it costs
  FIELDS(sub, materials);
};

struct StoryEventInfo {
  int32_t story_eventid = 0;
  std::string name;
  int32_t pictid = 0;
  std::vector<StorySubEventInfo> stories;
  FIELDS(story_eventid, name, pictid, stories);
};

struct StoryEventShowSendData {
  FIELDS();
};

struct StoryEventShowReceiveData {
  std::vector<StoryEventInfo> events;
  FIELDS(events);
};

// Takes the `story_subid` found in `StorySubEventInfo::sub`; neither the event's id nor the price
// is sent.
struct StoryEventUnlockSendData {
  int32_t story_subid = 0;
  FIELDS(story_subid);
};

struct StoryEventUnlockReceiveData {
  Ptr<UserInfo> user = makePtr<UserInfo>();
  std::vector<Ptr<ItemInfo>> items;
  std::vector<StoryEventInfo> events;
  FIELDS(user, items, events);
};

}  // namespace proto
