/*
 * Plays one movie from an archive as a sequence of steps driven by update: bind the archive, fade
 * to black, build the surfaces and the controller, follow the playback, fade again, then tear down
 * and call back. Each wait step holds until the screen fade is over. The main step and a sub step
 * share one integer, the sub step telling how far the playback itself has come. A movie that
 * cannot be bound or shown still passes through the end steps, so its end callback runs.
 */
#include "app/movie/movie_player.h"

#include "app/scene/simple_scene_mgr.h"
#include "app/sound/sound_mgr.h"
#include "assets/archives/cpk_mgr.h"
#include "engine/core/text.h"
#include "engine/input/box_collider.h"
#include "engine/input/relays.h"
#include "engine/io/files.h"
#include "engine/io/stored_settings.h"
#include "engine/widgets/texture_widget.h"
#include "shared/log/dbg.h"
#include "ui/effects/screen_effect_mgr.h"

namespace {

constexpr float kMovieAspect = 16.0f / 9;
constexpr float kBackgroundDepth = 5;
constexpr Color kClearBlack{0, 0, 0, 0};

// The installed archive, else the one that ships with the program; empty when there is neither.
std::string findArchive(std::string_view cpk_name) {
  if (CPKMgr::isExistCpkFile(cpk_name)) return CPKMgr::getInstallCpkPath(cpk_name);
  const std::string packaged = joinPath(ArchiveBinder::packagedFolder(), cpk_name);
  return fileExists(packaged) ? packaged : "";
}

Ref<TextureWidget> addSurface(std::string_view name, Vec2 size, float depth, Color color) {
  const Ref<SceneObject> surface = SceneObject::create(name, Global::getAnchor(Global::ANCHOR::C));
  surface->setLocalZ(Global::getLayerZ(Global::LAYER::MOVIE) + depth);
  const Ref<TextureWidget> widget = surface->addComponent<TextureWidget>();
  widget->set_size(size);
  widget->set_color(color);
  return widget;
}

// A scene change has the fade layer to itself.
void fadeScreen(Color from, Color to) {
  const auto scenes = scene::SimpleSceneMgr::getInstance();
  // During a scene change the fade is dropped, not postponed; the wait steps then last as long as
  // whatever fade is running.
  if (!scenes || scenes->step_none()) ScreenEffectMgr::Instance()->fade(from, to);
}

bool isScreenFading() { return ScreenEffectMgr::Instance()->isFade(); }

}  // namespace

REGISTER_COMPONENT(MovieEvents);

void MovieEvents::onClickMovie() {
  if (m_movie) m_movie->onClickMovie();
}

bool MoviePlayer_forMovieKit::play(const Ptr<CpkFileCsvData>& cpk_csvdata, Action end_callback,
                                   Action click_callback, Action notplayed_callback) {
  if (!cpk_csvdata) {
    Dbg::LogError("movie play error! null cpk_csvdata");
    end_callback();
    return false;
  }
  // An earlier playback on this player ends here without its callbacks, even if the new archive
  // turns out to be missing. A null entry returns above and leaves it running. The new callbacks
  // are stored further down because release clears them.
  release();
  const std::string path = findArchive(cpk_csvdata->cpk_name);
  if (path.empty()) {
    Dbg::LogError("not installed cpk file : " + cpk_csvdata->cpk_name);
    end_callback();
    return false;
  }

  setMainStep(STEP::BIND);
  m_cpk_csvdata = cpk_csvdata;
  m_end_callback = end_callback;
  m_click_callback = click_callback;
  m_notplayed_callback = notplayed_callback;
  m_bind_request = m_movie_binder.bind(path);
  return true;
}

void MoviePlayer_forMovieKit::update() {
  // Comes before the switch, so a bind that is done leads to SETUP and its fade in the same
  // update.
  if (m_bind_request && m_bind_request->isDone()) finishBind();
  switch (getMainStep()) {
    case STEP::NONE:
    case STEP::BIND: break;
    case STEP::SETUP:
      fadeBlackOut();
      setMainStep(STEP::SETUP_WAIT);
      break;
    case STEP::SETUP_WAIT:
      // The surfaces are built only once the screen has gone black, so their appearance is not
      // seen.
      if (!isScreenFading()) setMainStep(play() ? STEP::PLAY : STEP::END);
      break;
    case STEP::PLAY:
      if (m_movie_controller) followMovie();
      break;
    case STEP::END:
      // The step moves on before the callback below, so a callback that releases or restarts this
      // player is not overwritten.
      setMainStep(STEP::END_WAIT);
      fadeBlackOut();
      // Reached without a picture after a failed bind or an early error. Here the not-played
      // callback comes before the end callback, which waits for the fade; when MovieMgr fails to
      // start a movie, the order is the reverse.
      if (!m_movie_played) m_notplayed_callback.take()();
      break;
    case STEP::END_WAIT:
      if (!isScreenFading()) finish();
      break;
  }
}

// After a failed bind the controller finds no movie, and the playback ends from there.
void MoviePlayer_forMovieKit::finishBind() {
  // On an error m_bind_id stays 0, which tells release that there is nothing to unbind.
  if (!m_bind_request->error.empty()) {
    Dbg::LogError(m_bind_request->error);
  } else {
    m_bind_id = m_bind_request->bindId;
  }
  m_bind_request = nullptr;
  // A `stop` that came during the bind holds.
  if (getMainStep() == STEP::BIND) setMainStep(STEP::SETUP);
}

