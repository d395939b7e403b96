/*
 * Fixes the game's numeric limits and a set of OAuth parameter names at compile time, so that code
 * can size arrays and check input without creating an object. Basic limits are plain literals and
 * combined ones are computed from them, so a change to one literal flows into each expression that
 * names it. Some equal numbers are written separately and do not follow each other. A static
 * member's initializer sees only names declared above it, so a source value must stay ahead of its
 * derived ones, even across sections. The struct itself checks nothing; a limit holds only where
 * calling code compares against it.
 */
#pragma once

#include "engine/prelude.h"

// The limits that client and server agree on. `_LEN` counts characters, `_BLEN` and `_BYTE` bytes.
struct Const {
  // Text and device sizes.
  static constexpr int8_t UTF8_BYTE_MAX = 3;
  static constexpr int32_t TIMESTAMP_MAX_BYTE = 19;
  static constexpr int32_t HOST_NAME_MAX_BYTE = 255;
  static constexpr int32_t DEVICE_UUID_MAX_BYTE = 64;
  static constexpr int32_t DEVICE_NAME_MAX_BYTE = 64;
  // Equal to PUSHMESSAGE_TOKEN_MAX_BYTE further down, but written separately: a change to one
  // leaves the other at 256.
  static constexpr int32_t DEVICE_TOKEN_MAX_BYTE = 256;
  // This size and the next are independent literals that happen to match; neither is computed from
  // the other.
  static constexpr int32_t RESTCURL_BINARY_SIZE = 8192;
  static constexpr int32_t RESTCURL_WORK_MAX_SIZE = 8192;

  // Users and commanders.
  static constexpr int16_t USER_NAME_MIN_LEN = 2;
  // 3 * 2 = 6. The product is computed in int and then converted back to int16_t, as in the other
  // int16_t byte limits, so a length above 10922 would no longer fit.
  static constexpr int16_t USER_NAME_MIN_BLEN = UTF8_BYTE_MAX * USER_NAME_MIN_LEN;
  static constexpr int16_t USER_NAME_MAX_LEN = 20;
  // 3 * 20 = 60 bytes, which twenty three-byte characters fill completely. No terminating zero is
  // counted, so a C string buffer for such a name needs 61.
  static constexpr int16_t USER_NAME_MAX_BLEN = UTF8_BYTE_MAX * USER_NAME_MAX_LEN;
  static constexpr int16_t USER_COMMENT_MAX_LEN = 60;
  // 3 * 60 = 180. The room comment limits in the team battle section take their values from this
  // pair, so a change here moves them as well.
  static constexpr int16_t USER_COMMENT_MAX_BLEN = UTF8_BYTE_MAX * USER_COMMENT_MAX_LEN;
  static constexpr int16_t USER_START_CARD_MAX = 20;
  static constexpr int16_t USER_INVITEID_LEN = 9;
  // A factor of PARTNER_SHOW_MAX and AVATAR_PARTS_DECK_MAX: going from 4 to 5 would raise them
  // from 40 to 50 and from 4 to 5.
  static constexpr int32_t DRAVEL_TYPE_MAX = 4;
  // A literal of its own, not DRAVEL_TYPE_MAX + 1, so it stays 5 when the value above changes.
  static constexpr int32_t ALL_DRAVEL_TYPE_MAX = 5;

  // Battle.
  static constexpr int32_t BATTLE_MEMBER_BUFF_MAX = 128;
  static constexpr int32_t BATTLE_ENEMY_AI_PATTERN_NUM = 10;
  static constexpr int32_t BATTLE5_ENEMY_ACTION_MAX = 20;
  static constexpr int32_t BATTLE5_HELP_CARD_SKILL_EXEC_TURN_MAX = 10;
  static constexpr int32_t BATTLE5_VERIFY_TURN_MAX = 100;
  static constexpr int32_t BATTLE5_MEMBER_COST_MAX = 10;
  // Fits int32_t with room for about a hundredfold: 107 times this value is still below
  // 2147483647, 108 times is not. Sums over more values than that need int64_t.
  static constexpr int32_t BATTLE5_DOT_VALUE_MAX = 20000000;
  static constexpr int32_t BATTLE_PROTO_API_INPUT_MAX = 300;
  static constexpr int32_t BATTLE_PROTO_API_MAX = 3000;
  // The support deck, team deck and hold totals below are built on this. With 11 instead of 10
  // they would become 11, 44, 14, 56 and 112. DECK_CARD_MAX in the deck section is a separate
  // literal and would stay 10. As int8_t is a character type, an output stream prints this value
  // as a character unless it is cast to int.
  static constexpr int8_t BATTLE5_CARD_DECK_MAX = 10;
  static constexpr int8_t BATTLE5_CARD_HAND_MAX = 5;
  // Multiplies the team totals directly and the PvP totals through BATTLE5_PVP_USER_MAX, so one
  // more user enlarges both groups.
  static constexpr int8_t BATTLE5_USER_MAX = 4;
  // Two sides of four users: 4 * 2 = 8.
  static constexpr int8_t BATTLE5_PVP_USER_MAX = BATTLE5_USER_MAX * 2;
  static constexpr int8_t BATTLE5_ENEMY_MAX = 4;
  static constexpr int8_t BATTLE5_PLAY_CARD_MAX = 5;
  static constexpr int8_t BATTLE5_PLAY_SPHR_MAX = 1;
  // 1 + 5 = 6 plays for one user, spheres and cards together. Both terms must stay declared above
  // this line.
  static constexpr int8_t BATTLE5_PLAY_MAX = BATTLE5_PLAY_SPHR_MAX + BATTLE5_PLAY_CARD_MAX;
  // Follows the main deck size, so the two decks cannot be sized differently without giving this
  // one its own number.
  static constexpr int8_t BATTLE5_CARD_SUPPORT_DECK_MAX = BATTLE5_CARD_DECK_MAX;
  static constexpr int8_t BATTLE5_SPHR_MAX = 3;
  static constexpr int8_t BATTLE5_INPUT_ARG_MAX = 20;
  static constexpr int8_t BATTLE5_PLAY_LOG_SHUFFLE_DECK_MAX = 3;
  static constexpr int8_t BATTLE5_BURST_GAUGE_REACTION_RATE_NUM = 5;
  static constexpr int8_t BATTLE5_CARD_TARGET_PARAM_TAG_MAX = 3;
  static constexpr int8_t BATTLE5_CARD_TOKEN_MAX = 10;
  // The parameter and high HP limits are int64_t, so arithmetic that mixes them with int32_t
  // values is done in 64 bits. std::min and std::max do not convert: both arguments must be
  // int64_t, or the type has to be named.
  static constexpr int64_t BATTLE5_USER_PARAM_MAX = 99999;
  static constexpr int64_t BATTLE5_ALCHEMIST_USER_PARAM_MAX = 999999;
  static constexpr int64_t BATTLE5_USER_PARAM_MAX2 = 999999;
  static constexpr int64_t BATTLE5_USER_MAX_HP_HIGH = 999999;
  static constexpr int64_t BATTLE5_USER_MAX_HP_LOW = 500;
  // 10 * 4 = 40 cards for a whole team.
  static constexpr int32_t BATTLE5_TEAM_DECK_MAX = BATTLE5_CARD_DECK_MAX * BATTLE5_USER_MAX;
  // 6 * 4 = 24, spheres included, since BATTLE5_PLAY_MAX already counts them.
  static constexpr int32_t BATTLE5_TEAM_PLAY_MAX = BATTLE5_PLAY_MAX * BATTLE5_USER_MAX;
  // 6 * 8 = 48, twice the team figure because the PvP user count covers both sides.
  static constexpr int32_t BATTLE5_PVP_PLAY_MAX = BATTLE5_PLAY_MAX * BATTLE5_PVP_USER_MAX;
  // 3 spheres + 10 cards = 13. The support deck is not part of this sum.
  static constexpr int32_t BATTLE5_USER_HOLD_MAX = BATTLE5_SPHR_MAX + BATTLE5_CARD_DECK_MAX;
  // 4 * 13 = 52.
  static constexpr int32_t BATTLE5_TEAM_HOLD_MAX = BATTLE5_USER_MAX * BATTLE5_USER_HOLD_MAX;
  // 8 * 13 = 104.
  static constexpr int32_t BATTLE5_PVP_HOLD_MAX = BATTLE5_PVP_USER_MAX * BATTLE5_USER_HOLD_MAX;

