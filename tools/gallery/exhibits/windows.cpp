/*
 * Shows the game's common windows, bars and banners with sample texts, where their bare templates
 * would be empty. Small factories turn a template name and a filling function into a registered
 * exhibit; message and input windows have factories of their own on top of the general one.
 * Everything registers while the program's constants are being initialised, but the filling
 * functions run only when the gallery presents their exhibit, so whatever they need is captured by
 * value.
 */
#include "decks/costume/cmn_model_change_window.h"
#include "gallery/gallery.h"
#include "story/tutorial/tutorial_texts.h"
#include "ui/dialogs/belt_windows.h"
#include "ui/dialogs/cmn_download_bar.h"
#include "ui/dialogs/cmn_input_window.h"
#include "ui/dialogs/cmn_text_picker_window.h"
#include "ui/dialogs/cmn_window01.h"
#include "ui/dialogs/message_windows.h"
#include "ui/factory/ui_mgr.h"
#include "ui/messages/cmn_window_navi.h"
#include "ui/messages/mission_progress_message.h"
#include "ui/touch/touch_screen.h"

namespace gallery {
namespace {

using namespace ui::cmn;

// In place of the template's empty picture: what `fill` makes of its component.
template <class T>
Exhibit filled(std::string_view name, std::function<void(Ref<T>)> fill) {
  // The path is both the exhibit's name and the template to load. Since the names match,
  // collectExhibits keeps this exhibit and adds no plain picture for the template.
  const std::string path = UIMgr::getAssetPath(name);
  // The constructor does the registering, and the returned object carries no data. The copies of
  // `path` and `fill` keep the set-up valid long after this function has returned.
  return Exhibit(path, [=](Stage& stage) {
    fill(stage.show<T>(path));
    // Time for an opening animation to play: 0.8 seconds are 24 frames.
    stage.wait(0.8);
  });
}

// The message is copied into the function, as the temporary that the caller passes is gone by the
// time the window is filled.
Exhibit dialog(std::string_view name, const WindowMessage& message) {
  return filled<CmnMessageWindow>(name, [message](Ref<CmnMessageWindow> window) {
    window->fill(message);
    window->Open();
  });
}

// An input window takes its texts one by one, and only three of them: title, body and the center
// button. Texts for a left or right button would be ignored here.
Exhibit prompt(std::string_view name, const WindowMessage& message) {
  return filled<CmnInputWindow>(name, [message](Ref<CmnInputWindow> window) {
    window->SetTitleText(message.title);
    window->SetBodyText(message.text);
    window->SetCenterButtonText(message.btn_text);
    window->Open();
  });
}

// Must stay above kExhibits. Constants of one file are initialised in the order they are written,
// and the array copies this text into its messages while it is being built.
const std::string kRules =
    "Each turn you draw until you hold five cards, and your cost grows by one.<br><br>"
    "Cards of the same attribute that are played together form a <color yellow>chain</color>, "
    "which strengthens every card in it.<br><br>"
    "A fallen commander returns after two turns, unless the whole party has fallen.<br><br>"
    "Rewards that do not fit into your box are sent to the present box.";

// Each element registers itself as it is constructed; nothing reads the array afterwards. Names
// must differ, as a later entry would replace an earlier one of the same name.
const Exhibit kExhibits[] = {
    filled<CmnWindow01>(
        "Cmn_Window01",
        [](Ref<CmnWindow01> window) {
          window->showError(
              "The server could not be reached.<br>Please check your connection and try again.",
              {});
        }),
    dialog("Cmn_Window02",
           {.title = "Sell Cards",
            .text = "Sell <color yellow>3 cards</color> for 1200 Gold?<br>This cannot be undone.",
            .left_btn_text = "Sell",
            .right_btn_text = "Cancel"}),
    dialog("Cmn_Window03", {.title = "How to Play",
                            .text = kRules + "<br><br>" + kRules,
                            .left_btn_text = "Agree",
                            .right_btn_text = "Cancel"}),
    dialog("Cmn_Window04",
           {.title = "No Room Left",
            .text = "Your card box is full (52 / 50).<br>Make some room before you set out.",
            .left_btn_text = "Fuse",
            .center_btn_text = "Sell",
            .right_btn_text = "Expand"}),
    dialog("Cmn_Window06",
           {.title = "Notice", .text = "You received 1200 Gold.", .btn_text = "Close"}),
    dialog("Cmn_Window08", {.title = "How to Play", .text = kRules, .btn_text = "Close"}),
    prompt("Cmn_WindowInput", {.title = "Your Name",
                               .text = "What shall your companions call you?\nUp to 8 letters.",
                               .btn_text = "OK"}),
    prompt("Cmn_Window07",
           {.title = "Unlocked", .text = "You can now challenge the Tower.", .btn_text = "Close"}),
    filled<CmnTextPickerWindow>("Cmn_WindowPicker",
                                [](Ref<CmnTextPickerWindow> window) {
                                  window->OpenWithTextsAndIndex({"Any rank", "Rank D", "Rank C",
                                                                 "Rank B", "Rank A", "Rank S"},
                                                                2);
                                }),
    filled<CmnDownloadBar>("Cmn_DownloadBar",
                           [](Ref<CmnDownloadBar> bar) {
                             bar->initialize();
                             bar->setProgress(3, 7);
                           }),
    filled<CmnWindowNavi>("Cmn_NaviWindow",
                          [](Ref<CmnWindowNavi> window) {
                            window->open();
                            window->setTalkData(tutorial::TutorialTextCsvData::TalkCsvData{
                                .chr_id = 1,
                                .face_id = 1,
                                .msg = "Welcome back! A [ecc873]present[-] has arrived "
                                       "for you. Shall we go and see what is inside?"});
                            // Called directly, as nobody taps the window while its picture is
                            // being set up.
                            window->onClick();
                          }),
    Exhibit(UIMgr::getAssetPath("Cmn_TouchScreen"),
            [](Stage& stage) {
              // Written without `filled`, because it needs two templates: the prompt is shown over
              // a speaking navigator, and the picture goes by the prompt's name.
              const auto navi = stage.show<CmnWindowNavi>(UIMgr::getAssetPath("Cmn_NaviWindow"));
              navi->open();
              navi->setTalkData(tutorial::TutorialTextCsvData::TalkCsvData{
                  .chr_id = 1, .face_id = 0, .msg = "That is all for now."});
              const auto prompt =
                  stage.show<ui::common::TouchScreen>(UIMgr::getAssetPath("Cmn_TouchScreen"));
              // show() hangs the prompt from the center anchor. Moved with its local position
              // kept, it has the same offset, now counted from the RB anchor.
              prompt->object()->setParent(Global::getAnchor(Global::ANCHOR::RB), Keep::Local);
              prompt->show();
              stage.wait(1.5);
            }),
    filled<CmnModelChangeWindow>(
        "Cmn_WindowModelChange",
        [](Ref<CmnModelChangeWindow> window) {
          // The window is filled from the callback, once the costume data is there. The callback
          // holds its own reference to the window, so it may also run after this function has
          // returned, during the wait that follows.
          CostumeContainer::Instance()->initialize([window] {
            window->set_dravel_type(DRAVEL_TYPE::MERCENARY);
            window->onCostumeShow(
                makePtr<proto::CostumeShowReceiveData>(proto::CostumeShowReceiveData{{1, 2, 36}}),
                {});
          });
        }),
    filled<MissionProgressMessage>("Cmn_MissionInfo",
                                   [](Ref<MissionProgressMessage> banner) {
                                     banner->getComponentInChildren<Label>()->set_text(
                                         "Win three battles (1/3)");
                                     // The banner's animation is started by hand once its text is
                                     // set, so the picture shows it 0.8 seconds in.
                                     banner->getComponentInChildren<Animation>()->play();
                                   }),
    filled<CmnBeltWindow>(
        "Cmn_Belt",
        [](Ref<CmnBeltWindow> belt) { belt->SetText("The reward was sent to your present box."); }),
    filled<HonorBeltWindow>(
        "Honor_BeltWindow",
        [](Ref<HonorBeltWindow> belt) { belt->Open("New honor: Keeper of the Lanterns"); }),
};

}  // namespace
}  // namespace gallery
