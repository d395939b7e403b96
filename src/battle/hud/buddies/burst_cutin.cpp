/*
 * Plays a burst's cut-in, in which the deck's buddies slide in and out as portraits. onCreate()
 * copies a fixed number of items from one original, and LoadImage() fills them, chooses the odd or
 * even layout and calls back once every item has answered, the empty ones included. It has to run
 * before the slides, because OnSlideAnimPlay() turns place names into items through the layout it
 * left active. Items without a picture stay silent and show no effects, as shows() decides.
 */
#include "battle/hud/buddies/burst_cutin.h"

#include "app/sound/sound_data.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "fx/game/effect_mgr.h"
#include "fx/game/zob_fx_child_color_change.h"
#include "shared/masterdata/buddy_tables.h"
#include "shared/sound/sound.h"
#include "ui/factory/scene_object_mgr.h"
#include "ui/looks/color_change.h"
#include "ui/parts/icons/buddy_icons.h"

REGISTER_COMPONENT(ui::battle::BurstCutinItem);
REGISTER_COMPONENT(ui::battle::BurstCutin);

namespace ui::battle {

namespace {

constexpr int32_t kPortraitSize = 30;

// A hidden effect under `parent` that replaces `slot`'s, when the effect manager is there.
void makeHiddenEffect(Ref<SceneObject>& slot, std::string_view name, Ref<SceneObject> parent) {
  const Ref<EffectMgr> effects = EffectMgr::getInstance();
  if (!effects || !parent) return;
  // The former effect goes first, so a repeated call leaves no stray object behind. The new one
  // stays inactive until showEffect() turns it on.
  if (slot) destroy(slot);
  slot = effects->create2DAsync(name, parent, 0.0f);
  if (!slot) return;
  slot->set_localScale({1, 1, 1});
  slot->set_localPosition({});
  slot->setActive(false);
}

void showEffect(const Ref<SceneObject>& fx) {
  if (fx) fx->setActive(true);
}

}  // namespace

// Portraits.

bool BurstCutinItem::shows() const { return image->enabled(); }

void BurstCutinItem::Initilaze() {
  image->initialize(kPortraitSize);
  image->notifyLoadEnd += bind(this, &BurstCutinItem::OnLoadEnd);
  makeHiddenEffect(fxSlideStart, "ef_Btl_BurstCutin_00", linkEffect);
  makeHiddenEffect(fxSlideEnd, "ef_Btl_BurstCutin_01", linkEffect);
}

void BurstCutinItem::LoadImage(int32_t id, Action end_callback) {
  // Moves the portrait 2000 units off its place, so a picture that has loaded does not appear
  // before its slide plays.
  animSlide->object()->set_localPosition({0, 2000, 0});
  // Stored before the picture is asked for, so that a load that ends early still finds it.
  loadEndCallback = std::move(end_callback);
  // An id the image already holds skips the reload and goes straight to the callback.
  const bool same = image->data() && image->data()->id == id;
  if (!same) {
    for (const Ref<SceneObject>& fx : {fxSlideStart, fxSlideEnd}) {
      if (fx) fx->setActive(false);
    }
    image->set_enabled(true);
    const auto buddies = BuddyDataContainer::getInstance();
    const bool is_buddy = buddies && buddies->getBuddyCsvData(id);
    // A place without a buddy shows no empty frame.
    animSlide->object()->setActive(is_buddy);
    if (is_buddy) {
      image->setDataFromID(id);
      if (!image->is_load_end()) return;  // the picture calls back once it is there
    } else {
      // An empty place does not return early: it must reach the callback below, because BurstCutin
      // counts it too. Disabling the image makes shows() false.
      image->release();
      image->set_enabled(false);
    }
  }
  // The callback is emptied before it is called, so a load event that follows finds nothing to run
  // and the item is counted once.
  if (const Action callback = std::exchange(loadEndCallback, {})) callback();
}

void BurstCutinItem::OnLoadEnd() {
  if (const Action callback = std::exchange(loadEndCallback, {})) callback();
}

void BurstCutinItem::PlaySlideStr(std::string_view name) {
  using S = AnimSlide;
  // A name outside these four becomes None, which plays nothing.
  const S slide = name == "InFromTop"      ? S::InFromTopToCenter
                  : name == "InFromBottom" ? S::InFromBottomToCenter
                  : name == "OutToBottom"  ? S::OutFromCenterToBottom
                  : name == "OutToTop"     ? S::OutFromCenterToTop
                                           : S::None;
  PlaySlide(slide);
}

void BurstCutinItem::PlaySlide(AnimSlide slide_type) {
  using S = AnimSlide;
  switch (slide_type) {
    case S::InFromTopToCenter: animSlide->play(ANIM_FROM_TOP_TO_CENTER); break;
    case S::OutFromCenterToBottom: animSlide->play(ANIM_FROM_CENTER_TO_BOTTOM); break;
    case S::InFromBottomToCenter: animSlide->play(ANIM_FROM_BOTTOM_TO_CENTER); break;
    case S::OutFromCenterToTop: animSlide->play(ANIM_FROM_CENTER_TO_TOP); break;
    case S::None: break;
  }
  // Only the inward slides start this effect; the one for the end is started separately through
  // PlaySlideEndEffect().
  if (slide_type == S::InFromTopToCenter || slide_type == S::InFromBottomToCenter) {
    PlaySlideStartEffect();
  }
}

void BurstCutinItem::PlaySlideStartEffect() {
  if (shows()) showEffect(fxSlideStart);
}

void BurstCutinItem::PlaySlideEndEffect() {
  if (shows()) showEffect(fxSlideEnd);
}

void BurstCutinItem::ClearSound() {
  for (const Ptr<SoundData2D>& sound : soundList) sound->release();
  soundList.clear();
}

void BurstCutinItem::PlayVoice(float vol) {
  // The former voice is released first, even when this item then has no picture and plays none.
  ClearSound();
  const auto& row = image->data();
  if (!shows() || !row) return;
  const int32_t voice = row->voices.at(toInt(BuddyCsvData::VOICE_TYPE::BURST));
  if (const Ptr<SoundData2D> sound = Sound::onShotVoice(voice, vol)) soundList.push_back(sound);
}

void BurstCutinItem::onDestroyed() {
  ClearSound();
  for (const Ref<SceneObject>& fx : {fxSlideStart, fxSlideEnd}) {
    if (fx) destroy(fx);
  }
  // Unbound before the image is released, so a late load event does not reach an item that is
  // going away.
  image->notifyLoadEnd -= bind(this, &BurstCutinItem::OnLoadEnd);
  image->release();
  OZMComponent::onDestroyed();
}

// Formations.

Ref<SceneObject> BurstCutin::OddNumberObj::GetLink(int32_t idx) const {
  // Places run from the middle outwards, left before right: three buddies take the center, left
  // center and right center. GetIndex() below must keep the same numbering, since both index the
  // same items.
  switch (idx) {
    case 0: return linkCenter;
    case 1: return linkLeftCenter;
    case 2: return linkRightCenter;
    case 3: return linkLeft;
    case 4: return linkRight;
    default: return nullptr;
  }
}

int32_t BurstCutin::OddNumberObj::GetIndex(std::string_view name) const {
  if (name == "Center") return 0;
  if (name == "LeftCenter") return 1;
  if (name == "RightCenter") return 2;
  if (name == "Left") return 3;
  if (name == "Right") return 4;
  return -1;
}

Ref<SceneObject> BurstCutin::EvenNumberObj::GetLink(int32_t idx) const {
  switch (idx) {
    // With no center place, the first two buddies stand on either side of the middle and the next
    // two outside them. Index 4 has no place here and gives null.
    case 0: return linkLeftCenter;
    case 1: return linkRightCenter;
    case 2: return linkLeft;
    case 3: return linkRight;
    default: return nullptr;
  }
}

int32_t BurstCutin::EvenNumberObj::GetIndex(std::string_view name) const {
  if (name == "LeftCenter") return 0;
  if (name == "RightCenter") return 1;
  if (name == "Left") return 2;
  if (name == "Right") return 3;
  return -1;
}

// The cut-in.

void BurstCutin::onCreate() {
  OZMComponent::onCreate();
  for (int32_t k = 0; k < ITEM_MAX; ++k) {
    const Ref<SceneObject> copy = instantiate(itemOriginal->object(), object());
    const Ref<BurstCutinItem> item = copy->getComponent<BurstCutinItem>();
    item->Initilaze();
    copy->setActive(true);
    // The odd layout is only a starting place; LoadImage() moves the items to the layout it picks.
    SceneObjectMgr::setTransform(copy, oddNumberObj.GetLink(k), true, true);
    items.at(k) = item;
  }
  fadeGameObj->color = {1, 1, 1, 0};
  if (!linkBgEffect) return;
  if (EffectMgr::getInstance()) {
    if (fxBg) destroy(fxBg);
    fxBg = EffectMgr::getInstance()->create2DAsync("ef_Cmn_TranceBG00", linkBgEffect, 0.0f);
    if (fxBg) {
      fxBg->set_localScale({1, 1, 1});
      fxBg->set_localPosition({});
      if (const auto tint = linkBgEffect->getComponent<ZobFxChildColorChange>()) {
        tint->updateFxList(true, true);
      }
    }
  }
  makeHiddenEffect(fxSlideEnd, "ef_Btl_BurstCutin_02", linkSlideEffect);
}

void BurstCutin::LoadImage(int32_t leader_id, int32_t sub_id1, int32_t sub_id2, int32_t sub_id3,
                           int32_t sub_id4, Action end_callback) {
  // An id at or below 0 is an empty slot of the deck: it takes no place before the buddies.
  std::vector<int32_t> packed;
  for (const int32_t id : {leader_id, sub_id1, sub_id2, sub_id3, sub_id4}) {
    if (id > 0) packed.push_back(id);
  }
  const auto n = static_cast<int32_t>(packed.size());
  // Ids 7, 0, 9, 0, 4 pack to 7, 9, 4: n is 3, the odd layout shows, and items 0 to 2 get the
  // buddies while the others get id 0. With no buddies at all n is 0 and the even layout is taken.
  const bool odd = n % 2 == 1;
  oddNumberObj.SetActive(odd);
  evenNumberObj.SetActive(!odd);
  const NumberObjBase& layout = odd ? static_cast<const NumberObjBase&>(oddNumberObj)
                                    : static_cast<const NumberObjBase&>(evenNumberObj);
  loadEndCallback = std::move(end_callback);
  if (fxSlideEnd) fxSlideEnd->setActive(false);
  // Set to the full number before the loop, because an item can call back inside its own
  // LoadImage(). Raising it step by step would let the first such item end the load too soon.
  loadCount = ITEM_MAX;
  for (int32_t k = 0; k < ITEM_MAX; ++k) {
    const Ref<BurstCutinItem>& item = items.at(k);
    item->object()->setActive(true);
    const Ref<SceneObject> link = layout.GetLink(k);
    // The even layout has no link for index 4, so that item keeps its former parent; n is then at
    // most 4, so it holds no buddy.
    if (link) SceneObjectMgr::setTransform(item->object(), link, true, true);
    item->LoadImage(k < n ? packed.at(k) : 0, bind(this, &BurstCutin::OnLoadItemEnd));
  }
}

void BurstCutin::OnLoadItemEnd() {
  if (--loadCount > 0) return;
  if (const Action callback = std::exchange(loadEndCallback, {})) callback();
}

void BurstCutin::PlaySlideIn(int32_t play_idx) {
  if (animIdxs.empty()) return;
  // An index out of range, such as -1, asks for a random pick. The result is kept in playAnimIdx
  // so that PlaySlideOut() plays the clip with the same number.
  if (play_idx < 0 || play_idx >= std::ssize(animIdxs)) {
    play_idx = engine::Random::range(0, static_cast<int32_t>(animIdxs.size()));
  }
  playAnimIdx = play_idx;
  cutinAnim->play(formatText(ANIM_SLIDE_IN_NAME, animIdxs.at(playAnimIdx)));
}

void BurstCutin::PlaySlideOut() {
  if (animIdxs.empty()) return;
  cutinAnim->play(formatText(ANIM_SLIDE_OUT_NAME, animIdxs.at(playAnimIdx)));
}

void BurstCutin::PlaySlideEndEffect() {
  showEffect(fxSlideEnd);
  for (const Ref<BurstCutinItem>& item : items) item->PlaySlideEndEffect();
}

void BurstCutin::PlayVoice(float vol) {
  for (const Ref<BurstCutinItem>& item : items) item->PlayVoice(vol);
}

void BurstCutin::OnSlideAnimPlay(std::string params_str) {
  // The text gives the slide first and then the places, parted by slashes. "InFromTop/Left/Right"
  // slides in items 3 and 4 of the odd layout, or 2 and 3 of the even one. A place the layout
  // lacks, such as Center in the even one, gives -1 and is passed over.
  const std::vector<std::string> parts = engine::split(params_str, '/');
  if (parts.size() < 2) return;
  const NumberObjBase* layout = shownLayout();
  if (!layout) return;
  for (size_t i = 1; i < parts.size(); ++i) {
    const int32_t index = layout->GetIndex(parts[i]);
    if (index >= 0 && index < ITEM_MAX) items.at(index)->PlaySlideStr(parts[0]);
  }
}

const BurstCutin::NumberObjBase* BurstCutin::shownLayout() const {
  // LoadImage() turns one layout on and the other off, so their active state is the record of
  // which one is in use.
  if (oddNumberObj.ActiveSelf()) return &oddNumberObj;
  if (evenNumberObj.ActiveSelf()) return &evenNumberObj;
  return nullptr;
}

void BurstCutin::ReleaseItem() {
  for (Ref<BurstCutinItem>& item : items) {
    // Destroys the whole copy made in onCreate(), not just its component, and empties the entry so
    // that a second call passes over it.
    if (item) destroy(item->object());
    item = nullptr;
  }
}

void BurstCutin::onDestroyed() {
  ReleaseItem();
  for (const Ref<SceneObject>& fx : {fxBg, fxSlideEnd}) {
    if (fx) destroy(fx);
  }
  OZMComponent::onDestroyed();
}

}  // namespace ui::battle
