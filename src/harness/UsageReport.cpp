/*
 * Reads the recorded usage figures from the analytics store and prints them as plain text. The
 * path is checked first, then the store is opened for reading and its summary loaded, and finally
 * the summary is formatted. The report goes to `out` in one piece after every read has succeeded,
 * so a failure leaves only a message on `err`.
 */
#include "harness/UsageReport.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <type_traits>

#include "services/AnalyticsClient.h"
#include "services/AnalyticsStore.h"

namespace {

// Moments in the order a run goes through them.
constexpr const char* kMoments[] = {"start", "background", "foreground", "end"};

// "  name    value" lines, the values in one column.
template <typename Value>
void appendTable(std::string& text, const std::map<std::string, Value>& rows) {
    // The longest name sets the column, so the subtraction below cannot wrap. With "a" and "start"
    // the width is 5: "a" is followed by 6 spaces, "start" by 2.
    std::size_t width = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.first.size());
    }
    for (const auto& [name, value] : rows) {
        text += "  " + name + std::string(width - name.size() + 2, ' ');
        // Decided at compile time because std::to_string does not accept a string; an ordinary if
        // would not compile for the text table.
        if constexpr (std::is_same_v<Value, std::string>) {
            text += value;
        } else {
            text += std::to_string(value);
        }
        text += '\n';
    }
}

}  // namespace

int UsageReport::print(std::FILE* out, std::FILE* err) {
    return print(AnalyticsClient::defaultFilePath(), out, err);
}

int UsageReport::print(const std::string& filePath, std::FILE* out, std::FILE* err) {
    if (filePath.empty()) {
        std::fprintf(err, "tidecatch: the settings store is in memory, so no usage is recorded\n");
        return 1;
    }
    std::error_code error;
    // Tested before opening, so a machine with no records yet gets a normal answer and exit code
    // 0.
    if (!std::filesystem::exists(filePath, error)) {
        std::fprintf(out, "No usage recorded yet (no file at %s).\n", filePath.c_str());
        return 0;
    }
    AnalyticsStore store;
    std::string reason;
    UsageSummary summary;
    if (!store.openForReading(filePath, reason)) {
        std::fprintf(err, "tidecatch: cannot read usage: %s\n", reason.c_str());
        return 1;
    }
    // This call hands back no reason, so the message names the file instead.
    if (!store.readSummary(summary)) {
        std::fprintf(err, "tidecatch: cannot read usage from %s\n", filePath.c_str());
        return 1;
    }
    std::fputs(format(summary, filePath).c_str(), out);
    return 0;
}

std::string UsageReport::format(const UsageSummary& summary, const std::string& filePath) {
    std::string text = "Usage recorded in " + filePath + "\n";
    text += "Runs: " + std::to_string(summary.runs) + "\n";

    int momentTotal = 0;
    std::string momentList;
    for (const char* moment : kMoments) {
        // The map is const and may lack a moment, which then counts as 0 but is still listed.
        // Counts of 3, 1, 1 and 2 give "7 (start 3, background 1, foreground 1, end 2)".
        auto it = summary.moments.find(moment);
        const int count = it == summary.moments.end() ? 0 : it->second;
        momentTotal += count;
        momentList +=
            (momentList.empty() ? "" : ", ") + std::string(moment) + " " + std::to_string(count);
    }
    text += "Life-cycle moments: " + std::to_string(momentTotal) + " (" + momentList + ")\n";

    int eventTotal = 0;
    for (const auto& row : summary.eventCounts) {
        eventTotal += row.second;
    }
    // Covers both an empty map and rows that are all zero; neither prints a table.
    if (eventTotal == 0) {
        text += "Events: none\n";
    } else {
        text += "Events: " + std::to_string(eventTotal) + "\n";
        appendTable(text, summary.eventCounts);
    }
    if (!summary.latestTotals.empty()) {
        text += "Latest totals:\n";
        appendTable(text, summary.latestTotals);
    }
    return text;
}
