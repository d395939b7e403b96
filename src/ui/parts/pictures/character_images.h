#pragma once

#include "engine/prelude.h"
#include "shared/masterdata/game_enums.h"
#include "ui/parts/icons/icon_image.h"

struct NaviCsvData;

namespace ui::common {

// The commander in a pose and with a face, in a costume, or as the summon that stands in for them:
// the tag <DravelPicture>. A picture that is missing leaves the last one in place.
class DravelImage : public OZMComponent {
 public:
  // The groups of pictures.
  static constexpr int32_t kCommanderTopic = 30;
  static constexpr int32_t kCostumeTopic = 70;

  NAMED_ENUM(FACE, int32_t, NORMAL01 = 11, NORMAL02, GOOD01, GOOD02, GOOD03, GOOD04, BAD01, BAD02,
             BAD03, AMAZED01, AMAZED02, OTHER01, OTHER02, OTHER03, OTHER04, AMAZED03, AMAZED04,
             OTHER05, BATTLE01 = 97, BATTLE02, BATTLE03);

  // Shows nothing until `setType`. A `pict_kind` is a face, or -1.
  bool initialize(int32_t size, int32_t topic, int32_t pict_kind);
  void setImage(int32_t size, int32_t topic, int32_t pose, int32_t pict_kind);

  // Each changes one thing and keeps the rest.
  // A `DRAVEL_TYPE`, which is also the picture's character id; 0 is none.
  void setType(int32_t type);
  void setPose(int32_t pose) { setImage(m_size, m_topic, pose, m_pict_kind); }
  void setFace(FACE face) { setImage(m_size, m_topic, m_pose, toInt(face)); }
  // An id without a costume returns to the commander's own look.
  void setCostume(int32_t costume_id);
  // Takes the costume off.
  void setCardIconImage(int32_t pict_id);

  int32_t type() const { return m_type; }
  int32_t pict_kind() const { return m_pict_kind; }
  Ref<TextureWidget> img() const { return m_img; }
  // The widget that shows the picture: the summons' own while a summons shows.
  Ref<TextureWidget> shownImg() const {
    return m_summons_img && m_summons_img->enabled() ? m_summons_img : m_img;
  }
  // Picture ids.
  int32_t costume_id() const { return m_costume_pict_id; }
  int32_t summons_id() const { return m_summons_pict_id; }

  void onTemplateLoaded() override { showOnly(nullptr); }

 private:
  void reload();
  void showOnly(Ref<TextureWidget> widget);

  Ref<TextureWidget> m_img;
  Ref<TextureWidget> m_summons_img;
  int32_t m_type = 0;
  int32_t m_pose = 0;
  int32_t m_size = 0;
  int32_t m_topic = kCommanderTopic;
  int32_t m_pict_kind = -1;
  int32_t m_costume_pict_id = 0;
  int32_t m_summons_pict_id = 0;

  COMPONENT(DravelImage, OZMComponent, BIND(m_img, m_size, m_pose, m_pict_kind),
            BIND_OPTIONAL(m_summons_img));
};

// What a commander would look like in a costume: the tag <ModelPicture>.
class ModelChangeImage : public IconAsyncImage {
 public:
  bool initialize() override;
  bool isValid() const override { return m_dravel_type != DRAVEL_TYPE::NULL_; }

  // `model` is a costume's picture id, or 0 for the commander's own look.
  void setImage(int32_t model, DRAVEL_TYPE type, int32_t pose);
  void setImage(int32_t model, DRAVEL_TYPE type) { setImage(model, type, m_pose); }

 protected:
  std::string getLoadIconPath() const override;

 private:
  DRAVEL_TYPE m_dravel_type = DRAVEL_TYPE::NULL_;
  int32_t m_pose = -1;
  int32_t m_model = -1;

  COMPONENT(ModelChangeImage, IconAsyncImage);
};

// The still picture of a navigator: the tag <NaviPicture>.
class NaviImage : public IconImage {
 public:
  using IconImage::initialize;
  bool initialize(int32_t size);
  void setImage(int32_t size);
  void release() override { m_data = nullptr; }

  void setData(Ptr<const NaviCsvData> data) { _setData(std::move(data)); }
  // False for an unknown navigator. Before the table is loaded it is true, and shows later.
  bool setDataFromID(int32_t navi_id) { return _setDataFromID(navi_id); }
  const Ptr<const NaviCsvData>& data() const { return m_data; }
  bool isValid() const override { return static_cast<bool>(m_data); }

 protected:
  virtual void _setData(Ptr<const NaviCsvData> data);
  virtual bool _setDataFromID(int32_t navi_id);
  void updateImage() override;

 private:
  int32_t m_size = 0;
  Ptr<const NaviCsvData> m_data;

  COMPONENT(NaviImage, IconImage, BIND(m_size));
};

}  // namespace ui::common
