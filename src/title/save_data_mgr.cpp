/*
 * Writes parts of the session to encrypted files and later puts them back. A save set is three
 * files: a header with version and kind, a common file with user, cards and decks, and one data
 * file for the kind. The public save methods differ only in the kind they pass to save, which
 * builds the texts from the live managers, seals them and writes them. load checks the header,
 * turns the two bodies into Restore actions and runs those last; its result is the kind's number.
 * A separate file keeps the invite id, written once from the user record callback.
 */
#include "title/save_data_mgr.h"

#include "app/core/app.h"
#include "app/session/game_mgr.h"
#include "assets/utility/storage_util.h"
#include "battle/results/result_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/io/files.h"
#include "net/api/json.h"
#include "shared/global/const.h"
#include "shared/global/global.h"
#include "shared/log/dbg.h"
#include "shared/secrets/aes2.h"
#include "shared/text/str_table.h"
#include "story/explore/explore_mgr.h"
#include "ui/dialogs/dialog_mgr.h"

namespace {

using Kind = SaveDataMgr::SAVE_DATA_KIND;
using Result = SaveDataMgr::LOAD_RESULT;

// Content of the id file, which belongs to no save set: deleteSaveData does not list it, so the id
// outlives the sets.
struct IdFile {
  std::string inviteid;
  FIELDS(inviteid);
};

// The kind is kept as its enumerator's name, not as a number, and is optional so that _loadHeader
// can tell a header without one and refuse it.
struct Header {
  int32_t version = 0;
  std::string bundle_version;
  std::optional<std::string> kind;
  FIELDS(version, bundle_version, kind);
};

// What a set keeps of the user record, the cards and the decks. The session's other fields are
// not the save's to change.
struct SavedUser {
  int32_t userid = 0;
  std::string name;
  int8_t active_dravel_type = 0;
  int32_t dravel_rank = 0, lv = 0, exp = 0, now_lv_exp = 0, next_lv_exp = 0, fame = 0;
  int64_t leader_card_uniqid = 0;
  int32_t leader_cardid = 0;
  std::string comment;
  int32_t ap = 0, ap_max = 0, ap_next_sec = 0, ap_heal_sec = 0;
  int32_t bp = 0, bp_max = 0, bp_next_sec = 0, bp_heal_sec = 0;
  int32_t card_max_extend = 0, card_num = 0, card_max = 0;
  int32_t friend_max = 0, friend_max_extend = 0;
  int32_t gold = 0, fp = 0, coin = 0, coin_free = 0;
  int8_t enter_state = 0, navi_type = 0;
  std::string inviteid;
  int32_t deck_max_per_dravel = 0;
  std::vector<proto::JobInfo> jobs;
  // A new field has to be listed here and copied in copyUser as well; with only one of the two it
  // does not survive a save and a load.
  FIELDS(userid, name, active_dravel_type, dravel_rank, lv, exp, now_lv_exp, next_lv_exp, fame,
         leader_card_uniqid, leader_cardid, comment, ap, ap_max, ap_next_sec, ap_heal_sec, bp,
         bp_max, bp_next_sec, bp_heal_sec, card_max_extend, card_num, card_max, friend_max,
         friend_max_extend, gold, fp, coin, coin_free, enter_state, navi_type, inviteid,
         deck_max_per_dravel, jobs);
};

struct SavedPassive {
  int32_t hp = 0, atkp = 0;
  FIELDS(hp, atkp);
};

// uniqid is the key by which putCommonBack finds the session's own copy of a card.
struct SavedCard {
  int64_t uniqid = 0;
  int32_t cardid = 0, lv = 0, lv_max = 0, exp = 0, love = 0;
  std::vector<int16_t> skill_lv;
  int32_t hp = 0, atkp = 0, intp = 0, mndp = 0;
  int32_t next_lv_exp = 0, now_lv_exp = 0, add_exp = 0, base_add_price = 0;
  int8_t is_lock = 0;
  int32_t create_time = 0;
  std::vector<SavedPassive> passive;
  FIELDS(uniqid, cardid, lv, lv_max, exp, love, skill_lv, hp, atkp, intp, mndp, next_lv_exp,
         now_lv_exp, add_exp, base_add_price, is_lock, create_time, passive);
};

// No single field names a deck; dravel_type and idx together do, and putCommonBack matches on
// both.
struct SavedDeck {
  int8_t dravel_type = 0, idx = 0, job_type = 0, leader_card_idx = 0;
  std::vector<int64_t> card_uniqid;
  std::string name;
  int8_t is_active = 0, is_rental = 0, deck_rank = 0;
  FIELDS(dravel_type, idx, job_type, leader_card_idx, card_uniqid, name, is_active, is_rental,
         deck_rank);
};

// The -1 defaults also stand in for the whole object when a save has none.
struct SelectDeck {
  int8_t select_deck_dravel_type = -1;
  int8_t select_deck_dravel_type_idx = -1;
  FIELDS(select_deck_dravel_type, select_deck_dravel_type_idx);
};

// Written as the wire writes, so that a list without elements is left out: a box without cards has
// no card list, and cannot be put back.
struct Common {
  // Optional, so that a save without a user can be told from one whose user holds only zeros.
  std::optional<SavedUser> userinfo;
  std::vector<SavedCard> cardinfo;
  std::vector<SavedDeck> deckinfo;
  std::optional<SelectDeck> selectdeck;
  FIELDS(userinfo, cardinfo, deckinfo, selectdeck);
};

struct ExploreFile {
  int8_t dravel_type = 0;
  std::string stage_name;
  std::string floor_name;
  int32_t costume_id = 0;
  FIELDS(dravel_type, stage_name, floor_name, costume_id);
};

// battle_mode is the enum's number, so the numbers of BATTLE5_MODE must stay as they are for a
// stored set to come back right.
struct SoloBattleFile {
  std::string boss_name;
  int32_t progress = 0;
  int32_t costume_id = 0;
  std::vector<std::string> input_cmds;
  std::vector<int32_t> enemy_dead_bits;
  int32_t boss_id = 0;
  bool is_win = false;
  bool is_tower = false;
  int32_t tower_id = 0;
  int32_t battle_mode = 0;
  bool is_2d = false;
  FIELDS(boss_name, progress, costume_id, input_cmds, enemy_dead_bits, boss_id, is_win, is_tower,
         tower_id, battle_mode, is_2d);
};

// Filled by position in _saveTeamBattle, so the order of the members has to match the order there.
struct TeamBattleFile {
  int64_t room_id = 0;
  std::string boss_name;
  int32_t costume_id = 0;
  FIELDS(room_id, boss_name, costume_id);
};

// Filled by position in _savePvP. The two flags stand side by side with the same type, so swapping
// them would still compile and would store a win as a retirement.
struct PvPFile {
  int32_t battle_id = 0;
  bool is_win = false;
  bool is_pvp_retire = false;
  int32_t costume_id = 0;
  int32_t pvp_battle_mode = 0;
  std::vector<std::string> input_cmds;
  FIELDS(battle_id, is_win, is_pvp_retire, costume_id, pvp_battle_mode, input_cmds);
};

// Like PvPFile, filled by position, but known by its room instead of a battle id, and without the
// retire flag.
struct PvPOnlineFile {
  int64_t room_id = 0;
  bool is_win = false;
  int32_t costume_id = 0;
  int32_t pvp_battle_mode = 0;
  std::vector<std::string> input_cmds;
  FIELDS(room_id, is_win, costume_id, pvp_battle_mode, input_cmds);
};

// A race lost or cut short must not come back as won: a set without the flag is a loss.
struct TeamRaceFile {
  int64_t floor_id = 0;
  int64_t room_id = 0;
  int32_t costume_id = 0;
  std::optional<bool> is_win;
  FIELDS(floor_id, room_id, costume_id, is_win);
};

// Used to read every file, the common one included; on writing, the common file alone takes the
// default style of toJson.
constexpr JsonStyle kStored = JsonStyle::Stored;

// The saved fields, copied one by one, to the save and back: a box of cards is saved at every
// battle's end.
template <class To, class From>
void copyUser(To& to, const From& from) {
  to.userid = from.userid;
  to.name = from.name;
  // The target type comes from the receiving side, so the same line fits both directions even
  // where the two records hold the type differently.
  to.active_dravel_type = static_cast<decltype(to.active_dravel_type)>(from.active_dravel_type);
  to.dravel_rank = from.dravel_rank;
  to.lv = from.lv;
  to.exp = from.exp;
  to.now_lv_exp = from.now_lv_exp;
  to.next_lv_exp = from.next_lv_exp;
  to.fame = from.fame;
  to.leader_card_uniqid = from.leader_card_uniqid;
  to.leader_cardid = from.leader_cardid;
  to.comment = from.comment;
  to.ap = from.ap;
  to.ap_max = from.ap_max;
  to.ap_next_sec = from.ap_next_sec;
  to.ap_heal_sec = from.ap_heal_sec;
  to.bp = from.bp;
  to.bp_max = from.bp_max;
  to.bp_next_sec = from.bp_next_sec;
  to.bp_heal_sec = from.bp_heal_sec;
  to.card_max_extend = from.card_max_extend;
  to.card_num = from.card_num;
  to.card_max = from.card_max;
  to.friend_max = from.friend_max;
  to.friend_max_extend = from.friend_max_extend;
  to.gold = from.gold;
  to.fp = from.fp;
  to.coin = from.coin;
  to.coin_free = from.coin_free;
  to.enter_state = from.enter_state;
  to.navi_type = from.navi_type;
  to.inviteid = from.inviteid;
  to.deck_max_per_dravel = from.deck_max_per_dravel;
  to.jobs = from.jobs;
}

template <class To, class From>
void copyCard(To& to, const From& from) {
  to.uniqid = from.uniqid;
  to.cardid = from.cardid;
  to.lv = from.lv;
  to.lv_max = from.lv_max;
  to.exp = from.exp;
  to.love = from.love;
  to.skill_lv = from.skill_lv;
  to.hp = from.hp;
  to.atkp = from.atkp;
  to.intp = from.intp;
  to.mndp = from.mndp;
  to.next_lv_exp = from.next_lv_exp;
  to.now_lv_exp = from.now_lv_exp;
  to.add_exp = from.add_exp;
  to.base_add_price = from.base_add_price;
  to.is_lock = from.is_lock;
  to.create_time = from.create_time;
  // The receiving card may be a copy of the session's, passives included. Without the clear, two
  // old ones and two saved ones would make four.
  to.passive.clear();
  for (const auto& passive : from.passive) {
    to.passive.push_back({.hp = passive.hp, .atkp = passive.atkp});
  }
}

template <class To, class From>
void copyDeck(To& to, const From& from) {
  // One side holds enums and the other int8_t; taking the type from the receiver lets the template
  // convert either way.
  to.dravel_type = static_cast<decltype(to.dravel_type)>(from.dravel_type);
  to.job_type = static_cast<decltype(to.job_type)>(from.job_type);
  to.idx = from.idx;
  to.leader_card_idx = from.leader_card_idx;
  to.card_uniqid = from.card_uniqid;
  to.name = from.name;
  to.is_active = from.is_active;
  to.is_rental = from.is_rental;
  to.deck_rank = from.deck_rank;
}

// The overloads of savedOf and putInto pick the copy by record type, and fix its direction:
// savedOf leads to the save, putInto back to the session.
SavedUser savedOf(const proto::UserInfo& from) {
  SavedUser to;
  copyUser(to, from);
  return to;
}

void putInto(proto::UserInfo& to, const SavedUser& from) { copyUser(to, from); }

SavedCard savedOf(const proto::CardInfo& from) {
  SavedCard to;
  copyCard(to, from);
  return to;
}

void putInto(proto::CardInfo& to, const SavedCard& from) { copyCard(to, from); }

SavedDeck savedOf(const proto::DeckInfo& from) {
  SavedDeck to;
  copyDeck(to, from);
  return to;
}

void putInto(proto::DeckInfo& to, const SavedDeck& from) { copyDeck(to, from); }

// The results that a restore writes into. Where no manager exists, one is made and initialized
// first; an existing one is not initialized again, so fields that a restore does not set keep
// their values.
ResultMgr::TempInfo& tempInfo() {
  if (!ResultMgr::getInstance()) ResultMgr::Instance()->initialize();
  return ResultMgr::Instance()->temp_info();
}

template <class T>
void replaceIfAny(std::vector<T>& into, std::vector<T> saved) {
  // A list that was empty and a list missing from the file look the same here, and both leave the
  // target alone: saved {} over {4, 5} stays {4, 5}, while saved {7} gives {7}.
  if (!saved.empty()) into = std::move(saved);
}

std::string commonText() {
  const Ptr<proto::UserInfo>& user = gameMgr().user_info();
  // Nothing can be put back without a user, so this ends the save: the Error reaches save, which
  // drops the set.
  if (!user) throw Error("there is no user record to save");
  Common common{.userinfo = savedOf(*user)};
  // Without a card manager only the user is written, and putCommonBack later refuses that text for
  // having no cards.
  if (const Ref<CardMgr> cards = CardMgr::getInstance()) {
    const CardMgr::CardShowData& box = cards->cardshow_data();
    for (const Ptr<proto::CardInfo>& card : box.cards()) common.cardinfo.push_back(savedOf(*card));
    for (const Ptr<proto::DeckInfo>& deck : box.decks) {
      // Entries of the deck list can be null. They are skipped, so the file may hold fewer decks
      // than the list has places.
      if (deck) common.deckinfo.push_back(savedOf(*deck));
    }
    common.selectdeck =
        SelectDeck{.select_deck_dravel_type = static_cast<int8_t>(cards->select_deck_dravel_type()),
                   .select_deck_dravel_type_idx = cards->select_deck_dravel_type_idx};
  }
  return toJson(common);
}

// Everything is read before anything changes, and each record starts from the session's own, so
// what the save does not hold stays as the server last sent it.
void putCommonBack(const Common& common) {
  // Both refusals come before the first change, so a save that fails them leaves user, cards and
  // decks as they were.
  if (!common.userinfo) throw Error("the common save has no user record");
  if (common.cardinfo.empty()) throw Error("the common save has no cards");
  // The work is done on a copy. The current record is not touched while the fields go in, and is
  // replaced in one step by setUserInfo below.
  const Ptr<proto::UserInfo>& current = gameMgr().user_info();
  const Ptr<proto::UserInfo> user =
      makePtr<proto::UserInfo>(current ? *current : proto::UserInfo{});
  putInto(*user, *common.userinfo);

  const Ref<CardMgr> cards = CardMgr::Instance();
  const CardMgr::CardShowData& box = cards->cardshow_data();
  CardInfos restored;
  for (const SavedCard& saved : common.cardinfo) {
    // A card that the session does not know starts from an empty record. The list is built from
    // the save alone, so a card that only the session has does not enter it.
    const Ptr<proto::CardInfo> old = box.card_list.find(saved.uniqid);
    const Ptr<proto::CardInfo> card = makePtr<proto::CardInfo>(old ? *old : proto::CardInfo{});
    putInto(*card, saved);
    restored.push_back(card);
  }
  DeckInfos decks;
  for (const SavedDeck& saved : common.deckinfo) {
    // Both parts of the key must agree: type 2 with idx 1 and type 3 with idx 1 are different
    // decks. Null entries are passed over, which makes the double dereference below valid.
    const auto old = std::ranges::find_if(box.decks, [&](const Ptr<proto::DeckInfo>& deck) {
      return deck && toInt(deck->dravel_type) == saved.dravel_type && deck->idx == saved.idx;
    });
    const Ptr<proto::DeckInfo> deck =
        makePtr<proto::DeckInfo>(old != box.decks.end() ? **old : proto::DeckInfo{});
    putInto(*deck, saved);
    decks.push_back(deck);
  }
  // Without a stored selection both values become -1.
  const SelectDeck select = common.selectdeck.value_or(SelectDeck{});

  // The session changes from here on; the checks and lookups that need its old state are all
  // above.
  gameMgr().setUserInfo(user);
  // box refers to the card manager's own data, so it must not be read for old cards or decks after
  // this call.
  cards->restoration(std::move(restored), std::move(decks),
                     static_cast<DRAVEL_TYPE>(select.select_deck_dravel_type),
                     select.select_deck_dravel_type_idx);
}

}  // namespace

