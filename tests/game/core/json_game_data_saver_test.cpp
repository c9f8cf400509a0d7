/*
 * Runs the saver against real files in a temporary directory that the fixture makes the
 * application's data path, with the log captured for inspection. A save goes to a temporary beside
 * the target and is then renamed over it, and the tests interrupt, damage or block that path to
 * check that the previous save stays readable. Save hands its errors back to the caller, while
 * Load returns an empty optional and logs what it met. The data path and the current log are
 * process-wide, so these tests cannot run on parallel threads.
 */
#include "game/core/json_game_data_saver.h"

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/core/save_codec.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

class JsonGameDataSaverTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six trailing X characters in place with a unique suffix, so it
        // needs this writable string, which afterwards holds the real directory name.
        std::string pattern = (fs::temp_directory_path() / "offroad-save-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Has to be read before the next line replaces it; TearDown puts it back for tests that
        // run later in the same process.
        previousDir_ = engine::Application::persistentDataPath();
        engine::Application::setPersistentDataPath(dir_);
        engine::Log::setCurrent(&log_);
    }
    void TearDown() override {
        // The log is a member of the fixture and dies with it, so the process-wide pointer is
        // cleared first.
        engine::Log::setCurrent(nullptr);
        engine::Application::setPersistentDataPath(previousDir_);
        std::error_code ec;
        // Gives the owner full access again, so that a test that took permissions away does not
        // block the removal. The error_code forms report failure without throwing out of the
        // cleanup.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Appends to the string instead of replacing an extension, so "a.b" gives "a.b.save". The path
    // is worked out apart from SavePath, which lets tests check one against the other.
    fs::path file(std::string_view name) const { return dir_ / (std::string(name) + ".save"); }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Stream-buffer iterators copy every byte, whitespace included. A file that cannot be
        // opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const fs::path& p, std::string_view bytes) {
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before a following Load.
        std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {})); }
    // The temporaries a replacement writes beside the file ("car.save.<16 hex>.tmp").
    std::vector<fs::path> temporaries() const {
        // Directory order is unspecified, so callers compare the whole result only when they
        // expect a single entry.
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_)) {
            if (e.path().extension() == ".tmp") found.push_back(e.path());
        }
        return found;
    }

    // bought(3) selects wheel 3 and unlocks {0, 1, 2}. Different counts give unequal records, and
    // larger counts give larger files.
    static CarPrefData bought(int items) {
        CarPrefData d;
        d.selectedWheel = items;
        for (int i = 0; i < items; ++i) d.unlockedWheel.push_back(i);
        return d;
    }

    fs::path dir_;
    fs::path previousDir_;
    engine::Log log_;
};

TEST_F(JsonGameDataSaverTest, MissingFileIsNoSaveAndLogsOnlyThePath) {
    EXPECT_FALSE(JsonGameDataSaver::Load("Car1Custom"));
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.lines()[0].level, LogLevel::Info);
    EXPECT_EQ(log_.lines()[0].text, dir_.string() + "/Car1Custom.save");
}

TEST_F(JsonGameDataSaverTest, SaveThenLoadGivesAnEqualFreshRecord) {
    CarPrefData d = bought(5);
    d.selectedSpoiler = std::numeric_limits<std::int32_t>::min();
    d.unlockedGrillObject = {std::numeric_limits<std::int32_t>::max(), 2, 1};
    ASSERT_TRUE(JsonGameDataSaver::Save("Jeep(Clone)Custom", d).ok());
    // Compares the bytes on disk, so the file holds the encoded save and nothing else.
    EXPECT_EQ(read(file("Jeep(Clone)Custom")), game::encodeSave(d));
    auto loaded = JsonGameDataSaver::Load("Jeep(Clone)Custom");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, d);
    EXPECT_EQ(log_.count(LogLevel::Info, "Jeep(Clone)Custom.save"), 1u);  // path logged on every load
}

TEST_F(JsonGameDataSaverTest, SavingAgainReplacesTheWholeFileAndLeavesNoTemporary) {
    // The large save comes first: overwriting it in place without truncation would leave its tail
    // behind the small one.
    ASSERT_TRUE(JsonGameDataSaver::Save("car", bought(200)).ok());
    const auto bigSize = fs::file_size(file("car"));
    ASSERT_TRUE(JsonGameDataSaver::Save("car", CarPrefData{}).ok());
    EXPECT_LT(fs::file_size(file("car")), bigSize);
    // The 623 bytes of JSON become 832 Base64 characters (208 groups of 4). Around them stand the
    // 22 bytes up to the length prefix, 2 bytes for the prefix itself and 1 end byte: 22 + 2 + 832
    // + 1 = 857.
    EXPECT_EQ(fs::file_size(file("car")), 857u);
    // Comparing the optional with a record is false when it is empty, so this checks presence and
    // content together.
    EXPECT_EQ(JsonGameDataSaver::Load("car"), CarPrefData{});
    EXPECT_EQ(entries(), 1u);  // no temporary beside it
}

