// A snapshot that cannot be taken is one failed play command: its reason on a "!" line, the game
// playing on, and the program's exit 3 at the end, never a crash.
#include "tests/e2e/program_fixture.h"

#include <cstdint>

namespace e2e {
namespace {

TEST_F(PlayScript, ASnapshotThatCannotBeWrittenSaysWhyAndTheNextOneIsTaken) {
    const fs::path good = dir / "good.png";
    const ProgramRun r = play("", "snapshot " + (dir / "no-such-dir" / "x.png").string() + " 64 36\n" +
                                      "snapshot " + dir.string() + " 64 36\n" +
                                      "snapshot " + good.string() + " 64 36\nstate\n");
    EXPECT_EQ(r.exitCode, 3) << r.output << r.errors;
    findInOrder(r.output, {"! snapshot: cannot write", "no-such-dir/x.png (No such file or directory)",
                           "! snapshot: cannot write", "(Is a directory)", "snapshot: " , "good.png (64x36)", "coins:"});
    EXPECT_EQ(pngSize(good), std::make_pair(64u, 36u));
}

TEST_F(PlayScript, ASnapshotOfABadSizeIsRefusedWithItsUsage) {
    const char* sizes[] = {
        "0 36",       // no pixels
        "64 -1",      // negative
        "9000 36",    // past the largest side
        "64.5 36",    // not whole
        "abc 36",     // not a number
        "64",         // a width with no height
        "64 36 1",    // a word too many
    };
    for (const char* size : sizes) {
        SCOPED_TRACE(size);
        const fs::path file = dir / "bad.png";
        const ProgramRun r = play("", "snapshot " + file.string() + " " + size + "\nstate\n");
        EXPECT_EQ(r.exitCode, 3);
        findInOrder(r.output, {"! usage: snapshot FILE [WIDTH HEIGHT] (1 to 8192 pixels each)", "coins:"});
        EXPECT_FALSE(fs::exists(file));
    }
    const ProgramRun bare = play("", "snapshot\n");
    EXPECT_EQ(bare.exitCode, 3);
    EXPECT_NE(bare.output.find("! usage: snapshot FILE"), std::string::npos) << bare.output;
}

// No GL driver to be found (the EGL vendor list points at nothing): each snapshot says so, the
// context is not tried again, and the game plays on.
TEST_F(PlayScript, WithNoDrawingContextEverySnapshotSaysSoAndTheGamePlaysOn) {
    fs::create_directories(data());
    const fs::path file = dir / "x.png";
    const ProgramRun r = run("play --quiet --data-dir " + data().string() + " --script " +
                                 writeScript("snapshot " + file.string() + " 64 36\nwait 0.5\nsnapshot " +
                                             file.string() + "\nstate\n")
                                     .string(),
                             "__EGL_VENDOR_LIBRARY_FILENAMES=" + (dir / "none.json").string());
    EXPECT_EQ(r.exitCode, 3) << r.output << r.errors;
    findInOrder(r.output, {"! snapshot: cannot draw: ", "! snapshot: cannot draw: ", "coins:"});
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace e2e
