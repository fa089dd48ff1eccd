#pragma once
// The Chartboost adapter: no fields, no operations; the core skips its
// list entries.

namespace wildkin {

class ChartboostInit {};

}  // namespace wildkin
