/*
 * Calls the save-dump and save-write commands as functions inside the test process, with string
 * streams in place of the terminal. Tests write a record from JSON, dump it again and compare the
 * text with what the game's own codec gives. Exit code 1 stands for a file that cannot be used and
 * 2 for input that is refused. The later tests cover what may stand at the target path: missing
 * directories, devices, pipes and links. Each test works in a temporary directory of its own.
 */
#include "app/save_commands.h"

#include "game/core/json_game_data_saver.h"
#include "game/core/save_codec.h"

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <iterator>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SaveCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so it needs a string that it can change, and the
        // finished name is read back from it.
        std::string pattern = (fs::temp_directory_path() / "offroad-savecmd-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failure instead of throwing out of the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    int dump(const fs::path& file) { return app::saveDumpCommand(file, out_, err_); }
    int writeFrom(const fs::path& file, const std::string& json) {
        std::istringstream in(json);
        return app::saveWriteCommand(file, in, out_, err_);
    }

    fs::path dir_;
    // Both streams keep growing over all the commands of a test. Comparing the whole of out_ after
    // a write and a dump therefore also shows that the write printed nothing there.
    std::ostringstream out_, err_;
};

TEST_F(SaveCommandsTest, DumpPrintsTheRecordAsCompactJsonInFieldOrder) {
    ASSERT_EQ(writeFrom(dir_ / "a.save", "{}"), 0);
    // Pins the encoded size of a default record, so a change to the format that alters the length
    // fails here even if both commands still agree with each other.
    EXPECT_EQ(fs::file_size(dir_ / "a.save"), 857u);
    EXPECT_EQ(dump(dir_ / "a.save"), 0);
    EXPECT_EQ(out_.str(), game::carPrefDataToJson(CarPrefData{}) + "\n");
    EXPECT_EQ(out_.str().rfind(R"({"selectedWheel":0,"selectedSpoiler":-1,)", 0), 0u);
    EXPECT_TRUE(err_.str().empty());
}

TEST_F(SaveCommandsTest, WriteKeepsConstructedValuesForMembersTheInputLacks) {
    ASSERT_EQ(writeFrom(dir_ / "b.save", R"({"selectedBodyColor":4,"unlockedBodyColor":[4,2],"isTexture":true})"), 0);
    ASSERT_EQ(dump(dir_ / "b.save"), 0);
    // Starts from the constructed values and changes only the three members in the input. The list
    // must come back as 4, 2: in the given order and without earlier elements.
    CarPrefData expected;
    expected.selectedBodyColor = 4;
    expected.unlockedBodyColor = {4, 2};
    expected.isTexture = true;
    EXPECT_EQ(out_.str(), game::carPrefDataToJson(expected) + "\n");
}

TEST_F(SaveCommandsTest, FilesAreTheSameFormatTheGameReadsAndWrites) {
    // The data path is shared by the whole process, so the old value is kept here and put back at
    // the end for the tests that follow.
    const fs::path previous = engine::Application::persistentDataPath();
    engine::Application::setPersistentDataPath(dir_);
    CarPrefData d;
    d.unlockedWheel = {9, 8};
    ASSERT_TRUE(JsonGameDataSaver::Save("Car1Custom", d).ok());
    ASSERT_EQ(dump(dir_ / "Car1Custom.save"), 0);
    EXPECT_EQ(out_.str(), game::carPrefDataToJson(d) + "\n");

    // Now the other direction: the command writes and the game's loader reads. The loader takes
    // the name without ".save" and looks in the path set above.
    ASSERT_EQ(writeFrom(dir_ / "Car2Custom.save", R"({"selectedLight":3})"), 0);
    auto loaded = JsonGameDataSaver::Load("Car2Custom");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->selectedLight, 3);
    engine::Application::setPersistentDataPath(previous);
}

