/*
 * Holds the keys by which the battle's staging code and the battle scripts find each other. A
 * staging method picks a script by its file name, sets values on it under the variable names and
 * then starts it, as the arena presentation does with the start script. Both sides have to use the
 * same spelling, so a string changed here has to change in the scripts as well. Nothing here keeps
 * state: the constants are compile-time values, and the two text lookups are static.
 */
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/text.h"

// The presentation's static names: the scripts it runs from its script folders, the script
// variables it fills before it starts one, and the system messages of the battle string table.

namespace battle {

// The presentation classes get these members by inheritance, which is why BattleDirectionBase and
// BattleDirectionPvP write them without a qualifier and why the arena's sideName can say
// PvP::targetText. The views point at string literals, so they stay valid for the whole run and
// can be kept without a copy. A constant of the same name in a derived class would hide the one
// here.
struct BattleDirectionNames {
  // Kinds of system message; each reads the battle string table's sub id 100 plus its kind.
  enum class SYSMSG_TYPE : int32_t { ANNOUNCE, ACT, BUFF, DEBUFF };

  // The battle string table's text `id` of that kind, its placeholders filled from `args`.
  static std::string getSysMsg(SYSMSG_TYPE type, int32_t id,
                               std::initializer_list<FormatArg> args = {});

  // What a skill that reaches a whole side, or everyone, names as its target: the battle string
  // table's text of sub id 0.
  static constexpr int32_t USER_ALL_TEXT = 100;
  // The ids 100 to 102 are texts within sub id 0. They do not collide with the system messages,
  // where 100 is the base of the sub id: a BUFF message, kind 2, is looked up under sub id 102,
  // while text 102 of sub id 0 is the name for everyone.
  static constexpr int32_t ENEMY_ALL_TEXT = 101;
  static constexpr int32_t EVERYONE_TEXT = 102;
  // The arena's sideName puts a colour tag before the result and [-] after it; another caller that
  // wants the text in a side's colour has to do the same.
  static std::string targetText(int32_t id);

