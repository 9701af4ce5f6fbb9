#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/AnalyticsStore.h"

// The game's own analytics client. It records named events with text attributes and the
// life-cycle moments of each run (start, background, foreground, end) into its own SQLite
// file beside the save; nothing leaves the machine. Records wait in memory and are written
// in one batch from the per-frame hook at most every kFlushInterval seconds, one small
// transaction without a disk sync, so frames do not wait on the disk; going to the
// background and the end write at once. Failures never disturb the game: after a failed
// write the records wait for the next try; a store that cannot be opened at all records
// nothing for the rest of the run (its log line says why).
class AnalyticsClient {
public:
    // Game seconds between two batch writes.
    static constexpr float kFlushInterval = 5;
    // While the store keeps refusing writes, at most this many records wait; the oldest
    // beyond it are dropped.
    static constexpr size_t kMaxWaiting = 5000;
    static constexpr const char* kFileName = "analytics.sqlite";

    // The client the game uses; its file is kFileName beside the settings store's file.
    static AnalyticsClient* getInstance();
    // Drops the game's client (tests); what is still waiting is written first.
    static void destroyInstance();
    // The store file the game's client uses: FILE_NAME in the settings store's folder, or ""
    // when the settings store lives in memory.
    static std::string defaultFilePath();

    // Writes to `filePath`; "" keeps the store in memory only (nothing reaches the disk).
    explicit AnalyticsClient(std::string filePath);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // Begins a run with a new run id; a second start before end() is ignored. The key is
    // not stored: the local client has no service to present it to.
    void start(const std::string& appKey, const std::string& channel);
    void event(const std::string& name, const std::map<std::string, std::string>& attributes);
    void enterBackground();
    void enterForeground();
    // The run ends: its moment and everything waiting are written at once.
    void end();
    // The per-frame hook: writes the waiting records when kFlushInterval has passed.
    void update(float dt);
    // Writes what is waiting now; true when nothing is left waiting.
    bool flush();

    const std::string& getFilePath() const { return _filePath; }
    const std::string& getRunId() const { return _runId; }
    bool isRunning() const { return _running; }
    // Records not written yet.
    const std::vector<AnalyticsRecord>& pendingRecords() const { return _pending; }
    // Writes what is waiting, then reads the figures of the whole store.
    [[nodiscard]] bool readSummary(UsageSummary& summary);

private:
    void recordMoment(const char* moment);
    // Opens the store on first need; false when it cannot be had.
    bool openStore();
    static std::string newRunId();

    std::string _filePath;
    AnalyticsStore _store;
    std::vector<AnalyticsRecord> _pending;
    std::string _runId;
    std::string _channel;
    float _sinceFlush = 0;  // game seconds since the last write
    bool _running = false;
    bool _writeFailing = false;      // the last write failed (logged once until one works)
    bool _storeUnavailable = false;  // the store could not be opened: records are dropped
};
