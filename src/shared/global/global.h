#pragma once

#include "shared/global/date_time.h"

namespace engine {
class BoxCollider;
}

namespace Detail {

// The member of an enumeration that bears exactly this name: no trimming, no case folding, no
// numbers. On failure `result` is zero, which need not be a member.
template <NamedEnum T>
class EnumConv {
 public:
  EnumConv() = delete;

  static bool TryParse(std::string_view s, T& result) {
    const auto found = dics().find(s);
    result = found == dics().end() ? T{} : found->second;
    return found != dics().end();
  }

  // Every declared name of `T`, placeholders and counts included, made at the first conversion.
  static const std::unordered_map<std::string_view, T>& dics() {
    static const std::unordered_map<std::string_view, T> names = build();
    return names;
  }

 private:
  static std::unordered_map<std::string_view, T> build() {
    const std::span<const EnumTable::Member> members = enumTable<T>().members();
    std::unordered_map<std::string_view, T> names;
    // Sized once, so that filling it never grows it.
    names.reserve(members.size());
    for (const EnumTable::Member& member : members) names.emplace(member.name, T(member.value));
    return names;
  }
};

}  // namespace Detail

// An enumeration value that no member has. Lookups report a failure through their result, so
// nothing raises this of its own accord.
class UndefinedEnumValueException : public engine::Error {
 public:
  UndefinedEnumValueException() : Error("undefined enumeration value") {}
  explicit UndefinedEnumValueException(const std::string& message) : Error(message) {}
  UndefinedEnumValueException(const std::string& message, std::exception_ptr inner)
      : Error(message), m_inner(std::move(inner)) {}

  // The error that led to this one, if any.
  const std::exception_ptr& inner() const { return m_inner; }

 private:
  std::exception_ptr m_inner;
};

// Constants and small utilities that every part of the game uses.
class Global {
 public:
  NAMED_ENUM(LANGUAGE, int32_t, JP, EN, sizeof_LANGAUGE);
  NAMED_ENUM(ANCHOR, int32_t, LT, T, RT, L, C, R, LB, B, RB);
  NAMED_ENUM(LAYER, int32_t, N_BG, N_FX, N_FX_TOP, N, N_LBL, N_NUM, N_TOP, BTL_BG, BTL_FX4,
             BTL_FX4_TOP, BTL_ENEMY, BTL_FX3, BTL_FX3_TOP, BTL_N3, BTL_N3_LBL, BTL_DECK, BTL_FX2,
             BTL_FX2_TOP, BTL_N2_NUM, BTL_N, BTL_N_NUM, BTL_N_LBL, BTL_FX, BTL_FX_TOP, BTL_FADE, A0,
             A0_LBL, B0, B0_LBL, FX2, FX2_TOP, FX, FX_TOP, FADE, C0, C0_LBL, WEB, TOP, STAGE_ICON,
             MOVIE, EV_FILTER_FRONT, EV_FILTER_BACK, N_FX_TUTORIAL, sizeof_LAYER);

  static constexpr std::string_view key_uuid = "uuid";
  static constexpr std::string_view key_pre_uuid = "pre_uuid";
  static constexpr std::string_view RES_ROOT_PATH = "";
  static constexpr std::string_view ASSETS_URL = "";
  static constexpr int32_t ASSETS_VERSION = 0;
  static constexpr std::string_view SOUND_HEAD_FILE_PATH = "android/sound/";

  static constexpr int32_t SECOND = 1;
  static constexpr int32_t MINUTE = 60 * SECOND;
  static constexpr int32_t HOUR = 60 * MINUTE;
  static constexpr int32_t DAY = 24 * HOUR;
  static constexpr float TIMESCALE_SYSTEM_DEFAULT = 1;
  static constexpr float TIMESCALE_SYSTEM_STOP = 0;
  static constexpr float TIMESCALE_SYSTEM_SLOW = 0.5f;
  static constexpr float TIMESCALE_GAME_DEFAULT = 1;
  static constexpr float CARDINFO_OPEN_TIME = 0.3f;

