/*
 * Fills the standard message windows and decides what a press of their buttons does. request()
 * ties a template to a message; once the window has loaded, fill() sets its texts and adds its
 * events, with virtual steps that let each window pick the fields for its own buttons. A press
 * goes through choose(), which runs the handlers and then closes the window if autoclose is on.
 * DoInitialize() has to come before fill(), because it finds the captions that fill() writes. The
 * limit windows take their own path through limitError(), which uses the error lane and opens them
 * itself.
 */
#include "ui/dialogs/message_windows.h"

#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "engine/widgets/sprite.h"
#include "shared/text/str_table.h"
#include "ui/lists/label_clip.h"

namespace ui::cmn {

REGISTER_COMPONENT(CmnWindow02);
REGISTER_COMPONENT(CmnWindow03);
REGISTER_COMPONENT(CmnWindow04);
REGISTER_COMPONENT(CmnWindow06);
REGISTER_COMPONENT(CmnWindow08);

namespace {

constexpr std::string_view kRedButton = "Cmn_Btn21_00";
constexpr std::string_view kDisabledButton = "Cmn_Btn21_02";
constexpr std::string_view kBlueButton = "Cmn_Btn22_00";
// Written as 0 to 255 and divided down to the 0 to 1 range: 123 becomes about 0.48.
constexpr Color kRedOutline = Color(123, 31, 13, 255) / 255.0f;
constexpr Color kBlueOutline = Color(21, 58, 99, 255) / 255.0f;

// The values are text ids that limitText() passes on, so they must match the string table. Those
// without a number count on from the one before: Cards is 2, Fuse 3, Sell 4 and Extend 5.
enum class LimitText { Title = 1, Cards, Fuse, Sell, Extend, Spheres = 42, Buddies = 52 };

template <class... Args>
std::string limitText(LimitText id, const Args&... args) {
  return StrTable::format(StrTable::MAIN_ID::EXPLORE, 20, toInt(id), args...);
}

WindowMessage limitMessage(BoxKind box) {
  // Indexed by the number of the box kind, so the order here has to follow BoxKind. A kind beyond
  // the array makes at() throw.
  constexpr std::array kBodies{LimitText::Cards, LimitText::Spheres, LimitText::Buddies};
  const UiHost::BoxUsage usage = UiHost::box_usage(box);
  return {.title = limitText(LimitText::Title),
          .text = limitText(kBodies.at(toInt(box)), usage.count, usage.limit),
          .left_btn_text = limitText(LimitText::Fuse),
          .left_btn_event = UiHost::open_fusion,
          .center_btn_text = limitText(LimitText::Sell),
          .center_btn_event = [box] { UiHost::open_sale(box); },
          // Only the card box can be extended.
          .right_btn_text = limitText(LimitText::Extend),
          .right_btn_event = box == BoxKind::Card ? UiHost::extend_card_box : Action{}};
}

}  // namespace

WindowMgr::CreateData CmnMessageWindow::request(std::string_view template_name,
                                                WindowMessage message) {
  // The layer and the two events below are copied out first, because the message itself is moved
  // into `fill` afterwards.
  const Global::LAYER layer = message.layer;
  const auto missing = [close = message.close_event, gone = message.delete_event] {
    if (close) close();
    if (gone) gone();
  };
  const auto fill = [message = std::move(message)](Ref<CmnMessageWindow> window) {
    window->fill(message);
    // Added after the caller's events, so that a button's own event runs before the window closes.
    window->addButtonCloses();
  };
  // Asks for the base class, so one function serves all the templates; the virtual calls in fill()
  // reach the window's real type.
  return WindowMgr::request<CmnMessageWindow>(template_name, fill, WindowMgr::KIND::NORMAL, layer,
                                              missing);
}

void CmnMessageWindow::fill(const WindowMessage& message) {
  SetTitleText(message.title);
  SetBodyText(message.text);
  SetAutoClose(message.is_autoclose);
  fillButtons(message);
  postOpenCallback += message.open_event;
  postCloseCallback += message.close_event;
  destoroyCallback += message.delete_event;
}

void CmnMessageWindow::fillButtons(const WindowMessage& message) {
  SetLeftButtonText(message.left_btn_text);
  SetCenterButtonText(message.center_btn_text);
  SetRightButtonText(message.right_btn_text);
  onLeftButtonFunc += message.left_btn_event;
  onCenterButtonFunc += message.center_btn_event;
  onRightButtonFunc += message.right_btn_event;
}

void CmnMessageWindow::SetBodyText(std::string_view text) {
  bodyText->set_text(StrTable::convTag(text));
}

// This also drops the closing handler that a one-button window got at creation. Its button then
// closes it only if a new handler does so or autoclose is turned on.
void CmnMessageWindow::ClearButtonFunc() {
  onLeftButtonFunc.clear();
  onCenterButtonFunc.clear();
  onRightButtonFunc.clear();
  onCloseButtonFunc.clear();
}

namespace {

template <class Part>
Ref<Part> partOf(const Ref<SceneObject>& button) {
  return button ? button->getComponentInChildren<Part>(Search::All) : nullptr;
}

}  // namespace

// A button that the template lacks leaves its caption empty, and setCaption() skips it, so fill()
// can set all three captions on any window.
bool CmnMessageWindow::DoInitialize() {
  leftButtonText = partOf<Label>(leftButton);
  centerButtonText = partOf<Label>(centerButton);
  rightButtonText = partOf<Label>(rightButton);
  return true;
}

// The handler is found by name, so it has to be one of those listed under HANDLERS. An existing
// relay is reused, which lets a button be bound again.
void CmnMessageWindow::bindButton(const Ref<SceneObject>& button, std::string_view handler) {
  const auto relay = button->getOrAddComponent<ButtonMessage>();
  relay->target = object();
  relay->functionName = handler;
}

void CmnMessageWindow::setCaption(const Ref<Label>& caption, std::string_view text) {
  if (caption) caption->set_text(text);
}

void CmnMessageWindow::choose(const Event<>& handlers) {
  // The buttons are still on screen while it closes, and a second tap must not decide again.
  if (isClosing()) return;
  handlers();
  if (m_is_autoclose) Close();
}

void CmnWindow02::SetActiveLeftButton(bool active) {
  // The move below is relative to where the right button stands, so repeating the same state would
  // shift it again.
  if (leftButton->activeSelf() == active) return;
  leftButton->setActive(active);
  // The row was laid out for both: alone, the right button takes the middle between the two.
  Vec3 position = rightButton->localPosition();
  const float left_x = leftButton->localPosition().x;
  // With the left button at -100 and the right at 100, hiding gives (100 - 100) / 2 = 0, and
  // showing again gives 2 * 0 + 100 = 100. The left button keeps its place, which is what makes
  // the way back possible.
  position.x = active ? 2 * position.x - left_x : (position.x + left_x) / 2;
  rightButton->set_localPosition(position);
}

bool CmnWindow03::DoInitialize() {
  bindButton(leftButton, "OnLeftButton");
  bindButton(rightButton, "OnRightButton");
  return CmnMessageWindow::DoInitialize();
}

// This class hides the base's label with a scrolling one of the same name, so the base version
// would write to the wrong member. fill() gets here through the virtual call.
void CmnWindow03::SetBodyText(std::string_view text) { bodyText->setText(StrTable::convTag(text)); }

WindowMgr::CreateData CmnWindow04::limitError(BoxKind box) {
  const auto fill = [box](Ref<CmnWindow04> window) {
    // Each button closes first and then leads on: closing would lower the wall of the window
    // that the right one opens, and the scene that the others change to finds it gone.
    for (Event<>* handlers :
         {&window->onLeftButtonFunc, &window->onCenterButtonFunc, &window->onRightButtonFunc}) {
      *handlers += bind(window, &CmnWindow04::Close);
    }
    // Comes after the loop because handlers are appended: the close added there has to stand
    // before the event that this adds.
    window->fill(limitMessage(box));
    window->SetRightButtonEnabled(box == BoxKind::Card);
  };
  WindowMgr::CreateData request =
      WindowMgr::request<CmnWindow04>("Cmn_Window04", fill, WindowMgr::KIND::ERROR);
  // It opens at once instead of waiting for its turn in the lane. Once closed it is gone, so that
  // the lane, when its turn comes behind another error, does not show it again.
  request.createCb = [prepare = std::move(request.createCb)](Ref<SceneObject> obj) {
    // The request's own callback runs first, so that its work on the object is done before the
    // window opens. It gets a null object too, and only the steps after it are skipped.
    prepare(obj);
    const Ref<CmnWindow04> window = obj ? obj->getComponent<CmnWindow04>() : nullptr;
    if (!window) return;
    window->postCloseCallback += bind(window, [obj] { destroy(obj); });
    window->Open();
  };
  return request;
}

// The collider goes with the sprite, so a button that looks disabled takes no press either.
void CmnWindow04::SetRightButtonEnabled(bool enabled) {
  rightButton->getComponent<BoxCollider>()->set_enabled(enabled);
  rightButton->getComponentInChildren<Sprite>()->set_spriteName(enabled ? kRedButton
                                                                        : kDisabledButton);
}

void CmnWindow04::OnCloseButton() {
  CmnMessageWindow::OnCloseButton();
  // Closes the window even when autoclose is off, where the base only runs the handlers.
  Close();
}

bool CmnWindow06::DoInitialize() {
  bindButton(centerButton, "OnCenterButton");
  return findButtonParts();
}

// Kept apart from the binding so that CmnWindow08, whose template binds the button already, can
// use this part alone.
bool CmnWindow06::findButtonParts() {
  centerButtonSprite = partOf<Sprite>(centerButton);
  return CmnMessageWindow::DoInitialize();
}

// Reads btn_text and btn_event, not the centre fields, although the button is the centre one: a
// message for this window that fills center_btn_text shows no caption from it.
void CmnWindow06::fillButtons(const WindowMessage& message) {
  SetCenterButtonText(message.btn_text);
  onCenterButtonFunc += message.btn_event;
}

void CmnWindow06::addButtonCloses() { onCenterButtonFunc += bind(this, &CmnWindow06::Close); }

// Sprite and caption outline change together, so that the outline always suits the button's
// colour.
void CmnWindow06::SetCenterButtonSprite(BtnSprite color) {
  const bool is_blue = color == BtnSprite::Blue;
  centerButtonSprite->set_spriteName(is_blue ? kBlueButton : kRedButton);
  centerButtonText->set_effectColor(is_blue ? kBlueOutline : kRedOutline);
}

}  // namespace ui::cmn
