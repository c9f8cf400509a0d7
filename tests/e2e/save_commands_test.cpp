#include "app/save_commands.h"

#include "game/core/json_game_data_saver.h"
#include "game/core/save_codec.h"

#include "engine/core/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class SaveCommandsTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "offroad-savecmd-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    int dump(const fs::path& file) { return app::saveDumpCommand(file, out_, err_); }
    int writeFrom(const fs::path& file, const std::string& json) {
        std::istringstream in(json);
        return app::saveWriteCommand(file, in, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(SaveCommandsTest, DumpPrintsTheRecordAsCompactJsonInFieldOrder) {
    ASSERT_EQ(writeFrom(dir_ / "a.save", "{}"), 0);
    EXPECT_EQ(fs::file_size(dir_ / "a.save"), 857u);
    EXPECT_EQ(dump(dir_ / "a.save"), 0);
    EXPECT_EQ(out_.str(), game::carPrefDataToJson(CarPrefData{}) + "\n");
    EXPECT_EQ(out_.str().rfind(R"({"selectedWheel":0,"selectedSpoiler":-1,)", 0), 0u);
    EXPECT_TRUE(err_.str().empty());
}

TEST_F(SaveCommandsTest, WriteKeepsConstructedValuesForMembersTheInputLacks) {
    ASSERT_EQ(writeFrom(dir_ / "b.save", R"({"selectedBodyColor":4,"unlockedBodyColor":[4,2],"isTexture":true})"), 0);
    ASSERT_EQ(dump(dir_ / "b.save"), 0);
    CarPrefData expected;
    expected.selectedBodyColor = 4;
    expected.unlockedBodyColor = {4, 2};
    expected.isTexture = true;
    EXPECT_EQ(out_.str(), game::carPrefDataToJson(expected) + "\n");
}

TEST_F(SaveCommandsTest, FilesAreTheSameFormatTheGameReadsAndWrites) {
    const fs::path previous = engine::Application::persistentDataPath();
    engine::Application::setPersistentDataPath(dir_);
    CarPrefData d;
    d.unlockedWheel = {9, 8};
    ASSERT_TRUE(JsonGameDataSaver::Save("Car1Custom", d).ok());
    ASSERT_EQ(dump(dir_ / "Car1Custom.save"), 0);
    EXPECT_EQ(out_.str(), game::carPrefDataToJson(d) + "\n");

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
    EXPECT_TRUE(out_.str().empty());
    std::istringstream lines(err_.str());
    for (std::string line; std::getline(lines, line);) EXPECT_EQ(line.rfind("no save", 0), 0u) << line;
}

TEST_F(SaveCommandsTest, BadJsonExitsTwoAndWritesNothing) {
    for (const char* bad : {"", "{", "[1]", R"({"selectedWheel":4294967296})"}) {
        err_.str("");
        EXPECT_EQ(writeFrom(dir_ / "c.save", bad), 2) << bad;
        EXPECT_FALSE(err_.str().empty()) << bad;
    }
    EXPECT_FALSE(fs::exists(dir_ / "c.save"));
}

TEST_F(SaveCommandsTest, WriteIntoAMissingDirectoryExitsOneWithTheReason) {
    EXPECT_EQ(writeFrom(dir_ / "nope" / "d.save", "{}"), 1);
    EXPECT_NE(err_.str().find("nope"), std::string::npos);
}

}  // namespace
