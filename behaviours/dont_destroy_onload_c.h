#pragma once
// A marker component with no fields and no behaviour; scenes carry it.

#include "platform/engine/component.h"

namespace wildkin {

class DontDestroyOnloadC : public Component {};

}  // namespace wildkin
