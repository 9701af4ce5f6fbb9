#pragma once

#include "engine/ui/Widget.h"

// The game's buttons sound "sound_button.ogg" when a touch on them begins and act when it
// ends on them; the other phases do nothing.
namespace ButtonPress {

constexpr const char* kSound = "sound_button.ogg";

// Plays the button sound for BEGAN; true for ENDED, when the button is to act.
bool acts(engine::ui::TouchEventType type);

}  // namespace ButtonPress
