#pragma once

#include "shared/singleton/singleton.h"

namespace proto {
struct UserInfo;
}

// The few files that the client keeps for itself, each a JSON text enciphered whole: the invite
// id, and the set that a battle or explore run leaves while its end request is unanswered, so
// that the next start can send it again.
class SaveDataMgr : public TSingleton<SaveDataMgr> {
 public:
  static constexpr std::string_view SAVE_FOLDER_NAME = "save";
  static constexpr std::string_view SAVE_ID_FILE_NAME = "id.txt";
  static constexpr std::string_view SAVE_HEADER_FILE_NAME = "sh.txt";
  static constexpr std::string_view SAVE_COMMON_FILE_NAME = "cm.txt";
  static constexpr std::string_view SAVE_EXPLORE_FILE_NAME = "ex.txt";
  static constexpr std::string_view SAVE_SOLOBATTLE_FILE_NAME = "sb.txt";
  static constexpr std::string_view SAVE_TEAMBATTLE_FILE_NAME = "tb.txt";
  static constexpr std::string_view SAVE_PVP_FILE_NAME = "pv.txt";
  static constexpr std::string_view SAVE_PVP_ONLINE_FILE_NAME = "vs.txt";
  static constexpr std::string_view SAVE_TEAMRACE_FILE_NAME = "tr.txt";
  static constexpr int32_t SAVE_DATA_VERSION = 400;
  static constexpr int32_t SAVE_DATA_LOWVERSION = 400;

  NAMED_ENUM(SAVE_DATA_KIND, int32_t, NONE = -1, EXPLORE = 0, SOLOBATTLE = 1, TEAMBATTLE = 2,
             PVP = 3, PVPONLINE = 4, TEAMRACE = 5);
  NAMED_ENUM(LOAD_RESULT, int32_t, E_DATA = -6, E_COMMON = -5, E_KIND = -4, E_VERSION = -3,
             E_HEADER = -2, E_EMPTY = -1, S_EXPLORE = 0, S_SOLOBATTLE = 1, S_TEAMBATTLE = 2,
             S_PVP = 3, S_PVPONLINE = 4, S_TEAMRACE = 5);

  // The first user record from now on has its invite id stored.
  bool initialize();
  void saveID(const Ptr<proto::UserInfo>& info);
  // For the title, before anyone has logged in. Empty when none is stored, or it cannot be read.
  std::string getInviteID() const;

  // Each writes the set of its kind: the data file, the common file, and the header last.
  void saveExplore();
  void saveSoloBattle();
  void saveTeamBattle();
  void savePvP();
  void savePvPOnline();
  void saveTeamRace();
  // Puts a set back into the session once every file of it has been read. Throws for a file that
  // cannot be read or does not fit its form, and then has changed nothing.
  LOAD_RESULT load();
  // Every file of the sets; the invite id stays.
  void deleteSaveData();
  bool isExistSaveData() const { return _isExistSaveData(SAVE_HEADER_FILE_NAME); }

  int32_t version() const { return m_version; }
  const std::string& bundle_version() const { return m_bundle_version; }
  SAVE_DATA_KIND kind() const { return m_kind; }

 private:
  // Puts a file that has been read whole back into the session.
  using Restore = std::function<void()>;

  void save(SAVE_DATA_KIND kind, std::string_view prefix);
  static std::string_view dataFileOf(SAVE_DATA_KIND kind);
  static std::string _saveHeader(SAVE_DATA_KIND kind);
  static std::string _saveCommon();
  static std::string _saveExplore();
  static std::string _saveSoloBattle();
  static std::string _saveTeamBattle();
  static std::string _savePvP();
  static std::string _savePvPOnline();
  static std::string _saveTeamRace();
  static std::string dataOf(SAVE_DATA_KIND kind);
  // Each throws when the text does not fit its file, and has then changed nothing.
  void _loadHeader(std::string_view text);
  static Restore _loadCommon(std::string_view text);
  static Restore _loadExplore(std::string_view text);
  static Restore _loadSoloBattle(std::string_view text);
  static Restore _loadTeamBattle(std::string_view text);
  static Restore _loadPvP(std::string_view text);
  static Restore _loadPvPOnline(std::string_view text);
  static Restore _loadTeamRace(std::string_view text);
  static Restore loadData(SAVE_DATA_KIND kind, std::string_view text);
  bool _isValidVersion() const;

  static std::string _getDirectoryPath();
  static std::string _getFilePath(std::string_view file_name);
  static bool _isExistSaveData(std::string_view file_name);
  static void _save(std::string_view file_name, std::string_view str);
  // Nothing when there is no such file. Throws when it cannot be read or deciphered.
  static std::optional<std::string> _load(std::string_view file_name);
  static void _deleteSaveData(std::initializer_list<std::string_view> files);

  int32_t m_version = -1;
  std::string m_bundle_version;
  SAVE_DATA_KIND m_kind = SAVE_DATA_KIND::NONE;
};
