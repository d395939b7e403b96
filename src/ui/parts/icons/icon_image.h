#pragma once

#include "engine/input/box_collider.h"
#include "engine/prelude.h"
#include "engine/widgets/texture_widget.h"
#include "shared/singleton/ozm_component.h"
#include "ui/looks/texture_cut_off.h"

namespace ui::common {

// The tint of an icon that is filtered out or cannot be chosen.
inline constexpr Color kDimmed{0.5f, 0.5f, 0.5f, 1};

// Shows or hides a part of an icon, if its template has that part.
template <class Part>
void showPart(Ref<Part> part, bool is_shown) {
  if (!part) return;
  if constexpr (std::is_same_v<Part, SceneObject>) {
    part->setActive(is_shown);
  } else {
    part->object()->setActive(is_shown);
  }
}

// A picture over an optional background, both loaded by name. Only the answers to its last request
// count. An icon may be filled while it is still inactive.
class IconImage : public OZMComponent {
 public:
  virtual bool initialize();
  // Forgets what it was given to show.
  virtual void release() {}
  virtual bool isValid() const { return true; }

  void setImage() { updateImage(); }
  virtual void updateImage();
  bool is_load_end() const { return m_is_load_end; }

  // Off lets the touch through to the row or button that holds the icon.
  void setEnableBoxCol(bool enable);
  // Gives its widgets copies of their materials.
  virtual void independentMaterial();

  void onTemplateLoaded() override { hidePictures(); }
  void onDestroyed() override;

 protected:
  using OnPicture = Callback<void(Ptr<Texture>)>;

  // Asked only while it is valid. An empty name is no picture.
  virtual std::string getLoadIconPath() const { return {}; }
  virtual std::string getLoadIconBGPath() const { return {}; }
  // Asks for the background: by default the one named above, when it names one.
  virtual void requestBackground(const OnPicture& on_loaded);
  virtual void requestPicture(const std::string& path, const OnPicture& on_loaded);
  virtual void setLoadingDisplay();
  // Each takes nothing for a picture that is missing.
  virtual void _onLoadIcon(const Ptr<Texture>& texture);
  virtual void _onLoadBG(const Ptr<Texture>& texture);
  virtual void postLoadIcon() {}

  void showPicture(const Ptr<Texture>& texture);
  // The mask on the object of `m_img` through which the picture is drawn, for icons that have one.
  virtual Ref<TextureCutOff> pictureMask() const { return {}; }
  // For an icon that asks for its own pictures: drops the answers still to come to earlier ones,
  // and marks the load as under way.
  void startOwnLoad();
  // The end of every answered picture request: the spinner hidden and the end reported.
  void endLoad();
  // The base's answer to a picture request that the icon makes itself.
  OnPicture answerIcon() { return whileCurrent(bind(this, &IconImage::onLoadIcon)); }
  // Has `take` hear an answer, unless the icon has been given another picture by then.
  OnPicture whileCurrent(OnPicture take);

  Ref<TextureWidget> m_img;
  Ref<BoxCollider> m_img_boxcol;
  Ref<TextureWidget> m_bg_img;
  bool m_is_load_end = false;
  // Emptied when the picture asked for has arrived.
  std::string m_last_load_icon_path;

 public:
  // A picture that comes from the cache raises only the second.
  Event<> notifyLoadStart;
  Event<> notifyLoadEnd;

 protected:
  // The picture asked for last, kept after it has arrived; empty for none.
  std::string m_requested_icon_path;

 private:
  // Also drops the answers that are still to come.
  void hidePictures();
  void onLoadIcon(const Ptr<Texture>& texture);
  void onLoadBG(const Ptr<Texture>& texture);

  uint32_t m_request = 0;

  COMPONENT(IconImage, OZMComponent, BIND_OPTIONAL(m_img, m_bg_img, m_img_boxcol));
};

// An icon with a spinner that turns while its picture is on its way.
class IconAsyncImage : public IconImage {
 public:
  // Where the spinner goes from now on.
  void overwriteLoadingLink(Ref<SceneObject> link);