  // Cards.
  static constexpr int16_t CARD_MAX = 2200;
  static constexpr int16_t CARD_LV_MAX = 199;
  static constexpr int16_t CARD_FUSION_ADD_CARD_MAX = 100;
  static constexpr int16_t CARD_EVOLUTION_ADD_CARD_MAX = 600;
  static constexpr int16_t CARD_PROFILE_TAG_MAX = 8;
  static constexpr int16_t CARD_SYNTHE_BONUS_MAX = 128;
  static constexpr int16_t CARD_SYNTHE_BONUS_SCHEDULE_MAX = 500;
  static constexpr int16_t CARD_SELL_MAX = 100;
  static constexpr int16_t CARD_LOVE_UP_USE_ITEM_MAX = 10;
  static constexpr int8_t CARD_LEADER_SKILL_MAX = 10;
  static constexpr int8_t CARD_SUPPORT_SKILL_MAX = 4;
  static constexpr int32_t CARD_FAME_MAX = 100;

  // Spheres.
  static constexpr int16_t SPHR_MAX = 2000;
  static constexpr int16_t SPHR_FUSION_ADD_SPHR_MAX = 100;
  static constexpr int16_t SPHR_EVOLUTION_COUNT_MAX = 4;
  static constexpr int16_t SPHR_LV_MAX = 199;
  // Equal to BATTLE5_SPHR_MAX but not tied to it. Raising only this one leaves the battle totals
  // computed with 3.
  static constexpr uint8_t DECK_SPHR_MAX = 3;

  // Decks.
  static constexpr uint8_t DECK_CARD_MAX = 10;
  static constexpr uint8_t DECK_CARD_OLD_MAX = 20;
  static constexpr uint8_t SUPPORT_DECK_CARD_MAX = 10;
  static constexpr uint8_t DECK_SUMMONS_CARD_MAX = 5;
  static constexpr int16_t DECK_NAME_MIN_LEN = 1;
  // 3 * 1 = 3 bytes.
  static constexpr int16_t DECK_NAME_MIN_BLEN = UTF8_BYTE_MAX * DECK_NAME_MIN_LEN;
  static constexpr int16_t DECK_NAME_MAX_LEN = 9;
  // 3 * 9 = 27 bytes, terminator not counted.
  static constexpr int16_t DECK_NAME_MAX_BLEN = UTF8_BYTE_MAX * DECK_NAME_MAX_LEN;
  static constexpr int32_t PROTO_DECK_MAX = 99;

  // Gacha.
  static constexpr int8_t GACHA_KIND_MAX = 15;
  static constexpr int8_t GACHA_FOCUS_CARD_MAX = 3;
  static constexpr int8_t GACHA_LINEUP_MAX = 4;
  static constexpr int8_t GACHA_CATEGORY_MAX = 15;
  static constexpr int16_t GACHA_GET_CARD_MAX = 128;
  // 128 + 1 = 129, one more than the card limit. This is past the int8_t maximum of 127, so it
  // must keep a wider type than its neighbours at the top of the section.
  static constexpr int16_t GACHA_REWARD_MAX = GACHA_GET_CARD_MAX + 1;
  static constexpr int16_t GACHA_SCHEDULE_MAX = 500;

