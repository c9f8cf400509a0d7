// OFFROAD_FONT names the font texts are drawn in. One that cannot be read, or is not a font, is
// refused where drawing starts: the window and the demo's pictures before anything plays, a
// snapshot as a failed command.
#include "tests/e2e/program_fixture.h"

#include <algorithm>

namespace e2e {
namespace {

// Runs the real program with OFFROAD_FONT set in its environment and judges it by exit code, error
// text and the files it leaves. Three tests loop over the unusable fonts from badFonts(), pass
// each through env() and expect a refusal; the last one draws with the default font and a named
// good one.
class FontSetting : public PlayScript {
protected:
    struct Font {
        const char* what;
        fs::path file;
    };
    // Writes notes.ttf afresh on each call; its name looks like a font's, so only its contents can
    // give it away. The missing file must never be created in dir.
    std::vector<Font> badFonts() {
        std::ofstream(dir / "notes.ttf") << "this is not a font\n";
        return {{"missing", dir / "no-such-font.ttf"}, {"not a font", dir / "notes.ttf"}};
    }
    static std::string env(const Font& f) { return "OFFROAD_FONT=" + f.file.string(); }
};

TEST_F(FontSetting, TheWindowRefusesAFontItCannotReadBeforeOpening) {
    for (const Font& f : badFonts()) {
        SCOPED_TRACE(f.what);
        const ProgramRun r =
            run("window --data-dir " + data().string(), env(f) + (haveXvfb() ? " " + onVirtualDisplay() : std::string()));
        EXPECT_EQ(r.exitCode, 1) << r.output << r.errors;
        // Position 0 means the message opens the error output, so a warning printed ahead of it
        // fails the test too.
        EXPECT_EQ(r.errors.find("offroad: cannot read the font " + f.file.string()), 0u) << r.errors;
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        // The test never makes this directory itself, so finding it would mean the program had
        // begun storing data before it refused the font.
        EXPECT_FALSE(fs::exists(data()));
    }
}

TEST_F(FontSetting, TheDemosPicturesRefuseAFontItCannotReadBeforeTheDemoPlays) {
    for (const Font& f : badFonts()) {
        SCOPED_TRACE(f.what);
        const fs::path pictures = dir / "pictures";
        const ProgramRun r = run("demo --quiet --data-dir " + data().string() + " --snapshots " + pictures.string() +
                                     " --snapshot-size 64x36",
                                 env(f));
        EXPECT_EQ(r.exitCode, 1) << r.errors;
        EXPECT_EQ(r.errors.find("offroad: cannot read the font " + f.file.string()), 0u) << r.errors;
        EXPECT_EQ(std::count(r.errors.begin(), r.errors.end(), '\n'), 1) << r.errors;
        EXPECT_EQ(r.output.find("==="), std::string::npos) << r.output;  // the demo never started
        EXPECT_FALSE(fs::exists(pictures));
        EXPECT_FALSE(fs::exists(data()));
    }
}

TEST_F(FontSetting, ASnapshotWithAFontItCannotReadIsAFailedCommandAndTheGamePlaysOn) {
    for (const Font& f : badFonts()) {
        SCOPED_TRACE(f.what);
        const fs::path file = dir / "x.png";
        fs::create_directories(data());
        // The state command after the snapshot is the probe: its report can only appear if the
        // script went on past the failure.
        const ProgramRun r = run("play --quiet --data-dir " + data().string() + " --script " +
                                     writeScript("snapshot " + file.string() + " 64 36\nstate\n").string(),
                                 env(f));
        // A command that fails inside a script ends in 3, where a font refused at the start ends
        // in 1.
        EXPECT_EQ(r.exitCode, 3) << r.output << r.errors;
        findInOrder(r.output, {("! snapshot: cannot read the font " + f.file.string()).c_str(), "coins:"});
        EXPECT_FALSE(fs::exists(file));
    }
}

// Unset, or set to the font itself, the pictures draw their texts.
TEST_F(FontSetting, TheDefaultFontAndANamedGoodOneBothDraw) {
    if (!std::ifstream("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no font installed";
    // env -u clears a value inherited from the shell running the tests, which would otherwise
    // replace the default font.
    for (const std::string& e : {std::string("env -u OFFROAD_FONT"),
                                 std::string("OFFROAD_FONT=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")}) {
        SCOPED_TRACE(e);
        const fs::path file = dir / "x.png";
        fs::remove_all(data());
        fs::create_directories(data());
        const ProgramRun r = run("play --quiet --data-dir " + data().string() + " --script " +
                                     writeScript("snapshot " + file.string() + " 64 36\n").string(),
                                 e);
        EXPECT_EQ(r.exitCode, 0) << r.output << r.errors;
        EXPECT_EQ(pngSize(file), std::make_pair(64u, 36u));
        // A 64 by 36 picture could come out with its texts left off, so size and exit code alone
        // do not prove that the font was used.
        EXPECT_EQ(r.errors.find("texts are not drawn"), std::string::npos) << r.errors;
    }
}

}  // namespace
}  // namespace e2e
