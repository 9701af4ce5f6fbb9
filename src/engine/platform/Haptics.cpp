#include "engine/platform/Haptics.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/platform/GameControllers.h"

namespace engine {
namespace {

// Rumble through the game controllers the platform keeps (started here when nothing else
// has started them).
class ControllerHaptics : public Haptics {
public:
    bool rumble(int milliseconds) override {
        if (milliseconds <= 0) {
            return false;
        }
        SDL_GameController* controller = findController();
        if (!controller) {
            return false;
        }
        // full strength on both motors; a phone's vibration has no strength either
        if (SDL_GameControllerRumble(controller, 0xFFFF, 0xFFFF,
                                     static_cast<Uint32>(milliseconds)) != 0) {
            if (controller != _reportedNoRumble) {
                _reportedNoRumble = controller;
                const char* name = SDL_GameControllerName(controller);
                log("Haptics: the game controller \"%s\" cannot rumble (%s); vibration is off",
                    name ? name : "unnamed", SDL_GetError());
            }
            return false;
        }
        return true;
    }

    bool hasController() override { return findController() != nullptr; }

private:
    static SDL_GameController* findController() {
        GameControllers* controllers = GameControllers::getInstance();
        return controllers->start() ? controllers->first() : nullptr;
    }

    SDL_GameController* _reportedNoRumble = nullptr;  // told once per controller
};

}  // namespace

Haptics* Haptics::getInstance() {
    static ControllerHaptics instance;
    return &instance;
}

}  // namespace engine
