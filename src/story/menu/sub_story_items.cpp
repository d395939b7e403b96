/*
 * Fills the rows of a character's section list and of a section's story list, and reacts to taps
 * and scrolling on them. Both kinds of row work from the indexes in StoryMgr: a section row writes
 * substory_cha_idx, a story row writes substory_sub_idx. A story row copies the chosen section
 * when it is created, so the section must be chosen before the story rows exist. Section rows talk
 * to their screen through ISubStoryInstance, because the story menu and StSubSl show the same list
 * but differ in picker and voices. Lookups give an empty optional for a missing list or an index
 * out of range, and the rows then show or do nothing.
 */
#include "story/menu/sub_story_items.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "engine/core/text.h"
#include "shared/sound/sound.h"
#include "shared/text/str_table.h"
#include "shared/types/element_or.h"
#include "shared/types/param.h"
#include "story/menu/story_menu.h"
#include "story/menu/story_menu_items.h"
#include "story/playback/story_mgr.h"
#include "story/playback/story_states.h"
#include "story/select/st_sub_sl.h"
#include "ui/dialogs/dialog_mgr.h"

using namespace proto;
using Status = CPKMgr::DOWNLOAD_STATUS;

namespace ui::story {

REGISTER_COMPONENT(StSubSl_ChrListItem);
REGISTER_COMPONENT(StSubSl_SubListItem);

namespace {

constexpr int32_t kSizeTexts = 20;
constexpr int32_t kLockTexts = 10;
// The story menu's page that a finished download returns to.
constexpr int32_t kSectionPage = 3;

// Returns a copy of the section at substory_main_idx and substory_cha_idx. Both indexes are
// checked against signed sizes, so -1 and an index equal to the size give nullopt: with three
// sections, 0 to 2 are accepted.
std::optional<StorySubSectionInfo> selectedSection() {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  if (!stories || !stories->chara_storyinfo) return std::nullopt;
  const auto& characters = stories->chara_storyinfo->characters;
  if (stories->substory_main_idx < 0 || stories->substory_main_idx >= std::ssize(characters)) {
    return std::nullopt;
  }
  const auto& sections = characters[stories->substory_main_idx].sections;
  if (stories->substory_cha_idx < 0 || stories->substory_cha_idx >= std::ssize(sections)) {
    return std::nullopt;
  }
  return sections[stories->substory_cha_idx];
}

class StoryMenuStoryInstance final : public StSubSl_ChrListItem::ISubStoryInstance {
 public:
  explicit StoryMenuStoryInstance(Ref<StoryMenu> menu) : m_menu(menu) {}
  Ref<common::DynamicPicker> GetPicker() const override {
    // The menu's list is found by its object name, so renaming that object leaves the rows without
    // a picker and none of them is drawn as selected.
    const Ref<SceneObject> list = SceneObject::find("SubStory_ChrList");
    return list ? list->getComponentInChildren<common::DynamicPicker>() : nullptr;
  }
  void SubStoryChrPanelClick() override {
    if (m_menu) m_menu->SubStoryChrPanelClick();
  }
  void SubStoryChrPanelSelect() override {
    // Reads substory_cha_idx through selectedSection, so the row must store its index before it
    // makes this call.
    if (const auto section = selectedSection(); section && m_menu) {
      m_menu->SetCharaImage(section->pictid);
    }
  }
  bool hasSound() const override { return true; }

 private:
  Ref<StoryMenu> m_menu;
};

// Passes the calls on to the select screen, which supplies its own picker and has no voices; rows
// here therefore skip the sound button's updates.
class StSubStoryInstance final : public StSubSl_ChrListItem::ISubStoryInstance {
 public:
  explicit StSubStoryInstance(Ref<StSubSl> scene) : m_scene(scene) {}
  Ref<common::DynamicPicker> GetPicker() const override {
    return m_scene ? m_scene->sectionPicker() : nullptr;
  }
  void SubStoryChrPanelClick() override {
    if (m_scene) m_scene->SubStoryChrPanelClick();
  }
  void SubStoryChrPanelSelect() override {
    if (m_scene) m_scene->SubStoryChrPanelSelect();
  }
  bool hasSound() const override { return false; }