bool SaveDataMgr::initialize() {
  // The folder has to exist before the callback is attached, since the first user record may
  // already write the id file.
  makeFolder(_getDirectoryPath());
  gameMgr().onUserInfoReceiveCallback += bind(this, &SaveDataMgr::saveID);
  return true;
}

void SaveDataMgr::saveID(const Ptr<proto::UserInfo>& info) {
  // An empty record leaves the callback attached, so a later one can still deliver the id.
  if (!info) return;
  try {
    _save(SAVE_ID_FILE_NAME, toJson(IdFile{info->inviteid}, JsonStyle::Stored));
  } catch (const FileError& error) {
    // The game goes on without it, and the next user record tries again.
    return Dbg::LogException(error);
  }
  Dbg::Log("Save ID:" + info->inviteid);
  // Reached only after a successful write. From then on further user records no longer touch the
  // file.
  gameMgr().onUserInfoReceiveCallback.remove(this, &SaveDataMgr::saveID);
}

std::string SaveDataMgr::getInviteID() const {
  try {
    // A missing file is read as an empty object, whose inviteid is the empty default. An
    // unreadable one ends in the handler with the same result, so callers cannot tell the two
    // apart.
    return fromJson<IdFile>(_load(SAVE_ID_FILE_NAME).value_or("{}"), JsonStyle::Stored).inviteid;
  } catch (const Error& error) {
    Dbg::LogException(error);
    return {};
  }
}