TEST_F(SaveCommandsTest, DumpOfAMissingOrDamagedFileSaysNoSave) {
    EXPECT_EQ(dump(dir_ / "missing.save"), 1);
    std::ofstream(dir_ / "text.save") << "not a save";
    EXPECT_EQ(dump(dir_ / "text.save"), 1);
    // The reason goes to the error stream only, so a program reading the output gets nothing that
    // could pass for a record.
    EXPECT_TRUE(out_.str().empty());
    std::istringstream lines(err_.str());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("no save", 0), 0u) << line;
}

TEST_F(SaveCommandsTest, BadJsonExitsTwoAndWritesNothing) {
    // In turn: no input, an object that is not closed, an array where an object is needed, and
    // 2^32, which does not fit in 32 bits.
    for (const char* bad : {"", "{", "[1]", R"({"selectedWheel":4294967296})"}) {
        // Emptied each time, so the message checked below belongs to this input and not to an
        // earlier one.
        err_.str("");
        EXPECT_EQ(writeFrom(dir_ / "c.save", bad), 2) << bad;
        EXPECT_FALSE(err_.str().empty()) << bad;
    }
    EXPECT_FALSE(fs::exists(dir_ / "c.save"));
}

TEST_F(SaveCommandsTest, WriteIntoAMissingDirectoryExitsOneWithTheReason) {
    // The parent directory is not created on demand. The JSON is good, so the code is 1 and not 2.
    EXPECT_EQ(writeFrom(dir_ / "nope" / "d.save", "{}"), 1);
    EXPECT_NE(err_.str().find("nope"), std::string::npos);
}

// Endless input, as `save-write < /dev/zero` gives; counts what was taken from it.
class EndlessInput : public std::streambuf {
public:
    std::size_t handedOut = 0;

protected:
    // Called when the buffer has been used up. It offers the same 4096 bytes again and never
    // returns end of file, so a reader without a limit of its own would not stop.
    int_type underflow() override {
        setg(chunk_, chunk_, chunk_ + sizeof chunk_);
        handedOut += sizeof chunk_;
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    char chunk_[4096] = {};
};

TEST_F(SaveCommandsTest, WriteRefusesInputLargerThanASaveWithoutReadingItAll) {
    EndlessInput endless;
    std::istream in(&endless);
    EXPECT_EQ(app::saveWriteCommand(dir_ / "e.save", in, out_, err_), 2);
    EXPECT_NE(err_.str().find("larger than a save file can be"), std::string::npos) << err_.str();
    // Twice the bound leaves the command free to read in blocks and still proves that it stops by
    // itself.
    EXPECT_LE(endless.handedOut, 2 * game::kMaxSaveFileBytes);
    EXPECT_FALSE(fs::exists(dir_ / "e.save"));

    err_.str("");  // one byte over the bound, as JSON would be
    // 2 + (max - 1) is max + 1 bytes. Spaces after the object are valid JSON, so only the size can
    // be the reason for the refusal.
    EXPECT_EQ(writeFrom(dir_ / "e.save", "{}" + std::string(game::kMaxSaveFileBytes - 1, ' ')), 2);
    EXPECT_NE(err_.str().find("larger than a save file can be"), std::string::npos) << err_.str();
}

// A path that exists and is no regular file is refused by both commands, neither blocking.
struct NotAFile {
    const char* name;
    bool (*make)(const fs::path& p);  // false when this machine cannot make one
    const char* kind;
};

void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.name; }

class NotAFileTest : public SaveCommandsTest, public testing::WithParamInterface<NotAFile> {};

TEST_P(NotAFileTest, IsRefusedAndLeftAsItWas) {
    const fs::path target = dir_ / "target";
    if (!GetParam().make(target)) GTEST_SKIP() << "cannot make " << GetParam().kind << " here";
    // status() follows links, so in the link case this is the type of the FIFO behind it.
    const auto before = fs::status(target).type();
    // Counted and not assumed, because the link case puts two entries in the directory and the
    // others one.
    const auto entries = std::distance(fs::directory_iterator(dir_), fs::directory_iterator());
    EXPECT_EQ(writeFrom(target, "{}"), 1);
    EXPECT_EQ(dump(target), 1);
    EXPECT_EQ(fs::status(target).type(), before);
    EXPECT_NE(err_.str().find(std::string("target is ") + GetParam().kind), std::string::npos) << err_.str();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), entries) << "no temporary left";
}

