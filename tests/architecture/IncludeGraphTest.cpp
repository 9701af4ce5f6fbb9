// The folders under src/ include each other along a fixed set of arrows: the engine knows
// nothing of the game; data/ and services/ are the base every subsystem stands on; widgets/,
// dialogs/, fish/, weapons/ and bonus/ reach the play scene only through the seams declared
// in their own folders; play/, harness/, app/ and the program's entry points sit on top.
// These tests read the sources and fail on any arrow outside that set, naming the files
// that make it, and on any cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using Folder = std::string;
// from -> to -> the files (relative to src/) whose includes make the arrow
using Graph = std::map<Folder, std::map<Folder, std::set<std::string>>>;

// The folder a source belongs to: its first directory under src/, or "main" for the
// program's entry point directly in src/.
constexpr const char* kTopLevel = "main";

struct Allowed {
    const char* from;
    std::set<Folder> to;
};

// Each folder and the folders it may include. A new arrow is a design decision: add it here
// with the reason, or reach the other side through a seam.
const std::vector<Allowed> kAllowed = {
    {"engine", {}},
    {"data", {"engine"}},
    // Sound, statistics, the host bridge and the random seed: used by every subsystem.
    {"services", {"engine", "data"}},
    {"widgets", {"engine", "data", "services"}},
    {"dialogs", {"engine", "data", "services", "widgets"}},
    {"fish", {"engine", "data", "services", "widgets"}},
    // Bullets and the mine are what a fish is caught with (fish/FatherBullet.h); the mine's
    // fragments follow the fish's straight paths (fish/FishPathFactory.h).
    {"weapons", {"engine", "data", "services", "widgets", "fish"}},
    // The task and login screens are dialogs of the dialog kit; the tasks name fish kinds.
    {"bonus", {"engine", "data", "services", "widgets", "dialogs", "fish"}},
    {"play", {"engine", "data", "services", "widgets", "dialogs", "fish", "weapons", "bonus"}},
    {"harness",
     {"engine", "data", "services", "widgets", "dialogs", "fish", "weapons", "bonus", "play"}},
    {"app",
     {"engine", "data", "services", "widgets", "dialogs", "fish", "weapons", "bonus", "play",
      "harness"}},
    {"web",
     {"engine", "data", "services", "widgets", "dialogs", "fish", "weapons", "bonus", "play",
      "harness", "app"}},
    {kTopLevel,
     {"engine", "data", "services", "widgets", "dialogs", "fish", "weapons", "bonus", "play",
      "harness", "app"}},
};

const fs::path kSourceRoot = TIDECATCH_SOURCE_DIR;

bool isSource(const fs::path& path) {
    return path.extension() == ".h" || path.extension() == ".cpp";
}

// The arrows between folders that the #include "folder/..." lines of every source make.
Graph readGraph(const fs::path& root, size_t* filesRead) {
    static const std::regex include(R"(^\s*#\s*include\s+"([A-Za-z0-9_]+)/)");
    Graph graph;
    *filesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !isSource(entry.path())) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), root);
        const Folder from = std::distance(relative.begin(), relative.end()) > 1
                                ? relative.begin()->string()
                                : kTopLevel;
        std::ifstream in(entry.path());
        ++*filesRead;
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (std::regex_search(line, match, include) && match[1] != from) {
                graph[from][match[1]].insert(relative.string());
            }
        }
    }
    return graph;
}

// A cycle of the graph as "a -> b -> a", or "" when there is none.
std::string findCycle(const Graph& graph) {
    std::map<Folder, int> state;  // 0 unseen, 1 on the current path, 2 done
    std::vector<Folder> path;
    std::string cycle;
    std::function<bool(const Folder&)> visit = [&](const Folder& folder) {
        state[folder] = 1;
        path.push_back(folder);
        if (auto it = graph.find(folder); it != graph.end()) {
            for (const auto& [to, files] : it->second) {
                if (state[to] == 1) {
                    auto start = std::find(path.begin(), path.end(), to);
                    for (auto step = start; step != path.end(); ++step) {
                        cycle += *step + " -> ";
                    }
                    cycle += to;
                    return true;
                }
                if (state[to] == 0 && visit(to)) {
                    return true;
                }
            }
        }
        path.pop_back();
        state[folder] = 2;
        return false;
    };
    for (const auto& [folder, arrows] : graph) {
        if (state[folder] == 0 && visit(folder)) {
            return cycle;
        }
    }
    return "";
}

