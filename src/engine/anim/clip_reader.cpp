// The text form of clips.

#include "engine/anim/animation.h"
#include "engine/templates/element.h"

namespace engine {
namespace {

// How the numbers of a key fill a value.
enum class Shape { Listed, Uniform, Angles, Switch };

// Ties an attribute's name to the property it moves and to the way its numbers are laid out. "y",
// for one, starts at the second number, so "y" of 5 gives the value 0 5 0 0 and the mask 0 1 0 0.
struct Attribute {
  std::string_view name;
  Property property;
  Shape shape = Shape::Listed;
  bool isRelative = false;
  // Where in the value the first number goes.
  int first = 0;
};

// A name that ends in a dot goes on with the track's detail.
constexpr Attribute kAttributes[] = {
    {"pos", Property::Position},
    {"x", Property::Position},
    {"y", Property::Position, Shape::Listed, false, 1},
    {"z", Property::Position, Shape::Listed, false, 2},
    {"move", Property::Position, Shape::Listed, true},
    {"rotation", Property::Rotation, Shape::Angles},
    {"turn", Property::Rotation, Shape::Angles, true},
    {"scale", Property::Scale, Shape::Uniform},
    {"grow", Property::Scale, Shape::Uniform, true},
    {"active", Property::Active, Shape::Switch},
    {"alpha", Property::Alpha},
    {"fade", Property::Alpha, Shape::Listed, true},
    {"color", Property::Color},
    {"fov", Property::FieldOfView},
    {"orthographicSize", Property::OrthographicSize},
    {"uv", Property::TextureOffset},
    {"material.", Property::Material},
    {"field.", Property::Field},
};

// A dotted name matches as a prefix: "material.glow" finds "material.", and readTracks keeps
// "glow" as the detail. All other names must match whole. The result refers into the constant
// table, so it stays valid.
const Attribute& attributeNamed(std::string_view name) {
  for (const Attribute& attribute : kAttributes) {
    const bool hasDetail = attribute.name.ends_with('.');
    if (hasDetail ? name.starts_with(attribute.name) : name == attribute.name) return attribute;
  }
  fail("a clip cannot move \"{}\"", name);
}

float numberOf(std::string text) {
  const auto number = static_cast<float>(detail::readReal({.text = text}));
  // Checked after the narrowing, as a number such as 1e39 fits a double but not a float.
  if (!std::isfinite(number)) fail("\"{}\" is not a fitting number", text);
  return number;
}

template <NamedEnum E>
E memberOf(std::string text) {
  return static_cast<E>(detail::readEnum({.text = std::move(text)}, enumTable<E>()));
}

// Turns words into a flat list, to which a word may add one number or several: "true" adds 1,
// "false" 0, and a hex colour three or four.
std::vector<float> numbersOf(std::string_view text) {
  std::vector<float> numbers;
  for (const std::string& word : wordsOf(text)) {
    if (word == "true" || word == "false") {
      numbers.push_back(word == "true");
    } else if (word.starts_with('#')) {
      const std::optional<Color> color = parseHexColor(word);
      if (!color) fail("\"{}\" is no colour", word);
      numbers.insert(numbers.end(), {color->r, color->g, color->b});
      // The literal's size counts its closing zero, which makes 8, so alpha is added from nine
      // characters on, as in #rrggbbaa. Without it the list stays at three numbers, and the mask
      // leaves alpha alone.
      if (word.size() > std::size("#rrggbb")) numbers.push_back(color->a);
    } else {
      numbers.push_back(numberOf(word));
    }
  }
  return numbers;
}

// The value, and which of its numbers the text gives.
std::pair<Vec4, Vec4> readValue(std::string_view text, const Attribute& attribute) {
  std::vector<float> numbers = numbersOf(text);
  // A single number stands for all three axes of a scale, so "2" is 2 2 2. A single angle turns
  // about z, so "90" is 0 0 90.
  if (numbers.size() == 1 && attribute.shape == Shape::Uniform) numbers.assign(3, numbers[0]);
  if (numbers.size() == 1 && attribute.shape == Shape::Angles) numbers = {0, 0, numbers[0]};
  // The attribute's offset counts too: "y" with four numbers would reach 1 + 4 = 5 and write past
  // the value.
  if (numbers.empty() || attribute.first + numbers.size() > 4) fail("\"{}\" is no value", text);

  // Axes that a scale leaves out stay at 1 instead of shrinking to 0: "2 3" gives 2 3 1 1. Angles
  // always set the whole mask, because they end up as a quaternion, whose numbers mean nothing one
  // by one.
  Vec4 value(attribute.shape == Shape::Uniform ? 1 : 0);
  Vec4 mask(attribute.shape == Shape::Angles ? 1 : 0);
  for (int i = 0; i < std::ssize(numbers); ++i) {
    value[attribute.first + i] = numbers[i];
    mask[attribute.first + i] = 1;
  }
  return {value, mask};
}

// "time ease: value". The ease may be left out, and on a key at time 0 all before the value.
void readKey(std::string_view text, const Attribute& attribute, Ease ease, ClipTrack& track) {
  // A switch has no values between off and on, so it jumps unless the key names an ease itself.
  ClipTrack::Key key{.ease = attribute.shape == Shape::Switch ? Ease::Step : ease};
  // Without a colon the whole text is the value, and the time stays 0.
  if (const size_t colon = text.find(':'); colon != text.npos) {
    const std::vector<std::string> head = wordsOf(text.substr(0, colon));
    if (head.empty() || head.size() > 2) fail("\"{}\" is no key", text);
    key.time = numberOf(head[0]);
    if (head.size() == 2) key.ease = memberOf<Ease>(head[1]);
    text.remove_prefix(colon + 1);
  }
  // The first key is held against 0, which rules out negative times. Equal times pass, and make a
  // jump. This is the order that ClipTrack::sample searches by.
  if (key.time < (track.keys.empty() ? 0 : track.keys.back().time)) fail("keys out of order");

  const auto [value, mask] = readValue(text, attribute);
  key.value = value;
  // The first key replaces the mask, for a new track's mask is all ones and a maximum with it
  // would never clear any. Later keys can only add numbers.
  track.mask = track.keys.empty() ? mask : glm::max(track.mask, mask);
  track.keys.push_back(key);
}

// Every attribute that is left on the element is a track.
void readTracks(Element element, Ease ease, AnimationClip& clip) {
  // These must be taken off before the loop below, which would look for a property named "ease" or
  // "delay" and fail.
  if (const auto own = element.take("ease")) ease = memberOf<Ease>(*own);
  const bool isOptional = element.take("optional") == "true";
  const float delay = numberOf(element.take("delay").value_or("0"));
  const float stagger = numberOf(element.take("stagger").value_or("0"));
  std::vector<std::string> paths = wordsOf(element.take("path").value_or(""));
  // No path means one track, for the animated object itself.
  if (paths.empty()) paths.emplace_back();

  for (const auto& [name, text] : element.attributes) {
    const Attribute& attribute = attributeNamed(name);
    ClipTrack track{.property = attribute.property,
                    .detail = name.substr(attribute.name.size()),
                    .isRelative = attribute.isRelative,
                    .isOptional = isOptional};
    // The bound is inclusive so that an empty text, or one that ends in a comma, still yields an
    // empty key, which readValue rejects. That is also why a track has at least one key.
    for (size_t start = 0; start <= text.size();) {
      const size_t end = std::min(text.find(',', start), text.size());
      readKey(std::string_view(text).substr(start, end - start), attribute, ease, track);
      start = end + 1;
    }
    for (size_t i = 0; i < paths.size(); ++i) {
      ClipTrack& added = clip.tracks.emplace_back(track);
      added.path = paths[i];
      // Each further path starts one stagger later: with a delay of 0.5 and a stagger of 0.1, the
      // third path's key at 0 moves to 0.7.
      for (ClipTrack::Key& key : added.keys) key.time += delay + stagger * i;
    }
  }
}

// When several kinds of argument are given, the last one checked wins: a whole number over a real
// one, and that over text.
ClipEvent readEvent(Element element) {
  ClipEvent event{numberOf(element.take("at").value_or("0")), element.take("call").value_or("")};
  if (const auto text = element.take("text")) event.argument = *text;
  if (const auto real = element.take("float")) event.argument = numberOf(*real);
  if (const auto whole = element.take("int")) {
    event.argument = int32_t(detail::readInteger({.text = *whole}, INT32_MIN, INT32_MAX));
  }
  // Whatever was not taken above is unknown, so a misspelt attribute is an error and not silently
  // lost.
  if (!element.attributes.empty()) fail("an event has no \"{}\"", element.attributes[0].first);
  return event;
}

Ptr<AnimationClip> builtIn(std::string_view name) {
  const Ptr<AnimationClip> clip = AnimationClip::find(name);
  if (!clip) fail("there is no clip \"{}\"", name);
  return clip;
}

// A clip inside a template has no place of its own: the template's error names its line.
template <class Step>
void blaming(const Element& element, Step step) {
  element.place.empty() ? step() : element.blame(step);
}

void readClip(Element head, AnimationClip& clip) {
  // Comes first because it overwrites the whole clip. Tracks and events read later are added to
  // the base's, while the name, even an empty one, replaces the base's name.
  if (const auto base = head.take("like")) clip = *builtIn(*base);
  clip.set_name(head.take("name").value_or(""));
  if (const auto wrap = head.take("wrap")) clip.wrap = memberOf<Wrap>(*wrap);
  if (const auto real = head.take("realTime")) clip.usesRealTime = *real == "true";
  // Taken now, or readTracks would see it as a track, but applied at the very end.
  const std::optional<std::string> length = head.take("length");
  const Ease ease = memberOf<Ease>(head.take("ease").value_or("linear"));

  // Moves the children out, so the copy of `head` that readTracks gets below does not carry them
  // along.
  for (const Element& child : std::exchange(head.children, {})) {
    blaming(child, [&] {
      if (child.find("call")) return clip.events.push_back(readEvent(child));
      readTracks(child, ease, clip);
    });
  }
  readTracks(head, ease, clip);

  // Stable, so events of the same time fire in the order they were written, those of the base clip
  // first.
  std::ranges::stable_sort(clip.events, {}, &ClipEvent::time);
  for (const ClipTrack& track : clip.tracks) {
    // The length grows to the latest key or event and is never shorter than the base clip's: a
    // base of 2 seconds with a last key at 1.5 stays at 2.
    clip.length = std::max(clip.length, track.keys.back().time);
  }
  if (!clip.events.empty()) clip.length = std::max(clip.length, clip.events.back().time);
  // A given length overrides all that, even if it cuts keys off. A negative one becomes 0.
  if (length) clip.length = std::max(numberOf(*length), 0.0f);
}

// Rebuilds an element from a field's nested value, so a clip written inside a template takes the
// same way through readClip as one from a file. Named items become attributes, nameless ones
// children.
Element elementOf(const FieldValue& value) {
  Element element;
  for (const FieldValue& item : value.items) {
    if (item.name.empty()) {
      element.children.push_back(elementOf(item));
    } else {
      element.set(item.name, item.text);
    }
  }
  return element;
}

}  // namespace

Ptr<AnimationClip> AnimationClip::read(const Element& element) {
  const auto clip = makePtr<AnimationClip>();
  blaming(element, [&] { readClip(element, *clip); });
  return clip;
}

Ptr<AnimationClip> AnimationClip::parse(std::string_view xml, std::string_view path) {
  const Ptr<AnimationClip> clip = read(Element::parse(xml, path));
  // A clip without a name takes that of its file: "clips/jump.anim" becomes "jump".
  if (clip->name().empty()) clip->set_name(std::filesystem::path(path).stem());
  return clip;
}

// An item is a clip written in place, an asset's path if it holds a slash, or else a built-in
// clip's name. Text before the first "=" renames it: "run=anims/fast.anim" loads that asset as
// "run", and plain "jump" keeps the clip's own name.
void FieldCodec<NamedClips>::read(NamedClips& field, const FieldValue& value, FieldScope& scope) {
  for (const FieldValue& item : value.elements()) {
    const size_t equals = item.text.find('=');
    const std::string source =
        equals == std::string::npos ? item.text : item.text.substr(equals + 1);
    Ptr<AnimationClip> clip;
    if (!item.items.empty()) {
      clip = AnimationClip::read(elementOf(item));
    } else if (source.find('/') != std::string::npos) {
      FieldCodec<Ptr<AnimationClip>>::read(clip, {.text = source}, scope);
    } else {
      clip = builtIn(source);
    }
    std::string name = equals == std::string::npos ? clip->name() : item.text.substr(0, equals);
    if (name.empty()) fail("a clip needs a name");
    field.entries.emplace_back(std::move(name), clip);
  }
}

}  // namespace engine
