/*
 * Settles once which bridge serves the whole run, using an atomic pointer that goes from null to
 * its final value a single time.
 */
#include "services/ThirdPartyFactory.h"

#include "engine/base/Log.h"

ThirdPartyFactory* ThirdPartyFactory::Inst() {
    static ThirdPartyFactory* instance = new ThirdPartyFactory();
    return instance;
}

IPlatformBridge* ThirdPartyFactory::platform() {
    IPlatformBridge* picked = _picked.load();
    if (!picked) {
        IPlatformBridge* candidate = _host ? _host.get() : &_desktop;
        // Two threads asking at once still agree on one object.
        _picked.compare_exchange_strong(picked, candidate);
        // After a successful exchange `picked` is still null, so the stored pointer is read back.
        picked = _picked.load();
    }
    return picked;
}

bool ThirdPartyFactory::installHostBridge(std::unique_ptr<IPlatformBridge> bridge) {
    if (!bridge) {
        return false;
    }
    // A second bridge is refused too, even before the first use.
    if (_picked.load() || _host) {
        engine::log(
            "ThirdPartyFactory: a platform object is in place already; the host bridge "
            "installed late is ignored");
        return false;
    }
    _host = std::move(bridge);
    return true;
}
