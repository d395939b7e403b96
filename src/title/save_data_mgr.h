#pragma once

#include "shared/singleton/singleton.h"

namespace proto {
struct UserInfo;
}

// The few files that the client keeps for itself, each a JSON text enciphered whole.
class SaveDataMgr : public TSingleton<SaveDataMgr> {
 public:
  static constexpr std::string_view SAVE_FOLDER_NAME = "save";
  static constexpr std::string_view SAVE_ID_FILE_NAME = "id.txt";

  // The first user record from now on has its invite id stored.
  bool initialize();
  void saveID(const Ptr<proto::UserInfo>& info);
  // For the title, before anyone has logged in. Empty when none is stored, or it cannot be read.
  std::string getInviteID() const;

 private:
  static std::string _getDirectoryPath();
  static std::string _getFilePath(std::string_view file_name);
  static bool _isExistSaveData(std::string_view file_name);
  static void _save(std::string_view file_name, std::string_view str);
  // Nothing when there is no such file. Throws when it cannot be read or deciphered.
  static std::optional<std::string> _load(std::string_view file_name);
  static void _deleteSaveData(std::initializer_list<std::string_view> files);
};
