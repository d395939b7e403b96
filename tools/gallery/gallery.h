#pragma once

#include "engine/prelude.h"

// Puts every scene and template on show, and whatever else registers an `Exhibit`.
namespace gallery {

// A fresh world with all content installed, the game's UI root, its texts and a backdrop.
class Stage {
 public:
  Stage();

  // An instance in the middle of the screen, whose components run as in the game.
  Ref<SceneObject> show(std::string_view templateName);
  template <class T>
  Ref<T> show(std::string_view templateName) {
    return show(templateName)->getComponentInChildren<T>(Search::All);
  }
  Ref<SceneObject> showXml(std::string_view xml);
  // As the template has it: only the engine's components run. A scene takes the stage's place.
  void showStill(std::string_view templateName);
  // The same, with the objects of these names shown, as the screen's own code shows them.
  void showStill(std::string_view templateName, const std::vector<std::string>& shown);

  // For models and effects: a main camera in place of the backdrop.
  Ref<Camera> lookAt(Vec3 target, Vec3 from);
  // Puts a main camera where it sees the whole of what the holder shows.
  void frame(Ref<SceneObject> holder);

  // Runs frames, on a virtual clock.
  static void wait(double seconds);

  Ref<SceneObject> center;

 private:
  Ref<SceneObject> m_uiRoot;
  Ref<SceneObject> m_backdrop;
};

using SetUp = std::function<void(Stage&)>;

// A constant of this type, in a file of exhibits/, adds a picture of what `setUp` leaves on stage:
//
//   const Exhibit kDiscard("ui/Cmn_WindowDiscard.filled", [](Stage& stage) {
//     stage.show<DiscardWindow>("ui/Cmn_WindowDiscard")->show("Rusty Key");
//     stage.wait(0.5);
//   });
//
// With the name of a template, it replaces that template's plain picture.
struct Exhibit {
  Exhibit(std::string name, SetUp setUp);
};

// Shows each template whose name `takes` accepts by `setUp`, in place of its plain picture.
struct ExhibitFamily {
  using Takes = std::function<bool(std::string_view name)>;
  using FamilySetUp = std::function<void(Stage& stage, std::string_view name)>;
  ExhibitFamily(Takes takes, FamilySetUp setUp);
};

// All of them, by name.
std::map<std::string, SetUp> collectExhibits();

// Resets the world and sets the exhibit up, ready to be drawn. Failures are logged as errors.
void present(const SetUp& setUp);

}  // namespace gallery
