#pragma once

#include "script/variables/variable.h"

// Defined as a constant in a variable class's .cpp file, lets scripts declare one:
//
//   const ScriptDeclaration kImage("Image", &ScriptDeclaration::make<ScriptorVariableImage>);
struct ScriptDeclaration {
  using Make = Ptr<ScriptorVariableBase> (*)();

  ScriptDeclaration(std::string_view keyword, Make make);

  template <class T>
  static Ptr<ScriptorVariableBase> make() {
    return makePtr<T>();
  }
  // Null for a word that is no keyword.
  static Make find(std::string_view keyword);
};