TEST_F(JsonGameDataSaverTest, StaleTemporaryFromACrashLeavesTheOldFileReadable) {
    ASSERT_TRUE(JsonGameDataSaver::Save("car", bought(3)).ok());
    // A crash after writing half of the next save, before the rename.
    const std::string next = game::encodeSave(bought(7));
    write(dir_ / "car.save.0123456789abcdef.tmp", next.substr(0, next.size() / 2));
    write(dir_ / "other.save.0123456789abcdef.tmp", "not ours");
    EXPECT_EQ(JsonGameDataSaver::Load("car"), bought(3));
    ASSERT_TRUE(JsonGameDataSaver::Save("car", bought(7)).ok());
    EXPECT_EQ(JsonGameDataSaver::Load("car"), bought(7));
    EXPECT_EQ(temporaries(), std::vector<fs::path>{dir_ / "other.save.0123456789abcdef.tmp"});  // only this car's went
}

TEST_F(JsonGameDataSaverTest, ProcessKilledInTheMiddleOfWritingLeavesTheOldFile) {
    const CarPrefData old = bought(10), next = bought(3000);
    ASSERT_TRUE(JsonGameDataSaver::Save("car", old).ok());
    const auto nextSize = game::encodeSave(next).size();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child inherits the data path and works in the same directory. It leaves through _exit so
    // that it never runs TearDown, which would delete the directory under the parent. If Save
    // survived the limit, the child would exit normally and the signal check below would fail.
    if (child == 0) {
        // The kernel kills a process with SIGXFSZ when a write passes its file-size limit: a real
        // crash halfway through the file, with no help from the code under test.
        const rlim_t limit = nextSize / 2;
        const rlimit cap{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &cap);
        (void)JsonGameDataSaver::Save("car", next);
        ::_exit(0);
    }
    int status = 0;
    // Waiting first means that the child has finished with the directory before its contents are
    // examined.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the child was meant to die mid-write";
    const auto torn = temporaries();
    ASSERT_EQ(torn.size(), 1u);
    // A write that crosses the limit is cut short at it and the next one raises the signal, so the
    // torn file is exactly as long as the limit.
    EXPECT_EQ(fs::file_size(torn[0]), nextSize / 2);  // the torn write went to the side

    EXPECT_EQ(JsonGameDataSaver::Load("car"), old);
    ASSERT_TRUE(JsonGameDataSaver::Save("car", next).ok());  // the left-over temporary is removed
    EXPECT_EQ(JsonGameDataSaver::Load("car"), next);
    EXPECT_EQ(entries(), 1u);
}

TEST_F(JsonGameDataSaverTest, SaveIntoAMissingDirectoryReturnsTheError) {
    // Never created: Save is expected to report this, not to make the directory. The trailing dot
    // in the text searched for below shows that the error names the temporary, not the final file.
    engine::Application::setPersistentDataPath(dir_ / "gone");
    auto result = JsonGameDataSaver::Save("car", CarPrefData{});
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error.find("gone/car.save."), std::string::npos) << result.error;
    EXPECT_TRUE(log_.lines().empty());  // reporting it is the caller's job
}

