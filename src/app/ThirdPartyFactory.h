#pragma once

#include "app/DesktopThirdParty.h"

class IThirdParty;

// Hands out the one platform object for the host services; made on first use and kept for
// the run.
class ThirdPartyFactory {
public:
    static ThirdPartyFactory* Inst();

    // The platform object: the same one on every call.
    IThirdParty* thirdParty() { return &_desktop; }
    // The same object with the desktop's own operations (analytics settings, toast presenter).
    DesktopThirdParty* desktop() { return &_desktop; }

private:
    ThirdPartyFactory() = default;

    DesktopThirdParty _desktop;
};
