// What the random player found, kept: each script it printed for a broken rule, replayed through
// `offroad play --rules` with the options its header names, now keeps every rule.
#include "tests/e2e/program_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFound = fs::path(__FILE__).parent_path() / "monkey_found";

std::vector<std::string> foundScripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kFound)) {
        if (entry.path().extension() == ".play") names.push_back(entry.path().stem().string());
    }
    return names;
}

// The options of the replay line in the script's header: what stands between "offroad play" and
// its data directory.
std::string replayOptions(const fs::path& script) {
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        const auto from = line.find("offroad play");
        const auto to = line.find(" --data-dir");
        if (line.starts_with("#") && from != std::string::npos && to != std::string::npos) {
            return line.substr(from + 12, to - from - 12);
        }
    }
    return {};
}

class MonkeyFound : public e2e::PlayScript, public ::testing::WithParamInterface<std::string> {};

TEST_P(MonkeyFound, KeepsEveryRuleNow) {
    const fs::path script = kFound / (GetParam() + ".play");
    const std::string options = replayOptions(script);
    ASSERT_NE(options.find("--frame-clock"), std::string::npos) << "no replay line in " << script;
    const auto run = this->run("play --quiet --rules" + options + " --data-dir " + data().string() + " --script " + script.string());
    EXPECT_EQ(run.output.find("! broken rule"), std::string::npos) << run.output;
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 3) << "exit " << run.exitCode << "\n" << run.errors;
}

INSTANTIATE_TEST_SUITE_P(Scripts, MonkeyFound, ::testing::ValuesIn(foundScripts()),
                         [](const auto& info) { return info.param; });

}  // namespace
