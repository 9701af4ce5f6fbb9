#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// The texts the game draws at run time, one table per language: "lang/<code>/texts.txt" under
// the assets (the format is in docs/text-tables.md). A key the current language lacks is shown
// in English, and one missing from English too is shown as the key itself; either writes one
// log line per key. Texts may hold the places {0}, {1}, ... that format() fills.
class TextTable {
public:
    static TextTable* getInstance();
    static void destroyInstance();

    // The table in `content`. A line that is not "key = text", a comment or blank, and a key
    // given twice (the first one stays), are skipped with a line in `problems`.
    static std::map<std::string, std::string> parse(const std::string& content,
                                                    std::vector<std::string>* problems);
    // The file of a language's table, relative to the assets.
    static std::string fileFor(const std::string& code);

    // Loads the table of `code` and the English one beside it; false (logged) when the
    // language's own table is missing or empty, which leaves the English texts.
    bool load(const std::string& code);
    // Uses the given tables as they are (tests).
    void setTables(const std::string& code, std::map<std::string, std::string> own,
                   std::map<std::string, std::string> english);

    [[nodiscard]] const std::string& getLanguage() const { return _language; }
    [[nodiscard]] const std::string& text(const std::string& key);
    // The text of `key` with {0}, {1}, ... replaced by the arguments.
    [[nodiscard]] std::string format(const std::string& key, const std::vector<std::string>& args);
    // Replaces {n} by args[n]; a place without an argument stays as it is written.
    [[nodiscard]] static std::string substitute(const std::string& pattern,
                                                const std::vector<std::string>& args);

private:
    TextTable() = default;
    static std::map<std::string, std::string> readTable(const std::string& code);

    std::string _language = "en";
    std::map<std::string, std::string> _own;
    std::map<std::string, std::string> _english;
    std::set<std::string> _reported;  // keys whose absence has been logged
};

// The current language's text of `key`.
[[nodiscard]] const std::string& tr(const std::string& key);
// The same with its places filled.
[[nodiscard]] std::string trf(const std::string& key, const std::vector<std::string>& args);
