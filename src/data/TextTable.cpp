/*
 * Loads "key = text" files into two maps, the current language's and the English one, and looks
 * texts up in that order. load() goes through readTable() and parse(), while setTables() fills the
 * maps directly. tr() and trf() are shortcuts to the shared instance, which is created on first
 * use with empty maps, so load() has to run before they can give real texts. A lookup can change
 * the table, since text() records what it has reported and adds missing keys.
 */
#include "data/TextTable.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace {

TextTable* s_instance = nullptr;

std::string trim(const std::string& s) {
    // The carriage return is in the set so that files with CRLF line ends parse like those with
    // LF.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A key is one word: no spaces, tabs or other control characters.
bool isKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return static_cast<unsigned char>(c) > ' ' && c != 0x7f;
    });
}

// "\n" is a line break and "\\" a backslash; any other backslash stays as it is.
std::string unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '\\')) {
            out += s[i + 1] == 'n' ? '\n' : '\\';
            // The second character of the pair is skipped so that it is not read again: two
            // backslashes followed by n give one backslash and an n, not a line break.
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

TextTable* TextTable::getInstance() {
    if (!s_instance) {
        s_instance = new TextTable();
    }
    return s_instance;
}

// References handed out by text() and tr() die with the table, and the next getInstance() starts
// an empty one.
void TextTable::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

std::map<std::string, std::string> TextTable::parse(const std::string& content,
                                                    std::vector<std::string>* problems) {
    std::map<std::string, std::string> table;
    size_t start = 0;
    int lineNumber = 0;
    // A byte-order mark at the start is not part of the first key.
    if (content.rfind("\xEF\xBB\xBF", 0) == 0) {
        start = 3;
    }
    // The end of the content counts as a line end, so a last line without a newline is still read.
    // It also sets start to one past the size, which ends the loop.
    while (start <= content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) {
            end = content.size();
        }
        const std::string line = trim(content.substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const size_t equals = line.find('=');
        // A line without "=" gets an empty key, which isKey() refuses, so the substr() after
        // equals below is not reached with npos. The split is at the first "=": "a = b = c" gives
        // the key "a" and the text "b = c".
        const std::string key = equals == std::string::npos ? "" : trim(line.substr(0, equals));
        if (!isKey(key)) {
            if (problems) {
                problems->push_back("line " + std::to_string(lineNumber) + ": not \"key = text\"");
            }
            continue;
        }
        // emplace() leaves an existing entry alone, which is how the first of two equal keys
        // stays.
        if (!table.emplace(key, unescape(trim(line.substr(equals + 1)))).second && problems) {
            problems->push_back("line " + std::to_string(lineNumber) + ": " + key +
                                " is given again");
        }
    }
    return table;
}

std::string TextTable::fileFor(const std::string& code) {
    return "lang/" + code + "/texts.txt";
}

std::map<std::string, std::string> TextTable::readTable(const std::string& code) {
    const std::string file = fileFor(code);
    const std::string content = engine::FileUtils::getInstance()->getStringFromFile(file);
    std::vector<std::string> problems;
    std::map<std::string, std::string> table = parse(content, &problems);
    for (const std::string& problem : problems) {
        engine::log("TextTable: %s %s; the line is skipped", file.c_str(), problem.c_str());
    }
    return table;
}

bool TextTable::load(const std::string& code) {
    // Keys reported under the earlier tables may be logged again for the new ones.
    _reported.clear();
    _english = readTable("en");
    if (_english.empty()) {
        engine::log("TextTable: %s is missing or empty; texts show as their keys",
                    fileFor("en").c_str());
    }
    _language = code;
    if (code == "en") {
        // With English chosen, both maps hold the same texts, so the fallback in text() finds
        // nothing further.
        _own = _english;
        return !_english.empty();
    }
    _own = readTable(code);
    if (_own.empty()) {
        engine::log("TextTable: %s is missing or empty; the texts are shown in English",
                    fileFor(code).c_str());
        return false;
    }
    return true;
}

void TextTable::setTables(const std::string& code, std::map<std::string, std::string> own,
                          std::map<std::string, std::string> english) {
    _language = code;
    _own = std::move(own);
    _english = std::move(english);
    _reported.clear();
}

const std::string& TextTable::text(const std::string& key) {
    auto own = _own.find(key);
    if (own != _own.end()) {
        return own->second;
    }
    auto english = _english.find(key);
    // insert() tells whether the key is new to the set, which limits the log to one line per key
    // while the lookup still runs each time.
    const bool firstTime = _reported.insert(key).second;
    if (english != _english.end()) {
        if (firstTime) {
            engine::log("TextTable: \"%s\" has no %s text; it is shown in English", key.c_str(),
                        _language.c_str());
        }
        return english->second;
    }
    if (firstTime) {
        engine::log("TextTable: \"%s\" has no text in any language; the key is shown", key.c_str());
    }
    // Kept so that the returned reference lives as long as the table.
    return _own.emplace(key, key).first->second;
}

std::string TextTable::format(const std::string& key, const std::vector<std::string>& args) {
    return substitute(text(key), args);
}

std::string TextTable::substitute(const std::string& pattern,
                                  const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const size_t close = pattern[i] == '{' ? pattern.find('}', i) : std::string::npos;
        // The place must hold one or two characters: "{}" would make stoul() throw, and the upper
        // limit keeps the number below 100. With the single argument "3", "{0} of {1}" becomes "3
        // of {1}".
        if (close != std::string::npos && close > i + 1 && close - i <= 3) {
            const std::string digits = pattern.substr(i + 1, close - i - 1);
            if (digits.find_first_not_of("0123456789") == std::string::npos) {
                const size_t n = std::stoul(digits);
                if (n < args.size()) {
                    out += args[n];
                    // Moving to the closing brace skips the place. The inserted argument is not
                    // scanned, so braces inside it stay as they are.
                    i = close;
                    continue;
                }
            }
        }
        out += pattern[i];
    }
    return out;
}

const std::string& tr(const std::string& key) {
    return TextTable::getInstance()->text(key);
}

std::string trf(const std::string& key, const std::vector<std::string>& args) {
    return TextTable::getInstance()->format(key, args);
}