// Gives an empty name for a kind without a data file; load therefore checks the range of the kind
// before it asks.
std::string_view SaveDataMgr::dataFileOf(SAVE_DATA_KIND kind) {
  switch (kind) {
    case Kind::EXPLORE: return SAVE_EXPLORE_FILE_NAME;
    case Kind::SOLOBATTLE: return SAVE_SOLOBATTLE_FILE_NAME;
    case Kind::TEAMBATTLE: return SAVE_TEAMBATTLE_FILE_NAME;
    case Kind::PVP: return SAVE_PVP_FILE_NAME;
    case Kind::PVPONLINE: return SAVE_PVP_ONLINE_FILE_NAME;
    case Kind::TEAMRACE: return SAVE_TEAMRACE_FILE_NAME;
    default: return {};
  }
}

// Saving: each file's text.

std::string SaveDataMgr::_saveHeader(SAVE_DATA_KIND kind) {
  // _isValidVersion compares both the number and the version name on loading, so both must be
  // written from the running app.
  return toJson(Header{.version = SAVE_DATA_VERSION,
                       .bundle_version = AppInfo::GetVersionName(),
                       .kind = std::string(enumName(kind))},
                kStored);
}

std::string SaveDataMgr::_saveCommon() { return commonText(); }

std::string SaveDataMgr::_saveExplore() {
  const Ref<ExploreMgr> explores = ServiceLocator<ExploreMgr>::Instance();
  // An empty object still makes a complete set: on loading, its fields take the defaults of
  // ExploreFile.
  if (!explores) return "{}";
  const ExploreMgr::ExploreExecuteData& run = explores->exec_data();
  // A run may have no start data; the type is then NULL_ and the costume 0.
  const auto& start = run.enter_data;
  return toJson(ExploreFile{.dravel_type = static_cast<int8_t>(start ? start->dravel_type
                                                                     : DRAVEL_TYPE::NULL_),
                            .stage_name = run.stage_name(),
                            .floor_name = run.floor_name(),
                            .costume_id = start ? start->avatar.costumeid : 0},
                kStored);
}