  static constexpr int32_t K_BYTE = 1024;
  static constexpr int32_t M_BYTE = 1024 * K_BYTE;
  static constexpr int32_t G_BYTE = 1024 * M_BYTE;
  // In megabytes.
  static constexpr int32_t LOW_SPEC_MEMORY_SIZE = 200;
  static constexpr int32_t HIGH_SPEC_MEMORY_SIZE = 600;
  static constexpr uint32_t HIGH_SPEC_CACHE_LINE = 100 * M_BYTE;
  static constexpr uint32_t LOW_SPEC_CACHE_LINE = 60 * M_BYTE;

  // The names of the scene files.
  static constexpr std::string_view SCENE_TITLE_NAME = "Title";
  static constexpr std::string_view SCENE_HOME_NAME = "Home";
  static constexpr std::string_view SCENE_INTRO = "Intro";
  static constexpr std::string_view SCENE_INTRO_SLPL_NAME = "IntroSlPl";
  static constexpr std::string_view SCENE_PARTY_NAME = "Party";
  static constexpr std::string_view SCENE_GETITEM_NAME = "GetItem";
  static constexpr std::string_view SCENE_BATTLE_NAME = "Battle";
  static constexpr std::string_view SCENE_BATTLE_UI_NAME = "BattleUI";
  static constexpr std::string_view SCENE_BATTLE_TEAMUI_NAME = "TeamBtUI";
  static constexpr std::string_view SCENE_STORY_SELECT_NAME = "StMainSl";
  static constexpr std::string_view SCENE_SUBSTORY_SELECT_NAME = "StSubSl";
  static constexpr std::string_view SCENE_STORY_NAME = "Story";
  static constexpr std::string_view SCENE_RESULT_NAME = "Result";
  static constexpr std::string_view SCENE_STAGE_NAME = "Explore";
  static constexpr std::string_view SCENE_DECK_NAME = "Deck";
  static constexpr std::string_view SCENE_CARDEXPFUSION_NAME = "Fusion";
  static constexpr std::string_view SCENE_CARDEVOFUSION_NAME = "FusionEv";
  static constexpr std::string_view SCENE_CARDFUSIONRESULT_NAME = "FusionRe";
  static constexpr std::string_view SCENE_CARDSELL_NAME = "CardSell";
  static constexpr std::string_view SCENE_GACHARESULT_NAME = "GachaRe";
  static constexpr std::string_view SCENE_TEAM_ROOM_NAME = "TeamRm";
  static constexpr std::string_view SCENE_DOWNLOAD = "Download";
  static constexpr std::string_view SCENE_FRIEND = "Friend";
  static constexpr std::string_view SCENE_PROFILE_BG_NAME = "ProfileBG";
  static constexpr std::string_view SCENE_CARDCL_NAME = "CardCl";
  static constexpr std::string_view SCENE_SHOP_NAME = "Shop";
  static constexpr std::string_view SCENE_ITEMINVENTORY_NAME = "ItemInve";
  static constexpr std::string_view SCENE_PRESENT_NAME = "Present";
  static constexpr std::string_view SCENE_TEAM_START_ONE_NAME = "TeamStOne";
  static constexpr std::string_view SCENE_TEAM_START_MAKE_NAME = "TeamStMake";
  static constexpr std::string_view SCENE_TEAM_START_SEARCH_NAME = "TeamStSearch";
  static constexpr std::string_view SCENE_PVP_START_NPC_NAME = "PvPStNPC";
  static constexpr std::string_view SCENE_MISSION_NAME = "Mission";
  static constexpr std::string_view SCENE_AVATAR_NAME = "Avatar";
  static constexpr std::string_view SCENE_AVATAR_SHOP_NAME = "AvatarShop";
  static constexpr std::string_view SCENE_AVATAR_RESULT_NAME = "AvatarResult";
  static constexpr std::string_view SCENE_CHAT_EDIT_NAME = "ChatEdit";
  static constexpr std::string_view SCENE_TEAMRACE_ENTRY_NAME = "TeamRaceEntry";
  static constexpr std::string_view SCENE_TEAMRACE_MATCHING_NAME = "TeamRaceMatching";
  static constexpr std::string_view SCENE_STAGE_START_NAME = "StageSt";
  static constexpr std::string_view SCENE_CARD_EXCHANGE_NAME = "CardExchange";
  static constexpr std::string_view SCENE_COMEBACK_NAME = "Comeback";
  static constexpr std::string_view SCENE_TOWER_QUEST_ENTRY_NAME = "TowerQuestEntry";
  static constexpr std::string_view SCENE_STORY_MENU_NAME = "StoryMenu";
  static constexpr std::string_view SCENE_EVENT_PAGE = "EventPage";
  static constexpr std::string_view SCENE_TEAM_START_ALCHEMIST_NAME = "TeamStAlchemist";
  static constexpr std::string_view SCENE_EMPTY = "Empty";
  static constexpr std::string_view SCENE_MEDIAHOST_NAME = "MediaHost";
  static constexpr std::string_view SCENE_MENU_NAME = "Menu";
  static constexpr std::string_view SCENE_GACHA_NAME = "Gacha";
  static constexpr std::string_view SCENE_DECK_SELECT_NAME = "DeckSl";
  static constexpr std::string_view SCENE_TEAM_SELCTPALYER_NAME = "TeamSlPl";
  static constexpr std::string_view SCENE_CARDINVENTORY_NAME = "CardInve";
  static constexpr std::string_view SCENE_PROFILE_NAME = "Profile";
  static constexpr std::string_view SCENE_CARDINFO_NAME = "CardInfo";
  static constexpr std::string_view SCENE_SPHRINFO_NAME = "SphereInfo";
  static constexpr std::string_view SCENE_BUDDYINFO_NAME = "BuddyInfo";
  static constexpr std::string_view SCENE_CHAT_NAME = "Chat";
  static constexpr std::string_view SCENE_TEAM_SELECTSTAGE_NAME = "TeamSlSt";
  static constexpr std::string_view SCENE_TEAM_LOBBY_NAME = "TeamLo";
  static constexpr std::string_view SCENE_ADVERTISE_NAME = "Advertise";
  static constexpr std::string_view SCENE_CHAT_SELECT_NAME = "ChatSelect";
  static constexpr std::string_view SCENE_STAGE_SELECT_NAME = "StageSl";
  static constexpr std::string_view SCENE_STAGE_INFO_NAME = "StageInfo";
  static constexpr std::string_view SCENE_RACECONFIRM_NAME = "RaceSl";
  static constexpr std::string_view SCENE_LINEUP_SELECT_NAME = "LineupSl";
  static constexpr std::string_view SCENE_TOWER_QUEST_RANKING_NAME = "TowerQuestRanking";
  static constexpr std::string_view SCENE_TOWER_QUEST_SELECT_NAME = "TowerQuestSelect";