  // Partners.
  static constexpr int32_t PARTNER_SHOW_PLAY_LOG_MAX = 3;
  static constexpr int32_t PARTNER_SHOW_FOLLOW_MAX = 6;
  // 6 + 3 = 9: followed users and play log entries share the friend part of the list.
  static constexpr int32_t PARTNER_SHOW_FRIEND_MAX =
      PARTNER_SHOW_FOLLOW_MAX + PARTNER_SHOW_PLAY_LOG_MAX;
  static constexpr int32_t PARTNER_SHOW_OTHER_MAX = 1;
  // 1 + 9 = 10 for one dravel type.
  static constexpr int32_t PARTNER_SHOW_MAX_PER_DRAVEL =
      PARTNER_SHOW_OTHER_MAX + PARTNER_SHOW_FRIEND_MAX;
  // 4 * 10 = 40 over the dravel types counted by DRAVEL_TYPE_MAX; ALL_DRAVEL_TYPE_MAX would give
  // 50.
  static constexpr int32_t PARTNER_SHOW_MAX = DRAVEL_TYPE_MAX * PARTNER_SHOW_MAX_PER_DRAVEL;
  static constexpr int32_t PARTNER_HISTORY_MAX = 200;
  static constexpr int32_t DUMMY_PARTNER_MAX = 1024;

  // Coin use.
  static constexpr int32_t COIN_USE_CONTINUE_COIN_NUM = 1;
  static constexpr int32_t COIN_USE_AP_COIN_NUM = 1;
  static constexpr int32_t COIN_USE_BP_COIN_NUM = 1;
  static constexpr int32_t COIN_USE_CARD_MAX_EXTEND_COIN_NUM = 1;
  static constexpr int32_t COIN_USE_CARD_MAX_EXTEND_NUM = 5;
  static constexpr int32_t COIN_USE_FRIEND_MAX_EXTEND_COIN_NUM = 1;
  static constexpr int32_t COIN_USE_FRIEND_MAX_EXTEND_NUM = 5;
  static constexpr int32_t COIN_USE_CARD_CONTAINER_MAX_EXTEND_COIN_NUM = 1;
  static constexpr int32_t COIN_USE_CARD_CONTAINER_MAX_EXTEND_NUM = 5;

  // Enemies and rewards.
  static constexpr uint8_t ENEMY_BATTLE_MAX = 4;
  // Together with ENEMY_BATTLE_MAX, this sets the drop limits in the team battle section, which
  // grow in proportion to either factor.
  static constexpr int8_t ENEMY_DROP_MAX = 8;
  static constexpr int8_t ENEMY_DROP_CARD_LINEUP_MAX = 3;
  static constexpr int8_t ENEMY_NORMAL_SKILL_MAX = 1;
  static constexpr int8_t ENEMY_SPECIAL_SKILL_MAX = 14;
  static constexpr int8_t ENEMY_CHARGE_SKILL_MAX = 5;
  static constexpr int8_t ENEMY_DEAD_SKILL_MAX = 1;
  static constexpr int8_t ENEMY_AI_ORDER_TRIGGER_PARAM_MAX = 8;
  static constexpr int8_t ENEMY_AI_ORDER_TURN_CONDITION_MAX = 11;
  static constexpr int8_t ENEMY_AI_ORDER_LOOP_TURN_CONDITION_MAX = 10;
  static constexpr int8_t ENEMY_TARGET_PARAM_MAX = 5;
  // Also a term of the floor clear and battle reward totals, and the value of
  // ITEM_EXCHANGE_REWARD_MAX. Raising it by 1 raises each of those three by 1.
  static constexpr int8_t REWARD_TYPE_MAX = 20;
  // 14 special + 1 normal + 5 charge + 1 dead = 21. A new kind of skill needs its own term here to
  // be counted.
  static constexpr int16_t ENEMY_SKILL_MAX = ENEMY_SPECIAL_SKILL_MAX + ENEMY_NORMAL_SKILL_MAX +
                                             ENEMY_CHARGE_SKILL_MAX + ENEMY_DEAD_SKILL_MAX;
  static constexpr int32_t ENEMY_AI_VAR_MAX = 5;

  // Explore stages.
  static constexpr int16_t EXPLORE_STAGE_NAME_LEN = 10;
  // 3 * 10 = 30 bytes; the floor name below comes to the same figure from its own length.
  static constexpr int16_t EXPLORE_STAGE_NAME_BLEN = UTF8_BYTE_MAX * EXPLORE_STAGE_NAME_LEN;
  static constexpr int16_t EXPLORE_FLOOR_NAME_LEN = 10;
  static constexpr int16_t EXPLORE_FLOOR_NAME_BLEN = UTF8_BYTE_MAX * EXPLORE_FLOOR_NAME_LEN;
  static constexpr int16_t EXPLORE_STAGE_MAX = 128;
  static constexpr int16_t EXPLORE_STAGE_SCHEDULE_MAX = 500;
  static constexpr int8_t EXPLORE_STAGE_FLOOR_MAX = 32;
  static constexpr int8_t EXPLORE_EVENT_CONTENT_MAX = 50;
  static constexpr int8_t EXPLORE_FLOOR_EVENT_MAX = 10;
  // Cards and items each get the full event limit of 10, so the total below allows for both at
  // their maximum at once.
  static constexpr int16_t EXPLORE_FLOOR_CLEAR_REWARD_CARD_MAX = EXPLORE_FLOOR_EVENT_MAX;
  static constexpr int16_t EXPLORE_FLOOR_CLEAR_REWARD_ITEM_MAX = EXPLORE_FLOOR_EVENT_MAX;
  // 10 items + 10 cards + 20 reward types = 40. EXPLORE_FLOOR_EVENT_MAX enters twice, so raising
  // it by 1 raises this by 2.
  static constexpr int16_t EXPLORE_FLOOR_CLEAR_REWARD_MAX =
      EXPLORE_FLOOR_CLEAR_REWARD_ITEM_MAX + EXPLORE_FLOOR_CLEAR_REWARD_CARD_MAX + REWARD_TYPE_MAX;

  // Skills.
  static constexpr int32_t SKILL_TARGET_RULE_CARD_MAX = 3;
  static constexpr int32_t SKILL_TARGET_RULE_PROFILE_MAX = 5;
  static constexpr int32_t SKILL_ROLE_MAX = 5;
  static constexpr int32_t SKILL_ROLE_PARAM_MAX = 10;
  static constexpr int32_t SKILL_EXTEND_MAX = 5;
  static constexpr int32_t SKILL_EXTEND_ORDER_PARAM_MAX = 5;
  static constexpr int32_t SKILL_KIND_MAX = 8;
  static constexpr int32_t SKILL_EXTEND_ORDER_MAX = 2;