namespace {

// What the results recorded of the battle; none when nothing was recorded.
const ResultMgr::TempInfo* recorded() {
  // getInstance makes no manager just to find it empty. The pointer leads into the manager's own
  // record, so it is used at once and not kept.
  const Ref<ResultMgr> results = ResultMgr::getInstance();
  return results && results->has_temp_info() ? &results->temp_info() : nullptr;
}

}  // namespace

std::string SaveDataMgr::_saveSoloBattle() {
  const ResultMgr::TempInfo* info = recorded();
  if (!info) return "{}";
  return toJson(SoloBattleFile{.boss_name = info->boss_name,
                               .progress = info->progress,
                               .costume_id = info->costume_id,
                               .input_cmds = info->input_cmds,
                               .enemy_dead_bits = info->enemy_dead_bits,
                               .boss_id = info->boss_id,
                               .is_win = info->is_win,
                               .is_tower = info->is_tower,
                               .tower_id = info->tower_id,
                               .battle_mode = toInt(info->battle_mode),
                               .is_2d = info->is_2d},
                kStored);
}

std::string SaveDataMgr::_saveTeamBattle() {
  const ResultMgr::TempInfo* info = recorded();
  if (!info) return "{}";
  // The values go in by position and must follow the member order of TeamBattleFile.
  return toJson(TeamBattleFile{info->room_id, info->boss_name, info->costume_id}, kStored);
}

