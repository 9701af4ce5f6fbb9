#include "app/DesktopToast.h"

#include "dialogs/FeedbackToast.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"

namespace DesktopToast {

// The host's messages and the game's own answers share one band, so two never overlap.
void show(const std::string& text) {
    FeedbackToast::show(engine::Director::getInstance()->getRunningScene(), text);
}

}  // namespace DesktopToast