  // Friends, items and rankings.
  static constexpr int8_t LEVEL_LOGIN_USER_MAX = 30;
  static constexpr int32_t FRIEND_MAX = 999;
  static constexpr int32_t FRIEND_MAX_EXTEND_MAX = 40;
  static constexpr int32_t FRIEND_REQUEST_RECEIVE_MAX = 50;
  static constexpr int32_t FRIEND_REQUEST_TOGETHER_MAX = 10;
  static constexpr int32_t FOLLOW_MAX = 999;
  static constexpr int32_t ITEM_ID_MAX = 999;
  static constexpr int32_t ITEM_SHOP_INTERIOR_MAX = 5;
  static constexpr int32_t ITEM_SHOP_LINEUP_MAX = 1024;
  // Takes the value of REWARD_TYPE_MAX, 20, converted from int8_t to int32_t.
  static constexpr int32_t ITEM_EXCHANGE_REWARD_MAX = REWARD_TYPE_MAX;
  static constexpr int32_t RANKING_SCORE_DAILY_PARTITION_MAX = 100;
  static constexpr int32_t RANKING_SCORE_DAILY_ONE_PAGE_MAX = 10;
  // The one negative value in the struct. Compare it with signed values only: converted to
  // uint32_t, -1 becomes 4294967295.
  static constexpr int32_t SCHEDULE_CYCLE_XXX = -1;
  static constexpr int16_t ITEM_SHOP_LINEUP_SCHEDULE_MAX = 500;

  // Team battles and the battle room server.
  static constexpr int32_t TEAMBATTLE_BOSS_PICKUP_CARD_MAX = 3;
  static constexpr int32_t TEAMBATTLE_ROOM_SELECT_MAX = 100;
  static constexpr int32_t TEAMBATTLE_BOSS_GROUP_SHOW_MAX = 50;
  static constexpr int32_t TEAMBATTLE_BOSS_GROUP_BOSS_MAX = 100;
  static constexpr int32_t TEAMBATTLE_BOSS_SCHEDULE_MAX = 50;
  static constexpr int32_t TEAMBATTLE_BATTLESV_CHANGE_MAX = 10;
  // Zero is a valid value here, so it must not be used as a divisor.
  static constexpr int32_t TEAMBATTLE_COUNTDOWN_TIME = 0;
  static constexpr int32_t TEAMBATTLE_BATTLE_SELECT_ENEMY_PARTY_MAX = 50;
  static constexpr int32_t TEAMBATTLE_BATTLE_DROP_CARD_MAX = 20;
  static constexpr int32_t TEAMBATTLE_BATTLE_DROP_ITEM_MAX = 5;
  static constexpr int32_t TEAMBATTLE_ENEMY_USER_DECK_MAX = 16;
  static constexpr int32_t TEAMBATTLE_GIMMICK_PARAM_MAX = 5;
  static constexpr int32_t TEAMBATTLE_GIMMICK_EFFECT_TYPE_SKILL_USE_MAX = 3;
  static constexpr int32_t BATTLESV_AUTH_TOKEN_MAX_LEN = 128;
  static constexpr int32_t BATTLESV_ALIVE_TIME_UPDATE_INTERVAL = 300;
  static constexpr int32_t BATTLESV_URL_MAX_LEN = 256;
  static constexpr int16_t TEAMBATTLE_ROOM_LIST_SHOW_MAX = 10;
  static constexpr int16_t TEAMBATTLE_ROOM_LIST_SHOW_FRIEND_MAX = 5;
  static constexpr int16_t TEAMBATTLE_ROOM_PASSWORD_LEN = 4;
  static constexpr int16_t TEAMBATTLE_CARD_DROP_MAX = 4;
  static constexpr int16_t TEAMBATTLE_ITEM_DROP_MAX = 4;
  static constexpr int16_t TEAMBATTLE_CLEAR_REWARD_MAX = 4;
  // 4 dropped + 4 clear rewards = 8 cards; the item limit below is built the same way from its own
  // drop count.
  static constexpr int16_t TEAMBATTLE_REWARD_CARD_MAX =
      TEAMBATTLE_CARD_DROP_MAX + TEAMBATTLE_CLEAR_REWARD_MAX;
  static constexpr int16_t TEAMBATTLE_REWARD_ITEM_MAX =
      TEAMBATTLE_ITEM_DROP_MAX + TEAMBATTLE_CLEAR_REWARD_MAX;
  static constexpr int16_t TEAMBATTLE_DUMMY_PARTNER_MAX = 5;
  static constexpr int16_t TEAMBATTLE_LATEST_MAX = 10;
  static constexpr int16_t TEAMBATTLE_CHAT_TAB_MSG_MAX = 6;
  // Copies the user comment limits, 60 characters and 180 bytes, so a text that fits one fits the
  // other. Keep the character and byte lines pointing at the same source.
  static constexpr int16_t TEAMBATTLE_MULTI_ROOM_COMMENT_MAX_LEN = USER_COMMENT_MAX_LEN;
  static constexpr int16_t TEAMBATTLE_MULTI_ROOM_COMMENT_MAX_BLEN = USER_COMMENT_MAX_BLEN;
  // TEAMRACE_ALL_MEMBER_MAX near the end also multiplies this, so a larger room enlarges the race
  // as well. BATTLE5_USER_MAX is a separate 4 and has to be kept in step by hand where the two
  // must match.
  static constexpr uint8_t TEAMBATTLE_ROOM_MEMBER_MAX = 4;
  // 4 - 1 = 3, the members besides one. The room size must stay at least 1, because 0 - 1 stored
  // in uint8_t becomes 255.
  static constexpr uint8_t TEAMBATTLE_OTHER_MEMBER_MAX = TEAMBATTLE_ROOM_MEMBER_MAX - 1;
  // 8 drops * 4 enemies = 32.
  static constexpr uint16_t TEAMBATTLE_DROP_MAX = ENEMY_DROP_MAX * ENEMY_BATTLE_MAX;
  static constexpr uint16_t TEAMBATTLE_BATTLE_MAX = 5;
  // 5 battles * 50 parties * 4 enemies * 8 drops = 8000. The product is formed in int before it is
  // stored in uint16_t, so the factors may grow until the result passes 65535; beyond that, the
  // stored value wraps around.
  static constexpr uint16_t TEAMBATTLE_GET_REWARD_CARD_KIND_MAX =
      TEAMBATTLE_BATTLE_MAX * TEAMBATTLE_BATTLE_SELECT_ENEMY_PARTY_MAX * ENEMY_BATTLE_MAX *
      ENEMY_DROP_MAX;
  static constexpr int8_t TEAMBATTLE_SCORE_REWARD_MAX = 12;
  // Two more than the score rewards: 12 + 2 = 14. As an int8_t, it limits
  // TEAMBATTLE_SCORE_REWARD_MAX to 125.
  static constexpr int8_t TEAMBATTLE_SCORE_ALL_REWARD_MAX = TEAMBATTLE_SCORE_REWARD_MAX + 2;
  static constexpr int8_t TEAMBATTLE_SCORE_REWARD_LINEUP_MAX = 5;
  // 20 reward types + 32 drops = 52.
  static constexpr int16_t TEAMBATTLE_BATTLE_REWARD_MAX = REWARD_TYPE_MAX + TEAMBATTLE_DROP_MAX;

