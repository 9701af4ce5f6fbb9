#pragma once

#include <cstdio>
#include <string>

struct UsageSummary;

// `tidecatch --usage-report`: prints what the analytics client recorded on this machine:
// the number of runs and of life-cycle moments, the count of each event and the latest
// "Total" of each event that carries one. Reads the store without changing it.
class UsageReport {
public:
    // Reports the store of the game's client (beside the settings store; call after the
    // data directory is set). Returns the exit code: 0 when printed (also when nothing was
    // recorded yet), 1 when the store cannot be read (the reason goes to `err`).
    static int print(std::FILE* out, std::FILE* err);
    static int print(const std::string& filePath, std::FILE* out, std::FILE* err);
    // The report's text for the figures of the store at `filePath`.
    static std::string format(const UsageSummary& summary, const std::string& filePath);
};