TEST_F(JsonGameDataSaverTest, RecordTooLargeToReadBackIsNotWrittenAndTheOldFileStays) {
    ASSERT_TRUE(JsonGameDataSaver::Save("car", bought(2)).ok());
    CarPrefData huge;
    // 70,000 items of 11 characters with their commas make about 840,000 bytes of JSON, still
    // under 1 MiB. Base64 raises that to about 1,120,000, so the limit has to be applied to the
    // encoded size.
    huge.unlockedWheel.assign(70000, std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(JsonGameDataSaver::Save("car", huge).ok());
    EXPECT_EQ(JsonGameDataSaver::Load("car"), bought(2));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(JsonGameDataSaverTest, ReadOnlyFileStillLoads) {
    ASSERT_TRUE(JsonGameDataSaver::Save("car", bought(1)).ok());
    // Replaces the permissions, leaving no write bit. For an ordinary user, a load that opened the
    // file for writing as well would fail.
    fs::permissions(file("car"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(JsonGameDataSaver::Load("car"), bought(1));
}

// The log level tells the outcomes apart: Info for an absent file, Warning for damaged contents,
// Error for something present that cannot be read. A directory in the file's place has this effect
// even for root, whom file permissions do not stop.
TEST_F(JsonGameDataSaverTest, ExistingSaveThatCannotBeOpenedIsNoSaveWithOneErrorLine) {
    fs::create_directory(file("car"));  // present, but no file can be read from it
    EXPECT_FALSE(JsonGameDataSaver::Load("car"));
    EXPECT_EQ(log_.count(LogLevel::Error, "car.save"), 1u);
}

TEST_F(JsonGameDataSaverTest, DamagedFilesOnDiskReadAsNoSaveWithOneWarning) {
    const std::string good = game::encodeSave(CarPrefData{});
    std::string wrongRecord = good;
    // Offset 17 is the first byte after the header, where the type of the next record stands.
    wrongRecord[17] = 0x01;
    // Everything up to the length prefix, so the cases below can supply their own. FF FF FF FF 07
    // carries 7 bits per byte and means 2147483647, though only four characters follow. The
    // literals there are split because a hex escape would swallow the letters A after it.
    const std::string head = good.substr(0, 22);
    const struct {
        std::string bytes;
        const char* shows;
    } cases[] = {
        {"", "empty file"},
        {"selectedWheel=3\n", "text file"},
        {good.substr(0, 400), "truncated"},
        {good.substr(0, 17), "header only"},
        {wrongRecord, "wrong record type"},
        {head + "\xFF\xFF\xFF\xFF\x07" + "AAAA\x0B", "huge length prefix"},
        {head + "\x04" + "Zm9-\x0B", "bad Base64"},
        {game::nrbfEncodeRootString(game::base64Encode("{\"a\":" + std::string(200000, '[') + "}")), "deep nesting"},
        {std::string(game::kMaxSaveFileBytes + 1, 'A'), "over 1 MiB"},
        {game::nrbfEncodeRootString(game::base64Encode(R"({"selectedLight":2,"isTexture":"yes"})")),
         "a member of the wrong JSON type"},
    };
    for (const auto& c : cases) {
        // Cleared per case, so that the count of one warning belongs to this file alone.
        log_.clear();
        write(file("car"), c.bytes);
        EXPECT_FALSE(JsonGameDataSaver::Load("car")) << c.shows;
        EXPECT_EQ(log_.count(LogLevel::Warning, "car.save"), 1u) << c.shows;
        EXPECT_EQ(read(file("car")), c.bytes) << c.shows << ": reading must not change the file";
    }
}

// Names that could reach outside the data directory or are not plain text.
TEST_F(JsonGameDataSaverTest, UnsafeSaveNamesAreRefusedAndTouchNothing) {
    using namespace std::string_literals;
    // The s suffix keeps the full length: as a plain C string, "ca\0r" would end at the zero byte
    // and arrive as "ca". Two dots in a row are refused even inside a name, as in "car..x".
    for (const std::string& name : {"../car"s, "sub/car"s, "a\\b"s, ".."s, "car..x"s, "ca\0r"s, "car\n"s, "\x1b[31m"s,
                                    "del\x7F"s}) {
        log_.clear();
        EXPECT_FALSE(JsonGameDataSaver::SavePath(name));
        auto saved = JsonGameDataSaver::Save(name, CarPrefData{});
        EXPECT_FALSE(saved.ok());
        EXPECT_NE(saved.error.find("refused"), std::string::npos);
        EXPECT_FALSE(JsonGameDataSaver::Load(name));
        // The three calls together may log one line, since a refused Save returns its reason
        // instead of logging it.
        ASSERT_EQ(log_.lines().size(), 1u);
        EXPECT_EQ(log_.lines()[0].level, LogLevel::Error);
        EXPECT_EQ(log_.lines()[0].text.find('\n'), std::string::npos);  // one line, however odd the name
        EXPECT_EQ(entries(), 0u);
    }
    // Where "../car" would have landed, one level above the data directory.
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "car.save"));
}

TEST_F(JsonGameDataSaverTest, ValidNamesMapToDataDirSlashNameDotSave) {
    // A single dot is allowed in front or in the middle, and so are UTF-8 bytes above 0x7F,
    // although 0x7F itself is refused above.
    for (const std::string name : {"Car 1Custom", "Pickup(Clone)_save", ".hidden", "a.b", "\xC3\xA9t\xC3\xA9", ""}) {
        auto path = JsonGameDataSaver::SavePath(name);
        ASSERT_TRUE(path) << name;
        EXPECT_EQ(path->string(), dir_.string() + "/" + name + ".save");
        ASSERT_TRUE(JsonGameDataSaver::Save(name, bought(1)).ok()) << name;
        EXPECT_EQ(JsonGameDataSaver::Load(name), bought(1)) << name;
    }
}

}  // namespace