  // Stories.
  static constexpr int16_t STORY_TITLE_MAX_LEN = 15;
  // 3 * 15 = 45 bytes. The section title below has the same size but its own length constant, so
  // the two can change independently.
  static constexpr int16_t STORY_TITLE_MAX_BLEN = UTF8_BYTE_MAX * STORY_TITLE_MAX_LEN;
  static constexpr int16_t STORY_SECTION_TITLE_MAX_LEN = 15;
  static constexpr int16_t STORY_SECTION_TITLE_MAX_BLEN =
      UTF8_BYTE_MAX * STORY_SECTION_TITLE_MAX_LEN;
  static constexpr int16_t STORY_UNLOCK_TEXT_MAX_LEN = 30;
  // 3 * 30 = 90 bytes.
  static constexpr int16_t STORY_UNLOCK_TEXT_MAX_BLEN = UTF8_BYTE_MAX * STORY_UNLOCK_TEXT_MAX_LEN;
  static constexpr int16_t STORY_MAIN_TAB_NAME_MAX_LEN = 6;
  // 3 * 6 = 18 bytes.
  static constexpr int16_t STORY_MAIN_TAB_NAME_MAX_BLEN =
      UTF8_BYTE_MAX * STORY_MAIN_TAB_NAME_MAX_LEN;
  static constexpr int16_t STORY_CHARA_NAME_MAX_LEN = 20;
  // 3 * 20 = 60 bytes; the event name limit below reaches 60 from a separate length.
  static constexpr int16_t STORY_CHARA_NAME_MAX_BLEN = UTF8_BYTE_MAX * STORY_CHARA_NAME_MAX_LEN;
  static constexpr int16_t STORY_EVENT_NAME_MAX_LEN = 20;
  static constexpr int16_t STORY_EVENT_NAME_MAX_BLEN = UTF8_BYTE_MAX * STORY_EVENT_NAME_MAX_LEN;
  static constexpr int16_t STORY_CLEAR_REWARD_KIND_MAX = 10;
  static constexpr int16_t STORY_TEAMBATTLE_REWARD_MAX = 4;
  static constexpr int16_t STORY_TEAMBATTLE_UNLOCK_BOSS_MAX = 3;
  static constexpr int32_t STORY_MAIN_SECTION_MAX = 64;
  static constexpr int32_t STORY_MAIN_SECTION_CHAPTER_MAX = 16;
  static constexpr int32_t STORY_MAIN_PART_SECTION_MAX = 16;
  static constexpr int32_t STORY_MAIN_PART_MAX = 10;
  // 16 chapters * 64 sections = 1024. The part limits above do not enter this product: 10 parts *
  // 16 sections would be 160, more than the 64 sections counted here.
  static constexpr int32_t STORY_MAIN_MAX = STORY_MAIN_SECTION_CHAPTER_MAX * STORY_MAIN_SECTION_MAX;
  static constexpr int32_t STORY_SUB_MAX = 256;
  static constexpr int32_t STORY_SUB_SECTION_MAX = 64;
  static constexpr int32_t STORY_SUB_TYPE_MAX = 64;
  static constexpr int32_t STORY_SUB_CHARA_MAX = 500;
  static constexpr int32_t STORY_UNLOCK_MATERIAL_KIND_MAX = 3;
  static constexpr int32_t STORY_EVENT_MAX = 64;

  // Login bonuses and events.
  static constexpr int16_t LOGIN_BONUS_BEGINNER_DAYS_MAX = 30;
  static constexpr int16_t LOGIN_BONUS_DAILY_MAX = 100;
  static constexpr int16_t LOGIN_BONUS_DAILY_SCHEDULE_MAX = 500;
  static constexpr int16_t LOGIN_BONUS_BEGINNER_MAX = 100;
  static constexpr int16_t LOGIN_BONUS_BEGINNER_SCHEDULE_MAX = 500;
  static constexpr int16_t LOGIN_BONUS_COMMENT_MAX_LEN = 256;
  // 3 * 256 = 768 bytes.
  static constexpr int16_t LOGIN_BONUS_COMMENT_MAX_BLEN =
      UTF8_BYTE_MAX * LOGIN_BONUS_COMMENT_MAX_LEN;
  static constexpr int32_t EVENT_SECTION_MAX = 5;
  static constexpr int32_t EVENT_EXECUTE_MAX = 32;
  static constexpr int32_t EVENT_SHOP_LINEUP_MAX = 100;
  static constexpr int32_t EVENT_SHOP_INTERIOR_MAX = 5;
  static constexpr int32_t EVENT_SHOP_STEPUP_MAX = 3;
  static constexpr int32_t EVENT_POINT_KIND_MAX = 2;
  // 2 point kinds * 32 events = 64, which leaves room for one shop for each kind in each event.
  static constexpr int32_t EVENT_SHOP_MAX = EVENT_POINT_KIND_MAX * EVENT_EXECUTE_MAX;
  static constexpr int32_t EVENT_ITEM_MAX = 4;
  static constexpr int32_t EVENT_BUTTON_MAX = 4;
  static constexpr int8_t EVENT_CONTENT_UNLOCK_CLEAR_FLAG_MAX = 5;

