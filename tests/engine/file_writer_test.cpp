/*
 * Runs the runtime's file writer against real files and checks both the bytes on disk and the
 * moment each outcome callback is told. A write is queued; waitFor returns once that path's write
 * has been carried out but leaves its callback for the next runtime step, while flush also tells
 * the outcomes. The shutdown test shows that close and the runtime's destructor empty the queue
 * too.
 */
#include "engine/core/file_writer.h"

#include "engine/core/application.h"
#include "engine/core/file_io.h"
#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) { return engine::readRegularFile(p, 1 << 20).bytes; }

class FileWriterTest : public testing::Test {
protected:
    engine::Runtime runtime;
    // The runtime's own scratch directory.
    const fs::path dir_ = engine::Application::persistentDataPath();
    engine::FileWriter& files() { return runtime.files(); }
    // Records each outcome with the thread it was told on.
    engine::FileWriter::Done record(std::string tag) {
        // The tag is captured by value because the callback runs after record has returned; an
        // empty error means the write succeeded.
        return [this, tag](const std::string& error) {
            told.push_back(tag + (error.empty() ? "" : " failed"));
            threads.push_back(std::this_thread::get_id());
        };
    }
    // Destroyed before runtime, which is declared above, so a test must collect its recorded
    // outcomes by flush or step before it ends.
    std::vector<std::string> told;
    std::vector<std::thread::id> threads;
};

TEST_F(FileWriterTest, TwoWritesToOnePathLandInOrderAndTellTheirOutcomesInOrder) {
    const fs::path file = dir_ / "a";
    files().write(file, "first", record("first"));
    files().write(file, "second", record("second"));
    EXPECT_EQ(files().queuedBytes(file), "second") << "a reader sees the latest write at once";
    files().flush();
    EXPECT_EQ(read(file), "second");
    EXPECT_EQ(told, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(files().queuedBytes(file));
    EXPECT_TRUE(files().idle());
}

TEST_F(FileWriterTest, AReadAfterWaitingForThePathSeesTheNewBytes) {
    const fs::path file = dir_ / "b";
    files().write(file, "old");
    files().flush();
    files().write(file, "new");
    files().write(dir_ / "other", "x");
    files().waitFor(file);
    EXPECT_EQ(read(file), "new");
}

TEST_F(FileWriterTest, AFailureIsToldOnTheGameThreadAtTheNextFrameNotInsideTheCall) {
    // The parent directory is never created, so the write has to fail.
    const fs::path file = dir_ / "missing" / "c";
    files().write(file, "x", record("c"));
    EXPECT_TRUE(told.empty());
    files().waitFor(file);
    EXPECT_TRUE(told.empty()) << "landed, but not yet handed back";
    runtime.step(1.0f / 60.0f);
    EXPECT_EQ(told, std::vector<std::string>{"c failed"});
    EXPECT_EQ(threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(FileWriterTest, AnOutcomeMayQueueTheNextWriteAndFlushWritesThatToo) {
    const fs::path file = dir_ / "d";
    // Only the second write records an outcome, so told holds just "two"; flush has to keep going
    // until work queued by a callback is done as well.
    files().write(file, "one", [&](const std::string&) { files().write(file, "two", record("two")); });
    files().flush();
    EXPECT_EQ(read(file), "two");
    EXPECT_EQ(told, std::vector<std::string>{"two"});
}

// What is still queued is written, and its outcome told, before the program ends.
TEST(FileWriterShutdown, CloseAndDestructionWriteEverythingQueued) {
    const fs::path data = fs::temp_directory_path() / ("offroad-file-writer-" + std::to_string(::getpid()));
    fs::create_directories(data);
    // Outlives both runtimes, since the second one's destructor still calls back into it.
    std::vector<std::string> told;
    {
        engine::Runtime runtime({.dataDirectory = data});
        // All 20 writes go to one path: the file ends as "19", yet each write still gets its own
        // outcome.
        for (int i = 0; i < 20; ++i) runtime.files().write(data / "closed", std::to_string(i), [&](const std::string& e) {
            told.push_back(e);
        });
        EXPECT_TRUE(runtime.close());
        EXPECT_TRUE(runtime.files().idle());
        EXPECT_EQ(told.size(), 20u);
    }
    {
        engine::Runtime runtime({.dataDirectory = data});
        runtime.files().write(data / "destroyed", "bye", [&](const std::string& e) { told.push_back(e); });
    }
    EXPECT_EQ(read(data / "closed"), "19");
    EXPECT_EQ(read(data / "destroyed"), "bye");
    EXPECT_EQ(told.size(), 21u);
    EXPECT_EQ(told.back(), "");
    std::error_code ec;
    fs::remove_all(data, ec);
}

}  // namespace
