#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/io/SqliteSnapshot.h"

struct sqlite3;

// One thing the analytics client records: an event with its attributes, or a life-cycle
// moment ("start", "background", "foreground", "end"; a start also names the channel).
struct AnalyticsRecord {
    enum class Kind { Event, Moment };
    Kind kind = Kind::Event;
    std::string runId;
    std::int64_t time = 0;  // milliseconds since 1970-01-01 UTC
    std::string name;       // the event's name or the moment
    std::map<std::string, std::string> attributes;
    std::string channel;  // a start only
};

// What a usage store holds, in figures.
struct UsageSummary {
    int runs = 0;
    std::map<std::string, int> moments;               // moment -> how many
    std::map<std::string, int> eventCounts;           // event name -> how many
    std::map<std::string, std::string> latestTotals;  // event name -> its latest "Total"
};

// The analytics client's own SQLite file. Opening checks that the file is a usage store of
// ours; one that is broken or foreign is moved aside (one log line says where) and a new
// one is started, so old data is never overwritten. Records are written in one transaction
// a batch, through prepared statements; a write that meets a lock fails at once instead of
// waiting for it.
class AnalyticsStore {
public:
    AnalyticsStore() = default;
    ~AnalyticsStore();
    AnalyticsStore(const AnalyticsStore&) = delete;
    AnalyticsStore& operator=(const AnalyticsStore&) = delete;

    // Opens or creates the store at `path` for writing. False (with a log line) when it
    // cannot be had.
    [[nodiscard]] bool open(const std::string& path);
    // Opens an existing store read-only; writes nothing, not even beside the file. False
    // when the file is missing, or is not a store of ours (`error` says why).
    [[nodiscard]] bool openForReading(const std::string& path, std::string& error);
    void close();
    bool isOpen() const { return _db != nullptr; }

    // Writes the records in one transaction: all of them or none.
    [[nodiscard]] bool write(const std::vector<AnalyticsRecord>& records);
    // The figures of everything stored.
    [[nodiscard]] bool readSummary(UsageSummary& summary);

private:
    // Why a file cannot be used as it is.
    enum class Check {
        Ours,
        Empty,       // no tables yet
        Foreign,     // a database of something else
        Broken,      // damaged, or not a database
        Unavailable  // cannot be read now (locked, input/output error)
    };
    Check check(std::string& detail);
    bool createSchema();
    bool moveAside(const std::string& reason);
    // A write-ahead log, synced normally; false (with a log line, the store closed) when the
    // file refuses it.
    bool configure();
    bool execute(const char* sql);
    bool noWaitingForLocks();

    sqlite3* _db = nullptr;
    engine::SqliteSnapshot _snapshot;  // holds _db while the store is only read
    std::string _path;
};
