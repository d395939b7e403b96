/*
 * Runs the sub-story screen, which goes from a character to that character's sections and on to
 * the stories of one section. The chosen index of each level is kept in the story manager, and
 * every lower level is looked up through the ones above it, so an index must be stored before the
 * next list is filled. PostStart requests the data and OnUpdate builds the lists once when the
 * manager is idle. retbtn holds the level shown and decides what the back control does. The
 * picture beside the lists is created on first use and then reused.
 */
#include "story/select/st_sub_sl.h"

#include "app/scene/simple_scene_mgr.h"
#include "assets/file_loader.h"
#include "assets/pictures/texture_mgr.h"
#include "cards/box/card_mgr.h"
#include "engine/input/relays.h"
#include "shared/sound/sound.h"
#include "shared/types/element_or.h"
#include "story/menu/sub_story_items.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_states.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/factory/ui_mgr.h"

using namespace proto;
using State = StSubSl::State;

REGISTER_COMPONENT(StSubSl);

namespace {

constexpr int32_t kLargePicture = 60;
constexpr int32_t kFullPicture = 10;

StoryMgr& stories() { return *StoryMgr::Instance(); }

// Adds the UI_InOut when the object has none; a missing object gives null, which slideIn and
// slideOut skip.
Ref<UI_InOut> slideOf(const Ref<SceneObject>& obj) {
  return obj ? obj->getOrAddComponent<UI_InOut>() : nullptr;
}

void slideIn(const Ref<UI_InOut>& part) {
  if (part) part->ChangeInOut(UI_InOut::ANIMATION::In);
}

void slideOut(const Ref<UI_InOut>& part) {
  if (part) part->ChangeInOut(UI_InOut::ANIMATION::Out);
}

// Returns a copy, and an empty character while there is no data, so callers can look at its
// sections without a check of their own.
StorySubCharaInfo selectedCharacter() {
  if (!stories().chara_storyinfo) return {};
  return elementOr(stories().chara_storyinfo->characters, stories().substory_main_idx);
}

StorySubSectionInfo selectedSection() {
  return elementOr(selectedCharacter().sections, stories().substory_cha_idx);
}

}  // namespace

// The buttons, slides and pickers are looked up here because the lists are filled later through
// what is found now.
Routine StSubSl::PreStart() {
  if (!StoryMgr::getInstance()) StoryMgr::Instance()->initialize();
  if (const Ref<SceneObject> icon = btn_StSubSlHomeBtn->findChild("BackHome/BackHome")) {
    btn_back = icon->getComponent<Sprite>();
  }
  SetButtonMessage();
  SetInOutAnim();
  SetDynamicList();
  co_await nextFrame();
}

Routine StSubSl::PostStart() {
  TextureMgr::loadAsyncSceneBg("05_Image_Assets/bg/Bg_Cmn00", "Bg_StSubSl00/Bg_StSubSl00");
  // Not awaited: OnUpdate waits for is_busy to clear before it reads the result.
  stories().StorySubShowSend();
  const Pending<> shown =
      cardMgr().CardShowSend({.is_send_sphr_show = true, .is_send_buddy_show = true});
  co_await shown;
  co_await cardMgr().CardCategoryGetSend();
  co_await nextFrame();
}

void StSubSl::OnUpdate() {
  if (reading || stories().is_busy) return;
  SetSubStory_Main();
  reading = true;
}

// The spinner and the picture were created at run time through UIMgr, and are destroyed here with
// the scene. The story manager is kept only when the story scene comes next, which plays what was
// chosen here.
void StSubSl::onDestroyed() {
  if (m_load) destroy(m_load);
  if (m_card_icon) destroy(m_card_icon->object());
  if (sceneMgr().next_scene_id() != SCENE_STORY) {
    if (const Ref<StoryMgr> mgr = StoryMgr::getInstance()) mgr->release();
  }
  SceneBaseBehaviour::onDestroyed();
}

// The handlers are bound by name as text, so renaming returnBtnClick or startBtnClick means
// changing these strings too; the compiler does not notice a mismatch.
void StSubSl::SetButtonMessage() {
  if (const Ref<SceneObject> home = btn_StSubSlHomeBtn->findChild("BackHome")) {
    ButtonMessage::add(home, ButtonMessage::Trigger::OnClick, object(), "returnBtnClick");
  }
  if (const Ref<SceneObject> start = btn_StSubSlSideBtn->findChild("Start")) {
    ButtonMessage::add(start, ButtonMessage::Trigger::OnClick, object(), "startBtnClick");
  }
}

void StSubSl::SetInOutAnim() {
  inout_chrList = slideOf(StSubSlChrList);
  inout_main = slideOf(StSubSlMainList);
  inout_sub = slideOf(StSubSlSubList);
  inout_chr = slideOf(StSubSlChr);
  inout_btn_homeBtn = slideOf(btn_StSubSlHomeBtn);
  inout_btn_sideBtn = slideOf(btn_StSubSlSideBtn);
}

