// The window under a virtual X server: clicks land where the window shows the buttons, closing
// it quits as `quit` does, and with no display it says so and touches nothing.
#include "tests/e2e/program_fixture.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>

namespace e2e {
namespace {

// The Coin and PickupBought keys as the last run left them in the data directory.
std::pair<int, int> storedCoinsAndHauler(const fs::path& data) {
    engine::Log log;
    auto store = engine::PrefStore::openFile(data / "prefs.db", log);
    return {store->getInt("Coin", -1), store->getInt("PickupBought", -1)};
}

TEST_F(PlayScript, ClicksInTheWindowBuyACarAndClosingItCommitsThePreferences) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    // A fresh profile: the first-run grant's 2000 coins.
    const fs::path script = writeScript(
        "wait 1\n"
        "click GarageButton\n"
        "wait 0.5\n"
        "screen\n"
        "click CarArrowRight\n"
        "wait 0.5\n"
        "click PurchaseBtn    # the HAULER for 800 of them\n"
        "wait 0.5\n"
        "close\n"
        "wait 5               # never reached: the window is closed\n");
    const ProgramRun r = run("window --quiet --data-dir " + data().string() + " --script " + script.string(),
                             onVirtualDisplay());
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
    findInOrder(r.output, {"> click GarageButton", "GaragePanel", "> click PurchaseBtn", "> close"});
    EXPECT_EQ(r.output.find("> wait 5"), std::string::npos) << r.output;
    EXPECT_EQ(storedCoinsAndHauler(data()), std::make_pair(1200, 1));
}

// The character's z in each `state` the output holds, in order.
std::vector<double> playerZs(const std::string& out) {
    std::vector<double> zs;
    const std::string mark = "player: Character(Clone) at (";
    for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + 1)) {
        double x = 0, y = 0, z = 0;
        if (std::sscanf(out.c_str() + at + mark.size(), "%lf, %lf, %lf", &x, &y, &z) == 3) zs.push_back(z);
    }
    return zs;
}

// The mouse held and dragged up from the joystick is a finger on it: the character walks ahead
// for as long as it is held.
TEST_F(PlayScript, AHeldMouseDragOnTheJoystickWalksTheCharacter) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path script = writeScript("wait 3\nstate\nmouse-drag JoyStick 0 -80 1.5\nstate\nclose\n");
    const ProgramRun r = run("window --quiet --mode openworld --data-dir " + data().string() + " --script " +
                                 script.string(),
                             onVirtualDisplay());
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
    const std::vector<double> zs = playerZs(r.output);
    ASSERT_EQ(zs.size(), 2u) << r.output;
    EXPECT_GT(zs[1] - zs[0], 3.0) << r.output;  // 1.5 s at a walk
}

TEST_F(PlayScript, AScriptCommandThatFailsInTheWindowIsCountedAsPlayCountsIt) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const fs::path script = writeScript("click NoSuchButton\nclick 1 2 3\nmouse-drag JoyStick 0 -80\nclose\n");
    const ProgramRun r = run("window --quiet --data-dir " + data().string() + " --script " + script.string(),
                             onVirtualDisplay());
    EXPECT_EQ(r.exitCode, 3) << r.output << r.errors;
    findInOrder(r.output, {"! nothing named 'NoSuchButton' on screen", "! usage: click X Y | click NAME",
                           "! usage: mouse-drag X Y DX DY SECONDS"});
}

// No display: one line, exit 2, and the data directory is never made.
TEST_F(PlayScript, WithNoDisplayTheWindowSaysSoAndExitsTwo) {
    struct Case {
        const char* env;
        const char* why;
    };
    const Case cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "DISPLAY is not set"},  // nothing to show on
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9731", ""},                  // a display nobody serves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.env);
        const ProgramRun r = run("window --data-dir " + data().string(), c.env);
        EXPECT_EQ(r.exitCode, 2) << r.errors;
        EXPECT_EQ(r.errors.find("offroad: no display to open a window on"), 0u) << r.errors;
        EXPECT_NE(r.errors.find(c.why), std::string::npos) << r.errors;
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        EXPECT_FALSE(fs::exists(data()));
    }
}

// A display but no GL driver to be found for it (the EGL vendor list points at nothing).
TEST_F(PlayScript, WithNoDrawingContextForTheWindowItSaysSoAndExitsOne) {
    if (!haveXvfb()) GTEST_SKIP() << "Xvfb is not installed";
    const ProgramRun r = run("window --data-dir " + data().string(),
                             "__EGL_VENDOR_LIBRARY_FILENAMES=" + (dir / "none.json").string() + " " + onVirtualDisplay());
    EXPECT_EQ(r.exitCode, 1) << r.errors;
    EXPECT_NE(r.errors.find("offroad: cannot make an OpenGL ES 3.0 context for the window"), std::string::npos) << r.errors;
    EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
    EXPECT_FALSE(fs::exists(data()));
}

TEST_F(PlayScript, TheWindowRefusesAnUnreadableScriptBeforeOpening) {
    const ProgramRun r = run("window --data-dir " + data().string() + " --script " + (dir / "missing.txt").string(),
                             "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.errors.find("cannot read the script"), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(data()));
}

}  // namespace
}  // namespace e2e
