#pragma once

#include "script/variables/variable.h"

class ScriptorBase;

// Defined as a constant in a variable class's .cpp file, lets scripts declare one:
//
//   const ScriptDeclaration kImage("Image", &ScriptDeclaration::make<ScriptorVariableImage>);
//
// A keyword that only scripts of one class know names it, and other scripts fail the line:
//
//   const ScriptDeclaration kCutin("BurstCutin", &make<Cutin>, &ScriptDeclaration::within<Host>);
struct ScriptDeclaration {
  using Make = Ptr<ScriptorVariableBase> (*)();
  using Accepts = bool (*)(const ScriptorBase&);

  ScriptDeclaration(std::string_view keyword, Make make, Accepts accepts = nullptr);

  template <class T>
  static Ptr<ScriptorVariableBase> make() {
    return makePtr<T>();
  }
  template <class Host>
  static bool within(const ScriptorBase& scriptor) {
    return dynamic_cast<const Host*>(&scriptor) != nullptr;
  }
  // Null for a word that is no keyword of this script.
  static Make find(std::string_view keyword, const ScriptorBase& scriptor);
};