void StSubSl::SetDynamicList() {
  const auto pickerOf = [](const Ref<SceneObject>& list) -> Ref<ui::common::DynamicPicker> {
    const Ref<SceneObject> child = list ? list->findChild("DynamicPicker") : nullptr;
    return child ? child->getComponentInChildren<ui::common::DynamicPicker>() : nullptr;
  };
  sChrList = pickerOf(StSubSlChrList);
  sMainList = pickerOf(StSubSlMainList);
  sSubList = pickerOf(StSubSlSubList);
}

// Going through 0 makes the count change even when the new list is as long as the old one. The
// index is set last, once the items it refers to exist.
void StSubSl::refill(ui::common::DynamicPicker& list, int32_t count, int32_t index) {
  list.setItemCount(0);
  list.setItemCount(count);
  list.updateItems();
  list.setItemIndex(index, false);
}

// Fills the character list and goes straight on to the sections of character 0, so the screen
// opens on the section list.
void StSubSl::SetSubStory_Main() {
  slideIn(inout_main);
  slideIn(inout_btn_homeBtn);
  if (!stories().chara_storyinfo) return;
  stories().substory_main_idx = 0;
  refill(*sMainList, static_cast<int32_t>(stories().chara_storyinfo->characters.size()), 0);
  SubStoryMainPanelClick();
}

// Opens the sections of the character in substory_main_idx. The control shows the home sprite,
// since the back control leads from this level to the home scene.
void StSubSl::SubStoryMainPanelClick() {
  StSubSlMainList->setActive(false);
  StSubSlSubList->setActive(false);
  slideIn(inout_chrList);
  slideIn(inout_btn_homeBtn);
  backBtnSprite(false);
  SetSubStory_ChrList();
  retbtn = State::ReturnMain;
}

// The section index is reset before the picture is chosen, because an index left from another
// character could lie beyond this one's sections.
void StSubSl::SetSubStory_ChrList() {
  slideIn(inout_btn_homeBtn);
  stories().substory_cha_idx = 0;
  refill(*sChrList, static_cast<int32_t>(selectedCharacter().sections.size()), 0);
  SubStoryChrPanelSelect();
}

// A character without sections leaves the picture as it is.
void StSubSl::SubStoryChrPanelSelect() {
  if (!selectedCharacter().sections.empty()) SetChrBack(selectedSection().pictid);
}

// Opens the stories of the chosen section. The start control slides in only at this level, and the
// back control now returns to the section list, so its sprite changes.
void StSubSl::SubStoryChrPanelClick() {
  SubStoryChrPanelSelect();
  StSubSlChrList->setActive(false);
  slideIn(inout_sub);
  slideIn(inout_btn_homeBtn);
  slideIn(inout_btn_sideBtn);
  backBtnSprite(true);
  SetSubStory_Sub();
  retbtn = State::ReturnChrList;
}

void StSubSl::SetSubStory_Sub() {
  const StorySubSectionInfo section = selectedSection();
  stories().substory_sub_idx = 0;
  // Opens the list at the first new story: if the first two are not new and the third is, the
  // index is 2. Without a new story it is 0. Both iterators come from the same local copy, which
  // must outlive the search.
  const auto first_new = std::ranges::find_if(section.stories, &StorySubInfoEx::IsNew);
  const auto index = first_new == section.stories.end()
                         ? 0
                         : static_cast<int32_t>(first_new - section.stories.begin());
  refill(*sSubList, static_cast<int32_t>(section.stories.size()), index);
}

void StSubSl::backBtnSprite(bool back) {
  if (btn_back) btn_back->set_spriteName(back ? "SideBtn_Back_00" : "SideBtn_Home_00");
}

// From the stories it returns to the sections without refilling them, so the picker is left as it
// was. ReturnMain has no case of its own and falls to the default, the home scene. ReturnSub just
// changes the state, and ExploreEnter ignores the press.
void StSubSl::returnBtnClick() {
  if (!isInitialized()) return;
  switch (retbtn) {
    case State::ReturnChrList:
      slideIn(inout_chrList);
      StSubSlSubList->setActive(false);
      slideIn(inout_btn_homeBtn);
      slideOut(inout_btn_sideBtn);
      backBtnSprite(false);
      retbtn = State::ReturnMain;
      return;
    case State::ReturnSub: retbtn = State::ReturnChrList; return;
    case State::ExploreEnter: return;
    default: sceneMgr().setNextSceneID(SCENE_HOME);
  }
}

// Nothing is sent while another request runs or when the index lies outside the section. A locked
// story opens the dialog with its unlock text and leaves story_id unchanged.
void StSubSl::startBtnClick() {
  if (!stories().chara_storyinfo || stories().is_busy) return;
  const StorySubSectionInfo section = selectedSection();
  const int32_t index = stories().substory_sub_idx;
  if (index < 0 || index >= std::ssize(section.stories)) return;
  const StorySubInfo& story = section.stories[index];
  if (StorySubInfoEx::IsLock(story)) return ui::story::openUnlockDialog(story.unlock_text);
  stories().story_id = story.story_subid;
  stories().StorySubStartSend(StoryMgr::MODE::SUB_STORY, false, 0, 0);
}

