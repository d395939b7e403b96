/*
 * Performs a cue, from its text of notes, chords and speech to finished samples. Performance turns
 * parts and patterns into notes, and speak turns text into hummed ones; both add to the same Sound
 * through Instrument::play. synthesise then applies reverb, folds loops, sets the peak and trims,
 * in an order that matters because each step changes what the next one measures.
 */
#include "packer/media/synth.h"

#include <random>

#include "packer/media/instrument.h"

namespace packer {
namespace {

constexpr int kOctave = 12;

// Takes a note's letter, with its sharp or flat, off the front. Gives semitones above C.
int takeLetter(std::string_view& text) {
  // The position in the string is the semitone: E is 4, F is 5, B is 11. An empty text would be
  // found at 0, hence the separate test.
  const size_t semitone = std::string_view("C D EF G A B").find(text.substr(0, 1));
  if (text.empty() || semitone == text.npos) fail("\"{}\" is not a note or a chord", text);
  text.remove_prefix(1);
  // Each test counts as 0 or 1, giving 1 for a sharp, -1 for a flat and 0 for neither. "Cb" thus
  // yields -1 and "B#" 12.
  const int shift = text.starts_with('#') - text.starts_with('b');
  text.remove_prefix(shift != 0);
  return int(semitone) + shift;
}

float toNumber(std::string_view text) {
  const std::string digits(text);
  char* end = nullptr;
  const float value = std::strtof(digits.c_str(), &end);
  // The whole text has to be used up, so "4x" is refused.
  if (digits.empty() || *end != '\0') fail("\"{}\" is not a number", text);
  return value;
}

// The step-th note of a triad, counted up from its root, which lies near the C of that octave.
float chordTone(std::string_view chord, int step, float octave) {
  // Moves the root into -5 to 6, so that chords lie close together: G, at 7, becomes -5, while F
  // sharp stays at 6.
  const int root = (takeLetter(chord) + 5) % kOctave - 5;
  if (chord != "" && chord != "m" && chord != "sus") fail("\"{}\" is no kind of chord", chord);
  const std::array tones{0, chord == "m" ? 3 : chord == "sus" ? 5 : 4, 7};
  // Steps past the third tone go up an octave. For "C" in octave 4, step 4 is 72 + 4 = 76. The
  // step must not be negative, which pitchOf ensures by passing on names that start with a digit.
  return (octave + 1 + step / 3) * kOctave + root + tones.at(step % 3);
}

// Turns the parts of one cue into notes.
class Performance {
 public:
  // The tempo is in beats a minute, so 120 gives beats of half a second, and the default of 60
  // lets beats be read as seconds.
  explicit Performance(Node cue)
      : m_cue(cue),
        m_beatSeconds(60.0 / number(cue, "tempo", 60)),
        m_barBeats(number(cue, "beats", 4)),
        m_chords(words(cue.attribute("chords").value())) {}

  double barsLength() const { return m_chords.size() * m_barBeats * m_beatSeconds; }

  // A <part> runs through once; a <pattern> comes again in every bar.
  void play(Node part, Sound& sound) const {
    // Instruments are looked up under the document's first node, not in the cue, so cues in one
    // document can share them.
    const Node root = m_cue.root().first_child();
    const std::string name = text(part, "on");
    const Node declared = root.find_child_by_attribute("instrument", "name", name.c_str());
    if (!declared) fail("there is no instrument \"{}\"", name);
    const Instrument instrument = Instrument::read(declared);

    const int first = int(number(part, "from", 1));
    const bool repeats = part.name() == std::string_view("pattern");
    // Bars count from 1 and "to" is included: from 2 to 3 plays the indices 1 and 2. A pattern in
    // a cue without chords needs its own "to", or no bar is played.
    const int last = repeats ? int(number(part, "to", m_chords.size())) : first;
    for (int bar = first - 1; bar < last; ++bar) {
      for (const Note& note : notesOf(part, bar)) instrument.play(note, sound);
    }
  }

