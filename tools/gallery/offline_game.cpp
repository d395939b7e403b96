/*
 * Runs the whole client against a server living in the same process and steers it like a player,
 * for taking pictures of screens. The constructor prepares an account and the stored settings, the
 * first enter boots and logs in, and tap, sees and the waits then work on the running scene. Time
 * passes through step, which settles background work and advances the world by one fixed frame.
 * The server is reached from that background work through g_current, so its replies arrive while a
 * wait is running frames.
 */
#include "gallery/offline_game.h"

#include "app/core/app.h"
#include "app/core/app_init.h"
#include "app/scene/simple_scene_mgr.h"
#include "app/session/game_mgr.h"
#include "app/session/stored_progress.h"
#include "assets/local_content.h"
#include "engine/core/text.h"
#include "engine/core/world.h"
#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/io/background.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
#include "engine/io/stored_settings.h"
#include "engine/render/camera.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_layout.h"
#include "net/login_mgr.h"
#include "sandbox/server/handlers/account.h"
#include "sandbox/server/handlers/login_bonus.h"
#include "sandbox/server/handlers/quests.h"
#include "shared/secrets/aes2.h"
#include "shared/settings/settings_mgr.h"
#include "story/tutorial/tutorial_mgr.h"
#include "ui/effects/screen_effect_mgr.h"