 private:
  Ref<StSubSl> m_scene;
};

void decide() { Sound::onShotSE(Sound::SE_ID::BUTTON_DECIDE00, 1.0f); }

}  // namespace

// Either field is enough: num 0 with a reward_typeid of 7 is a reward, while a default with both
// at 0 is not.
bool hasReward(const RewardInfo& reward) { return reward.num > 0 || reward.reward_typeid != 0; }

bool showsRewardMark(const RewardInfo& reward) {
  using enum REWARD_TYPE;
  return hasReward(reward) && (reward.type == CARD || reward.type == CARD_STACK ||
                               reward.type == ITEM || reward.type == COIN);
}

bool showsItemFrame(const RewardInfo& reward) {
  return hasReward(reward) &&
         (reward.type == REWARD_TYPE::ITEM || reward.type == REWARD_TYPE::COIN);
}

// Tests a range of the enum, from EXP up to but not including the closing sizeof_REWARD_TYPE, so
// the result depends on the order of the REWARD_TYPE values. A type placed before EXP gets no
// taken mark.
bool isTakenMarkReward(const RewardInfo& reward) {
  return hasReward(reward) && reward.type >= REWARD_TYPE::EXP &&
         reward.type < REWARD_TYPE::sizeof_REWARD_TYPE;
}

void openUnlockDialog(const std::string& unlock_text) {
  DialogMgr::Instance()->openOneBtnDialog(StrTable::getString(StrTable::STORY, kLockTexts, 20),
                                          StrTable::convTag(unlock_text),
                                          StrTable::getString(StrTable::COMMON, 0, 12));
}

// Sections.

StSubSl_ChrListItem::StSubSl_ChrListItem() = default;
StSubSl_ChrListItem::~StSubSl_ChrListItem() = default;

// The story menu wins when both screens exist. With neither, m_instance stays null, which the
// other methods check for before use.
void StSubSl_ChrListItem::onCreate() {
  DynamicPickerItem::onCreate();
  if (const Ref<StoryMenu> menu = StoryMenu::getInstance()) {
    m_instance = std::make_unique<StoryMenuStoryInstance>(menu);
  } else if (const Ref<StSubSl> scene = StSubSl::getInstance()) {
    m_instance = std::make_unique<StSubStoryInstance>(scene);
  }
  m_sprite_list.clear();
  // Looks for Slot01 to Slot10 and skips those the template lacks. The list closes up over a gap:
  // without Slot03, the sprite of Slot04 sits at index 2 and marks the third story.
  for (int32_t slot = 1; slot <= kStorySlots; ++slot) {
    const Ref<SceneObject> found = m_story_slot->findChild(formatText("Slot{0:d2}", slot));
    if (const Ref<Sprite> sprite = found ? found->getComponent<Sprite>() : nullptr) {
      m_sprite_list.push_back(sprite);
    }
  }
  if (m_instance) m_chara_story_list = m_instance->GetPicker();
}

// Looks the section up anew on each call, so the row follows a change of substory_main_idx without
// being created again.
std::optional<StorySubSectionInfo> StSubSl_ChrListItem::section() const {
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  if (!stories || !stories->chara_storyinfo) return std::nullopt;
  const StorySubCharaInfo character =
      elementOr(stories->chara_storyinfo->characters, stories->substory_main_idx);
  if (m_index < 0 || m_index >= std::ssize(character.sections)) return std::nullopt;
  return character.sections[m_index];
}

std::string StSubSl_ChrListItem::cpkFileName() const {
  if (!m_instance || !m_instance->hasSound()) return "";
  return formatText(SoundMgr::CHARACTER_VOICE_FILE_NAME_FORMAT, sectionId());
}

int32_t StSubSl_ChrListItem::sectionId() const {
  const auto shown = section();
  return shown ? shown->story_sub_sectionid : 0;
}

bool StSubSl_ChrListItem::updateItem() {
  const auto shown = section();
  if (!shown) return false;
  if (shown->story_sub_section_type == 1) decoration->setActive(true);
  if (shown->story_sub_section_type == 0) decoration->setActive(false);
  m_chara_name_label->set_text(shown->section_title);
  // Marks left from a section shown here before are hidden first, since the loop below only turns
  // marks on.
  for (const Ref<Sprite>& sprite : m_sprite_list) sprite->object()->setActive(false);
  // Stops at the shorter of the two lists: three stories light three marks, and twelve stories
  // with ten slots mark the first ten.
  for (size_t i = 0; i < shown->stories.size() && i < m_sprite_list.size(); ++i) {
    m_sprite_list[i]->object()->setActive(true);
    m_sprite_list[i]->set_spriteName(
        StorySubInfoEx::IsClear(shown->stories[i]) ? "StSubSl_Clear_01" : "StSubSl_Clear_00");
  }
  UpdateSoundInfo(cpkFileName());
  const StoryMgr::BADGE badge = StoryMgr::subStoryChrState(*shown);
  m_new_icon->setActive(badge == StoryMgr::BADGE::NEW);
  m_clear_icon->setActive(badge == StoryMgr::BADGE::CLEAR);
  PanelSelect();
  return true;
}

// Compares the picker's selected index with this row's own. Without a picker the row takes the
// unselected background.
void StSubSl_ChrListItem::PanelSelect() {
  const bool selected = m_chara_story_list && m_chara_story_list->item_select_index() == m_index;
  m_btn_sprite->set_spriteName(m_panel_list[selected ? 1 : 0]);
}

void StSubSl_ChrListItem::notifyClick(bool hit) {
  DynamicPickerItem::notifyClick(hit);
  if (hit && section()) {
    decide();
    // The index is stored before the screen is told, since the screen's next step works on the
    // section chosen in StoryMgr. A tap that misses, or a row without a section, just redraws the
    // background.
    StoryMgr::Instance()->substory_cha_idx = m_index;
    if (m_instance) m_instance->SubStoryChrPanelClick();
  }
  PanelSelect();
}

void StSubSl_ChrListItem::notifyScroll() {
  DynamicPickerItem::notifyScroll();
  const bool selected = m_chara_story_list && m_chara_story_list->item_select_index() == m_index;
  // While the list scrolls, the row that the picker counts as selected is the one that updates the
  // choice; the others only refresh their background.
  if (selected && m_instance && section()) {
    StoryMgr::Instance()->substory_cha_idx = m_index;
    m_instance->SubStoryChrPanelSelect();
  }
  PanelSelect();
}

void StSubSl_ChrListItem::UpdateSoundInfo(const std::string& cpk_name) {
  if (!m_instance || !m_instance->hasSound()) return;
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  // Without an archive manager the status is UNKNOWN_FILE, which hides the sound button.
  // UN_DOWNLOAD can therefore come only from a manager that exists, which is why archives is used
  // below without another check.
  const Status status = archives ? archives->getCpkFileStatus(cpk_name) : Status::UNKNOWN_FILE;
  m_sound->setActive(status != Status::UNKNOWN_FILE);
  if (status == Status::UN_DOWNLOAD) {
    m_soundLabel->set_text(StrTable::format(StrTable::STORY, kSizeTexts, 4,
                                            archives->getDownloadFileSize(cpk_name, true)));
    m_sound_sprite->set_spriteName("SideBtn_VoiceDl3_00");
  } else {
    m_soundLabel->set_text("");
    if (status == Status::DOWNLOADED) m_sound_sprite->set_spriteName("SideBtn_VoiceDel3_00");
  }
}

// One button does both jobs: it deletes a voice file that is present and redraws the button, or
// queues a missing one and moves to the download scene. Other states are ignored.
void StSubSl_ChrListItem::onDownloadBtnClick() {
  const std::string name = cpkFileName();
  const Ref<CPKMgr> archives = CPKMgr::getInstance();
  if (name.empty() || !archives) return;
  switch (archives->getCpkFileStatus(name)) {
    case Status::DOWNLOADED:
      archives->deleteCpkFile(name);
      UpdateSoundInfo(name);
      return;
    case Status::UN_DOWNLOAD:
      ServiceLocator<SoundMgr>::Instance()->set_download_soundcpk_list({name});
      // The page and the section id travel with the scene change as one packed value; section 12
      // is sent as Param::Make(3, 12).
      sceneMgr().pushNowAndChange(SCENE_DOWNLOAD, 0,
                                  Utility::Param::Make(kSectionPage, sectionId()), 1);
      return;
    default: return;
  }
}

// Stories.

void StSubSl_SubListItem::onCreate() {
  DynamicPickerItem::onCreate();
  // Taken once. A later change of substory_cha_idx or of the lists does not reach this row until
  // it is created again.
  stSubSectionInfo = selectedSection();
  label_LabelText->object()->setActive(false);
}

std::optional<StorySubInfo> StSubSl_SubListItem::story() const {
  if (!stSubSectionInfo || m_index < 0 || m_index >= std::ssize(stSubSectionInfo->stories)) {
    return std::nullopt;
  }
  return stSubSectionInfo->stories[m_index];
}

bool StSubSl_SubListItem::updateItem() {
  const auto shown = story();
  if (!shown) return false;
  // Every mark is put into the state of a story that is open but neither new nor clear, so that a
  // row used before keeps nothing of its last story. The branches below change only what differs.
  bonusMark->setActive(true);
  bonusGet->setActive(false);
  New_icon->setActive(false);
  Clear_icon->setActive(false);
  SetLabelStName(shown->title);
  if (StorySubInfoEx::IsLock(*shown)) {
    base_BtBase->object()->setActive(false);
    btn_LockInfoBtn->setActive(true);
  } else {
    base_BtBase->object()->setActive(true);
    // Entries 3 and 4 of panelList are the mode images, without and with a battle; entries 0 to 2
    // are the row backgrounds that PanelSelect uses.
    base_BtBase->set_spriteName(panelList[StorySubInfoEx::HasBattle(*shown) ? 4 : 3]);
    btn_LockInfoBtn->setActive(false);
    if (StorySubInfoEx::IsClear(*shown)) {
      Clear_icon->setActive(true);
      bonusMark->setActive(false);
      bonusGet->setActive(isTakenMarkReward(shown->feature_reward));
    } else if (StorySubInfoEx::IsNew(*shown)) {
      New_icon->setActive(true);
    }
  }
  // Must follow the branches above, since it turns bonusMark off again for a story without a
  // reward.
  SetReward();
  PanelSelect();
  return true;
}

void StSubSl_SubListItem::SetLabelStName(const std::string& name) {
  label_LabelStName->object()->setActive(true);
  label_LabelStName->set_text(name);
}

void StSubSl_SubListItem::SetReward() {
  const auto shown = story();
  m_reward_info = shown ? shown->feature_reward : RewardInfo{};
  // The icon keeps its old content when there is no reward; bonus and item_base_img are switched
  // off instead.
  if (hasReward(m_reward_info)) reward_icon->setReward(m_reward_info, false, false);
  bonus->setActive(showsRewardMark(m_reward_info));
  item_base_img->setActive(showsItemFrame(m_reward_info));
  // Without a reward there is nothing to take.
  if (!hasReward(m_reward_info)) bonusMark->setActive(false);
}

void StSubSl_SubListItem::PanelSelect() {
  const auto shown = story();
  if (!shown) return;
  const Ref<StoryMgr> stories = StoryMgr::getInstance();
  const bool selected = stories && stories->substory_sub_idx == m_index;
  // Locked comes before selected: a locked row shows background 2 even when it is the chosen one.
  btn_Base->set_spriteName(panelList[StorySubInfoEx::IsLock(*shown) ? 2 : selected ? 1 : 0]);
}

void StSubSl_SubListItem::choose(bool) {
  // Records the row as chosen whether or not it was tapped; PanelSelect compares against this
  // index.
  if (story()) StoryMgr::Instance()->substory_sub_idx = m_index;
}

void StSubSl_SubListItem::onEdit() { SetLockInfoWindow(); }

void StSubSl_SubListItem::SetLockInfoWindow() {
  if (const auto shown = story()) openUnlockDialog(shown->unlock_text);
}

void StSubSl_SubListItem::onDestroyed() {
  if (LockInfoWindow) destroy(LockInfoWindow);
  DynamicPickerItem::onDestroyed();
}

}  // namespace ui::story