  void onDestroyed() override;

 protected:
  void setLoadingDisplay() override;
  void postLoadIcon() override { showPart(m_loading_obj_link, false); }

 private:
  void adoptSpinner(Ref<SceneObject> spinner);

  Ref<SceneObject> m_loading_obj_link;
  Ref<SceneObject> m_loading_obj;

  COMPONENT(IconAsyncImage, IconImage, BIND_OPTIONAL(m_loading_obj_link));
};

// The icon of a table row, such as a card's, and optionally of one owned copy of it. Binding always
// redraws the marks, but loads the picture only when it is another one.
template <class Row, class Info>
class RecordImage : public IconAsyncImage {
 public:
  using RowType = Row;
  using InfoType = Info;

  using IconAsyncImage::initialize;
  bool initialize(int32_t size) {
    m_size = size;
    return initialize();
  }

  const Ptr<const Row>& data() const { return m_data; }
  const Ptr<Info>& info() const { return m_info; }
  bool isValid() const override { return static_cast<bool>(m_data); }

  void setData(Ptr<const Row> data) { show(std::move(data), nullptr); }
  // False, with no picture, when the table or the box has no such thing.
  bool setDataFromID(int32_t id) {
    m_info = nullptr;
    return _setDataFromID(id);
  }
  bool setDataFromUniqID(int64_t uniq_id) { return _setDataFromUniqID(uniq_id); }

  void release() override {
    m_info = nullptr;
    m_data = nullptr;
  }

 protected:
  virtual Ptr<const Row> findRow(int32_t id) const = 0;
  virtual Ptr<Info> findOwned(int64_t uniq_id) const = 0;
  virtual int32_t rowIdOf(const Info& info) const = 0;

  // Draws all but the picture. `drawRow` is called only with a row, `drawRecord` in any case.
  virtual void drawRow() {}
  virtual void drawRecord() {}

  // A derived icon adds its own work to a binding by replacing these.
  virtual bool _setDataFromID(int32_t id) { return show(findRow(id), nullptr); }
  // The box's record wins over a copy that the icon shows; one that the box lacks is kept.
  virtual bool _setDataFromUniqID(int64_t uniq_id) {
    Ptr<Info> owned = findOwned(uniq_id);
    if (!owned && isShowing(uniq_id)) owned = m_info;
    return setDataFromInfo(std::move(owned));
  }

  virtual void _setData(Ptr<const Row> data, bool is_other_copy) {
    const bool is_same_row = data && m_data && data->id == m_data->id;
    m_data = std::move(data);
    if (!is_same_row || (is_other_copy && getLoadIconPath() != m_requested_icon_path))
      updateImage();
    if (m_data) drawRow();
  }

  bool setDataFromInfo(Ptr<Info> info) { return _setDataFromInfo(std::move(info)); }
  // Binds a record and its row; a null one unbinds both.
  virtual bool _setDataFromInfo(Ptr<Info> info) {
    return show(info ? findRow(rowIdOf(*info)) : nullptr, info);
  }
  bool isShowing(int64_t uniq_id) const {
    return uniq_id != 0 && m_info && m_info->uniqid == uniq_id;
  }
  bool isLocked() const { return m_info && m_info->is_lock != 0; }
  int32_t level() const { return m_info ? m_info->lv : 1; }

  // The size code in its pictures' names.
  int32_t m_size = 0;
  Ptr<Info> m_info;
  Ptr<const Row> m_data;

 private:
  bool show(Ptr<const Row> data, Ptr<Info> info) {
    const bool is_found = static_cast<bool>(data);
    const bool is_other_copy = !info || !isShowing(info->uniqid);
    m_info = std::move(info);
    _setData(std::move(data), is_other_copy);
    drawRecord();
    return is_found;
  }

  COMPONENT(RecordImage, IconAsyncImage, BIND(m_size));
};

}  // namespace ui::common
