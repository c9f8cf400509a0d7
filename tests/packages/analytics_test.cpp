/*
 * Checks that logged events reach both a file and an in-memory list, and that the dependency check
 * reports its status. The Analytics calls take no runtime argument, so a test first brings an
 * engine runtime up and then logs against it. The file-backed tests start that runtime on a new
 * temporary directory and compare lines of events.log with Analytics::events(). The remaining
 * tests use the shared engine fixture or build runtimes themselves, to show which state ends with
 * a runtime.
 */
#include "packages/analytics/analytics.h"

#include "engine/core/runtime.h"
#include "tests/engine/support/engine_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using pkg::analytics::Analytics;
using pkg::analytics::AnalyticsApp;
using pkg::analytics::DependencyStatus;
using ::testing::ElementsAre;

// Binary mode keeps a carriage return visible in the line, since getline cuts only at a newline. A
// missing file gives an empty list, which the callers' size assertions catch before they index it.
std::vector<std::string> readLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The name part of a log line, after the time and its tab.
std::string nameOf(const std::string& line) {
    // Cuts at the first tab, so a tab left inside a name stays in the result. Without the npos
    // test, npos + 1 would wrap to 0 and a line with no tab would pass as a name.
    const auto tab = line.find('\t');
    return tab == std::string::npos ? std::string() : line.substr(tab + 1);
}

class AnalyticsFileTest : public ::testing::Test {
protected:
    fs::path dir;
    // Optional so that a test can end one runtime and start another part way through.
    std::optional<engine::Runtime> runtime;

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "analytics_test.XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so pattern holds the real path
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        startRuntime(dir);
    }
    void TearDown() override {
        // The runtime goes first, so the directory is not deleted under a running one.
        runtime.reset();
        fs::remove_all(dir);
    }

    void startRuntime(const fs::path& dataDir) {
        runtime.reset();
        runtime.emplace(engine::RuntimeOptions{dataDir});
    }
    fs::path logFile() const { return dir / "events.log"; }
};

TEST_F(AnalyticsFileTest, EventsAreAppendedInOrderOneTimedLineEach) {
    Analytics::logEvent("Start_Pressed");
    Analytics::logEvent("Mud");
    Analytics::logEvent("SelectedJeep (Clone)");

    const auto lines = readLines(logFile());
    ASSERT_EQ(lines.size(), 3u);
    // regex_match needs the whole line to fit, and the dot does not match a carriage return, so a
    // CRLF ending would fail here too.
    const std::regex timed(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z\t.*)");
    for (const auto& line : lines) EXPECT_TRUE(std::regex_match(line, timed)) << line;
    EXPECT_EQ(nameOf(lines[0]), "Start_Pressed");
    EXPECT_EQ(nameOf(lines[1]), "Mud");
    EXPECT_EQ(nameOf(lines[2]), "SelectedJeep (Clone)");
    EXPECT_THAT(Analytics::events(), ElementsAre("Start_Pressed", "Mud", "SelectedJeep (Clone)"));
}

TEST_F(AnalyticsFileTest, FileKeepsEarlierRunsWhileMemoryStartsFreshWithEachRuntime) {
    Analytics::logEvent("Mission_1_Completed");
    startRuntime(dir);  // the game restarted on the same data directory
    EXPECT_TRUE(Analytics::events().empty());
    Analytics::logEvent("Mission_2_Completed");

    const auto lines = readLines(logFile());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(nameOf(lines[0]), "Mission_1_Completed");
    EXPECT_EQ(nameOf(lines[1]), "Mission_2_Completed");
    EXPECT_THAT(Analytics::events(), ElementsAre("Mission_2_Completed"));
}

TEST_F(AnalyticsFileTest, ControlCharactersInANameCannotAddOrSplitLines) {
    // The NUL row gives its length, 8, because building the string from the bare literal would
    // stop after "Nul".
    const std::vector<std::string> names = {
        "Mud\n2000-01-01T00:00:00.000Z\tForged",  // a newline trying to forge a second event
        "Car\r\nName",                            // carriage return and newline
        "Tab\tInside",                            // a tab would shift the name column
        std::string("Nul\0Byte", 8),              // an embedded NUL
        "Esc\x1b[2J",                             // a terminal escape
    };
    for (const auto& name : names) Analytics::logEvent(name);

    const auto lines = readLines(logFile());
    ASSERT_EQ(lines.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string written = nameOf(lines[i]);
        EXPECT_EQ(written, pkg::analytics::sanitiseEventName(names[i]));
        // Equal sizes rule out dropping or merging characters: "Car\r\nName" has 9 characters and
        // must still have 9, two of them replaced.
        EXPECT_EQ(written.size(), names[i].size()) << "each control character becomes one '?'";
        // The cast matters where char is signed: bytes from 0x80 up would otherwise compare as
        // negative.
        for (char c : written) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "row " << i;
    }
    EXPECT_EQ(Analytics::events(), names) << "memory keeps the names as the game sent them";
}