  static constexpr std::string_view UI_ROOT_NAME = "UI Root (2D)";
  static constexpr std::string_view UI_CAMERA_NAME = "Camera";
  static constexpr std::string_view MAIN_CAMERA_NAME = "Main Camera";
  static constexpr std::string_view UI_ANCHOR_LT_NAME = "Left Top Anchor";
  static constexpr std::string_view UI_ANCHOR_T_NAME = "Top Anchor";
  static constexpr std::string_view UI_ANCHOR_RT_NAME = "Right Top Anchor";
  static constexpr std::string_view UI_ANCHOR_L_NAME = "Left Anchor";
  static constexpr std::string_view UI_ANCHOR_C_NAME = "Center Anchor";
  static constexpr std::string_view UI_ANCHOR_R_NAME = "Right Anchor";
  static constexpr std::string_view UI_ANCHOR_LB_NAME = "Left Bottom Anchor";
  static constexpr std::string_view UI_ANCHOR_B_NAME = "Bottom Anchor";
  static constexpr std::string_view UI_ANCHOR_RB_NAME = "Right Bottom Anchor";

  // Decimal text with an optional sign, and white space around it. Nothing when it is none, or out
  // of range. For the fixed-width integers, `float` and `double`.
  template <class T>
  static std::optional<T> tryParse(std::string_view s);