  // Script names, without their folder.
  static constexpr std::string_view DIRECT_CMN_HEAD_PATH = "script/battle/";
  // The folder above ends in a slash, so it can go straight before a name: script/battle/ and
  // start make script/battle/start. The arena takes a start script that does not load as a start
  // already over, so with a wrong name here its battles would open without that staging.
  static constexpr std::string_view DIRECT_START_FILE_PATH = "start";
  static constexpr std::string_view DIRECT_WIN_FILE_PATH = "win";
  static constexpr std::string_view DIRECT_LOSE_FILE_PATH = "lose";
  static constexpr std::string_view DIRECT_FINISH_FILE_PATH = "finish";
  static constexpr std::string_view DIRECT_EVENT_END_FILE_PATH = "event_end";
  static constexpr std::string_view DIRECT_COMEBACK_FILE_PATH = "comeback";
  static constexpr std::string_view DIRECT_AWAKE_FILE_PATH = "awake";
  static constexpr std::string_view DIRECT_ESCAPE_FILE_PATH = "escape";
  static constexpr std::string_view DIRECT_NEXTBATTLE_FILE_PATH = "nextbattle";
  static constexpr std::string_view DIRECT_NEXTBATTLE_AWAKE_FILE_PATH = "nextbattle_awake";
  // The three nextbattle names each begin with the one before, so a test for one of them has to
  // compare the whole name; a prefix test for nextbattle would match all three.
  static constexpr std::string_view DIRECT_NEXTBATTLE_AWAKE_PLAYLIST_FILE_PATH =
      "nextbattle_awake_playlist";
  static constexpr std::string_view DIRECT_TURNPHASE_FILE_PATH = "turnphase";
  static constexpr std::string_view DIRECT_CHARGE_FILE_PATH = "charge";
  static constexpr std::string_view DIRECT_USERPHASE_FILE_PATH = "userphase";
  static constexpr std::string_view DIRECT_INPUTSTART_FILE_PATH = "inputstart";
  static constexpr std::string_view DIRECT_INPUTEND_FILE_PATH = "inputend";
  static constexpr std::string_view DIRECT_USERATTACK_FILE_PATH = "userattack";
  static constexpr std::string_view DIRECT_USERPHASEEND_FILE_PATH = "userphaseend";
  static constexpr std::string_view DIRECT_ENEMYPHASE_FILE_PATH = "enemyphase";
  static constexpr std::string_view DIRECT_ENEMYPHASEEND_FILE_PATH = "enemyphaseend";
  static constexpr std::string_view DIRECT_TURNCOUNT_FILE_PATH = "turncount";
  static constexpr std::string_view DIRECT_MSG_FILE_PATH = "msg";
  static constexpr std::string_view DIRECT_MSG_WAIT_FILE_PATH = "msg_wait";
  static constexpr std::string_view DIRECT_COST_FILE_PATH = "cost";
  static constexpr std::string_view DIRECT_DRAWMGR_FILE_PATH = "drawmgr";
  static constexpr std::string_view DIRECT_DRAW_FILE_PATH = "draw";
  static constexpr std::string_view DIRECT_INITIATIVE_FILE_PATH = "initiative";
  // The number format is in the .NET style, where d3 pads to three digits: index 7 gives
  // player_buffeffect_007. The fmt library does not accept d3, so this string cannot be passed to
  // the fmt::format that the arena presentation uses for its coloured names.
  static constexpr std::string_view DIRECT_PLAYER_BUFFEFFECT_FILE_PATH_FMT =
      "player_buffeffect_{0:d3}";
  // Padded like the player's format but naming a separate set of scripts: index 12 gives
  // enemy_buffeffect_012.
  static constexpr std::string_view DIRECT_ENEMY_BUFFEFFECT_FILE_PATH_FMT =
      "enemy_buffeffect_{0:d3}";
  static constexpr std::string_view DIRECT_ENEMY_TRANCE_FILE_PATH = "enemy_trance";
  // In the arena an opposing commander's burst entry and break run under names of their own, from
  // outside this struct. A user's burst, and an opponent's in another gauge state, gets its name
  // from FieldActions::playerBurstScriptName.
  static constexpr std::string_view DIRECT_PLAYER_BURST_ENTRY_FILE_PATH = "player_burst_entry";
  static constexpr std::string_view DIRECT_PLAYER_BURST_BREAK_FILE_PATH = "player_burst_break";
  static constexpr std::string_view DIRECT_PLAYER_BURST_NORMAL_FILE_PATH = "player_burst_normal";
  // The string has no underscore between burst and skill, unlike the constant and the three names
  // above. It has to match the script's file name, so it must not be brought into line with the
  // others on its own.
  static constexpr std::string_view DIRECT_PLAYER_BURST_SKILL_FILE_PATH = "player_burstskill";
  // This and the next three are script names like those above, although their constants do not end
  // in _FILE_PATH.
  static constexpr std::string_view DIRECT_PLAYER_DISCARD_DRAW = "player_discard_draw";
  static constexpr std::string_view DIRECT_PLAYER_SKILL_SUMMONS = "player_skill_summons";
  static constexpr std::string_view DIRECT_PLAYER_SUMMONS_ENTRY = "player_summons_entry";
  static constexpr std::string_view DIRECT_PLAYER_SUMMONS_DOWN = "player_summons_down";