  // Collection, quests, AI, stamps, stage and tower quests, challenges.
  static constexpr int32_t CARD_COLLECTION_PAGE_MAX = 256;
  // Too large for int16_t, whose maximum is 32767, so a loop counter that runs up to this limit
  // must be wider.
  static constexpr int32_t CSV_DATA_VIEW_RECORD_MAX = 65535;
  static constexpr int32_t QUEST_RECEIVE_DEPEND_QUEST_MAX = 4;
  static constexpr int32_t QUEST_CLEAR_PARAM_MAX = 3;
  static constexpr int32_t QUEST_NOTICE_MAX = 32;
  static constexpr int32_t QUEST_COMMENT_MAX = 10;
  static constexpr int32_t HOME_BANNER_MAX = 10;
  static constexpr int32_t NPC_AI_SITUATION_PARAM_MAX = 5;
  static constexpr int32_t NPC_AI_MAX = 1024;
  static constexpr int32_t NPC_AI_ADD_MAX = 10;
  // Must stay nonzero if used to divide: integer division by zero is undefined behaviour.
  static constexpr int32_t NPC_AI_SITUATION_TURN_DIVISOR = 10;
  static constexpr int32_t HATE_LIMIT_MAX = 1000000;
  static constexpr int32_t FIELD_SKILL_MAX = 3;
  static constexpr int32_t MISSION_REWARD_MULTI_RECV_MAX = 20;
  static constexpr int32_t ATTR_BASE_MAX = 10;
  static constexpr int32_t STAMP_MAX = 999;
  static constexpr int32_t STAMP_DECK_STAMP_MAX = 12;
  static constexpr int32_t VOTE_LIST_MAX = 999;
  static constexpr int32_t STAGE_QUEST_OBJECT_MAX = 50;
  static constexpr int32_t STAGE_QUEST_REQUIRE_STAGEID_MAX = 5;
  // The numbered range runs from 1 to 99 inclusive, so 0 lies outside it.
  static constexpr int32_t STAGE_QUEST_TYPE_IDX_MIN = 1;
  static constexpr int32_t STAGE_QUEST_TYPE_IDX_MAX = 99;
  // This and the next value sit directly above the numbered range. Raising
  // STAGE_QUEST_TYPE_IDX_MAX to 100 would make an ordinary index equal to this one, so these two
  // would have to move first.
  static constexpr int32_t STAGE_QUEST_TYPE_BOSS = 100;
  static constexpr int32_t STAGE_QUEST_TYPE_EXTRA = 101;
  static constexpr int32_t AUTO_FUSION_CARD_MAX = 100;
  static constexpr int32_t AUTO_LOVEUP_CARD_MAX = 100;
  static constexpr int32_t TOWER_RANKING_MAX = 100;
  static constexpr int32_t TOWER_FRIEND_RANKING_MAX = 151;
  static constexpr int32_t DAILY_CLEAR_RANK_NUM = 10;
  static constexpr int32_t CHALLENGE_BOSS_CHALLENGE_MAX = 5;
  static constexpr int32_t CHALLENGE_CONDITION_MAX = 2;
  static constexpr int32_t CHALLENGE_PARAM_MAX = 4;
  static constexpr int32_t CHALLENGE_BOSSID_MAX = 2;
  static constexpr int32_t CHALLENGE_REWARD_MAX = 5;
  static constexpr int8_t CARD_COLLECTION_MAX_PER_PAGE = 10;
  static constexpr int8_t MODEL_NAME_MAX_LEN = 32;
  // 3 * 32 = 96 still fits int8_t. The longest name this type allows is 42 characters, or 126
  // bytes; 43 would give 129, which is stored as -127.
  static constexpr int8_t MODEL_NAME_MAX_BLEN = UTF8_BYTE_MAX * MODEL_NAME_MAX_LEN;
  static constexpr int16_t USER_FLAG_MAX_PER_TYPE = 676;
  static constexpr int16_t CSV_DATA_VIEW_FIELD_MAX = 256;
  static constexpr int16_t MULTI_ATTR_JOIN_MAX = 2;
  static constexpr int16_t STAGE_QUEST_APPEAR_SCHEDULE_MAX = 30;
  static constexpr int16_t STAGE_QUEST_CHANCE_SCHEDULE_MAX = 30;
  static constexpr int16_t STAGE_QUEST_REWARD_PROTO_MAX = 10;
  static constexpr int16_t STAGE_QUEST_MINISTORY_MAX = 5;

  // Buddies.
  static constexpr int16_t BUDDY_MAX = 1000;
  static constexpr int16_t BUDDY_FUSION_ADD_BUDDY_MAX = 100;
  static constexpr int16_t BUDDY_EVOLUTION_COUNT_MAX = 4;
  static constexpr int16_t BUDDY_LV_MAX = 199;
  static constexpr int16_t BURST_SKILL_MAX = 3;
  static constexpr uint8_t DECK_BUDDY_MAX = 5;

  // Accounts and avatars.
  static constexpr int32_t AUTHID_MAX_LEN = 64;
  // 3 * 64 = 192 bytes.
  static constexpr int32_t AUTHID_MAX_BLEN = UTF8_BYTE_MAX * AUTHID_MAX_LEN;
  static constexpr int32_t COSTUME_MAX = 50;
  static constexpr int32_t AVATAR_PARTS_MAX = 1024;
  static constexpr int32_t AVATAR_SHOP_SALES_MAX = 3;
  static constexpr int32_t AVATAR_SHOP_SALES_INDEX_MAX = 3;
  static constexpr int8_t AVATAR_PARTS_DECK_MAX_PER_DRAVEL = 1;
  static constexpr int8_t AVATAR_PARTS_SERIES_PARTSID_MAX = 7;
  static constexpr int8_t AVATAR_PARTS_SERIES_SET_MAX = 1;
  static constexpr int8_t AVATAR_PARTS_SERIES_COMP_REWARD_MAX = 3;
  // 3 rewards * 1 set = 3. With more sets this grows in step, and the int8_t result holds up to 42
  // sets of 3.
  static constexpr int8_t PROTO_AVATAR_PARTS_SERIES_COMP_REWARD_MAX =
      AVATAR_PARTS_SERIES_COMP_REWARD_MAX * AVATAR_PARTS_SERIES_SET_MAX;
  // 1 * 4 = 4, one deck for each dravel type that DRAVEL_TYPE_MAX counts.
  static constexpr int32_t AVATAR_PARTS_DECK_MAX =
      AVATAR_PARTS_DECK_MAX_PER_DRAVEL * DRAVEL_TYPE_MAX;

