/*
 * Exercises a preference store mostly against real SQLite files in a temporary directory, and in
 * memory where no file is needed. Many tests write through one store, let it commit by call or by
 * destruction, then open another on the same path, so the later reads prove what reached the file.
 * Damage, foreign rows and lock contention are produced from outside through raw bytes or a
 * separate SQLite connection. The log is checked alongside the values, because how often a problem
 * is reported is part of the behaviour under test.
 */
#include "engine/prefs/pref_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PrefEntry;
using engine::PrefStore;

// Binary mode keeps the bytes exact, so two results can be compared to tell whether a file was
// altered.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces existing content. The temporary stream closes at the end of the statement, so the bytes
// are in the file when this returns.
void writeAll(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// Runs SQL on a file the way another program would, outside the store.
void execSql(const fs::path& file, const char* sql) {
    // sqlite3_open creates a missing file, which lets the damaged-file cases build a database from
    // nothing. The ASSERT leaves only this helper; the calling test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives a test its own directory and one log shared by the stores it opens. Error counts therefore
// add up across reopenings unless the test clears the log. Stores are locals of the test body, so
// they are gone before the log they report to and before the directory is removed.
class PrefStoreFileTest : public ::testing::Test {
protected:
    fs::path dir;
    fs::path file;
    Log log;

    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string holds the real directory name
        // afterwards.
        std::string pattern = (fs::temp_directory_path() / "pref_store_test.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        file = dir / "prefs.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<PrefStore> open() { return PrefStore::openFile(file, log); }
    // Appends to the whole file name, giving prefs.db-wal or prefs.db.corrupt beside the store.
    // Joining with a slash would name a child of it instead.
    fs::path withSuffix(const char* suffix) const {
        fs::path p = file;
        p += suffix;
        return p;
    }
    std::size_t errors() const { return log.count(LogLevel::Error, ""); }
};

TEST_F(PrefStoreFileTest, ValuesOfEachKindSurviveReopening) {
    // The explicit length keeps the byte after the NUL; built from the bare literal, the string
    // would end at "a".
    const std::string withNul("a\0b", 3);
    // The quote in this key would end an SQL literal. Reading 7 back under it, with the other
    // values intact, shows that keys reach SQLite as data and not as statement text.
    const std::string hostileKey = "x'); DROP TABLE prefs; --";
    {
        auto store = open();
        ASSERT_TRUE(store->persistent());
        store->setInt("Coin", 2000);
        store->setInt("min", INT_MIN);
        store->setInt("max", INT_MAX);
        store->setFloat("CarspringLength", 0.4214f);
        // The smallest positive float turns into zero under most rounding or fixed-decimal
        // formatting, so it tests that the stored value is exact.
        store->setFloat("tiny", std::numeric_limits<float>::denorm_min());
        store->setFloat("inf", std::numeric_limits<float>::infinity());
        store->setFloat("-inf", -std::numeric_limits<float>::infinity());
        store->setString("Panel", "Garage \xC3\xA9");
        store->setString("empty", "");
        store->setString("nul", withNul);
        store->setInt(hostileKey, 7);
        store->setInt("Coin", 1500);  // the later write is the one kept
        store->commit();
        store->setInt("Xp", 42);  // left for the destructor to commit
    }
    auto store = open();
    EXPECT_EQ(store->getInt("Coin", 0), 1500);
    EXPECT_EQ(store->getInt("min", 0), INT_MIN);
    EXPECT_EQ(store->getInt("max", 0), INT_MAX);
    EXPECT_EQ(store->getInt("Xp", 0), 42);
    EXPECT_EQ(store->getFloat("CarspringLength", 0), 0.4214f);  // exact, not rounded through text
    EXPECT_EQ(store->getFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(store->getFloat("inf", 0), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->getFloat("-inf", 0), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->getString("Panel", "?"), "Garage \xC3\xA9");
    EXPECT_EQ(store->getString("empty", "?"), "");
    EXPECT_EQ(store->getString("nul", "?"), withNul);
    EXPECT_EQ(store->getInt(hostileKey, 0), 7);
    EXPECT_EQ(store->getInt("never", -1), -1);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefStoreFileTest, NaNIsSeenInThisRunAndReadsAsTheDefaultAfterRestart) {
    {
        auto store = open();
        // SQLite turns a NaN bound as a number into NULL, so the file cannot hold it as a float.
        // The running store still answers NaN from what it has in memory.
        store->setFloat("JeepCoveredDistance", std::nanf(""));
        store->setFloat("HorseCoveredDistance", 3.5f);
        EXPECT_TRUE(std::isnan(store->getFloat("JeepCoveredDistance", 0)));
    }
    auto store = open();
    EXPECT_EQ(store->getFloat("JeepCoveredDistance", 0), 0.0f);
    EXPECT_EQ(store->getFloat("HorseCoveredDistance", 0), 3.5f);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(PrefStoreFileTest, ANaNKeptAsNullIsStillKnownAsNaNAfterRestart) {
    {
        auto store = open();
        store->setFloat("nan", std::nanf(""));
        store->setFloat("healed", std::nanf(""));
        store->setFloat("number", 0.25f);
        store->setFloat("endless", std::numeric_limits<float>::infinity());
        store->setInt("count", 3);
        EXPECT_TRUE(store->holdsNaN("nan")) << "seen in the run that wrote it";
    }
    // The columns are key, kind and value, with kind 0 for int, 1 for float and 2 for string. A
    // NULL counts as NaN only under kind 1, so of these three rows only 'null' is expected to.
    execSql(file, "INSERT INTO prefs VALUES ('null', 1, NULL), ('nullInt', 0, NULL), ('nullText', 2, NULL)");
    {
        auto store = open();
        // Overwrites a NaN loaded from the file, not one set in the same run, and the destructor
        // commits the replacement.
        store->setFloat("healed", 0.5f);
    }
    auto store = open();
    struct Row {
        const char* key;
        bool nan;
    };
    for (const Row& row : {Row{"nan", true}, Row{"null", true}, Row{"healed", false}, Row{"number", false},
                           Row{"endless", false}, Row{"count", false}, Row{"nullInt", false}, Row{"nullText", false},
                           Row{"never", false}}) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(store->holdsNaN(row.key), row.nan);
    }
    EXPECT_EQ(store->getFloat("null", 7.0f), 7.0f) << "still read as the default";
    store->setInt("null", 1);
    EXPECT_FALSE(store->holdsNaN("null")) << "a later write replaces it";
}

TEST_F(PrefStoreFileTest, AKeyReadAsAnotherKindGivesTheDefaultAndAWriteChangesItsKind) {
    {
        auto store = open();
        store->setInt("DriveType", 2);
        // No conversion between kinds: the stored int 2 reads as the default 0.5, not as 2.0.
        EXPECT_EQ(store->getFloat("DriveType", 0.5f), 0.5f);
        EXPECT_EQ(store->getString("DriveType", "d"), "d");
        store->setFloat("DriveType", 1.25f);  // replaces the int
        EXPECT_EQ(store->getInt("DriveType", -1), -1);
        EXPECT_EQ(store->getFloat("DriveType", 0), 1.25f);
    }
    auto store = open();
    EXPECT_EQ(store->getInt("DriveType", -1), -1);
    EXPECT_EQ(store->getFloat("DriveType", 0), 1.25f);
    // A key has one row whatever its kind, so the float took the int's place and did not add a
    // second entry.
    ASSERT_EQ(store->entries().size(), 1u);
}

// The write-ahead log is started as the store opens, fresh or not, so a run's first commit
// (inside a frame) only appends to it.
TEST_F(PrefStoreFileTest, TheLogIsStartedWhenTheStoreOpens) {
    // The store is destroyed at the end of a pass, so the second pass opens a file that already
    // exists.
    for (const char* run : {"fresh", "again"}) {
        SCOPED_TRACE(run);
        auto store = open();
        std::error_code ec;
        // Measured before any write, so the bytes come from opening alone. On failure file_size
        // returns the largest possible value, which would pass the size check below; the error
        // code has to be checked as well.
        const auto logSize = fs::file_size(withSuffix("-wal"), ec);
        EXPECT_FALSE(ec) << "no log beside the store";
        EXPECT_GT(logSize, 0u);
        store->setInt("Coin", 2000);
        EXPECT_TRUE(store->commit());
    }
    EXPECT_EQ(open()->getInt("Coin", 0), 2000);
}

TEST_F(PrefStoreFileTest, AWriteIsSeenAtOnceWithoutACommit) {
    // Runs the same checks on a file store and an in-memory one, since callers must see no
    // difference before a commit.
    std::vector<std::unique_ptr<PrefStore>> stores;
    stores.push_back(open());
    stores.push_back(PrefStore::inMemory());
    for (auto& store : stores) {
        EXPECT_EQ(store->getInt("TutorialCar", 0), 0);
        store->setInt("TutorialCar", 1);
        EXPECT_EQ(store->getInt("TutorialCar", 0), 1);
        store->setString("LastPanel", "Shop");
        store->setString("LastPanel", "Garage");
        EXPECT_EQ(store->getString("LastPanel", ""), "Garage");
        EXPECT_TRUE(store->hasKey("LastPanel"));
    }
}

TEST_F(PrefStoreFileTest, AKilledProcessKeepsCommittedWritesAndLosesTheRest) {
    // The parent opens no store before forking, because an SQLite connection must not be carried
    // into a child process.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Log childLog;
        auto store = PrefStore::openFile(file, childLog);
        store->setInt("Coin", 2000);
        store->setString("Panel", "Garage");
        store->commit();
        store->setInt("Coin", 1500);
        store->setInt("Xp", 10);
        raise(SIGKILL);  // no destructor, no final commit
        // Reached only if the signal did not end the child. It keeps the child from running on
        // into the parent's checks, and the parent then sees a normal exit and fails.
        _exit(1);
    }
    int status = 0;
    // Waits for the child to be gone, so the store below opens what a dead process left and not a
    // file still in use.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = open();
    // Coin was 1500 in the child's memory when it died; 2000 is the last committed value.
    EXPECT_EQ(store->getInt("Coin", -1), 2000);
    EXPECT_EQ(store->getString("Panel", ""), "Garage");
    EXPECT_FALSE(store->hasKey("Xp"));
    EXPECT_TRUE(log.lines().empty());
}

// One way to spoil a store file. The maker is a plain function pointer, so the lambdas given to it
// cannot capture anything.
struct DamagedFile {
    const char* what;
    void (*make)(const fs::path& file);
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const DamagedFile& d, std::ostream* os) { *os << d.what; }

// WithParamInterface adds GetParam to the existing fixture. TestWithParam would bring in a second
// Test base.
class PrefStoreDamagedFileTest : public PrefStoreFileTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(PrefStoreDamagedFileTest, IsMovedAsideWithOneErrorAndAFreshStoreWorks) {
    // Occupies the target name first, so moving the new damaged file aside has to replace an older
    // one.
    writeAll(withSuffix(".corrupt"), "an older damaged file");
    GetParam().make(file);
    // Read before the store opens, because opening moves the file away.
    const std::string damaged = readAll(file);
    {
        auto store = open();
        EXPECT_EQ(errors(), 1u);
        EXPECT_TRUE(log.contains(".corrupt"));
        // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary.
        EXPECT_TRUE(readAll(withSuffix(".corrupt")) == damaged) << "the damaged file is kept as found";
        ASSERT_TRUE(store->persistent());
        EXPECT_TRUE(store->entries().empty());
        store->setInt("Coin", 2000);
    }
    // Drops the expected error from the first opening, so the last check speaks only for the
    // second.
    log.clear();
    auto store = open();
    EXPECT_EQ(store->getInt("Coin", 0), 2000);
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreDamagedFileTest,
    ::testing::Values(
        // Not a database at all
        DamagedFile{"RandomBytes",
                    [](const fs::path& file) {
                        // The fixed seed gives the same bytes on each run, so a failure can be
                        // repeated.
                        std::mt19937 rng(7);
                        std::string bytes(4096, '\0');
                        for (char& c : bytes) c = static_cast<char>(rng());
                        writeAll(file, bytes);
                    }},
        // A database whose prefs table has another shape: nothing of ours can be read or written
        DamagedFile{"WrongSchema",
                    [](const fs::path& file) { execSql(file, "CREATE TABLE prefs (name TEXT, v BLOB)"); }},
        // A real database cut short: the header promises pages that are not there
        DamagedFile{"Truncated",
                    [](const fs::path& file) {
                        // The 20000-byte blob stretches the file over several pages. Half of it
                        // still contains the first page, so it is recognised as a database and
                        // fails only for the pages it lacks.
                        execSql(file,
                                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                                "CREATE TABLE filler (x); INSERT INTO filler VALUES (zeroblob(20000));");
                        fs::resize_file(file, fs::file_size(file) / 2);
                    }}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PrefStoreFileTest, ADatabaseWithoutOurTableIsKeptAndGetsIt) {
    execSql(file, "CREATE TABLE other (x); INSERT INTO other VALUES (1);");
    auto store = open();
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(withSuffix(".corrupt")));
    store->setInt("Coin", 5);
    store->commit();
    // Closes the store before the next line opens the file again.
    store.reset();
    EXPECT_EQ(open()->getInt("Coin", 0), 5);
}

TEST_F(PrefStoreFileTest, UnreadableRowsAreSkippedWithOneWarning) {
    {
        auto store = open();
        store->setInt("Coin", 2000);
    }
    execSql(file,
            "INSERT INTO prefs VALUES ('future', 9, 1);"        // a kind we do not know
            "INSERT INTO prefs VALUES ('asText', 0, 'seven');"  // an int that is not one
            "INSERT INTO prefs VALUES ('huge', 0, 99999999999);"
            "INSERT INTO prefs VALUES ('far', 1, 1e300);");     // beyond float: read as infinity
    auto store = open();
    // The three are 'future', 'asText' and 'huge', whose 99999999999 is above INT_MAX
    // (2147483647). 'far' is not counted: 1e300 is beyond the float range of about 3.4e38 but
    // still reads as infinity.
    EXPECT_EQ(log.count(LogLevel::Warning, "3 unreadable"), 1u);
    EXPECT_EQ(errors(), 0u);
    EXPECT_EQ(store->getInt("Coin", 0), 2000);
    EXPECT_EQ(store->getInt("asText", -1), -1);
    EXPECT_EQ(store->getInt("huge", -1), -1);
    EXPECT_EQ(store->getFloat("far", 0), std::numeric_limits<float>::infinity());
    store->setInt("asText", 7);  // the game's next write repairs the row
    store.reset();
    EXPECT_EQ(open()->getInt("asText", -1), 7);
}

TEST_F(PrefStoreFileTest, AnUnusableFileThatIsNotDamagedIsLeftAloneAndTheStoreLivesInMemory) {
    fs::create_directory(file);  // cannot be opened as a file, and must not be moved away
    auto store = open();
    EXPECT_EQ(errors(), 1u);
    EXPECT_FALSE(store->persistent());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_FALSE(fs::exists(withSuffix(".corrupt")));
    store->setInt("Coin", 3);
    // With no file behind the store, a commit must neither lose the value nor touch the directory.
    store->commit();
    EXPECT_EQ(store->getInt("Coin", 0), 3);
}

TEST_F(PrefStoreFileTest, AFailedCommitLogsOnceKeepsTheValuesAndRetries) {
    auto store = open();
    store->setInt("Coin", 2000);
    store->commit();

    // Another program holds the write lock, so our commits fail until it lets go.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("Coin", 1500);
    store->commit();
    // A second change made while the first is still unsaved. Both must go out with the commit that
    // finally succeeds.
    store->setString("Panel", "Garage");
    store->commit();
    // Two commits failed but one error is logged: a run of failures is reported at its start only.
    EXPECT_EQ(errors(), 1u);
    EXPECT_EQ(store->getInt("Coin", 0), 1500);
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    store->commit();
    EXPECT_TRUE(log.contains("works again"));
    auto reopened = open();  // a second connection sees only what reached the file
    EXPECT_EQ(reopened->getInt("Coin", 0), 1500);
    EXPECT_EQ(reopened->getString("Panel", ""), "Garage");
    // Neither the recovery message nor the second opening counts as an error.
    EXPECT_EQ(errors(), 1u);
}

TEST(PrefStoreTest, EntriesAreSortedByKeyWithTheirKinds) {
    auto store = PrefStore::inMemory();
    store->setString("b", "two");
    store->setFloat("a", 1.5f);
    store->setInt("C", 3);  // upper case sorts first: keys compare byte by byte
    store->setInt("a1", 4);
    const auto entries = store->entries();
    // ASSERT, not EXPECT, because the indexing below needs four entries.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "C");
    EXPECT_EQ(entries[0].kind, PrefEntry::Kind::Int);
    EXPECT_EQ(entries[0].intValue, 3);
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[1].kind, PrefEntry::Kind::Float);
    EXPECT_EQ(entries[1].floatValue, 1.5f);
    // "a" is a prefix of "a1" and so comes before it, giving the order C, a, a1, b.
    EXPECT_EQ(entries[2].key, "a1");
    EXPECT_EQ(entries[3].key, "b");
    EXPECT_EQ(entries[3].kind, PrefEntry::Kind::String);
    EXPECT_EQ(entries[3].stringValue, "two");
}

}  // namespace

namespace {

TEST(PrefStoreTest, RevisionMovesOnlyWhenAValueChanges) {
    auto store = PrefStore::inMemory();
    const auto start = store->revision();
    store->setInt("Coin", 10);
    const auto afterNew = store->revision();
    EXPECT_GT(afterNew, start);
    store->setInt("Coin", 10);  // the same value: nothing to read again
    EXPECT_EQ(store->revision(), afterNew);
    // The number is equal, but the kind is part of the value: getInt would now give its default.
    store->setFloat("Coin", 10.0f);  // another kind is a change
    EXPECT_GT(store->revision(), afterNew);
    const auto beforeString = store->revision();
    store->setString("Name", "a");
    store->setString("Name", "b");
    // The new key and the changed text each move the revision by exactly one, even with no commit
    // or read between them.
    EXPECT_EQ(store->revision(), beforeString + 2);
}

}  // namespace