  static int16_t parseShort(std::string_view s, int16_t def = 0) { return parseOr(s, def); }
  static int32_t parseInt(std::string_view s, int32_t def = 0) { return parseOr(s, def); }
  static uint32_t parseUInt(std::string_view s, uint32_t def = 0) { return parseOr(s, def); }
  static int64_t parseLong(std::string_view s, int64_t def = 0) { return parseOr(s, def); }
  static float parseFloat(std::string_view s, float def = 0) { return parseOr(s, def); }
  static double parseDouble(std::string_view s, double def = 0) { return parseOr(s, def); }
  // These store the value, or the default, in `o`, and answer 0, or -1 when the text is no number.
  static int32_t parseShort(int16_t& o, std::string_view s, int16_t def) {
    return parseInto(o, s, def);
  }
  static int32_t parseInt(int32_t& o, std::string_view s, int32_t def) {
    return parseInto(o, s, def);
  }
  static int32_t parseUInt(uint32_t& o, std::string_view s, uint32_t def) {
    return parseInto(o, s, def);
  }
  static int32_t parseLong(int64_t& o, std::string_view s, int64_t def) {
    return parseInto(o, s, def);
  }
  static int32_t parseFloat(float& o, std::string_view s, float def) {
    return parseInto(o, s, def);
  }
  static int32_t parseDouble(double& o, std::string_view s, double def) {
    return parseInto(o, s, def);
  }

  template <NamedEnum T>
  static T parseEnum(std::string_view s, T def) {
    T member{};
    return !s.empty() && Detail::EnumConv<T>::TryParse(s, member) ? member : def;
  }
  template <NamedEnum T>
  static int32_t parseEnum2Int(std::string_view s, int32_t def) {
    T member{};
    return !s.empty() && Detail::EnumConv<T>::TryParse(s, member) ? toInt(member) : def;
  }

  // These cut at separators outside quotes or brackets, which stay in the fields.
  static std::vector<std::string> splitString(std::string_view str, char separator, char close);
  static std::vector<std::string> bisectString(std::string_view str, char separator, char close);
  static std::vector<std::string> splitString(std::string_view str, char separator,
                                              std::string_view close_s, std::string_view close_e);
  // Appends views of the fields, after at most `max_cuts` cuts.
  static void cutFields(std::string_view str, char separator, char close,
                        std::vector<std::string_view>& fields, size_t max_cuts = SIZE_MAX);

  // A whole number with its digits grouped in threes, as "-1,234,567".
  static std::string groupDigits(int64_t value);
  // Seconds as "1 01:01:01". A unit that is not shown is not taken out of the next one.
  static std::string convIntToTime(int32_t t, bool d, bool h, bool m, bool s);
  // Seconds after the first day of year 1 as "1/01/01 00:00:00".
  static std::string convIntToDate(int32_t t, bool y, bool d, bool h, bool m, bool s);

  struct UnixTime {
    static constexpr DateTime UnixEpoch = DateTime::fromUnix(0);

    // Whole seconds since the epoch, truncated toward zero.
    static int64_t ToUnixTime(DateTime time) {
      return (time.ToUniversalTime() - UnixEpoch).ticks / TimeSpan::kTicksPerSecond;
    }
    // Universal; a time past either end of the calendar stops at that end.
    static DateTime FromUnixTime(int64_t unixTime) {
      const int64_t seconds =
          clampTo(unixTime, DateTime::kFirstUnixSecond, DateTime::kLastUnixSecond);
      return UnixEpoch + TimeSpan{seconds * TimeSpan::kTicksPerSecond};
    }
  };

  template <class... Values>
  static constexpr uint32_t convValuesToFlags(Values... values) {
    return (0u | ... | (1u << (static_cast<int32_t>(values) & 31)));
  }
  static void setFlags(uint32_t& o, uint32_t flags, uint32_t mask) {
    o = (flags & mask) | (o & ~mask);
  }
  static constexpr bool bit_and(int32_t flags, int32_t pos) { return (flags >> (pos & 31)) & 1; }
  static constexpr bool bit_and_long(int64_t flags, int32_t pos) {
    return (flags >> (pos & 63)) & 1;
  }

  static bool isSystemMemoryHigh();
  static bool isSystemMemoryLow() { return false; }
  // In bytes: what the loaded assets occupy, the sound output's buffers and the movies being
  // played. The sum wraps.
  static uint32_t getUsedMemory();
  static uint32_t getCacheLine();