  // Platform people service, browser bridge, invitations, OAuth parameter names, social platform
  // limits.
  static constexpr int32_t BRIDGE_PEOPLE_DEVICE_TOKEN_LEN = 255;
  // 3 * 255 = 765 bytes, a different limit from the 256 of DEVICE_TOKEN_MAX_BYTE, so the two are
  // not interchangeable as buffer sizes.
  static constexpr int32_t BRIDGE_PEOPLE_DEVICE_TOKEN_BLEN =
      UTF8_BYTE_MAX * BRIDGE_PEOPLE_DEVICE_TOKEN_LEN;
  static constexpr int32_t BRIDGE_PEOPLE_TAG_NAME_LEN = 12;
  // 3 * 12 = 36 bytes, as for the nickname below.
  static constexpr int32_t BRIDGE_PEOPLE_TAG_NAME_BLEN = UTF8_BYTE_MAX * BRIDGE_PEOPLE_TAG_NAME_LEN;
  static constexpr int32_t BRIDGE_PEOPLE_NICK_NAME_LEN = 12;
  static constexpr int32_t BRIDGE_PEOPLE_NICK_NAME_BLEN =
      UTF8_BYTE_MAX * BRIDGE_PEOPLE_NICK_NAME_LEN;
  static constexpr int32_t BRIDGE_PEOPLE_URL_LEN = 128;
  static constexpr int32_t BRIDGE_PEOPLE_URL_BLEN = UTF8_BYTE_MAX * BRIDGE_PEOPLE_URL_LEN;
  static constexpr int32_t BRIDGE_PEOPLE_INTRODUCTION_LEN = 65535;
  // 3 * 65535 = 196605 bytes. This needs int32_t; not even uint16_t can hold it.
  static constexpr int32_t BRIDGE_PEOPLE_INTRODUCTION_BLEN =
      UTF8_BYTE_MAX * BRIDGE_PEOPLE_INTRODUCTION_LEN;
  static constexpr int32_t BROWSER_BRIDGE_WORLD_NAME_LEN = 64;
  static constexpr int32_t BROWSER_BRIDGE_WORLD_NAME_BLEN =
      UTF8_BYTE_MAX * BROWSER_BRIDGE_WORLD_NAME_LEN;
  // The same 9 as USER_INVITEID_LEN, but a separate literal of another type.
  static constexpr int32_t INVITEID_MAX = 9;
  static constexpr int32_t INVITECODE_RECV_SETPUP_MAX = 30;
  static constexpr int32_t INVITECODE_UNLOCK_LV = 20;
  static constexpr int32_t OPENSOCIAL_PEOPLE_MAX_CNT = 100;
  static constexpr int32_t OPENSOCIAL_FRIENDLIST_MAX_CNT = 100;
  static constexpr int32_t OPENSOCIAL_USERID_MAX = 32;
  // The factor of 3 shows that the plain _MAX above counts characters: 32 characters give 96
  // bytes. The same holds for the other pairs in this group that end in _MAX and _MAX_BYTE.
  static constexpr int32_t OPENSOCIAL_USERID_MAX_BYTE = UTF8_BYTE_MAX * OPENSOCIAL_USERID_MAX;
  static constexpr int32_t OPENSOCIAL_DISPLAYNAME_MAX = 1024;
  // 3 * 1024 = 3072 bytes, a figure the region, user type, hash and grade fields also reach, each
  // from its own constant.
  static constexpr int32_t OPENSOCIAL_DISPLAYNAME_MAX_BYTE =
      UTF8_BYTE_MAX * OPENSOCIAL_DISPLAYNAME_MAX;
  static constexpr int32_t OPENSOCIAL_THUMBNAILURL_MAX = 256;
  static constexpr int32_t OPENSOCIAL_THUMBNAILURL_MAX_BYTE =
      UTF8_BYTE_MAX * OPENSOCIAL_THUMBNAILURL_MAX;
  static constexpr int32_t OPENSOCIAL_REGION_MAX = 1024;
  static constexpr int32_t OPENSOCIAL_REGION_MAX_BYTE = UTF8_BYTE_MAX * OPENSOCIAL_REGION_MAX;
  static constexpr int32_t OPENSOCIAL_USER_TYPE_MAX = 1024;
  static constexpr int32_t OPENSOCIAL_USER_TYPE_MAX_BYTE = UTF8_BYTE_MAX * OPENSOCIAL_USER_TYPE_MAX;
  static constexpr int32_t OPENSOCIAL_USER_HASH_MAX = 1024;
  static constexpr int32_t OPENSOCIAL_USER_HASH_MAX_BYTE = UTF8_BYTE_MAX * OPENSOCIAL_USER_HASH_MAX;
  static constexpr int32_t OPENSOCIAL_USER_GRADE_MAX = 1024;
  static constexpr int32_t OPENSOCIAL_USER_GRADE_MAX_BYTE =
      UTF8_BYTE_MAX * OPENSOCIAL_USER_GRADE_MAX;
  static constexpr int32_t OPENSOCIAL_MESSAGE_SEND_MAX = 20;
  static constexpr int32_t OPENSOCIAL_MESSAGE_TITLE_MAX = 13;
  // 3 * 13 = 39 bytes.
  static constexpr int32_t OPENSOCIAL_MESSAGE_TITLE_MAX_BYTE =
      UTF8_BYTE_MAX * OPENSOCIAL_MESSAGE_TITLE_MAX;
  static constexpr int32_t OPENSOCIAL_MESSAGE_BODY_MAX = 50;
  // 3 * 50 = 150 bytes.
  static constexpr int32_t OPENSOCIAL_MESSAGE_BODY_MAX_BYTE =
      UTF8_BYTE_MAX * OPENSOCIAL_MESSAGE_BODY_MAX;
  static constexpr int32_t OPENSOCIAL_IGNORELIST_MAX_CNT = 20;
  static constexpr int32_t OPENSOCIAL_ITEMID_MAX = 64;
  static constexpr int32_t OPENSOCIAL_ITEMID_MAX_BYTE = UTF8_BYTE_MAX * OPENSOCIAL_ITEMID_MAX;
  static constexpr int32_t OPENSOCIAL_ITEMNAME_MAX = 64;
  static constexpr int32_t OPENSOCIAL_ITEMNAME_MAX_BYTE = UTF8_BYTE_MAX * OPENSOCIAL_ITEMNAME_MAX;
  // These names are views of string literals, so they stay valid for the whole run and can be kept
  // without copying. They hold parameter names, not credentials. The spelling goes over the wire
  // and into the OAuth signature, so even a change of case would break requests.
  static constexpr std::string_view OAUTH_CONSUMER_KEY = "oauth_consumer_key";
  static constexpr std::string_view OAUTH_CONSUMER_SECRET = "oauth_consumer_secret";
  static constexpr std::string_view OAUTH_NONCE = "oauth_nonce";
  static constexpr std::string_view OAUTH_TIMESTAMP = "oauth_timestamp";
  static constexpr std::string_view OAUTH_SIGNATURE_METHOD = "oauth_signature_method";
  static constexpr std::string_view OAUTH_VERSION = "oauth_version";
  static constexpr std::string_view OAUTH_TOKEN = "oauth_token";
  // Carries the finished signature, so it is left out of the parameters that are signed; the other
  // request parameters must be final before it is computed.
  static constexpr std::string_view OAUTH_SIGNATURE = "oauth_signature";
  static constexpr std::string_view OAUTH_BODY_HASH = "oauth_body_hash";