bool MoviePlayer_forMovieKit::play() {
  if (!m_cpk_csvdata) return false;
  const Vec2 screen(Global::UISCREEN_W(), Global::UISCREEN_H());
  // The picture fills the width and takes its height from the aspect: 1136 units wide gives 639
  // high. The black background covers the whole screen around it.
  m_movie_img = addSurface("MovieLayer", {screen.x, screen.x / kMovieAspect}, 0, kWhite);
  m_movie_obj = m_movie_img->object();
  m_bg_img = addSurface("MovieBG", screen, kBackgroundDepth, kBlack);
  m_bg_obj = m_bg_img->object();

  const Ref<SceneObject> surface = m_movie_obj;
  // The picture's own size, as a widget's scale is its size here: a tap on the picture is heard.
  surface->addComponent<BoxCollider>()->size = Vec3(m_movie_img->size(), 0);
  surface->addComponent<MovieEvents>()->setMovie(this);
  // Without a click callback no button message is added, so a tap does not reach onClickMovie.
  if (m_click_callback) {
    ButtonMessage::add(surface, ButtonMessage::Trigger::OnClick, surface, "onClickMovie");
  }

  m_movie_controller = surface->addComponent<MovieController>();
  SetVolume(m_movie_controller, StoredSettings::getFloat(SoundMgr::kSeVolumeKey, 1));
  // Must follow SetVolume, which would otherwise undo the silence. A stored value other than 0
  // mutes.
  SetMute(m_movie_controller, StoredSettings::getInt(SoundMgr::kMuteKey) == 0);
  m_movie_controller->set_speed(m_movie_speed);
  m_movie_controller->prepare(m_movie_binder,
                              formatText(MOVIE_FILE_FORMAT, stemOf(m_cpk_csvdata->cpk_name)));
  return true;
}

void MoviePlayer_forMovieKit::followMovie() {
  using enum MovieController::Status;
  switch (m_movie_controller->status()) {
    case Preparing: break;
    case Ready:
      m_movie_img->set_texture(m_movie_controller->texture());
      m_movie_controller->play();
      setSubStep(kStarted);
      break;
    case Playing:
      // The screen stays black until the controller has a first picture, and kShown makes the
      // fade-in happen once. A movie counts as played from this point, not from the call to play.
      if (getSubStep() == kShown || !m_movie_controller->hasPicture()) break;
      m_movie_played = true;
      fadeBlackIn();
      setSubStep(kShown);
      break;
    case Stopped:
    case PlayEnd:
    case Error: setMainStep(STEP::END); break;
  }
}

// The end callback comes after the tear-down, so that a playback that it starts on this player
// stands.
void MoviePlayer_forMovieKit::finish() {
  fadeBlackIn();
  // release clears the member, so a copy is kept for the call.
  const Action end_callback = m_end_callback;
  release();
  end_callback();
}

// Returns the player to NONE from any step and drops the callbacks uncalled. Running it on a
// player that holds nothing skips the stop and both unbinds.
void MoviePlayer_forMovieKit::release() {
  if (m_movie_controller) std::exchange(m_movie_controller, nullptr)->stop();
  destroy(std::exchange(m_movie_obj, nullptr));
  destroy(std::exchange(m_bg_obj, nullptr));
  m_movie_img = m_bg_img = nullptr;
  setMainStep(STEP::NONE);
  // The archive is unbound after the controller has stopped, since the controller was prepared
  // from this binder.
  if (m_bind_id != 0) m_movie_binder.unbind(std::exchange(m_bind_id, 0));
  m_cpk_csvdata = nullptr;
  // A bind still under way is called off: its archive is not kept either.
  if (m_bind_request) m_movie_binder.unbind(std::exchange(m_bind_request, nullptr)->bindId);
  m_movie_played = false;
  m_end_callback = m_click_callback = m_notplayed_callback = nullptr;
}

void MoviePlayer_forMovieKit::pause(bool b) {
  if (m_movie_controller) m_movie_controller->setPaused(b);
}

// The argument is ignored: each movie runs at speed 1, whatever the caller passes.
void MoviePlayer_forMovieKit::setSpeed(float /*speed*/) {
  m_movie_speed = 1;
  if (m_movie_controller) m_movie_controller->set_speed(m_movie_speed);
}

void MoviePlayer_forMovieKit::setMainStep(STEP step) {
  // Replaces the whole value, so the sub step falls back to 0 and a new main step never inherits
  // kStarted or kShown.
  m_step = static_cast<int32_t>(step) << kMainStepShift;
  Dbg::LogWarning(fmt::format("main_step={}", enumName(step)));
}

void MoviePlayer_forMovieKit::setSubStep(int32_t sub_step) {
  // Changes only the low bits under the mask and keeps the main step above them.
  m_step = (m_step & ~kSubStepMask) | (sub_step & kSubStepMask);
  Dbg::LogWarning(fmt::format("sub_step={}", sub_step));
}

// A screen that is black already stays so: fading it out again would first show it clear.
void MoviePlayer_forMovieKit::fadeBlackOut() {
  Color shown;
  ScreenEffectMgr::Instance()->getFadeColor(shown);
  if (shown != kBlack) fadeScreen(kClearBlack, kBlack);
}

void MoviePlayer_forMovieKit::fadeBlackIn() { fadeScreen(kBlack, kClearBlack); }

void MoviePlayer_forMovieKit::SetVolume(Ref<MovieController> controller, float vol) {
  Dbg::Log("SetVolume");
  controller->set_volume(vol);
}

// True leaves the volume as it is; false silences the movie. It cannot bring back a volume that
// was set to 0 before.
void MoviePlayer_forMovieKit::SetMute(Ref<MovieController> controller, bool set) {
  Dbg::Log("SetMute");
  if (!set) controller->set_volume(0);
}
