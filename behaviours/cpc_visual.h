#pragma once
// Drawing colours of a camera-path component: the path, an inactive path,
// the view frustum and the handles.

#include "platform/content/reflect.h"
#include "platform/view/color.h"

namespace wildkin {

struct CPC_Visual {
  Color pathColor = Color::green;
  Color inactivePathColor = Color::gray;
  Color frustrumColor = Color::white;
  Color handleColor = Color::yellow;

  template <class V>
  void Reflect(V& v) {
    v("pathColor", pathColor);
    v("inactivePathColor", inactivePathColor);
    v("frustrumColor", frustrumColor);
    v("handleColor", handleColor);
  }
};

}  // namespace wildkin
