// `picture NAME`: a point in a script where the demo takes a named picture; in `play` it does
// nothing and prints nothing, and a name that is not a lower-case word is refused.
#include "tests/e2e/program_fixture.h"

namespace e2e {
namespace {

TEST_F(PlayScript, APicturePointDoesNothingInPlay) {
    const ProgramRun r = play("--mode openworld", "wait 1\npicture drive\nwait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
    EXPECT_EQ(r.output.find("picture: "), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("! "), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(data() / "drive.png"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "drive.png"));
}

TEST_F(PlayScript, APicturePointsNameIsALowerCaseWord) {
    const char* bad[] = {"picture", "picture Menu", "picture ../up", "picture a b", "picture call2"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        const ProgramRun r = play("--mode openworld", std::string(line) + "\n");
        EXPECT_NE(r.output.find("! usage: picture NAME (a lower-case word)"), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace e2e
