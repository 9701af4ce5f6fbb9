#pragma once

#include <string>

#include "services/IThirdParty.h"

// A platform's whole bridge to its host: the services of IThirdParty and the analytics
// application key and channel name the host gives the usage-statistics client.
// ThirdPartyFactory hands out the one of the platform the program runs on.
class IPlatformBridge : public IThirdParty {
public:
    // The analytics application key (24 characters); never written to the log.
    virtual std::string getUmengKey() = 0;
    virtual std::string getUmengChanel() = 0;
};