namespace gallery {
namespace {

// The id stands in two places that have to agree: the constructor links it to the account in the
// server's store and writes it, encrypted, into the client's stored settings.
constexpr std::string_view kDeviceId = "00000000-0000-4000-8000-000000000a11";
constexpr std::string_view kBlankScene = "Blank";
// Every picture shows the same day and times.
constexpr int32_t kStartDate = 1'700'000'000;
constexpr double kFrameSeconds = 1.0 / 30;
// Long enough for a screen's clips to bring its parts in and its icons to arrive.
constexpr double kSettleSeconds = 2;

// A global because BackgroundSource is given a plain function, which cannot carry a server with
// it. It is null while no game exists, and serveCurrent then reports Idle.
sandbox::Server* g_current = nullptr;

BackgroundSource::State serveCurrent() {
  const bool was_busy = g_current && g_current->serve(0);
  return was_busy ? BackgroundSource::State::Moving : BackgroundSource::State::Idle;
}

const BackgroundSource kSandbox(&serveCurrent);

void step() {
  // Background work goes first, so what it delivers is there for the frame that follows.
  Background::settle();
  World::step(kFrameSeconds);
}

// Where a finger touches a shown text of these words, or else an object of this name.
std::optional<Vec2> whereIs(std::string_view words) {
  // Gives nothing when the layer has no camera, the object or a parent is inactive, or the point
  // falls outside the camera's pixel rectangle. Whether something else covers the point is not
  // tested.
  const auto onScreen = [](const SceneObject& object, Vec3 local) -> std::optional<Vec2> {
    const Ref<Camera> camera = Camera::forLayer(object.layer());
    if (!camera || !object.activeInHierarchy()) return {};
    const Vec2 point = camera->worldToScreen(object.localToWorld(local));
    return camera->pixelRect().contains(point) ? std::optional(point) : std::nullopt;
  };
  // The words must equal the whole text once markup and outer spaces are gone; a part of it does
  // not match. A matching label that is off screen is passed over, so a later label, or in the end
  // an object of that name, can still be found.
  for (const Ref<Label>& label : SceneObject::findComponents<Label>()) {
    if (!label->enabled() || trim(stripMarkup(label->text())) != words) continue;
    if (auto point = onScreen(*label->object(), Vec3(label->localBounds().center(), 0)))
      return point;
  }
  const Ref<SceneObject> object = SceneObject::find(words);
  if (!object) return {};
  // The collider may sit on a child, so its own object supplies the layer and the transform for
  // its centre. Without a collider the object's origin is used.
  const Ref<BoxCollider> collider = object->getComponentInChildren<BoxCollider>();
  return collider ? onScreen(*collider->object(), collider->center) : onScreen(*object, {});
}

// The settings' lines that name the usual port, leading to this server's port instead.
std::string overridesFor(int32_t port) {
  const std::string usual = std::to_string(sandbox::Server::kDefaultPort);
  auto lines = split(readFile(Paths::content() + "/resources/settings/settings.cfg"), '\n');
  // What is kept is whole lines with the port's digits anywhere in them, and the digits are then
  // replaced wherever they stand in those lines. Settings that don't mention the port are left out
  // of the overrides.
  std::erase_if(lines, [&](const std::string& line) { return !containsText(line, usual); });
  return replaceAll(join(lines, "\n"), usual, std::to_string(port));
}

}  // namespace

OfflineGame::OfflineGame() : m_server(sandbox::Server::Options{}) {
  g_current = &m_server;
  Time::setVirtualDate(kStartDate);
  // Sets m_user_id, which edit below needs to open its call, so this transaction has to come
  // first.
  m_server.realm().store.transact([&] {
    m_user_id = m_server.realm().store.createAccount();
    m_server.realm().store.linkDevice(kDeviceId, m_user_id);
  });
  edit([](sandbox::Call& call) {
    sandbox::createUser(call, "Aldric", DRAVEL_TYPE::MERCENARY);
    call.state<sandbox::Attendance>() = {.first_time = call.now, .last_time = call.now, .days = 1};
    call.state<sandbox::BeginnerQuests>().cleared = 1;
  });
  StoredSettings::setString(AES2::EncryptRJ256(Global::key_uuid), AES2::EncryptRJ256(kDeviceId));
  StoredProgress::set_firstDownloadComplete(true);
}

// kSandbox outlives the game, so the pointer must be cleared before m_server is destroyed, which
// happens after this body.
OfflineGame::~OfflineGame() { g_current = nullptr; }

void OfflineGame::edit(const std::function<void(sandbox::Call&)>& change) {
  sandbox::Call call(m_server.realm(), m_user_id);
  m_server.realm().store.transact([&] { change(call); });
}

void OfflineGame::tap(std::string_view words, double seconds) {
  std::optional<Vec2> point;
  // The condition stores the point as well as testing it. waitFor returns only once the condition
  // has held, so the point is set when it is dereferenced below.
  waitFor([&] { return bool(point = whereIs(words)); }, fmt::format("\"{}\"", words));
  constexpr int32_t kFinger = 0;
  InputFeed::press(kFinger, *point);
  // A frame runs between press and lift, so that the two don't fall into the same frame.
  step();
  InputFeed::lift(kFinger);
  step();
  wait(seconds);
}

bool OfflineGame::sees(std::string_view words) { return whereIs(words).has_value(); }

void OfflineGame::wait(double seconds) {
  const double end = Time::realNow() + seconds;
  while (Time::realNow() < end) step();
}

void OfflineGame::waitFor(const std::function<bool()>& condition, std::string_view what,
                          double seconds) {
  const double deadline = Time::realNow() + seconds;
  // The condition is tested before the deadline, so one that already holds costs no frame, and one
  // that comes true in the last frame still counts.
  while (!condition()) {
    if (Time::realNow() >= deadline) fail("Waited in vain for {}", what);
    step();
  }
}

void OfflineGame::boot() {
  m_has_booted = true;
  Resources::add(fmt::format("scenes/{}.xml", kBlankScene),
                 R"(<Scene><Object component="SceneBaseBehaviour"><UiRoot/></Object></Scene>)");
  // The overrides go in before the client boots, so that it starts with this server's port.
  SettingsMgr::Instance()->addOverrides(overridesFor(m_server.port()));
  AppInit::boot(kBlankScene);
  waitFor([] { return bool(App::Instance()); }, "the application");
  waitFor([] { return sceneMgr().step_none() && !ScreenEffectMgr::Instance()->isFade(); },
          "the fade-in");

  const Ref<LoginMgr> login = LoginMgr::Instance();
  login->login({}, true);
  waitFor([&] { return login->is_login(); }, "the login");
  // The scene is named here, so connecting leaves the session's routing out.
  sceneMgr().before_change_scene_callback += bind(&m_listener, [] { return false; });
  SettingsMgr::Instance()->settings()->download_patch = false;
  login->connect(bind(GameMgr::Instance(), &GameMgr::onConnect));
  waitFor([&] { return login->is_connect(); }, "the connection");
  // Drops every handler of the callback, not just the one added above. The scene change in enter
  // comes later and must not meet that handler's false.
  sceneMgr().before_change_scene_callback.clear();
  // The reply needs running frames to arrive, hence the wait for the record before anything
  // further.
  gameMgr().HomeShowSend();
  waitFor([] { return bool(gameMgr().user_info()); }, "the user record");
  installLocalContent();
  App::Instance()->initializeAssetsReq({});
  tutorial::TutorialMgr::Instance()->set_TutorialFlag(~0u);
}

void OfflineGame::enter(scene::SCENE_ID scene, int32_t page, int64_t page_data) {
  if (!m_has_booted) boot();
  sceneMgr().setNextSceneID(scene, {.page_id = page, .page_data = page_data});
  // Both tests are needed: the scene must be the current one, and the manager must have no step of
  // the change left to do.
  waitFor([&] { return sceneMgr().isNowSceneID(scene) && sceneMgr().step_none(); },
          fmt::format("the scene {}", scene::nameOf(scene)));
  wait(kSettleSeconds);
}

}  // namespace gallery
