#pragma once

#include "shared/singleton/ozm_component.h"

namespace engine {
class Material;
}

// Chooses one of the two by two expressions on the face sheet of the model at or below it.
class ChangeFaceUV : public OZMComponent {
 public:
  // In reading order; 4 is 0 again. False when the model has no face.
  bool ChangeUV(int32_t no);
  // Looked for anew each time, as parts and materials come and go.
  Ptr<Material> eye_material() const;

  COMPONENT(ChangeFaceUV, OZMComponent);
};
