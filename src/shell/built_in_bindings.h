#pragma once
// The bindings the program starts with, the same for the title and the content screen. The
// profile's binding lists change only the slots they name, so these go into the settings
// before the profile is read.

#include "document/settings.h"

namespace kelm {

// state: kShiftNone … kShiftBoth.
KeyBindings builtInKeyBindings(int state);
MouseBindings builtInMouseBindings();

// Sets all ten binding lists of settings to the built-in bindings.
void setBuiltInBindings(Settings& settings);

}  // namespace kelm