TEST_F(AnalyticsFileTest, UnwritableDataDirectoryWarnsOnceAndKeepsEventsInMemory) {
    // A plain file stands where a parent directory is needed, so creating the path fails whatever
    // permissions the test runs with.
    std::ofstream(dir / "not_a_directory") << "x";
    startRuntime(dir / "not_a_directory" / "data");

    Analytics::logEvent("Start_Pressed");
    Analytics::logEvent("Profile_Btn");
    // Frames pass between the events, so a warning repeated per frame or per event would push the
    // count above one.
    runtime->stepFrames(3);
    Analytics::logEvent("Exit_Btn_MainMenu");
    runtime->stepFrames(3);

    EXPECT_EQ(runtime->log().count(engine::LogLevel::Warning, "analytics: cannot write"), 1u);
    EXPECT_EQ(runtime->log().count(engine::LogLevel::Error, "analytics:"), 0u);
    EXPECT_THAT(Analytics::events(), ElementsAre("Start_Pressed", "Profile_Btn", "Exit_Btn_MainMenu"));
    EXPECT_FALSE(runtime->hasQuit());
}

using AnalyticsTest = enginetest::EngineTest;

TEST_F(AnalyticsTest, InMemoryRuntimeKeepsEventsWithoutWarning) {
    Analytics::logEvent("Setting_Btn");
    EXPECT_THAT(Analytics::events(), ElementsAre("Setting_Btn"));
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "analytics"), 0u);
    Analytics::clearEvents();
    EXPECT_TRUE(Analytics::events().empty());
}

TEST_F(AnalyticsTest, DependencyCheckCompletesOnTheCallingThreadWithTheStatus) {
    std::optional<DependencyStatus> seen;
    AnalyticsApp::checkAndFixDependenciesAsync().continueWith([&](DependencyStatus s) { seen = s; });
    ASSERT_TRUE(seen.has_value()) << "the continuation has run before the call returns";
    EXPECT_EQ(*seen, DependencyStatus::Available);
    // Checking the dependencies does not initialise anything by itself; asking for the default
    // instance does.
    EXPECT_FALSE(Analytics::initialised());
    AnalyticsApp::defaultInstance();
    EXPECT_TRUE(Analytics::initialised());
}

TEST_F(AnalyticsTest, FailedDependencyCheckReportsItsStatusAndEventsStillGo) {
    Analytics::setDependencyStatus(DependencyStatus::UnavailableMissing);
    std::optional<DependencyStatus> seen;
    AnalyticsApp::checkAndFixDependenciesAsync().continueWith([&](DependencyStatus s) { seen = s; });
    // An empty optional never equals a value, so this also fails if the continuation did not run,
    // and it guards the dereference below.
    ASSERT_EQ(seen, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(pkg::analytics::toString(*seen), "UnavailableMissing");
    EXPECT_FALSE(Analytics::initialised());

    Analytics::logEvent("Start_Pressed");
    EXPECT_THAT(Analytics::events(), ElementsAre("Start_Pressed"));
}

TEST(AnalyticsRuntimeTest, EachRuntimeStartsWithAFreshClient) {
    {
        // Status, initialised flag and event list are all changed here, so each check on the
        // second runtime would notice state carried over.
        engine::Runtime first;
        Analytics::setDependencyStatus(DependencyStatus::UnavailableDisabled);
        AnalyticsApp::defaultInstance();
        Analytics::logEvent("Mud");
    }
    engine::Runtime second;  // likely at the address the first one had
    EXPECT_TRUE(Analytics::events().empty());
    EXPECT_FALSE(Analytics::initialised());
    EXPECT_EQ(AnalyticsApp::checkAndFixDependenciesAsync().result(), DependencyStatus::Available);
}

}  // namespace
