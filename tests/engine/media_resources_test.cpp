/*
 * Checks typed resource lookup by path and the clamping of the quality level, using the log as
 * evidence next to the returned values. Table rows clear the log before acting, so the line counts
 * belong to one row alone. The quality rows also build on each other, since the level left by one
 * is the start of the next.
 */
#include "support/engine_fixture.h"

#include "engine/media/media_system.h"

#include <vector>

using engine::Material;
using engine::Texture;
using enginetest::EngineTest;

namespace {

class MediaResources : public EngineTest {};

TEST_F(MediaResources, LoadChecksTheKindAndReportsMisses) {
    auto mat = std::make_shared<Material>("path_mat");
    Resources::add("material/path_mat", mat);
    Resources::add("texture/arrow", std::make_shared<Texture>("arrow"));

    EXPECT_EQ(Resources::load<Material>("material/path_mat"), mat);
    EXPECT_NE(Resources::load<engine::Resource>("texture/arrow"), nullptr);  // any kind at all
    EXPECT_EQ(log().lines().size(), 0u);

    struct Row {
        const char* what;
        const char* path;
        const char* logged;
    };
    const Row rows[] = {
        {"another kind at the path", "texture/arrow", "not of the requested kind"},
        {"nothing at the path", "material/missing", "no resource at 'material/missing'"},
        {"paths are exact", "Material/path_mat", "no resource at"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log().clear();
        EXPECT_EQ(Resources::load<Material>(r.path), nullptr);
        // Stops the test here when the count is off, because the next line indexes the first log
        // entry and an empty log has none.
        ASSERT_EQ(log().lines().size(), 1u);
        EXPECT_NE(log().lines()[0].text.find(r.logged), std::string::npos) << log().lines()[0].text;
    }
}

TEST_F(MediaResources, QualityLevelIsClampedIntoTheList) {
    QualitySettings::levels().setLevels({"Low", "Medium", "High"}, 1);
    std::vector<int> changes;
    // Added after the list is set, so only changes made by the rows below are recorded.
    QualitySettings::levels().changed.add([&](int level) { changes.push_back(level); });

    struct Row {
        const char* what;
        int asked;
        int level;
        bool warned;
    };
    // Rows run in order, from level 1.
    const Row rows[] = {
        {"a real level", 2, 2, false},
        {"the same again: no change", 2, 2, false},
        {"past the end: the last", 7, 2, true},
        {"negative: the first", -1, 0, true},
        {"the first itself", 0, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        log().clear();
        QualitySettings::setQualityLevel(r.asked);
        EXPECT_EQ(QualitySettings::getQualityLevel(), r.level);
        EXPECT_EQ(log().lines().size(), r.warned ? 1u : 0u);
    }
    // Five requests give two notifications: 1 to 2 records 2, the repeated 2 and the 7 clamped to
    // 2 change nothing, -1 clamped to 0 records 0, and the final 0 is already current.
    EXPECT_EQ(changes, (std::vector<int>{2, 0}));
    EXPECT_EQ(QualitySettings::names().size(), 3u);
}

TEST_F(MediaResources, AnEmptyQualityListIsRefused) {
    QualitySettings::levels().setLevels({"Only"});
    // The refused call must leave the earlier list in place and warn once.
    QualitySettings::levels().setLevels({});
    EXPECT_EQ(QualitySettings::names(), std::vector<std::string>{"Only"});
    EXPECT_EQ(log().count(engine::LogLevel::Warning, "at least one level"), 1u);
}

}  // namespace