  // Script variable names. The formats take an index.
  static constexpr std::string_view DIRECT_RESULTCMD_VALUE_NAME_FMT = "resultcmd{0:d}";
  // Shares its beginning with the indexed names but cannot collide with them: the format puts a
  // digit right after resultcmd, as in resultcmd0 or resultcmd12, where this name has an
  // underscore.
  static constexpr std::string_view DIRECT_RESULTCMD_IDX_VALUE_NAME = "resultcmd_idx";
  static constexpr std::string_view DIRECT_BTL_MODE_VALUE_NAME = "btl_mode";
  static constexpr std::string_view DIRECT_BTL_IDX_VALUE_NAME = "btl_idx";
  static constexpr std::string_view DIRECT_PROGRESS_VALUE_NAME = "progress";
  // The comeback pair has names apart from btl_idx and progress, so that one script can hold both
  // sets of values at once without the later one overwriting the earlier.
  static constexpr std::string_view DIRECT_COMEBACK_BTL_IDX_VALUE_NAME = "comeback_btl_idx";
  static constexpr std::string_view DIRECT_COMEBACK_PROGRESS_VALUE_NAME = "comeback_progress";
  static constexpr std::string_view DIRECT_CAMERA_VALUE_NAME = "camera";
  static constexpr std::string_view DIRECT_MAP_VALUE_NAME = "map";
  static constexpr std::string_view DIRECT_SYSMSG_VALUE_NAME = "sysmsg";
  // Carries a scene object and not a number. The arena sets it on the start script after it has
  // hidden the battle screen, so the script has the object at hand.
  static constexpr std::string_view DIRECT_BATTLE_UI_VALUE_NAME = "btl_ui";
  static constexpr std::string_view DIRECT_IS_SOLO_VALUE_NAME = "is_solo";
  static constexpr std::string_view DIRECT_IS_2D_VALUE_NAME = "is_2d";
  static constexpr std::string_view DIRECT_IS_DIRECTION_EASY_VALUE_NAME = "is_direction_easy";
  static constexpr std::string_view DIRECT_NEXTBATTLE_TYPE_VALUE_NAME = "nextbattle_type";
  static constexpr std::string_view DIRECT_IS_FIRST_TURN_VALUE_NAME = "is_first_turn";
  static constexpr std::string_view DIRECT_TURN_NUM_VALUE_NAME = "turn_num";
  static constexpr std::string_view DIRECT_TURN_LIMIT_NUM_VALUE_NAME = "turn_limit_num";
  static constexpr std::string_view DIRECT_COST_HEAL_VALUE_NAME = "cost_heal";
  static constexpr std::string_view DIRECT_COST_ADD_VALUE_NAME = "cost_add";
  static constexpr std::string_view DIRECT_SHUFFLE_VALUE_NAME = "shuffle";
  static constexpr std::string_view DIRECT_MEMBER_TYPE_VALUE_NAME = "member_type";
  static constexpr std::string_view DIRECT_OWNER_MEMBER_TYPE_VALUE_NAME = "owner_member_type";
  static constexpr std::string_view DIRECT_HAND_VALUE_NAME = "hand";
  static constexpr std::string_view DIRECT_HAND_IDX_VALUE_NAME = "hand_idx";
  static constexpr std::string_view DIRECT_HAND_ICON_VALUE_NAME = "hand_icon";
  static constexpr std::string_view DIRECT_CARD_ICON_VALUE_NAME = "card_icon";
  static constexpr std::string_view DIRECT_HOLD_BTN_VALUE_NAME = "hold_btn";
  static constexpr std::string_view DIRECT_TARGET_IDX_VALUE_NAME = "target_idx";
  static constexpr std::string_view DIRECT_TARGET_RESULTCMD_VALUE_NAME = "target_resultcmd";
  static constexpr std::string_view DIRECT_TARGET_ROLE_IDX_VALUE_NAME = "target_role_idx";
  static constexpr std::string_view DIRECT_TARGET_NAME_VALUE_NAME = "target_name";
  static constexpr std::string_view DIRECT_DISP_POS_VALUE_NAME = "disp_pos";
  static constexpr std::string_view DIRECT_IS_SELF_VALUE_NAME = "is_self";
  static constexpr std::string_view DIRECT_IS_HELP_VALUE_NAME = "is_help";
  static constexpr std::string_view DIRECT_IS_SKILL_VALUE_NAME = "is_skill";
  static constexpr std::string_view DIRECT_IS_DISPMSG_VALUE_NAME = "is_dispmsg";
  static constexpr std::string_view DIRECT_IS_IGNORE_DISPMSG_VALUE_NAME = "is_ignore_dispmsg";
  static constexpr std::string_view DIRECT_ROLE_ID_VALUE_NAME = "role_id";
  static constexpr std::string_view DIRECT_IS_PLAY_HIT_FX_VALUE_NAME = "is_play_hit_fx";
  static constexpr std::string_view DIRECT_CHAIN_NUM_VALUE_NAME = "chain_num";
  static constexpr std::string_view DIRECT_IS_BOOST_VALUE_NAME = "is_boost";
  static constexpr std::string_view DIRECT_IS_COUNTER_VALUE_NAME = "is_counter";
  static constexpr std::string_view DIRECT_IS_TOKEN_VALUE_NAME = "is_token";
  static constexpr std::string_view DIRECT_DAMAGE_VALUE_NAME = "damage";
  static constexpr std::string_view DIRECT_HEAL_VALUE_NAME = "heal";
  static constexpr std::string_view DIRECT_BUFF_STATUS_FLAGS_VALUE_NAME = "buff_status_flags";
  static constexpr std::string_view DIRECT_BUFF_STATUS_MSG_VALUE_NAME = "buff_status_msg";
  static constexpr std::string_view DIRECT_BUFF_ATTR_FLAGS_VALUE_NAME = "buff_attr_flags";
  static constexpr std::string_view DIRECT_BUFF_ATTR_MSG_VALUE_NAME = "buff_attr_msg";
  static constexpr std::string_view DIRECT_BUFF_PARAM_VALUE_NAME_FMT = "buff_param{0:d2}";
  // Has to be filled with the same index as the format above for the value and its message to
  // belong together: index 5 gives buff_param05 and buff_param05_msg. Two digits are the least
  // width, so index 5 does not become buff_param5.
  static constexpr std::string_view DIRECT_BUFF_PARAM_MSG_VALUE_NAME_FMT = "buff_param{0:d2}_msg";
  static constexpr std::string_view DIRECT_BUFF_MSG_IDX_VALUE_NAME = "buff_msg_idx";
  static constexpr std::string_view DIRECT_HP_VALUE_NAME = "hp";
  static constexpr std::string_view DIRECT_ATTR_VALUE_NAME = "attr";
  static constexpr std::string_view DIRECT_ATTR_RATE_VALUE_NAME = "attr_rate";
  static constexpr std::string_view DIRECT_CRITICAL_VALUE_NAME = "critical";
  static constexpr std::string_view DIRECT_CARD_ID_VALUE_NAME = "card_id";
  // setBurstSkillValues sets this on every call, and 0 stands for no buddy to name: it does so for
  // the player's own commander, and for one without deck data or without a first buddy. A script
  // that reads it has to allow for 0.
  static constexpr std::string_view DIRECT_BUDDY_ID_VALUE_NAME = "buddy_id";
  static constexpr std::string_view DIRECT_CARD_NAME_VALUE_NAME = "card_name";
  static constexpr std::string_view DIRECT_CARD_TYPE_VALUE_NAME = "card_type";
  static constexpr std::string_view DIRECT_SPHR_ID_VALUE_NAME = "sphr_id";
  static constexpr std::string_view DIRECT_SPHR_NAME_VALUE_NAME = "sphr_name";
  static constexpr std::string_view DIRECT_SPHR_SLOT_VALUE_NAME = "sphr_slot";
  static constexpr std::string_view DIRECT_SKILL_ID_VALUE_NAME = "skill_id";
  static constexpr std::string_view DIRECT_SKILL_MAT_VALUE_NAME = "skill_mat";
  static constexpr std::string_view DIRECT_SKILL_INVOKEWORD_VALUE_NAME = "skill_invokeword";
  static constexpr std::string_view DIRECT_SKILL_INVOKEVOICE_ID_VALUE_NAME = "skill_invokevoice_id";
  static constexpr std::string_view DIRECT_SKILL_NAME_VALUE_NAME = "skill_name";
  static constexpr std::string_view DIRECT_SKILL_SUBNAME_VALUE_NAME = "skill_subname";
  static constexpr std::string_view DIRECT_SKILL_LV_VALUE_NAME = "skill_lv";
  static constexpr std::string_view DIRECT_SKILL_TARGET_VALUE_NAME = "skill_target";
  static constexpr std::string_view DIRECT_SKILL_ATTR_VALUE_NAME = "skill_attr";
  static constexpr std::string_view DIRECT_SKILL_TYPE_VALUE_NAME = "skill_type";
  static constexpr std::string_view DIRECT_SKILL_PHYSICS_TYPE_VALUE_NAME = "skill_physics_type";
  static constexpr std::string_view DIRECT_POWER_VALUE_NAME = "power";
  static constexpr std::string_view DIRECT_CUTIN_KIND_VALUE_NAME = "cutin_kind";
  static constexpr std::string_view DIRECT_DROP_VALUE_NAME = "drop";
  static constexpr std::string_view DIRECT_DROP_CARD_VALUE_NAME = "drop_card";
  static constexpr std::string_view DIRECT_CARD_RARITYRANK_VALUE_NAME = "card_rarityrank";
  // A scene object as well. setBurstSkillValues sets it only when the member is a user and has a
  // panel, so for an opposing commander the variable is left as it was, and a script cannot count
  // on finding it.
  static constexpr std::string_view DIRECT_PLAYER_PANEL_VALUE_NAME = "player_panel";
  static constexpr std::string_view DIRECT_PLAYER_FACE_VALUE_NAME = "player_face";
  // A variable name like its neighbours, although the constant lacks the word VALUE; the costume
  // id below is named the same way.
  static constexpr std::string_view DIRECT_PLAYER_DRAVEL_TYPE_NAME = "player_dravel_type";
  static constexpr std::string_view DIRECT_ENEMY_IS_BOSS_VALUE_NAME = "enemy_is_boss";
  // The string shortens target to tgt while the constant spells it out, so a search through the
  // scripts has to use enemy_tgt_pos.
  static constexpr std::string_view DIRECT_ENEMY_TARGET_POS_VALUE_NAME = "enemy_tgt_pos";
  static constexpr std::string_view DIRECT_ENEMY_BOSS_OBJ_VALUE_NAME = "enemy_boss_obj";
  static constexpr std::string_view DIRECT_COSTUME_ID_NAME = "costume_id";
  static constexpr std::string_view DIRECT_BTL_END_MSG_VALUE_NAME = "btl_end_msg";
  static constexpr std::string_view DIRECT_MOVIE_NAME_VALUE_NAME = "movie_name";
  // is_burst, is_burst_skill, is_burst_skill_effect and is_burst_change_model are four separate
  // variables. Setting one leaves the others alone, so a script that reads several needs each of
  // them set.
  static constexpr std::string_view DIRECT_IS_BURST_SKILL_EFFECT_VALUE_NAME =
      "is_burst_skill_effect";
  static constexpr std::string_view DIRECT_IS_BURST_SKILL_VALUE_NAME = "is_burst_skill";
  static constexpr std::string_view DIRECT_IS_BURST_VALUE_NAME = "is_burst";
  static constexpr std::string_view DIRECT_IS_BURST_CHANGE_MODEL_VALUE_NAME =
      "is_burst_change_model";
  static constexpr std::string_view DIRECT_BURST_COSTUME_ID_VALUE_NAME = "burst_costume_id";
  // The burst deck is one leader and four subs, numbered from 1 and not from 0. They are written
  // out as constants and not as a format, so a loop over the subs has to list the names or build
  // them itself.
  static constexpr std::string_view DIRECT_BURST_DECK_LEADER_ID_VALUE_NAME = "burst_deck_leader_id";
  static constexpr std::string_view DIRECT_BURST_DECK_SUB_ID_1_VALUE_NAME = "burst_deck_sub_id1";
  static constexpr std::string_view DIRECT_BURST_DECK_SUB_ID_2_VALUE_NAME = "burst_deck_sub_id2";
  static constexpr std::string_view DIRECT_BURST_DECK_SUB_ID_3_VALUE_NAME = "burst_deck_sub_id3";
  static constexpr std::string_view DIRECT_BURST_DECK_SUB_ID_4_VALUE_NAME = "burst_deck_sub_id4";
  // The constant leaves out the word burst, but the variable the script reads is
  // burst_gauge_add_type.
  static constexpr std::string_view DIRECT_GAUGE_ADD_TYPE_VALUE_NAME = "burst_gauge_add_type";
  static constexpr std::string_view DIRECT_SUMMONS_ID_VALUE_NAME = "summons_id";
  static constexpr std::string_view DIRECT_SKILL_ROLE_KIND_MSG_VALUE_NAME = "skill_role_kind_msg";

  // The entry animations of the enemy HP gauges.
  static constexpr std::string_view ENHP_IN00_ANIM_NAME = "Battle_EnHp_In_00";
  // The arena's notifySignalShowEnemyUI plays the clip above, and not this one, on the enemies it
  // shows.
  static constexpr std::string_view ENHPL_IN00_ANIM_NAME = "Battle_EnHpL_In_00";
};

}  // namespace battle
