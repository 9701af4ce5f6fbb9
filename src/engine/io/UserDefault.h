#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace engine {

// The settings store: typed values by key, kept in memory and persisted by a flush as one
// SQLite transaction (WAL journal, synchronous=FULL), so a crash never leaves half a save.
//
// The file (AppIdentity's storeFileName) lives in the user's data directory: the one given
// by setStoragePath() (the --data-dir option), else the one the environment variable that
// AppIdentity names gives, else the user's data folder ($XDG_DATA_HOME or ~/.local/share,
// then AppIdentity's organization and application folders). A missing
// directory is created when the store opens. A file that is corrupt, truncated or not ours
// is moved aside to "<file>.corrupt-<local time>" (one log line says where) and play starts
// from defaults; it is never silently overwritten. A file that cannot be written now (a
// read-only folder, a full disk, a lock held by another program) is read without writing
// anything beside it, and saving waits until it can be written; one that cannot be read at
// all is left alone and never written.
//
// The disk is written by one background thread, so that no frame ever waits for it:
// flushInBackground() hands the changes over and returns at once; flush() hands them over
// and waits for the commit. A write that fails (a lock, a full disk) keeps its changes and
// is tried again with the next flush; the log says once that saving waits and once that it
// works again. flushAndClose() folds the write-ahead log into the file, so that after it
// the file alone holds every setting.
//
// A getter of another type than the value was set with converts: numbers among themselves
// (towards zero, saturating at the int range), booleans as 0 and 1, numbers to text, and
// text that is a number as a whole (or "true"/"false") to numbers; other text gives the
// default and a log line. Getters and setters belong to the main thread.
class UserDefault {
public:
    static UserDefault* getInstance();
    // The store if it is open, without opening it.
    static UserDefault* existingInstance();
    // Drops the singleton (tests): writes already handed to the background finish first;
    // changes not flushed are lost, as after a crash.
    static void destroyInstance();

    // Where the store file goes. Call before the first getInstance(); an empty path keeps
    // the store in memory only (tests).
    static void setStoragePath(const std::string& directory);
    // Back to AppIdentity's environment variable, else the user's data folder (the state before any
    // setStoragePath call).
    static void useDefaultStoragePath();
    // The directory given to setStoragePath(), or "" when none was given.
    static const std::string& getStoragePath();
    // The file the store uses, or would use, found without creating or opening anything;
    // "" when the store lives in memory.
    static std::string resolveFilePath();
    // The store's file (empty when in memory).
    const std::string& getFilePath() const { return _filePath; }

    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);

    // Writes every change since the last flush in one transaction and waits for it. False
    // when the disk refused (a lock is not waited for); the values stay in memory and the
    // next flush retries. In memory-only mode there is nothing to write and it returns true.
    [[nodiscard]] bool flush();
    // The same write, handed to the background thread; returns at once. For the frame loop.
    void flushInBackground();
    // The end of the run: writes what is left (waiting a little for a lock), folds the
    // write-ahead log into the file and closes it, so that the file alone is the whole
    // save. False when something could not be written. A later flush opens it again.
    [[nodiscard]] bool flushAndClose();
    // Changes that have not reached the disk: not flushed yet, being written, or refused.
    bool hasUnsavedChanges() const;
    // Blocks until every write handed to the background thread is done (tests, benchmarks).
    void waitForBackgroundWrites();

    // Called after every write that saved changes to the file, on the thread that wrote
    // them: a platform whose files live in memory until it copies them out (the web's
    // browser storage) copies them then.
    using FlushListener = std::function<void()>;
    static void setFlushListener(FlushListener listener);
    // Whether writes go to a background thread (the default where the platform has threads)
    // or are made at once by the thread that asks. Set before the store opens (tests).
    static void setWriterThreadEnabled(bool enabled);

private:
    using Value = std::variant<int, bool, float, double, std::string>;
    using Values = std::map<std::string, Value>;
    using DirtyKeys = std::map<std::string, bool>;  // key -> deleted
    // What the store writes to.
    enum class Backing {
        Memory,  // no file (empty storage path)
        File,    // the file at _filePath: loaded, new, or not yet writable
        Blocked  // the file exists but could not be read at start: never written
    };
    // A write handed to the background thread.
    struct Job {
        Values values;    // everything in memory, for a file that has to be made anew
        DirtyKeys dirty;  // what changed since the last handed-over write
        bool close = false;
    };
    UserDefault();
    ~UserDefault();
    void openAtStart();
    void openExisting();
    bool readWithoutWriting(const std::string& reason);
    bool openForSaving(bool& created, std::string& why);
    bool createFile(std::string& why);
    // Reads the settings of an open connection (sqlite3*) into memory.
    void load(void* db);
    void closeConnection(bool checkpoint);

    // Hands the changes to the writer; the number of the request, 0 when nothing was due.
    uint64_t handOver(bool close);
    bool waitFor(uint64_t request);
    void startWriter();
    void stopWriter();
    void writerLoop();
    // Takes the waiting job and writes it, with the lock released meanwhile.
    void runWaitingJob(std::unique_lock<std::mutex>& lock);
    // Runs on the writer thread; false when the changes could not be written.
    bool write(Job& job);
    int writeChanges(const Values& values, const DirtyKeys& dirty, std::string& why);
    void reportFailure(size_t changes, const std::string& why);
    void set(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    // Main thread.
    Values _values;
    DirtyKeys _dirtyKeys;
    std::string _filePath;
    Backing _backing = Backing::Memory;

    // Shared with the writer thread, under _mutex.
    mutable std::mutex _mutex;
    std::condition_variable _wake;  // a job is waiting, or the writer is to stop
    std::condition_variable _done;  // a job finished
    Job _outbox;
    bool _jobWaiting = false;
    bool _stopping = false;
    uint64_t _requested = 0;  // jobs handed over
    uint64_t _finished = 0;   // jobs done (written or refused)
    bool _lastWriteOk = true;
    DirtyKeys _refused;  // changes of refused writes, tried again with the next job
    std::thread _writer;

    // The writer thread's own, once it runs (the start-up opening comes before it).
    void* _db = nullptr;    // sqlite3*, open while the file is in use
    bool _failing = false;  // the last write was refused (logged once until one works)
};

}  // namespace engine
