#pragma once

#include "engine/core/text.h"
#include "shared/global/global.h"

struct StrTableConst {
  static constexpr uint64_t genKey(int32_t main, int32_t sub, int32_t id) {
    return static_cast<uint64_t>(int64_t{main} << 42 | int64_t{sub} << 21 | int64_t{id});
  }
};

// A group of texts: a member of either table's `MAIN_ID`, or its number.
struct TextGroup {
  TextGroup(int32_t number) : id(number) {}
  template <NamedEnum MainId>
  TextGroup(MainId member) : id(toInt(member)) {}

  int32_t id;
};

// The texts of every screen, from the downloaded data. A key that it lacks is answered by the
// built-in table.
class StrTable {
 public:
  NAMED_ENUM(MAIN_ID, int32_t, SYSTEM = 0, LOGIN = 10, SAVEDATA = 11, PROTO_ERR = 99, COMMON = 100,
             CMN = 101, HOME = 110, STORY = 111, BATTLE = 112, BATTLE_BURST = 122, EXPLORE = 115,
             TEAM_BATTLE = 200, RESULT = 209, CARD_FUSION = 210, GACHA = 211, FRIEND = 212,
             CARD_INFO = 213, OPTION = 214, SHOP = 215, PRESENT_BOX = 216, MENU = 217,
             ITEM_INVENTORY = 219, DECK = 220, CARD_SELL = 221, CARD_COMMON = 222,
             CARD_WAREHOUSE = 223, CARD_INVENTORY = 224, AUTO_FUSION = 225, CARD_COLLECTION = 226,
             TITLE = 230, PVP = 240, TEAM_RACE = 241, MISSION = 250, AVATAR = 260, STAGE = 270,
             CARD_EXCAHGE = 280, TOWER_QUEST = 290, HONOR = 291, DRAVEL = 300, BRIDGE = 400,
             INTRO = 500, TUTORIAL = 501, POPUP = 600, WEB = 1000, LOBI = 1001);
  // `StrTable::COMMON` for short.
  using enum MAIN_ID;

  static constexpr std::string_view STR_TABLE_CSV_FILE_PATH = "settings/str_table.csv";

 private:
  friend struct TextTableLoad;

  static inline std::unordered_map<uint64_t, std::string> m_table;
  // The text column that the file is read with.
  static inline Global::LANGUAGE m_language = Global::LANGUAGE::JP;
  static inline bool m_is_busy = false;

 public:
  // The markup tags, tried in this order, and what each becomes in a label.
  static constexpr std::array<std::string_view, 8> tags = {
      "<br>",         "</color>",       "<color red>",   "<color green>",
      "<color blue>", "<color yellow>", "<color white>", "<color magenta>"};
  static constexpr std::array<std::string_view, 8> tags_conv = {
      "\n", "</color>", "[ff0000]", "[00ff00]", "[0000ff]", "[ffff00]", "[-]", "[ff00ff]"};

  // Raised for a key that neither table holds; the lookup then gives the empty text.
  static inline Event<int32_t, int32_t, int32_t> missing_text;

  // The callback hears whether the file was found; never, when a load is already running.
  static void initialize(Global::LANGUAGE language, Callback<void(bool)> end_callback = {});
  static void load(Callback<void(bool)> end_callback = {});
  static void clearBusy();

  // As it stands in the file.
  static std::string getString(TextGroup main_id, int32_t sub_id, int32_t str_id);
  static bool contains(TextGroup main_id, int32_t sub_id, int32_t str_id);
  // With its tags converted, and then its placeholders filled.
  template <class... Args>
  static std::string format(TextGroup main_id, int32_t sub_id, int32_t str_id,
                            const Args&... args) {
    return formatText(convTag(getString(main_id, sub_id, str_id)), args...);
  }
  // For templates: the text of a key such as "COMMON 0 10". Nothing when that is no key.
  static std::optional<std::string> resolveKey(std::string_view key);

  // Turns "<br>" and "<color red>...</color>" into a label's markup.
  static std::string convTag(std::string_view fmt);
  static int32_t getNotIncludeTagLen(std::string_view fmt);
  // Colours the attribute characters: all of them, or those after a battle hint's labels.
  static std::string ColoredString(std::string_view str);
  static std::string BattleHintAutoColor(std::string_view str);

 private:
  // A regular expression; defined where it is used, so that this header stays light.
  struct Pattern;
  // A battle hint's label, and the run of attributes after it, which line breaks may divide.
  static const Pattern enemyAttribute;
  static const Pattern weakPoint;
};

// The texts that must exist before anything has been downloaded.
class StaticStrTable {
 public:
  NAMED_ENUM(MAIN_ID, int32_t, SYSTEM = 0, LOGIN = 10, SAVEDATA = 11, PROTO_ERR = 99, COMMON = 100,
             DOWNLOAD = 218, TITLE = 230, INHERIT = 300, USER_POLICY = 310, INTRO = 500,
             WEB = 1000);
  using enum MAIN_ID;

  static constexpr std::string_view CSV_FILE_PATH = "settings/static_str_table.csv";

  static void initialize(Global::LANGUAGE language, Callback<void(bool)> end_callback = {});
  static void load(Callback<void(bool)> end_callback = {});
  static void clearBusy();

  static std::string getString(TextGroup main_id, int32_t sub_id, int32_t str_id);
  // Only the built-in groups.
  template <class... Args>
  static std::string format(MAIN_ID main_id, int32_t sub_id, int32_t str_id, const Args&... args) {
    return formatText(StrTable::convTag(getString(main_id, sub_id, str_id)), args...);
  }

 private:
  friend struct TextTableLoad;

  static inline std::unordered_map<uint64_t, std::string> m_table;
  static inline Global::LANGUAGE m_language = Global::LANGUAGE::JP;
  static inline bool m_is_busy = false;
};