  // Pop-ups, present box, push messages, PvP rooms, share codes, team races.
  static constexpr int32_t POPUP_MAX = 1024;
  static constexpr int32_t POPUP_TITLE_TEXT_MAX_LEN = 20;
  // 3 * 20 = 60 bytes.
  static constexpr int32_t POPUP_TITLE_TEXT_MAX_BLEN = UTF8_BYTE_MAX * POPUP_TITLE_TEXT_MAX_LEN;
  static constexpr int32_t POPUP_BODY_TEXT_MAX_LEN = 64;
  // 3 * 64 = 192 bytes; the button text below gets the same room from its own length.
  static constexpr int32_t POPUP_BODY_TEXT_MAX_BLEN = UTF8_BYTE_MAX * POPUP_BODY_TEXT_MAX_LEN;
  static constexpr int32_t POPUP_SPBUTTON_TEXT_MAX_LEN = 64;
  static constexpr int32_t POPUP_SPBUTTON_TEXT_MAX_BLEN =
      UTF8_BYTE_MAX * POPUP_SPBUTTON_TEXT_MAX_LEN;
  static constexpr int32_t POPUP_SEND_NUM_MAX = 10;
  static constexpr int32_t PRESENT_BOX_MAX = 500;
  static constexpr int32_t PRESENT_BOX_HISTORY_MAX = 100;
  static constexpr int32_t PRESENT_BOX_COMMENT_MAX = 44;
  // 3 * 44 = 132 bytes, so PRESENT_BOX_COMMENT_MAX counts characters of one comment, not comments.
  static constexpr int32_t PRESENT_BOX_COMMENT_MAX_BYTE = UTF8_BYTE_MAX * PRESENT_BOX_COMMENT_MAX;
  static constexpr int32_t PRESENT_BOX_MULTI_RECV_MAX = 20;
  static constexpr int32_t PUSHMESSAGE_MAX = 100;
  // 3 * 100 = 300 bytes, which makes PUSHMESSAGE_MAX a character count. The token limit below is
  // given directly in bytes and is not multiplied.
  static constexpr int32_t PUSHMESSAGE_MAX_BYTE = UTF8_BYTE_MAX * PUSHMESSAGE_MAX;
  static constexpr int32_t PUSHMESSAGE_LINE_MAX = 4;
  static constexpr int32_t PUSHMESSAGE_TOKEN_MAX_BYTE = 256;
  static constexpr int32_t PVP_ROOM_PASSWORD_MAX_LEN = 8;
  static constexpr int32_t PVP_ROOM_MEMBER_MAX = 8;
  static constexpr int32_t PVP_ROOM_USER_MAX = 2;
  static constexpr int32_t SHARE_CODE_PUBLISHERID_LEN = 64;
  // 3 * 64 = 192 bytes.
  static constexpr int32_t SHARE_CODE_PUBLISHERID_BLEN = UTF8_BYTE_MAX * SHARE_CODE_PUBLISHERID_LEN;
  static constexpr int32_t SHARE_CODE_LEN = 8;
  // 3 * 8 = 24 bytes.
  static constexpr int32_t SHARE_CODE_BLEN = UTF8_BYTE_MAX * SHARE_CODE_LEN;
  static constexpr int32_t SHARE_CODE_PUBLISH_COUNT_MAX = 3;
  static constexpr int32_t SHARE_CODE_EXPIRE_LIMIT = 5;
  static constexpr int32_t SHARE_CODE_INPUT_COUNT_MAX = 3;
  static constexpr int32_t TEAMRACE_ROOM_MAX = 2;
  // 4 members * 2 rooms = 8. PVP_ROOM_MEMBER_MAX is also 8 but does not follow the team battle
  // room size.
  static constexpr int32_t TEAMRACE_ALL_MEMBER_MAX = TEAMBATTLE_ROOM_MEMBER_MAX * TEAMRACE_ROOM_MAX;
  static constexpr int32_t TEAMRACE_REWARD_MAX = 10;
  static constexpr int32_t TEAMRACE_GROUP_SCHEDULE_MAX = 30;
  static constexpr int16_t PVP_ONLINE_SCHEDULE_MAX = 10;
  static constexpr int8_t TEAMRACE_RATING_TYPE_MAX = 3;
};