 private:
  // Words such as "C4", "C4+E4:2" (together, for two beats), "0+2" (of the chord) and "-" (a rest).
  std::vector<Note> notesOf(Node part, int bar) const {
    std::vector<Note> notes;
    // Beats count from the start of the cue: bar index 2 of four beats with an offset of 0.5
    // starts at 8.5.
    double beat = bar * m_barBeats + number(part, "at", 0);
    for (const std::string& word : words(part.child_value())) {
      if (word == "|") continue;
      const size_t colon = word.find(':');
      const double beats =
          colon == word.npos ? number(part, "step", 1) : toNumber(word.substr(colon + 1));
      std::string names = word.substr(0, colon);
      std::ranges::replace(names, '+', ' ');
      // A rest has no names and so adds no note, but the beat still moves on below. "hold"
      // shortens the sound of a note, not its place in time.
      for (const std::string& name : words(names == "-" ? "" : names)) {
        notes.push_back({.start = beat * m_beatSeconds,
                         .length = beats * m_beatSeconds * number(part, "hold", 0.95f),
                         .pitch = pitchOf(name, part, beat) + number(part, "transpose", 0),
                         .glide = number(part, "glide", 0),
                         .gain = number(part, "gain", 1) * accentAt(beat),
                         .pan = number(part, "pan", 0)});
        // Written as a negation so that a length that is not a number fails as well. A negative
        // beat could not be turned into a frame index.
        if (!(notes.back().length > 0 && beat >= 0)) fail("\"{}\" has no length or place", word);
      }
      beat += beats;
    }
    return notes;
  }

  float pitchOf(std::string_view name, Node part, double beat) const {
    if (!std::isdigit(static_cast<unsigned char>(name[0]))) {
      const int semitone = takeLetter(name);
      // "A4" gives 5 * 12 + 9 = 69, the pitch of 440 Hz.
      return (toNumber(name) + 1) * kOctave + semitone;
    }
    if (m_chords.empty()) fail("\"{}\" needs the cue to have chords", name);
    // The chords start over when the bars outnumber them. The small addend catches sums of
    // fractional beats that end just short of a bar line and would pick the previous chord.
    const std::string& chord = m_chords[size_t(beat / m_barBeats + 1e-6) % m_chords.size()];
    return chordTone(chord, int(toNumber(name)), number(part, "octave", 4));
  }

  // Music leans on the beat, and most on the first of a bar.
  float accentAt(double beat) const {
    // In a bar of four, beat 4 gets 1, beat 5 gets 0.88 and beat 5.5 gets 0.74. Cues without
    // chords are left even.
    if (m_chords.empty() || std::fmod(beat, m_barBeats) == 0) return 1;
    return std::fmod(beat, 1) == 0 ? 0.88f : 0.74f;
  }

