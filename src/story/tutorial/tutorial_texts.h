#pragma once

#include "net/api/core/session.h"
#include "shared/masterdata/data_container.h"

namespace tutorial {

// A kind's script below "script/tutorial/". Its texts have the same name.
std::string_view scriptFileName(TUTORIAL_FLAG kind);

// One line of the navigator.
struct TutorialTextCsvData {
  struct TalkCsvData {
    int32_t id = 0;
    int32_t chr_id = 0;
    int32_t face_id = 0;
    std::string msg;
    FIELDS(id, chr_id, face_id, msg);
  };

  TUTORIAL_FLAG tutorialKind{};
  TalkCsvData textData;
};

// The lines of all tutorials, from one file for each.
class TutorialTextContainer : public DataContainerBase<TutorialTextContainer> {
 public:
  using Row = Ptr<const TutorialTextCsvData>;

  TutorialTextContainer();
  void clear() override;

  Row getTutorialTextCsvData(TUTORIAL_FLAG kind, int32_t text_id) const;
  std::vector<Row> getTutorialTextCsvDatas(TUTORIAL_FLAG kind) const;

 private:
  void loadCsvData(TUTORIAL_FLAG kind, CSV& row);

  std::vector<Row> m_tutorial_text_list;
};

}  // namespace tutorial
