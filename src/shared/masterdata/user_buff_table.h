#pragma once

#include "shared/masterdata/data_container.h"

// A buff that the player buys with items, such as the key that unlocks a boss for a while.
struct UserBuffCsvData {
  int32_t id = 0;
  int32_t itemid = 0;
  int32_t require_num = 0;
  // With the string table's tags.
  std::string not_enough_error_text;
  int32_t buff_time_sec = 0;
  FIELDS(id, itemid, require_num, not_enough_error_text, buff_time_sec);
};

class UserBuffDataContainer
    : public DataContainerBase<UserBuffDataContainer, int32_t, UserBuffCsvData> {
 public:
  static constexpr std::string_view USER_BUFF_CSV_FILE_PATH = "Container/user/user_buff.csv";

  UserBuffDataContainer() {
    addFile(std::string(USER_BUFF_CSV_FILE_PATH));
    setMissingFileWarning(kMissingFileWarning);
  }

  Ptr<const UserBuffCsvData> getUserBuffCsvData(int32_t id) const { return find(id); }
};