std::string SaveDataMgr::_savePvP() {
  const ResultMgr::TempInfo* info = recorded();
  if (!info) return "{}";
  return toJson(PvPFile{info->battle_id, info->is_win, info->is_pvp_retire, info->costume_id,
                        info->pvp_battle_mode, info->input_cmds},
                kStored);
}

std::string SaveDataMgr::_savePvPOnline() {
  const ResultMgr::TempInfo* info = recorded();
  if (!info) return "{}";
  return toJson(PvPOnlineFile{info->room_id, info->is_win, info->costume_id, info->pvp_battle_mode,
                              info->input_cmds},
                kStored);
}

std::string SaveDataMgr::_saveTeamRace() {
  const ResultMgr::TempInfo* info = recorded();
  // This text has no is_win, so a race without a record comes back as a loss.
  if (!info) return "{}";
  return toJson(TeamRaceFile{info->floor_id, info->room_id, info->costume_id, info->is_win},
                kStored);
}

// The kinds here, in dataFileOf and in loadData must stay the same; a kind missing here would be
// written as an empty object.
std::string SaveDataMgr::dataOf(SAVE_DATA_KIND kind) {
  switch (kind) {
    case Kind::EXPLORE: return _saveExplore();
    case Kind::SOLOBATTLE: return _saveSoloBattle();
    case Kind::TEAMBATTLE: return _saveTeamBattle();
    case Kind::PVP: return _savePvP();
    case Kind::PVPONLINE: return _savePvPOnline();
    case Kind::TEAMRACE: return _saveTeamRace();
    default: return "{}";
  }
}

