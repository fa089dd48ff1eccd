/*
 * Replaces the base's default size of 100 by 100 pixels.
 */
#include "platform/ui/text.h"

namespace wildkin {

Text::Text() { size = {160.0f, 30.0f}; }

}  // namespace wildkin
