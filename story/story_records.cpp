// The records are plain data described in their header; this unit only
// makes sure the header stands on its own.
#include "story/story_records.h"