// Loading: each routine reads its file whole and hands back what puts it into the session, so
// that nothing changes before every file of the set has been read.

void SaveDataMgr::_loadHeader(std::string_view text) {
  const Header header = fromJson<Header>(text, kStored);
  // A header without a kind throws, whereas an unknown name becomes NONE below and is left to the
  // range check in load.
  if (!header.kind) throw Error("the save header names no kind");
  m_version = header.version;
  m_bundle_version = header.bundle_version;
  m_kind = Global::parseEnum(*header.kind, Kind::NONE);
}

SaveDataMgr::Restore SaveDataMgr::_loadCommon(std::string_view text) {
  // The text is parsed while the capture is made, not when the action runs. Broken text therefore
  // throws here, with the session unchanged, and the action does not depend on the view's
  // lifetime.
  return [common = fromJson<Common>(text, kStored)] { putCommonBack(common); };
}

SaveDataMgr::Restore SaveDataMgr::_loadExplore(std::string_view text) {
  return [file = fromJson<ExploreFile>(text, kStored)] {
    // A run of as many floors as a stage may have; only the first is named.
    const auto start = makePtr<proto::ExploreStartReceiveData>();
    start->dravel_type = static_cast<DRAVEL_TYPE>(file.dravel_type);
    start->stage.stage_name = file.stage_name;
    // front() below needs at least one floor, so the resize must come first and the constant must
    // not be 0.
    start->stage.floors.resize(Const::EXPLORE_STAGE_FLOOR_MAX);
    start->stage.floors.front().floor_name = file.floor_name;
    ServiceLocator<ExploreMgr>::Instance()->set_exec_data(
        ExploreMgr::ExploreExecuteData{.enter_data = start});
    // The costume was saved from the start data's avatar but is put into the results, not into the
    // run.
    tempInfo().costume_id = file.costume_id;
  };
}

// The action is mutable because it moves its lists out. It is meant to run once; on a second run
// the lists would be empty and replaceIfAny would leave the target as it is.
SaveDataMgr::Restore SaveDataMgr::_loadSoloBattle(std::string_view text) {
  return [file = fromJson<SoloBattleFile>(text, kStored)]() mutable {
    ResultMgr::TempInfo& info = tempInfo();
    info.boss_name = file.boss_name;
    info.progress = file.progress;
    info.costume_id = file.costume_id;
    replaceIfAny(info.input_cmds, std::move(file.input_cmds));
    replaceIfAny(info.enemy_dead_bits, std::move(file.enemy_dead_bits));
    info.boss_id = file.boss_id;
    info.is_win = file.is_win;
    info.is_tower = file.is_tower;
    info.tower_id = file.tower_id;
    info.battle_mode = static_cast<BATTLE5_MODE>(file.battle_mode);
    info.is_2d = file.is_2d;
  };
}

// Sets three fields only; whatever else the results already hold stays.
SaveDataMgr::Restore SaveDataMgr::_loadTeamBattle(std::string_view text) {
  return [file = fromJson<TeamBattleFile>(text, kStored)] {
    ResultMgr::TempInfo& info = tempInfo();
    info.room_id = file.room_id;
    info.boss_name = file.boss_name;
    info.costume_id = file.costume_id;
  };
}

SaveDataMgr::Restore SaveDataMgr::_loadPvP(std::string_view text) {
  return [file = fromJson<PvPFile>(text, kStored)]() mutable {
    ResultMgr::TempInfo& info = tempInfo();
    info.battle_id = file.battle_id;
    // The flags are overwritten even when the file lacks them, as false; only the command list
    // below keeps the old value when nothing was saved.
    info.is_win = file.is_win;
    info.is_pvp_retire = file.is_pvp_retire;
    info.costume_id = file.costume_id;
    info.pvp_battle_mode = file.pvp_battle_mode;
    replaceIfAny(info.input_cmds, std::move(file.input_cmds));
  };
}