  Node m_cue;
  double m_beatSeconds;
  double m_barBeats;
  std::vector<std::string> m_chords;
};

// A hummed vowel: the harmonics of the pitch, weighted by the mouth's two resonances.
Instrument vowel(char letter, float pitch) {
  static const std::map<char, glm::vec2> kFormants{{'a', {780, 1250}}, {'e', {500, 1900}},
                                                   {'i', {320, 2300}}, {'o', {480, 880}},
                                                   {'u', {340, 850}},  {'y', {340, 2000}}};
  constexpr float kHighest = 3200;
  // Throws for a letter outside the table; speak passes letters from the same six.
  const glm::vec2 formants = kFormants.at(letter);
  const auto near = [](float offset, float width) {
    // Gives 1 at the resonance and one half at a distance of the width.
    return 1 / (1 + std::pow(offset / width, 2.0f));
  };
  Instrument voice{.attack = 0.025f, .release = 0.06f, .decay = 2, .vibrato = 0.25f, .bend = -1.5f};
  // The weights depend on where the harmonics fall, so an instrument fits one pitch. At pitch 69
  // there are 7 harmonics below the limit.
  for (float harmonic = 1; harmonic * hertzOf(pitch) < kHighest; ++harmonic) {
    const float hertz = harmonic * hertzOf(pitch);
    voice.partials.push_back(0.5f / (harmonic * harmonic) + near(hertz - formants.x, 130) * 0.6f +
                             near(hertz - formants.y, 180) * 0.18f);
  }
  return voice;
}

// Wordless speech with the vowels, rhythm and closing tone of the text.
void speak(Node speech, Sound& sound) {
  constexpr std::array kIntervals{0.0f, 2.0f, 4.0f, 0.0f, -3.0f, 2.0f};
  constexpr std::string_view kVowels = "aeiouy";
  std::string line = speech.child_value();
  for (char& letter : line) letter = char(std::tolower(static_cast<unsigned char>(letter)));
  const double syllable = 1 / number(speech, "pace", 7);
  // Seeded from the text's length, so a line sounds the same each time it is packed.
  std::mt19937 random(line.size());

  double time = 0;
  // A run of vowels is one syllable, hummed on its first letter: "queue" is a single "u".
  for (size_t at = line.find_first_of(kVowels); at != line.npos;) {
    const size_t end = line.find_first_not_of(kVowels, at);
    const size_t next = line.find_first_of(kVowels, end);
    const size_t mark = line.find_first_of(".,!?", at);
    // A syllable closes a phrase when a mark comes before the next vowel, or when no vowel
    // follows. In "Hi! You?" both do, the first with "!" and the second with a rising "?".
    const bool closes = next == line.npos || mark < next;
    const char tone = mark < next ? line[mark] : '.';
    const float pitch = number(speech, "pitch") + kIntervals[random() % kIntervals.size()];
    const Note note{.start = time,
                    .length = syllable * (closes ? 1.8 : 0.7),
                    .pitch = pitch + (closes && tone == '!' ? 3 : 0),
                    .glide = !closes       ? -0.5f
                             : tone == '?' ? 4.0f
                                           : -3.0f};
    vowel(line[at], note.pitch).play(note, sound);
    // Closing syllables take three times the pace, leaving a pause; the last of a word takes
    // slightly longer than the others.
    time += syllable * (closes ? 3 : line.find(' ', at) < next ? 1.2 : 1);
    at = next;
  }
}

// A hall: parallel damped echoes, smeared by two all-pass stages; the sides differ a little.
void addReverb(Sound& sound, float amount) {
  constexpr double kTailSeconds = 1.8;
  constexpr std::array kEchoes{1013, 1123, 1259, 1381, 1487, 1601};
  constexpr std::array kSmears{347, 113};
  constexpr float kFeedback = 0.84f, kDamping = 0.35f, kSmear = 0.5f;
  sound.frames.resize(sound.frames.size() + size_t(kTailSeconds * Sound::kRate));

  for (int side = 0; side < 2; ++side) {
    // The echoes are gathered apart and added at the end, so that they are fed from the dry sound.
    std::vector<float> wet(sound.frames.size());
    for (const int delay : kEchoes) {
      std::vector<float> line(delay + side * 29);
      float smoothed = 0;
      for (size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
        // The slot read here was written one line length ago and is refilled below, which makes
        // the delay. Smoothing dulls each round of the echo, and a feedback below 1 lets it die
        // away.
        wet[i] += line[at];
        smoothed += (line[at] - smoothed) * (1 - kDamping);
        line[at] = sound.frames[i][side] + smoothed * kFeedback;
      }
    }
    for (const int delay : kSmears) {
      std::vector<float> line(delay);
      for (size_t i = 0, at = 0; i < wet.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
        const float fed = wet[i] + line[at] * kSmear;
        // Takes out the old value while storing the new one. Subtracting part of the new one blurs
        // the echoes in time without colouring the tone.
        wet[i] = std::exchange(line[at], fed) - fed * kSmear;
      }
    }
    for (size_t i = 0; i < wet.size(); ++i)
      sound.frames[i][side] += wet[i] * amount / kEchoes.size();
  }
}

// What rings on past the end is heard over the start, so the seam cannot be.
void foldIntoLoop(Sound& sound, double seconds) {
  const auto length = size_t(std::lround(seconds * Sound::kRate));
  // Must come before the loop, which takes remainders by this length.
  if (length == 0) fail("a loop needs chords, which give its length");
  // Frame length + 5 lands on frame 5, and a tail longer than the loop wraps round again.
  for (size_t i = length; i < sound.frames.size(); ++i) sound.frames[i % length] += sound.frames[i];
  sound.frames.resize(length);
}

float loudness(glm::vec2 frame) { return std::max(std::abs(frame.x), std::abs(frame.y)); }

void setPeak(Sound& sound, float peak) {
  float loudest = 0;
  for (const glm::vec2& frame : sound.frames) loudest = std::max(loudest, loudness(frame));
  // An empty sound also ends here, before the division by the loudest sample.
  if (!(loudest > 0)) fail("it is silent");
  for (glm::vec2& frame : sound.frames) frame *= peak / loudest;
}

void trimSilence(Sound& sound) {
  constexpr float kInaudible = 0.0015f;
  // One frame is kept, so the sound does not become empty.
  while (sound.frames.size() > 1 && loudness(sound.frames.back()) < kInaudible)
    sound.frames.pop_back();
}

}  // namespace

Sound synthesise(Node cue) try {
  Sound sound{.loops = cue.attribute("loop").as_bool()};
  const Performance performance(cue);
  for (const Node part : cue.children()) {
    if (part.name() == std::string_view("speech")) {
      speak(part, sound);
    } else {
      performance.play(part, sound);
    }
  }
  // Comes before the folding, so that the hall's tail also wraps round to the start.
  if (const float amount = number(cue, "reverb", 0); amount > 0) addReverb(sound, amount);
  if (sound.loops) foldIntoLoop(sound, performance.barsLength());
  // Folding adds samples together and can raise the peak, so the level is set afterwards. Trimming
  // follows, as its threshold is meant for the final level; a loop is left alone to keep its
  // length.
  setPeak(sound, number(cue, "peak", 0.6f));
  if (!sound.loops) trimSilence(sound);
  return sound;
} catch (const engine::Error& error) {
  fail("cue {}: {}", cue.attribute("id").value(), error.what());
}

}  // namespace packer