Graph allowedGraph() {
    Graph graph;
    for (const Allowed& row : kAllowed) {
        graph[row.from];
        for (const Folder& to : row.to) {
            graph[row.from][to];
        }
    }
    return graph;
}

const std::set<Folder>* allowedFrom(const Folder& from) {
    for (const Allowed& row : kAllowed) {
        if (from == row.from) {
            return &row.to;
        }
    }
    return nullptr;
}

class IncludeGraph : public ::testing::Test {
protected:
    void SetUp() override { _graph = readGraph(kSourceRoot, &_filesRead); }

    Graph _graph;
    size_t _filesRead = 0;
};

}  // namespace

TEST_F(IncludeGraph, ReadsTheWholeTree) {
    // A scan that reads nothing would pass every other test.
    EXPECT_GT(_filesRead, 300u) << "in " << kSourceRoot;
    EXPECT_TRUE(_graph["play"].count("fish"));
    EXPECT_TRUE(_graph["fish"].count("engine"));
}

TEST_F(IncludeGraph, EveryFolderHasARow) {
    for (const auto& entry : fs::directory_iterator(kSourceRoot)) {
        if (entry.is_directory()) {
            EXPECT_NE(allowedFrom(entry.path().filename().string()), nullptr)
                << "src/" << entry.path().filename().string()
                << " is a new folder: give it a row of allowed arrows";
        }
    }
}

TEST_F(IncludeGraph, HasNoArrowOutsideTheAllowedOnes) {
    std::string unexpected;
    for (const auto& [from, arrows] : _graph) {
        const std::set<Folder>* allowed = allowedFrom(from);
        for (const auto& [to, files] : arrows) {
            if (allowed && allowed->count(to)) {
                continue;
            }
            unexpected += "  new arrow " + from + " -> " + to + ":";
            for (const std::string& file : files) {
                unexpected += " " + file;
            }
            unexpected += "\n";
        }
    }
    EXPECT_EQ(unexpected, "") << "includes outside the allowed arrows:\n" << unexpected;
}

TEST_F(IncludeGraph, HasNoCycle) {
    EXPECT_EQ(findCycle(_graph), "");
}

TEST(IncludeGraphRules, AllowedArrowsCannotMakeACycle) {
    EXPECT_EQ(findCycle(allowedGraph()), "");
}

TEST(IncludeGraphRules, FindsACycleWhereThereIsOne) {
    Graph graph;
    graph["fish"]["engine"].insert("fish/Fish.cpp");
    graph["fish"]["weapons"].insert("fish/Fish.cpp");
    graph["weapons"]["play"].insert("weapons/Cannon.cpp");
    graph["play"]["fish"].insert("play/GameLayer.cpp");
    EXPECT_EQ(findCycle(graph), "fish -> weapons -> play -> fish");
    graph["play"].erase("fish");
    EXPECT_EQ(findCycle(graph), "");
}

TEST(IncludeGraphRules, ReadsArrowsFromIncludeLines) {
    TempDir root;
    writeFile(root.path() / "fish" / "Fish.cpp",
              "#include \"fish/Fish.h\"\n"
              "#include \"play/GameLayer.h\"\n"
              "// #include \"app/Sound.h\" is a comment\n"
              "#include <engine/base/Log.h>\n");
    writeFile(root.path() / "play" / "GameLayer.h", "#  include \"fish/Fish.h\"\n");
    writeFile(root.path() / "main.cpp", "#include \"play/GameLayer.h\"\n");
    size_t files = 0;
    const Graph graph = readGraph(root.path(), &files);

    EXPECT_EQ(files, 3u);
    Graph expected;
    expected["fish"]["play"].insert("fish/Fish.cpp");
    expected["play"]["fish"].insert("play/GameLayer.h");
    expected[kTopLevel]["play"].insert("main.cpp");
    EXPECT_EQ(graph, expected);
    EXPECT_EQ(findCycle(graph), "fish -> play -> fish");
}
