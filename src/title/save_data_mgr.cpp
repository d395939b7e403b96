#include "title/save_data_mgr.h"

#include "app/session/game_mgr.h"
#include "assets/utility/storage_util.h"
#include "engine/io/files.h"
#include "net/api/json.h"
#include "shared/log/dbg.h"
#include "shared/secrets/aes2.h"

namespace {

struct IdFile {
  std::string inviteid;
  FIELDS(inviteid);
};

}  // namespace

bool SaveDataMgr::initialize() {
  makeFolder(_getDirectoryPath());
  gameMgr().onUserInfoReceiveCallback += bind(this, &SaveDataMgr::saveID);
  return true;
}

void SaveDataMgr::saveID(const Ptr<proto::UserInfo>& info) {
  if (!info) return;
  try {
    _save(SAVE_ID_FILE_NAME, toJson(IdFile{info->inviteid}, JsonStyle::Stored));
  } catch (const FileError& error) {
    // The game goes on without it, and the next user record tries again.
    return Dbg::LogException(error);
  }
  Dbg::Log("Save ID:" + info->inviteid);
  gameMgr().onUserInfoReceiveCallback.remove(this, &SaveDataMgr::saveID);
}

std::string SaveDataMgr::getInviteID() const {
  try {
    return fromJson<IdFile>(_load(SAVE_ID_FILE_NAME).value_or("{}"), JsonStyle::Stored).inviteid;
  } catch (const Error& error) {
    Dbg::LogException(error);
    return {};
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

void SaveDataMgr::_save(std::string_view file_name, std::string_view str) {
  Dbg::Log(_getFilePath(file_name));
  writeFile(_getFilePath(file_name), AES2::EncryptRJ256(str), Access::OwnerOnly);
}

std::optional<std::string> SaveDataMgr::_load(std::string_view file_name) {
  if (!_isExistSaveData(file_name)) return std::nullopt;
  return AES2::DecryptRJ256(readFile(_getFilePath(file_name)));
}

void SaveDataMgr::_deleteSaveData(std::initializer_list<std::string_view> files) {
  for (const std::string_view file : files) removeFile(_getFilePath(file));
}