// The character's picture, with a spinner while it loads.

void StSubSl::SetChrBack(int32_t pict_id) {
  // Moving between sections with the same picture neither loads nor slides anything again.
  if (pict_id == m_current_pict_id) return;
  // std::exchange sets the flag as it tests it, so the spinner is requested once even if this runs
  // again before it arrives.
  if (!m_load && !std::exchange(m_load_obj, true)) {
    UIMgr::create2DAsync("Loading_Load02", {m_loadlink}, bind(this, &StSubSl::onCreate2DLoading),
                         this);
  }
  if (m_card_icon) {
    SetImage(pict_id);
  } else if (!std::exchange(m_load_card_icon, true)) {
    UIMgr::create2DAsync("Card/Card60_00", {link_chr60},
                         bind(this,
                              [this, pict_id](Ref<SceneObject> obj) {
                                if (!obj) {
                                  // Nothing was created, so the flag is cleared and a later call
                                  // for another picture can ask again.
                                  m_load_card_icon = false;
                                  return;
                                }
                                m_card_icon = obj->getComponent<ui::common::PictImage>();
                                if (!m_card_icon) return destroy(obj);
                                // The handlers are attached before the first SetImage, so the
                                // spinner also follows the first load.
                                m_card_icon->notifyLoadStart += bind(this, &StSubSl::OnLoad);
                                m_card_icon->notifyLoadEnd += bind(this, &StSubSl::OnLoadEnd);
                                SetImage(pict_id);
                              }),
                         this);
  }
  slideIn(inout_chr);
  m_current_pict_id = pict_id;
}

// An id of -1 sets no image. The large picture is used when its file exists, or when there is no
// file loader to ask; otherwise the full one is. The parent link is changed together with the
// size, as each size has its own place.
void StSubSl::SetImage(int32_t pictID) {
  if (pictID == -1 || !m_card_icon) return;
  const bool has_large =
      !ServiceLocator<FileLoader>::getInstance() ||
      fileLoader().isExistFile(TextureMgr::getCardIconPictIDName(pictID, kLargePicture));
  const int32_t size = has_large ? kLargePicture : kFullPicture;
  SceneObjectMgr::setTransform(m_card_icon->object(), has_large ? link_chr60 : link_chr10, true,
                               true);
  m_card_icon->setImage(pictID, size, false);
}

// The picture may start or finish loading before the spinner exists. OnLoad and OnLoadEnd keep the
// state in m_load_active, and it is applied here when the spinner arrives.
void StSubSl::onCreate2DLoading(Ref<SceneObject> obj) {
  m_load = obj;
  if (obj) obj->setActive(m_load_active);
}

void StSubSl::OnLoad() {
  m_load_active = true;
  if (m_load) m_load->setActive(true);
}

void StSubSl::OnLoadEnd() {
  m_load_active = false;
  if (m_load) m_load->setActive(false);
}

// The character rows.

namespace ui::story {

REGISTER_COMPONENT(StSubSl_MainListItem);

// Child objects are looked up by path, and a missing one leaves its member null, which the other
// methods test for.
void StSubSl_MainListItem::onCreate() {
  DynamicPickerItem::onCreate();
  m_instance = StSubSl::getInstance();
  btnBase = object()->findChild("Content/Base")
                ? object()->findChild("Content/Base")->getComponent<Sprite>()
                : nullptr;
  if (const Ref<SceneObject> label = object()->findChild("Content/Label_Text")) {
    labelText = label->getComponent<Label>();
  }
  if (m_instance) sMainList = m_instance->characterPicker();
}

// False means that no character belongs to this index, either because the data is absent or
// because the index is out of range.
bool StSubSl_MainListItem::updateItem() {
  const Ref<StoryMgr> mgr = StoryMgr::getInstance();
  if (!mgr || !mgr->chara_storyinfo) return false;
  if (m_index < 0 || m_index >= std::ssize(mgr->chara_storyinfo->characters)) return false;
  if (labelText) labelText->set_text("");
  PanelSelect();
  return true;
}

void StSubSl_MainListItem::PanelSelect() {
  if (btnBase) btnBase->set_spriteName(panelList[isSelectItem() ? 1 : 0]);
}

// Selecting a row stores its index without opening it. The sprite is updated for a row that loses
// the selection too.
void StSubSl_MainListItem::notifySelect(bool selected) {
  if (selected) StoryMgr::Instance()->substory_main_idx = m_index;
  PanelSelect();
}

void StSubSl_MainListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  if (hit) {
    // Must come before SubStoryMainPanelClick, which fills the section list from the character
    // stored here.
    StoryMgr::Instance()->substory_main_idx = m_index;
    Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f);
    if (m_instance) m_instance->SubStoryMainPanelClick();
  }
  PanelSelect();
}

}  // namespace ui::story
