/*
 * Queues usage records in memory and hands them to an AnalyticsStore in batches. event() and
 * recordMoment() stamp a record with the current run id and time and append it to _pending;
 * update(), enterBackground(), end(), readSummary() and the destructor drain that queue through
 * flush(), which opens the store on first need. Because a record carries its own run id, one that
 * waits past end() is still written under the run it came from.
 */
#include "services/AnalyticsClient.h"

#include <chrono>
#include <filesystem>
#include <random>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/io/UserDefault.h"

namespace {

AnalyticsClient* gInstance = nullptr;

// Wall-clock time, so a changed system clock can give later records earlier times.
std::int64_t nowMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

AnalyticsClient* AnalyticsClient::getInstance() {
    if (!gInstance) {
        gInstance = new AnalyticsClient(defaultFilePath());
    }
    return gInstance;
}

void AnalyticsClient::destroyInstance() {
    delete gInstance;
    gInstance = nullptr;
}

std::string AnalyticsClient::defaultFilePath() {
    // Found without opening the settings store: a report that only reads makes nothing.
    const std::string settingsFile = engine::UserDefault::resolveFilePath();
    if (settingsFile.empty()) {
        return "";
    }
    return (std::filesystem::path(settingsFile).parent_path() / kFileName).string();
}

AnalyticsClient::AnalyticsClient(std::string filePath)
    : _filePath(std::move(filePath)), _runId(newRunId()) {}

// The scheduled per-frame call holds a bare pointer to this client, so it is removed before the
// object goes. The flush still finds _store alive, since members are destroyed after this body.
AnalyticsClient::~AnalyticsClient() {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->getScheduler()->unscheduleUpdate(this);
    }
    flush();
}

void AnalyticsClient::start(const std::string& appKey, const std::string& channel) {
    if (_running) {
        engine::log("AnalyticsClient: already started; the second start is ignored");
        return;
    }
    if (appKey.empty()) {
        engine::log("AnalyticsClient: started without an application key");
    }
    _running = true;
    _channel = channel;
    recordMoment("start");
}

void AnalyticsClient::event(const std::string& name,
                            const std::map<std::string, std::string>& attributes) {
    // Nothing here asks whether the run has started: the id exists from construction, so an event
    // recorded before start() shares the id that start() then records.
    AnalyticsRecord record;
    record.kind = AnalyticsRecord::Kind::Event;
    record.runId = _runId;
    record.time = nowMilliseconds();
    record.name = name;
    record.attributes = attributes;
    _pending.push_back(std::move(record));
}

void AnalyticsClient::enterBackground() {
    recordMoment("background");
    // The program may never come back: nothing waits in memory while it is away.
    flush();
}

void AnalyticsClient::enterForeground() {
    recordMoment("foreground");
}

void AnalyticsClient::end() {
    if (!_running) {
        flush();
        return;
    }
    recordMoment("end");
    flush();
    if (!_filePath.empty()) {
        // Leaves one tidy file behind; a store in memory would be lost by closing.
        _store.close();
    }
    _running = false;
    // Records after the end belong to the next run.
    _runId = newRunId();
}

void AnalyticsClient::update(float dt) {
    _sinceFlush += dt;
    if (_sinceFlush < kFlushInterval) {
        return;
    }
    // Time beyond the interval is discarded: one frame of 12 seconds causes one write, not two.
    _sinceFlush = 0;
    if (!_pending.empty()) {
        flush();
    }
}

bool AnalyticsClient::flush() {
    if (_pending.empty()) {
        return true;
    }
    if (!openStore()) {
        // The store said why when it failed to open; keeping records would only grow.
        _pending.clear();
        return false;
    }
    if (!_store.write(_pending)) {
        if (!_writeFailing) {
            engine::log("AnalyticsClient: cannot write usage to %s; it waits for the next try",
                        _filePath.c_str());
        }
        _writeFailing = true;
        // With 5003 records waiting, the 3 at the front go, which are the oldest because records
        // are appended at the back; exactly 5000 drops none.
        if (_pending.size() > kMaxWaiting) {
            const size_t dropped = _pending.size() - kMaxWaiting;
            _pending.erase(_pending.begin(), _pending.begin() + static_cast<long>(dropped));
            engine::log("AnalyticsClient: %zu of the oldest waiting usage records dropped",
                        dropped);
        }
        return false;
    }
    _writeFailing = false;
    _pending.clear();
    return true;
}

bool AnalyticsClient::readSummary(UsageSummary& summary) {
    // When this write meets a lock, the figures can still be read but lack the records left in
    // _pending.
    flush();
    return openStore() && _store.readSummary(summary);
}

bool AnalyticsClient::openStore() {
    // _storeUnavailable is not reset, so a failed open is tried once per client. A store closed by
    // end() is not marked and opens again for later records.
    if (!_store.isOpen() && !_storeUnavailable) {
        // "" keeps the store in SQLite's memory, for runs whose settings store is in memory.
        _storeUnavailable = !_store.open(_filePath.empty() ? ":memory:" : _filePath);
    }
    return _store.isOpen();
}

void AnalyticsClient::recordMoment(const char* moment) {
    AnalyticsRecord record;
    record.kind = AnalyticsRecord::Kind::Moment;
    record.runId = _runId;
    record.time = nowMilliseconds();
    record.name = moment;
    if (record.name == "start") {
        record.channel = _channel;
    }
    _pending.push_back(std::move(record));
}

std::string AnalyticsClient::newRunId() {
    std::random_device device;
    std::uniform_int_distribution<int> digit(0, 15);
    std::string id(32, '0');
    for (char& c : id) {
        c = "0123456789abcdef"[digit(device)];
    }
    return id;
}
