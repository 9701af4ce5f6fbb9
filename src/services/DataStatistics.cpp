/*
 * Forwards the game's usage calls to the shared AnalyticsClient and keeps no state of its own.
 * umengInit() ties the client to the frame loop and starts the run; without it records still
 * queue, but the timed writes do not happen.
 */
#include "services/DataStatistics.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "services/AnalyticsClient.h"
#include "services/IPlatformBridge.h"
#include "services/ThirdPartyFactory.h"

void DataStatistics::umengInit() {
    AnalyticsClient* client = AnalyticsClient::getInstance();
    // The client pointer is also the key of this registration: its destructor unschedules by the
    // same pointer.
    engine::Director::getInstance()->getScheduler()->scheduleUpdate(
        [client](float dt) { client->update(dt); }, client, 0, false);
    IPlatformBridge* host = ThirdPartyFactory::Inst()->platform();
    client->start(host->getUmengKey(), host->getUmengChanel());
}

void DataStatistics::umengEvent(const std::string& name,
                                const std::map<std::string, std::string>& attributes) {
    AnalyticsClient::getInstance()->event(name, attributes);
}

void DataStatistics::umengEnterBackGround() {
    AnalyticsClient::getInstance()->enterBackground();
}

void DataStatistics::umengEnterForeground() {
    AnalyticsClient::getInstance()->enterForeground();
}

void DataStatistics::umengEnd() {
    AnalyticsClient::getInstance()->end();
}