  // These two ask the start-up settings, and are defined beside them.
  static std::string TOLV_BRIDGE_URL();
  static std::string TOLV_BRIDGE_UPDATE_URL();
  static void WebGLSyncFS();

  // The screen in pixels and in UI units: measured on first use, and again by `calcScreen`.
  static float SCREEN_W();
  static float SCREEN_H();
  static float UISCREEN_W();
  static float UISCREEN_H();
  static float SCREEN_W_HALF();
  static float SCREEN_H_HALF();
  static float UISCREEN_W_HALF();
  static float UISCREEN_H_HALF();
  static void calcScreen();

  // Searches by name on every call.
  static Ref<Camera> getMainCamera();
  static Ref<SceneObject> getUIRoot();
  static Ref<Camera> getUICamera();
  static std::string_view getAnchorName(ANCHOR anchor);
  static Ref<SceneObject> getAnchor(ANCHOR anchor);
  // Finds the anchor from an object that lies somewhere below it.
  static Ref<SceneObject> getAnchorInverse(Ref<SceneObject> start_trans, ANCHOR anchor);
  static float getLayerZ(LAYER layer);

  static Rect getSafeArea();
  static bool isConvSafeArea() { return false; }
  // The width of a 16:9 view at the UI camera's height, and whether the screen is wider.
  static float getConvUICamearaWidth();
  static bool isConvUICamearaAspect();

  // Engine screen: pixels from the bottom left. Widgets screen: the local space of an anchor, by
  // default the top left one. UI screen: UI units from the top left, y downwards. Without the
  // camera or anchor that it needs, a conversion returns its input.
  static Vec3 convPosEngineScreenTo3D(Vec3 pos);
  static Vec3 convPosEngineScreenToWidgetsScreen(Vec3 pos);
  static Vec3 convPos3DToRoot2DAnchor(Vec3 pos, ANCHOR anchor = ANCHOR::LT);
  static Vec3 convPos3DToEngineScreen(Ref<Camera> cam, Vec3 pos);
  static Vec3 convPos3DToWidgetsScreen(Ref<Camera> cam, Vec3 pos);
  static Vec3 convWidgetsScreenToEngineScreen(Vec3 pos, ANCHOR anchor = ANCHOR::LT);
  // `pos` is a UI object's position in the world.
  static Vec3 convWidgetsScreenToUIScreen(Vec3 pos);
  // The offset that keeps a rectangle with this top left corner on the screen.
  static Vec3 calcUIScreenToInUIScreenRevise(Vec3 pos, Vec3 size);
  static Vec3 convUIScreenToInUIScreen(Vec3 pos, Vec3 size);
  // Generous: the box reaches its whole size to each side of the object.
  static bool checkInBoxColliderToWidgetsScreen(Ref<BoxCollider> box, Vec3 pos);
  static Vec3 getCharaPosition(std::string_view position);

  // Reads 60 whatever was set.
  static int32_t targetFrameRate() { return 60; }
  static void set_targetFrameRate(int32_t rate) { Time::set_targetFrameRate(rate); }

 private:
  static void _calcScreen();
  // A screen measure, measuring first when the measures are stale.
  static float measured(const float& measure);
  // The world's reset forgets the caches with the objects they point at.
  friend void forgetGlobalScreen();

  static Ref<SceneObject> m_uiroot_obj;
  static Ref<Camera> m_ui_cam;
  // The eight screen measures below are valid.
  static bool m_calced_screen;
  // In pixels, and half of each.
  static float m_screen_w, m_screen_h, m_screen_wh, m_screen_hh;
  // In UI units, and half of each.
  static float m_uiscreen_w, m_uiscreen_h, m_uiscreen_wh, m_uiscreen_hh;

  template <class T>
  static T parseOr(std::string_view s, T def) {
    return s.empty() ? def : tryParse<T>(s).value_or(def);
  }
  template <class T>
  static int32_t parseInto(T& o, std::string_view s, T def) {
    const std::optional<T> value = tryParse<T>(s);
    o = value.value_or(def);
    return value ? 0 : -1;
  }
};
