#pragma once

#include <atomic>
#include <memory>

#include "services/DesktopThirdParty.h"

class IPlatformBridge;
class IThirdParty;

// Hands out the one platform object for the host services, picked on first use and kept
// for the run: the Java host's bridge when the program was loaded by a Java host (its load
// hook installs that bridge before the game starts), otherwise the desktop's.
class ThirdPartyFactory {
public:
    static ThirdPartyFactory* Inst();

    // The platform object: the same one on every call.
    IThirdParty* thirdParty() { return platform(); }
    // The same object, with the analytics key and channel of its host.
    IPlatformBridge* platform();
    // The desktop's bridge with its own operations (toast presenter). It is the platform
    // object unless a host bridge was installed.
    DesktopThirdParty* desktop() { return &_desktop; }

    // Makes `bridge` the platform object. Only before the platform object was first handed
    // out: later it is refused with a log line (false), so that nobody holds a bridge that
    // is no longer the platform's.
    [[nodiscard]] bool installHostBridge(std::unique_ptr<IPlatformBridge> bridge);

private:
    ThirdPartyFactory() = default;

    DesktopThirdParty _desktop;
    std::unique_ptr<IPlatformBridge> _host;
    std::atomic<IPlatformBridge*> _picked{nullptr};  // set on first use, never changed again
};
