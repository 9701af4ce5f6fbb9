/*
 * Lets a button's handler make one call: the touch's start sounds, only its end returns true.
 */
#include "dialogs/ButtonPress.h"

#include "services/Sound.h"

namespace ButtonPress {

bool acts(engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::BEGAN) {
        Sound::getInstance()->playEffect(kSound, false);
    }
    return type == engine::ui::TouchEventType::ENDED;
}

}  // namespace ButtonPress
