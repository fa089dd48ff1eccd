/*
 * Holds a text widget's content and style as plain data. Reflect hands each field to a visitor
 * under its name, and the EnumNames tables pair enum values with their names.
 */
#pragma once
// A line or block of text on a canvas.

#include <array>
#include <string>

#include "platform/engine/enum_names.h"
#include "platform/ui/graphic.h"

namespace wildkin {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

// The numbers must match the enumerators' positions: LowerLeft is the seventh, so it is 6.
// Reordering the enum alone would attach names to the wrong values.
constexpr auto EnumNames(TextAnchor) {
  return std::array{EnumName{0, "UpperLeft"},  EnumName{1, "UpperCenter"}, EnumName{2, "UpperRight"},
                    EnumName{3, "MiddleLeft"}, EnumName{4, "MiddleCenter"}, EnumName{5, "MiddleRight"},
                    EnumName{6, "LowerLeft"},  EnumName{7, "LowerCenter"}, EnumName{8, "LowerRight"}};
}
constexpr auto EnumNames(FontStyle) {
  return std::array{EnumName{0, "Normal"}, EnumName{1, "Bold"}, EnumName{2, "Italic"}, EnumName{3, "BoldAndItalic"}};
}

struct Text : Graphic {
  std::string text;
  int fontSize = 14;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;

  Text();

  template <class V>
  void Reflect(V& v) {
    // Without this call the visitor would miss color, raycastTarget and size.
    Graphic::Reflect(v);
    v("text", text);
    v("fontSize", fontSize);
    v("fontStyle", fontStyle);
    v("alignment", alignment);
  }
};

}  // namespace wildkin
