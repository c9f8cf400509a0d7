// What `offroad monkey` refuses: exit 2 with its usage line, before anything is played.
#include "tests/e2e/program_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One refused command line; adding a row to the list below adds a test.
struct BadArguments {
    // Becomes the end of the test's name, as in
    // Refused/MonkeyArgumentsTest.ExitsWithTheUsage/NoSeed, so it must be unique and hold no
    // spaces or dashes.
    const char* name;
    // Pasted as it stands into one command string, so a row brings its own quoting, as EmptyLog
    // does with ''.
    const char* args;
    // Sought anywhere in the error output, so part of the message is enough.
    const char* reason;
};

class MonkeyArgumentsTest : public e2e::PlayScript, public ::testing::WithParamInterface<BadArguments> {};

TEST_P(MonkeyArgumentsTest, ExitsWithTheUsage) {
    // The local run hides the fixture's method even within its own initializer, hence this->.
    const auto run = this->run(std::string("monkey ") + GetParam().args + " --data-dir " + data().string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_NE(run.errors.find(GetParam().reason), std::string::npos) << run.errors;
    EXPECT_NE(run.errors.find("usage: offroad monkey --seed N|A-B [--seconds S]"), std::string::npos) << run.errors;
    // The directory was named on the command line, so finding none shows the refusal came before
    // any profile was written.
    EXPECT_FALSE(std::filesystem::exists(data()));
}

INSTANTIATE_TEST_SUITE_P(
    Refused, MonkeyArgumentsTest,
    ::testing::Values(BadArguments{"NoSeed", "--seconds 5", "monkey needs --seed"},
                      BadArguments{"SeedNotANumber", "--seed x", "--seed takes"},
                      BadArguments{"SeedsBackwards", "--seed 5-3", "--seed takes"},
                      BadArguments{"SeedsOpen", "--seed 5-", "--seed takes"},
                      BadArguments{"NegativeSeconds", "--seed 1 --seconds -1", "--seconds takes"},
                      BadArguments{"NoMissionFive", "--seed 1 --mission 5", "--mission takes"},
                      BadArguments{"OpenWorldMission", "--seed 1 --mode openworld --mission 2", "the open world has none"},
                      BadArguments{"PlaysNoScript", "--seed 1 --script x.txt", "--script does not apply to monkey"},
                      BadArguments{"EmptyLog", "--seed 1 --log ''", "--log needs a path"},
                      BadArguments{"StrayWord", "--seed 1 fast", "monkey takes no word 'fast'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
