/*
 * Opens question and notice dialogs from one template and reports the pressed button through the
 * answer kept in each view. Opening one places it beside the dialogs already there, fills in its
 * texts and returns its id. A button closes the dialog and then calls the answer, while dismissing
 * only closes it. Captions are shared state, read when a dialog opens.
 */
#include "engine/widgets/native_dialog.h"

#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"
#include "engine/templates/template.h"
#include "engine/widgets/label.h"

namespace engine {
namespace {

constexpr std::string_view kTemplate = "system/NativeDialog";
// Each dialog has its own place in the world, out of the other dialogs' sight.
constexpr float kPlaceApart = 10'000;

struct Captions {
  std::string decide = "OK";
  std::string cancel = "Cancel";
  std::string close = "Close";
};

}  // namespace

// The root of the dialog's template, which brings its own camera.
class NativeDialogView : public Component {
 public:
  int32_t id = 0;
  NativeDialog::Answer answer;

  void show(std::string_view title, std::string_view message, const Captions& captions,
            bool isQuestion) {
    m_title->set_text(title);
    // A question passes an empty title, which hides the whole bar.
    m_titleBar->setActive(!title.empty());
    m_message->set_text(message);
    m_decideCaption->set_text(captions.decide);
    m_cancelCaption->set_text(captions.cancel);
    m_closeCaption->set_text(captions.close);
    m_questionButtons->setActive(isQuestion);
    m_noticeButtons->setActive(!isQuestion);
  }
  // Does not touch the answer, so a dismissed dialog never reports one.
  void close() {
    object()->setActive(false);
    destroy(object());
  }
  void OnCancel() { finish(false); }

 private:
  void OnDecide() { finish(true); }
  void finish(bool decided) {
    // Closing comes first, so the dialog is already inactive when the answer runs and perhaps
    // opens another.
    close();
    answer.take()(decided);
  }

  Ref<SceneObject> m_titleBar;
  Ref<Label> m_title;
  Ref<Label> m_message;
  Ref<SceneObject> m_questionButtons;
  Ref<SceneObject> m_noticeButtons;
  Ref<Label> m_decideCaption;
  Ref<Label> m_cancelCaption;
  Ref<Label> m_closeCaption;
  COMPONENT(NativeDialogView, Component,
            BIND(m_titleBar, m_title, m_message, m_questionButtons, m_noticeButtons,
                 m_decideCaption, m_cancelCaption, m_closeCaption),
            HANDLERS(OnDecide, OnCancel));
};

REGISTER_COMPONENT(NativeDialogView);

namespace {

Captions captions;
// Unlike the captions, this is not put back on a reset, so an id kept from before does not match a
// newer dialog.
int32_t nextId = 0;

const FrameSystem kForget(Phase::Reset, [] { captions = {}; });

int32_t open(std::string_view title, std::string_view message, bool isQuestion,
             NativeDialog::Answer answer) {
  // Collected before the new dialog is created, so that the last one found is not the new one
  // itself.
  const std::vector<Ref<NativeDialogView>> others = SceneObject::findComponents<NativeDialogView>();
  const Ref<SceneObject> root = Resources::require<Template>(kTemplate)->instantiate();
  root->surviveLoads();
  if (!others.empty()) {
    // If the last dialog found stands at x 10,000, this one goes to 20,000. Its camera's depth is
    // one higher, which puts it in front.
    root->setLocalX(others.back()->object()->localPosition().x + kPlaceApart);
    root->getComponentInChildren<Camera>()->depth =
        others.back()->getComponentInChildren<Camera>()->depth + 1;
  }
  const Ref<NativeDialogView> view = root->getComponent<NativeDialogView>();
  view->id = nextId++;
  view->answer = std::move(answer);
  view->show(title, message, captions, isQuestion);
  return view->id;
}

}  // namespace

void NativeDialog::setCaptions(std::string decide, std::string cancel, std::string close) {
  // Dialogs that are already open keep the captions they were shown with.
  captions = {std::move(decide), std::move(cancel), std::move(close)};
}

int32_t NativeDialog::ask(std::string_view message, Answer answer) {
  return open("", message, true, std::move(answer));
}

int32_t NativeDialog::notify(std::string_view title, std::string_view message, Answer answer) {
  return open(title, message, false, std::move(answer));
}

void NativeDialog::dismiss(int32_t id) {
  // Searching by id, rather than keeping a reference, makes an unknown id simply match nothing.
  for (const Ref<NativeDialogView>& view : SceneObject::findComponents<NativeDialogView>()) {
    if (view->id == id) view->close();
  }
}

}  // namespace engine
