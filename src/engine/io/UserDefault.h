#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// The settings store: typed values by key, kept in memory and persisted by flush() as one
// SQLite transaction (WAL journal, synchronous=FULL), so a crash never leaves half a save.
//
// The file, "tidecatch.sqlite", lives in the user's data directory: the one given by
// setStoragePath() (the --data-dir option), else $TIDECATCH_DATA_DIR, else SDL's pref path.
// A missing directory is created. A file that is corrupt, truncated or not ours is moved
// aside to "<file>.corrupt-<local time>" (one log line says where) and play starts from
// defaults; it is never silently overwritten. A file that cannot be written is still read,
// and flush() fails until it can be; one that cannot be read is left alone and never written.
//
// A getter of another type than the value was set with converts: numbers among themselves
// (towards zero, saturating at the int range), booleans as 0 and 1, numbers to text, and
// text that is a number as a whole (or "true"/"false") to numbers; other text gives the
// default and a log line.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops the singleton (tests); unflushed writes are lost, as after a crash.
    static void destroyInstance();

    // Where the store file goes. Call before the first getInstance(); an empty path keeps
    // the store in memory only (tests).
    static void setStoragePath(const std::string& directory);
    // Back to $TIDECATCH_DATA_DIR, else SDL's pref path (the state before any
    // setStoragePath call).
    static void useDefaultStoragePath();
    // The directory given to setStoragePath(), or "" when none was given.
    static const std::string& getStoragePath();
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

    // Writes every change since the last flush in one transaction. False (and one log
    // line) when the disk refused; the values stay in memory and the next flush retries.
    // In memory-only mode there is nothing to write and it returns true.
    [[nodiscard]] bool flush();
    bool hasUnsavedChanges() const { return !_dirtyKeys.empty(); }

    // Called after every flush that wrote changes to the file: a platform whose files live
    // in memory until it copies them out (the web's browser storage) copies them then.
    using FlushListener = std::function<void()>;
    static void setFlushListener(FlushListener listener);

private:
    using Value = std::variant<int, bool, float, double, std::string>;
    // What the store writes to.
    enum class Backing {
        Memory,  // no file (empty storage path)
        File,    // the file at _filePath: loaded, new, or not yet creatable
        Blocked  // the file exists but could not be read or moved aside: never written
    };
    UserDefault();
    ~UserDefault();
    void open();
    bool openFile(bool loadValues);
    bool createFile();
    bool loadReadOnly(const std::string& reason);
    void load();
    void close();
    bool writeChanges();
    void set(const std::string& key, Value value);
    const Value* find(const std::string& key) const;

    std::map<std::string, Value> _values;
    std::map<std::string, bool> _dirtyKeys;  // key -> deleted
    std::string _filePath;
    Backing _backing = Backing::Memory;
    void* _db = nullptr;  // sqlite3*, open while the file is in use
};

}  // namespace engine