SaveDataMgr::Restore SaveDataMgr::_loadPvPOnline(std::string_view text) {
  return [file = fromJson<PvPOnlineFile>(text, kStored)]() mutable {
    ResultMgr::TempInfo& info = tempInfo();
    // The room takes the place of the battle id here, and is_pvp_retire is not touched.
    info.room_id = file.room_id;
    info.is_win = file.is_win;
    info.costume_id = file.costume_id;
    info.pvp_battle_mode = file.pvp_battle_mode;
    replaceIfAny(info.input_cmds, std::move(file.input_cmds));
  };
}

SaveDataMgr::Restore SaveDataMgr::_loadTeamRace(std::string_view text) {
  return [file = fromJson<TeamRaceFile>(text, kStored)] {
    ResultMgr::TempInfo& info = tempInfo();
    info.floor_id = file.floor_id;
    info.room_id = file.room_id;
    info.costume_id = file.costume_id;
    info.is_win = file.is_win.value_or(false);
  };
}

SaveDataMgr::Restore SaveDataMgr::loadData(SAVE_DATA_KIND kind, std::string_view text) {
  switch (kind) {
    case Kind::EXPLORE: return _loadExplore(text);
    case Kind::SOLOBATTLE: return _loadSoloBattle(text);
    case Kind::TEAMBATTLE: return _loadTeamBattle(text);
    case Kind::PVP: return _loadPvP(text);
    case Kind::PVPONLINE: return _loadPvPOnline(text);
    case Kind::TEAMRACE: return _loadTeamRace(text);
    // An action that does nothing, so that load can run the result without testing it.
    default: return [] {};
  }
}

// The prefix only marks the log line of a failed save.
void SaveDataMgr::saveExplore() { save(Kind::EXPLORE, "saveExplore: "); }
void SaveDataMgr::saveSoloBattle() { save(Kind::SOLOBATTLE, "saveSoloBattle: "); }
void SaveDataMgr::saveTeamBattle() { save(Kind::TEAMBATTLE, "saveTeamBattle: "); }
void SaveDataMgr::savePvP() { save(Kind::PVP, "savePvPBattle: "); }
void SaveDataMgr::savePvPOnline() { save(Kind::PVPONLINE, "savePvPOnlineBattle: "); }
void SaveDataMgr::saveTeamRace() { save(Kind::TEAMRACE, "saveTeamRace: "); }

// Each file replaces its old one whole, and the header comes last: a set cut short has no header
// that names it, and is never loaded.
void SaveDataMgr::save(SAVE_DATA_KIND kind, std::string_view prefix) {
  const std::string_view data_file = dataFileOf(kind);
  try {
    // All three texts exist before the disk is touched. A failure while they are built comes as an
    // Error and drops the old set too, so an outdated one is not resumed.
    const std::string data = dataOf(kind);
    const std::string common = _saveCommon();
    const std::string header = _saveHeader(kind);
    // The old header goes first. Were it left, a break between the writes could pair it with new
    // data of another kind or moment.
    _deleteSaveData({SAVE_HEADER_FILE_NAME});
    const std::string sealed_data = AES2::EncryptRJ256(data);
    const std::string sealed_common = AES2::EncryptRJ256(common);
    const std::string sealed_header = AES2::EncryptRJ256(header);
    const std::array files = {
        FileContent{.path = _getFilePath(data_file), .bytes = sealed_data},
        FileContent{.path = _getFilePath(SAVE_COMMON_FILE_NAME), .bytes = sealed_common},
        FileContent{.path = _getFilePath(SAVE_HEADER_FILE_NAME), .bytes = sealed_header},
    };
    Dbg::Log(_getDirectoryPath());
    // The files are readable for the owner alone, on top of being encrypted.
    writeFiles(files, Access::OwnerOnly);
  } catch (const FileError& error) {
    // A race's set is dropped quietly whatever went wrong, as any other error drops a set.
    if (kind == Kind::TEAMRACE) {
      Dbg::LogError(std::string(prefix) + error.what());
      _deleteSaveData({SAVE_HEADER_FILE_NAME, SAVE_COMMON_FILE_NAME, data_file});
      return;
    }
    // For the other kinds a failed write is shown to the player and what lies on disk is left
    // there.
    Dbg::LogException(error);
    DialogMgr::Instance()->openBeltDialog(StrTable::getString(StrTable::MAIN_ID::PROTO_ERR, 0, 4));
  } catch (const Error& error) {
    // Reached when the session could not be turned into a set, for instance without a user record.
    // It is logged but not shown, and the files of this kind are removed.
    Dbg::LogError(std::string(prefix) + error.what());
    _deleteSaveData({SAVE_HEADER_FILE_NAME, SAVE_COMMON_FILE_NAME, data_file});
  }
}

