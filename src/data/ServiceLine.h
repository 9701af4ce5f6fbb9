#pragma once

#include <string>

// The customer-service contact line that the lottery wheel and the quit dialog show. It is
// a setting: the first line of "config/service_line.txt" (found through the file search
// paths), a GB2312 text like every display text of the game, shown through the text
// conversion. A missing or empty file gives the shipped line and one log line.
namespace ServiceLine {

constexpr const char* kConfigFile = "config/service_line.txt";
// "客服QQ：800012345  工作时间 9:00-21:00" in GB2312.
constexpr const char* kDefaultGbk =
    "\xBF\xCD\xB7\xFE"
    "QQ\xA3\xBA"
    "800012345  "
    "\xB9\xA4\xD7\xF7\xCA\xB1\xBC\xE4"
    " 9:00-21:00";

// Reads the setting now (GB2312).
std::string read();
// The line as stored (GB2312), read once per run.
const std::string& gbkText();

}  // namespace ServiceLine