// Making a device node usually needs root, so for other users mknod fails and that case is
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Kinds, NotAFileTest,
    testing::Values(NotAFile{"Directory", [](const fs::path& p) { return fs::create_directory(p); }, "a directory"},
                    NotAFile{"Fifo", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, "a FIFO"},
                    // The null device's numbers, made here so a fault replaces nothing outside the test.
                    NotAFile{"Device", [](const fs::path& p) { return ::mknod(p.c_str(), S_IFCHR | 0644, makedev(1, 3)) == 0; },
                             "a device"},
                    NotAFile{"LinkToAFifo",
                             [](const fs::path& p) {
                                 // The target is relative to the link's directory and is made on
                                 // the next line, so the link dangles only for a moment.
                                 fs::create_symlink("fifo", p);
                                 return ::mkfifo((p.parent_path() / "fifo").c_str(), 0644) == 0;
                             },
                             "a FIFO"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveCommandsTest, APlantedTemporaryLinkIsNeverFollowed) {
    // The link stands at a likely name for a temporary file. Writing through it would create
    // "victim", whose absence is checked below.
    fs::create_symlink(dir_ / "victim", dir_ / "f.save.tmp");
    ASSERT_EQ(writeFrom(dir_ / "f.save", "{}"), 0) << err_.str();
    EXPECT_FALSE(fs::exists(dir_ / "victim"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "f.save.tmp"));
    EXPECT_EQ(dump(dir_ / "f.save"), 0);
    // The two entries are the link and f.save; the iterator leaves out "." and "..".
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "no temporary left";
}

TEST_F(SaveCommandsTest, ALinkKeepsPointingAtItsTargetWhichIsReplaced) {
    fs::create_directory(dir_ / "saves");
    fs::create_symlink("saves/real.save", dir_ / "link.save");  // dangling until the first write
    ASSERT_EQ(writeFrom(dir_ / "link.save", R"({"selectedLight":2})"), 0) << err_.str();
    // The first write creates the target through the link, and this one replaces a file that
    // exists; the two may take different paths in the command.
    ASSERT_EQ(writeFrom(dir_ / "link.save", R"({"selectedLight":3})"), 0) << err_.str();
    EXPECT_TRUE(fs::is_symlink(dir_ / "link.save"));
    // symlink_status does not follow links, so real.save must itself be a plain file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / "saves" / "real.save")));
    ASSERT_EQ(dump(dir_ / "saves" / "real.save"), 0);
    EXPECT_NE(out_.str().find(R"("selectedLight":3)"), std::string::npos) << out_.str();
}

TEST_F(SaveCommandsTest, DumpSaysWhyThereIsNoSave) {
    struct Row {
        const char* file;
        std::string bytes;  // none: the file is missing
        const char* says;
    };
    // The last row is one byte over the bound, the smallest size that must be refused for its
    // length.
    const Row rows[] = {
        {"missing.save", "", "missing.save does not exist"},
        {"text.save", "not a save", "not a save stream"},
        {"huge.save", std::string(game::kMaxSaveFileBytes + 1, 'A'), "larger than a save file can be"},
    };
    for (const Row& r : rows) {
        err_.str("");
        if (!r.bytes.empty()) std::ofstream(dir_ / r.file, std::ios::binary) << r.bytes;
        EXPECT_EQ(dump(dir_ / r.file), 1) << r.file;
        // The prefix must stand at the very start, and the stream is emptied for each row, so each
        // message is judged alone.
        EXPECT_EQ(err_.str().rfind("no save: ", 0), 0u) << err_.str();
        EXPECT_NE(err_.str().find(r.says), std::string::npos) << err_.str();
    }
}

}  // namespace
