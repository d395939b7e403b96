/*
 * Finds built-in clips by name. The first `find` parses all the files into elements; an element
 * becomes a clip when its name is asked for, and that clip is then kept and shared. Reading a clip
 * can enter `find` again for the clip it is like. The reset phase drops everything, and the next
 * `find` starts over.
 */
#include "engine/anim/animation_clip.h"
#include "engine/core/world.h"
#include "engine/io/resources.h"
#include "engine/templates/element.h"

namespace engine {
namespace {

// The clips in all the files of "clips/". Each is read when it is first asked for.
class ClipLibrary {
 public:
  ClipLibrary() {
    for (const std::string& path : Resources::list("clips")) {
      for (Element& element : Element::parse(*Resources::read(path), path).children) {
        const auto [entry, isNew] = m_entries.try_emplace(element.require("name"));
        if (!isNew) fail("{}: {} already has this name", element.place, entry->second.source.place);
        entry->second.source = std::move(element);
      }
    }
  }

  Ptr<AnimationClip> find(std::string_view name) {
    const auto found = m_entries.find(name);
    if (found == m_entries.end()) return nullptr;
    Entry& entry = found->second;
    if (entry.clip) return entry.clip;

    // If "a" is like "b" and "b" like "a", the search comes back to an entry that has no clip yet,
    // and would recurse without end.
    if (std::exchange(entry.isBeingRead, true)) fail("\"{}\" is like itself", name);
    try {
      return entry.clip = AnimationClip::read(entry.source);
    } catch (...) {
      // Otherwise the next search for this name would blame likeness instead of the real error.
      entry.isBeingRead = false;
      throw;
    }
  }

 private:
  struct Entry {
    Element source;
    Ptr<AnimationClip> clip;
    bool isBeingRead = false;
  };

  std::map<std::string, Entry, std::less<>> m_entries;
};

std::optional<ClipLibrary> library;

const FrameSystem kForgetClips(Phase::Reset, [] { library.reset(); });

const AssetDecoder kClipFiles(".anim", [](AssetFile& file) -> Ptr<Asset> {
  return AnimationClip::parse(file.bytes, file.path);
});

}  // namespace

Ptr<AnimationClip> AnimationClip::find(std::string_view name) {
  if (!library) library.emplace();
  return library->find(name);
}

}  // namespace engine
