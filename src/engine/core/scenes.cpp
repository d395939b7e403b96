#include "engine/core/scenes.h"

#include "engine/core/freed_memory.h"
#include "engine/core/lifecycle.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace engine {
namespace {

struct SceneLoad final : Operation {
  bool isDone() const override { return done; }

  std::string name;
  bool replace = false;
  bool done = false;
};

std::vector<Ptr<SceneLoad>> pendingLoads;

#ifdef __GLIBC__
// The allocator gives a thread that finds its heap busy a heap of its own, and the freed room of
// each heap stays resident apart: with the loader, network and sound threads, resident memory crept
// up from battle to battle while the bytes in use stayed flat. Two heaps serve the main thread and
// the few others that allocate much. Set before any thread starts.
[[maybe_unused]] const bool areHeapsBounded = mallopt(M_ARENA_MAX, 2) == 1;
// Left to itself the allocator raises this limit, and then keeps the room of every decoded
// picture, also of those that the picture workers decode; below it the buffers that are filled
// anew each frame reuse the heap instead of asking the system for fresh pages every time. What a
// scene frees goes back when the next one replaces it, so the heap's top need not be given back
// after every frame either.
[[maybe_unused]] const bool areLargeBlocksReturned =
    mallopt(M_MMAP_THRESHOLD, 4 * 1024 * 1024) == 1 &&
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) == 1;
#endif

Scenes::Source& sceneSource() {
  static Scenes::Source source;
  return source;
}

Ptr<Operation> requestLoad(std::string_view name, bool replace) {
  const auto load = pendingLoads.emplace_back(makePtr<SceneLoad>());
  load->name = name;
  load->replace = replace;
  return load;
}

}  // namespace

std::vector<Ref<SceneObject>> Scene::roots() const {
  std::vector<Ref<SceneObject>> roots;
  for (const auto& root : m_roots) roots.push_back(root.get());
  return roots;
}

void Scenes::setSource(Source source) { sceneSource() = std::move(source); }

Ptr<Operation> Scenes::load(std::string_view name) { return requestLoad(name, true); }

Ptr<Operation> Scenes::loadAdditive(std::string_view name) { return requestLoad(name, false); }

Ref<Scene> Scenes::active() { return &Lifecycle::activeScene(); }

Ref<Scene> Scenes::find(std::string_view name) {
  const std::vector<Ref<Scene>> scenes = Lifecycle::scenes();
  // The latest, when a scene is loaded twice.
  const auto found = std::find_if(scenes.rbegin(), scenes.rend(),
                                  [&](const Ref<Scene>& scene) { return scene->name() == name; });
  return found == scenes.rend() ? nullptr : *found;
}

std::vector<Ref<SceneObject>> Scenes::allRoots() {
  std::vector<Ref<SceneObject>> roots = Lifecycle::survivors().roots();
  for (const Ref<Scene>& scene : Lifecycle::scenes()) {
    std::ranges::copy(scene->roots(), std::back_inserter(roots));
  }
  return roots;
}

// The allocator keeps the room of what a scene freed, in pieces too small to give back on their
// own: resident memory would only ever grow from scene to scene.
void releaseFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void runSceneLoads() {
  for (const Ptr<SceneLoad>& load : std::exchange(pendingLoads, {})) {
    if (load->replace) releaseFreedMemory();
    guarded([&] {
      if (!sceneSource()) fail("there is no scene \"{}\"", load->name);
      Lifecycle::openScene(load->name, *sceneSource()(load->name), load->replace);
    });
    load->done = true;
  }
}

void dropSceneLoads() { pendingLoads.clear(); }

}  // namespace engine
