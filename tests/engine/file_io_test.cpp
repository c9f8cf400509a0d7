/*
 * Runs readRegularFile and replaceFile against real files, directories, FIFOs and symlinks in a
 * temporary directory made for the test. SetUp creates the directory, tests fill it through write
 * or filesystem calls and inspect it through read, entries and modeOf, and TearDown deletes it.
 * Reads are judged by status plus the bytes or a piece of the message, while replaceFile returns
 * an empty string on success and a message on refusal.
 */
#include "engine/core/file_io.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using Status = engine::FileReadResult::Status;

class FileIoTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the trailing XXXXXX in place, so the pattern must be a writable string
        // and dir_ can be taken from it only after the call.
        std::string pattern = (fs::temp_directory_path() / "offroad-file-io-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // The error_code overload keeps a failed delete from throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the test goes on.
    void write(const fs::path& p, const std::string& bytes) const { std::ofstream(p, std::ios::binary) << bytes; }
    std::string read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }

    fs::path dir_;
};

TEST_F(FileIoTest, ReadTellsWhatIsThereWithoutBlocking) {
    write(dir_ / "four", "1234");
    write(dir_ / "five", "12345");
    fs::create_directory(dir_ / "dir");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);  // opened for reading, this would block
    // A relative link target resolves from the link's own directory, so this reaches dir_/four
    // whatever the working directory is.
    fs::create_symlink("four", dir_ / "link");
    fs::create_symlink("nowhere", dir_ / "dangling");
    struct Row {
        const char* name;
        Status status;
        const char* bytesOrSays;
    };
    const Row rows[] = {
        {"four", Status::Read, "1234"},        // exactly the limit
        {"link", Status::Read, "1234"},        // links are followed
        {"five", Status::TooLarge, "larger than 4 bytes"},
        {"missing", Status::Missing, "does not exist"},
        {"dangling", Status::Missing, "does not exist"},
        {"dir", Status::NotAFile, "is a directory"},
        {"fifo", Status::NotAFile, "is a FIFO"},
    };
    for (const Row& r : rows) {
        const auto result = engine::readRegularFile(dir_ / r.name, 4);
        EXPECT_EQ(result.status, r.status) << r.name;
        if (r.status == Status::Read) {
            EXPECT_EQ(result.bytes, r.bytesOrSays) << r.name;
        } else {
            EXPECT_NE(result.message.find(r.bytesOrSays), std::string::npos) << r.name << ": " << result.message;
        }
    }
}

TEST_F(FileIoTest, ReplaceWritesThroughADanglingLinkAndLeavesNoTemporary) {
    fs::create_directory(dir_ / "saves");
    // saves/real does not exist yet: the first replace has to create it through the link, and the
    // second overwrites it.
    fs::create_symlink("saves/real", dir_ / "link");
    ASSERT_EQ(engine::replaceFile(dir_ / "link", "one"), "");
    ASSERT_EQ(engine::replaceFile(dir_ / "link", "two"), "");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(read(dir_ / "saves" / "real"), "two");
    // Only the real file may be here; a temporary left beside it would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "saves"), {}), 1);
}

TEST_F(FileIoTest, ReplaceRefusesWhatIsNotAFile) {
    fs::create_directory(dir_ / "dir");
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0644), 0);
    EXPECT_NE(engine::replaceFile(dir_ / "dir", "x").find("is a directory"), std::string::npos);
    EXPECT_NE(engine::replaceFile(dir_ / "fifo", "x").find("is a FIFO"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir_ / "dir"));
    EXPECT_TRUE(fs::is_fifo(dir_ / "fifo"));
    EXPECT_EQ(entries(), 2u);  // no temporary left
}

// An editor keeps a file's permissions when it saves over it; so does a replacement, through a
// link or not, and a private file stays private.
std::string modeOf(const fs::path& p) {
    // fs::status follows links, so a link shows its target's mode. Owner read and write comes out
    // as "0600".
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(fs::status(p).permissions()));
    return text;
}

TEST_F(FileIoTest, ReplaceKeepsThePermissionsOfTheFileItReplaces) {
    write(dir_ / "private", "old");
    // 0600 is narrower than a new file usually gets, so a replacement that did not carry the mode
    // over would show.
    fs::permissions(dir_ / "private", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("private", dir_ / "link");
    ASSERT_EQ(engine::replaceFile(dir_ / "private", "new"), "");
    EXPECT_EQ(modeOf(dir_ / "private"), "0600");
    ASSERT_EQ(engine::replaceFile(dir_ / "link", "newer"), "");
    EXPECT_EQ(modeOf(dir_ / "private"), "0600");
    EXPECT_EQ(read(dir_ / "private"), "newer");
}

}  // namespace