SaveDataMgr::LOAD_RESULT SaveDataMgr::load() {
  const std::optional<std::string> header_text = _load(SAVE_HEADER_FILE_NAME);
  // A missing file or a refused header field gives a result code. Text that cannot be decrypted or
  // parsed throws instead, so callers have to expect both.
  if (!header_text) return Result::E_HEADER;
  _loadHeader(*header_text);
  if (!_isValidVersion()) return Result::E_VERSION;
  // Relies on the data kinds lying without a gap from EXPLORE to TEAMRACE. A new kind belongs
  // between them and needs its case in dataFileOf, dataOf and loadData.
  if (toInt(m_kind) < toInt(Kind::EXPLORE) || toInt(m_kind) > toInt(Kind::TEAMRACE)) {
    return Result::E_KIND;
  }
  const std::optional<std::string> common_text = _load(SAVE_COMMON_FILE_NAME);
  if (!common_text) return Result::E_COMMON;
  const std::optional<std::string> data = _load(dataFileOf(m_kind));
  if (!data) return Result::E_DATA;
  // Both bodies are parsed before either action runs, so a broken data file cannot leave the user
  // and cards already replaced.
  const Restore common = _loadCommon(*common_text);
  const Restore restore = loadData(m_kind, *data);
  // The common part goes first because it can still refuse the save; if it throws, the run or
  // battle record has not been changed.
  common();
  restore();
  // Works only while LOAD_RESULT gives each data kind the same number as SAVE_DATA_KIND.
  return static_cast<LOAD_RESULT>(toInt(m_kind));
}

// The number needs only to reach the lower bound, but the version name must match exactly, so a
// set does not survive a change of app version. An empty name is refused even if the app's own
// were empty.
bool SaveDataMgr::_isValidVersion() const {
  return m_version >= SAVE_DATA_LOWVERSION && !m_bundle_version.empty() &&
         m_bundle_version == AppInfo::GetVersionName();
}

// Clears the files of every kind, not just the current one. The header is first in the list: if a
// removal throws and ends the loop, what remains has no header and cannot be loaded.
void SaveDataMgr::deleteSaveData() {
  for (const std::string_view file :
       {SAVE_HEADER_FILE_NAME, SAVE_COMMON_FILE_NAME, SAVE_EXPLORE_FILE_NAME,
        SAVE_SOLOBATTLE_FILE_NAME, SAVE_TEAMBATTLE_FILE_NAME, SAVE_PVP_FILE_NAME,
        SAVE_PVP_ONLINE_FILE_NAME, SAVE_TEAMRACE_FILE_NAME}) {
    // Skipped files are not logged, so the log names just what was removed.
    if (!_isExistSaveData(file)) continue;
    removeFile(_getFilePath(file));
    Dbg::Log(fmt::format("Delete Save Data: {}", file));
  }
}

std::string SaveDataMgr::_getDirectoryPath() {
  return joinPath(StorageUtil::installTargetPath(), SAVE_FOLDER_NAME);
}

std::string SaveDataMgr::_getFilePath(std::string_view file_name) {
  return joinPath(_getDirectoryPath(), file_name);
}

bool SaveDataMgr::_isExistSaveData(std::string_view file_name) {
  return fileExists(_getFilePath(file_name));
}

// Writes a single sealed file outside any set. A FileError goes to the caller; saveID catches it
// and waits for the next record.
void SaveDataMgr::_save(std::string_view file_name, std::string_view str) {
  Dbg::Log(_getFilePath(file_name));
  writeFile(_getFilePath(file_name), AES2::EncryptRJ256(str), Access::OwnerOnly);
}

std::optional<std::string> SaveDataMgr::_load(std::string_view file_name) {
  // No value means only that the file is absent; load turns that into a result code for the file
  // in question. Failures to read or decrypt are not reported this way.
  if (!_isExistSaveData(file_name)) return std::nullopt;
  return AES2::DecryptRJ256(readFile(_getFilePath(file_name)));
}

void SaveDataMgr::_deleteSaveData(std::initializer_list<std::string_view> files) {
  for (const std::string_view file : files) {
    // Each file has its own try, so one that cannot be removed does not keep the others. No
    // FileError gets out, which matters because save calls this from inside its own handlers.
    try {
      removeFile(_getFilePath(file));
    } catch (const FileError& error) {
      Dbg::LogException(error);
    }
  }
}
