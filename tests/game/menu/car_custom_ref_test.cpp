/*
 * Takes a car's cosmetics component through its life: creating or switching on a car reads its
 * record from a file named after the object, a delayed apply shows it, and switching off or
 * destroying the car writes it back if needed. The Change methods preview a choice and move the
 * current index, the Set methods store that index as selected, and the Save methods add it to the
 * bought list. Most tests store a record, make a car, settle past the delay and compare parts,
 * materials, record or file. Writes land off the game thread, so tests that touch the file itself
 * flush first.
 */
#include "game/menu/car_custom_ref.h"

#include "content/car_cosmetics.h"
#include "content/cars.h"
#include "content/game_content.h"
#include "engine/core/application.h"
#include "engine/core/file_writer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/core/json_game_data_saver.h"
#include "packages/vehicle/vehicle_controller.h"
#include "packages/vehicle/wheel_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::LogLevel;
using Ref = engine::Ref<GameObject>;

// Positions in the content's template list. The same number is the car's carIndex and picks its
// factory colour from CarColors.
constexpr int kJeep = 0, kPickup = 1;
// The colour a material gets when a texture is put on it, so that the texture shows untinted.
constexpr glm::vec4 kWhite{1.0f};

// Returns a pointer to member, used as `c.*partsOf(category)`, so one loop can go through the five
// part lists of a car. Valid categories are 0 to 4, in the order of the array; nothing checks the
// range.
std::vector<Ref> CarCustomRef::*partsOf(int category) {
    static std::vector<Ref> CarCustomRef::*const lists[] = {&CarCustomRef::frontBumpers, &CarCustomRef::rearBumpers,
                                                           &CarCustomRef::hoodStyles, &CarCustomRef::carLights,
                                                           &CarCustomRef::carGrillObject};
    return lists[category];
}
// Which parts of a list are on, as their indices.
std::vector<int> shownParts(const std::vector<Ref>& parts) {
    std::vector<int> on;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // An empty reference counts as not shown. The indices come out in ascending order, and an
        // empty result means that no part of the list is on.
        if (parts[i] && parts[i]->activeSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
}

class CarCustomRefTest : public ::testing::Test {
protected:
    // Has to stay declared before dir_: members are initialised in declaration order, and dir_
    // takes its path from the running runtime.
    engine::Runtime runtime;
    // The runtime's own scratch directory: the saves of one test never meet another's.
    const fs::path dir_ = engine::Application::persistentDataPath();

    void SetUp() override { content::registerContent(runtime); }

    // The created object is named after its template with "(Clone)" added, which is why the files
    // below are called "Jeep(Clone)Custom" and "Pickup(Clone)Custom". The new car is active, so it
    // reads its record during this call.
    GameObject& makeCar(int index) { return content::carTemplates()[static_cast<std::size_t>(index)].instantiate(); }
    static CarCustomRef& custom(GameObject& car) { return *car.getComponent<CarCustomRef>(); }
    // The shared asset holds a single set of lists, which the content test below asserts, so the
    // first entry is the whole of it.
    static const SH_Wheels::CustomizeRef& lists(CarCustomRef& c) { return c.SH_Wheels->customizeRefs.front(); }
    // Long enough for the 0.01 s apply, short enough to prove nothing else is waited for.
    void settle() { runtime.stepFor(0.05f); }
    // To be called before makeCar, since the car reads its file as it is created. A failed ASSERT
    // leaves only this helper; the calling test is marked failed but runs on.
    static void save(const std::string& name, const CarPrefData& record) {
        ASSERT_TRUE(JsonGameDataSaver::Save(name, record).ok());
    }
};

// --- Content ----------------------------------------------------------------------------------

TEST_F(CarCustomRefTest, EveryCarTemplateCarriesItsCosmeticsAndTheSharedListsFitTheLineup) {
    const auto templates = content::carTemplates();
    ASSERT_GE(templates.size(), 3u);
    std::shared_ptr<const SH_Wheels> shared;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        CarCustomRef& c = custom(templates[i].instantiate());
        EXPECT_EQ(c.carIndex, static_cast<int>(i));
        if (!shared) shared = c.SH_Wheels;
        EXPECT_EQ(c.SH_Wheels, shared) << "one asset for all cars";
        // Three is the least the other tests can work with, as they show the part at index 2 in
        // each of these lists.
        for (int category = 0; category < 5; ++category) EXPECT_GE((c.*partsOf(category)).size(), 3u);
        EXPECT_FALSE(c.BodyMat.empty());
        EXPECT_FALSE(c.windowMat.empty());
        EXPECT_FALSE(c.WheelMaterial.empty());
        EXPECT_FALSE(c.RimMaterial.empty());
        EXPECT_GT(c.bodyColorPrice, 0);
        EXPECT_GT(c.frontBumperPrice, 0);
        EXPECT_GT(c.carGrillPrice, 0);
        EXPECT_EQ(c.JasonName, "Custom");
    }
    ASSERT_EQ(shared->customizeRefs.size(), 1u);
    const auto& l = shared->customizeRefs.front();
    // CarColors is indexed by carIndex, so a car added without a colour of its own would have
    // nothing to show for a body colour of -1.
    EXPECT_EQ(l.CarColors.size(), templates.size()) << "one factory colour per car";
    // The row about an empty vinyl slot further down depends on such an entry, at index 3.
    EXPECT_NE(std::count(l.BodyVinyls.begin(), l.BodyVinyls.end(), nullptr), 0) << "an empty body vinyl slot";
    EXPECT_FALSE(l.BodyColors.empty());
    EXPECT_FALSE(l.WheelVinyls.empty());
    EXPECT_FALSE(l.RimsVinyls.empty());
    EXPECT_FALSE(l.WindowColors.empty());
}

// --- Switch-on, the delayed apply, switch-off ---------------------------------------------------

TEST_F(CarCustomRefTest, ANewCarShowsItsTemplateRecordWithItsOwnFactoryColour) {
    // The second car is used because its factory colour sits at index 1: code that took the first
    // entry for every car would be caught.
    GameObject& car = makeCar(kPickup);
    CarCustomRef& c = custom(car);
    settle();
    for (int category = 0; category < 5; ++category) EXPECT_EQ(shownParts(c.*partsOf(category)), std::vector<int>{0});
    EXPECT_EQ(c.BodyMat[0]->color, lists(c).CarColors[kPickup]);
    EXPECT_EQ(c.BodyMat[0]->mainTexture, nullptr);
    // A body colour of -1 stands for the factory colour, and a texture index of -1 for no texture.
    // The parts, window, wheel and rim choices start at 0, the first entry of their lists.
    EXPECT_EQ(c.BodyColorIndex, -1);
    EXPECT_EQ(c.BodyTextureIndex, -1);
    EXPECT_EQ(c.windowMat[0]->color, lists(c).WindowColors[0]);
    EXPECT_EQ(c.WheelMaterial[0]->mainTexture, lists(c).WheelVinyls[0]);
    EXPECT_EQ(c.WheelMaterial[0]->color, kWhite);
    EXPECT_EQ(c.RimMaterial[0]->mainTexture, lists(c).RimsVinyls[0]);
}

// Reading and showing are separate steps: the record is there as soon as the car exists, while the
// parts stay off until 0.01 s of scaled time has passed.
TEST_F(CarCustomRefTest, TheStoredChoicesShowOnlyAfterAHundredthOfASecondOfGameTime) {
    CarPrefData stored;
    stored.selectedFrontBumper = 2;
    save("Jeep(Clone)Custom", stored);
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    EXPECT_EQ(c.PrefDataInstance, stored) << "read at once";
    EXPECT_TRUE(shownParts(c.frontBumpers).empty()) << "shown only later";

    // With a time scale of 0, a full second of frames adds nothing to the delay.
    Time::setTimeScale(0.0f);
    runtime.stepFor(1.0f);
    EXPECT_TRUE(shownParts(c.frontBumpers).empty()) << "a paused game does not apply";
    Time::setTimeScale(1.0f);
    // 0.005 s is still short of the 0.01 s delay; the next step brings the total to 0.011 s and
    // the apply runs.
    runtime.step(0.005f);
    EXPECT_TRUE(shownParts(c.frontBumpers).empty());
    runtime.step(0.006f);
    EXPECT_EQ(shownParts(c.frontBumpers), std::vector<int>{2});
}

// Switching off drops the pending apply but not the write, so an edit made before the car was ever
// shown still reaches the file.
TEST_F(CarCustomRefTest, ACarSwitchedOffBeforeTheApplyShowsNothingButStillWritesItsFile) {
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    // An edit that exists only in memory, so finding it in the file proves that this switch-off
    // wrote it.
    c.PrefDataInstance.unlockedHoodStyle = {1};
    car.setActive(false);
    // Far past the delay, so an apply that was still pending would have run by now.
    runtime.stepFor(0.5f);
    EXPECT_TRUE(shownParts(c.frontBumpers).empty());
    EXPECT_EQ(c.BodyMat[0]->mainTexture, nullptr);
    auto written = JsonGameDataSaver::Load("Jeep(Clone)Custom");
    ASSERT_TRUE(written);
    EXPECT_EQ(written->unlockedHoodStyle, std::vector<std::int32_t>{1});
}

TEST_F(CarCustomRefTest, SwitchOffWritesAndSwitchOnReadsTheRecordBackAndShowsIt) {
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    settle();
    // The full order for one purchase: preview, which moves the current index, then select, then
    // buy. Set and Save work from that index, so the preview has to come first.
    c.ChangeBodyTexture(2);
    c.SetBodyTexture();
    c.SaveBodyTexture();
    c.ChangeSelectedHoodStyle(1);
    c.SetHoodStyle();
    c.SaveHoodStyle();
    const CarPrefData chosen = c.PrefDataInstance;
    car.setActive(false);
    EXPECT_EQ(JsonGameDataSaver::Load("Jeep(Clone)Custom"), chosen);

    // What the file says wins over what the car holds in memory.
    c.PrefDataInstance = CarPrefData{};
    // Memory now holds a blank record and a previewed colour. Both have to give way at the
    // switch-on, the record at once and the look after the delay.
    c.ChangeBodyColor(0);
    car.setActive(true);
    EXPECT_EQ(c.PrefDataInstance, chosen);
    settle();
    EXPECT_EQ(shownParts(c.hoodStyles), std::vector<int>{1});
    EXPECT_EQ(c.BodyMat[0]->mainTexture, lists(c).BodyVinyls[2]);
    EXPECT_EQ(c.BodyMat[0]->color, kWhite);

    // Destroying the active car at a scene's end writes it too.
    c.SaveFrontBumper();
    // Copied out now, because the component goes away with the car.
    const CarPrefData last = c.PrefDataInstance;
    GameObject::destroy(&car);
    // A frame is run so that the destruction has been carried out before the file is read.
    runtime.step(1.0f / 60.0f);
    EXPECT_EQ(JsonGameDataSaver::Load("Jeep(Clone)Custom"), last);
}

// A file that cannot be read is not taken for an empty record: the car keeps what it holds in
// memory, shows that after the usual delay and logs one warning naming the file.
TEST_F(CarCustomRefTest, AnUnusableFileKeepsTheRecordHeldAndSaysSo) {
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    // Differs from the 0 a new car starts with, so a reset to the starting record would show in
    // both checks below.
    c.PrefDataInstance.selectedLight = 2;
    car.setActive(false);
    runtime.files().flush();  // the write lands before the file is spoilt behind the game's back
    std::ofstream(dir_ / "Jeep(Clone)Custom.save", std::ios::trunc) << "not a save";
    car.setActive(true);
    settle();
    EXPECT_EQ(c.PrefDataInstance.selectedLight, 2);
    EXPECT_EQ(shownParts(c.carLights), std::vector<int>{2});
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "Jeep(Clone)Custom.save"), 1u);
}

// Browsing the garage switches cars off and on all the time: only a changed record is written.
TEST_F(CarCustomRefTest, ASwitchOffWritesTheFileOnlyWhenTheRecordChanged) {
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    const fs::path file = dir_ / "Jeep(Clone)Custom.save";
    // Writes land off the game thread; the file is looked at once they have, and their outcome is back.
    auto landed = [&] { runtime.files().flush(); };
    // The record is unchanged here, yet a write is needed because no file exists so far.
    car.setActive(false);
    landed();
    ASSERT_TRUE(fs::exists(file)) << "a car without a file gets one";
    // The file is dated a day back, so a later write would show as a new time however coarse the
    // file system's clock is. An unchanged time therefore means that no write took place.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24);
    fs::last_write_time(file, old);

    car.setActive(true);
    settle();
    car.setActive(false);
    landed();
    EXPECT_EQ(fs::last_write_time(file), old) << "nothing changed, nothing written";

    car.setActive(true);
    // Removed while the car is on, after it has read the file. The switch-off has to notice that
    // the file is gone, since the record alone looks unchanged.
    fs::remove(file);  // gone behind the game's back: the record is written again
    car.setActive(false);
    landed();
    ASSERT_TRUE(fs::exists(file));
    fs::last_write_time(file, old);

    car.setActive(true);
    c.PrefDataInstance.selectedLight = 2;
    car.setActive(false);
    // Load already returns the new record while the write is still on its way, so a car switched
    // on again at once does not read stale data.
    EXPECT_EQ(JsonGameDataSaver::Load("Jeep(Clone)Custom")->selectedLight, 2) << "read at once, before it lands";
    landed();
    // The time has moved on from the backdated one, so the changed record did reach the disk.
    EXPECT_NE(fs::last_write_time(file), old);
    EXPECT_EQ(JsonGameDataSaver::Load("Jeep(Clone)Custom")->selectedLight, 2);
}

// Browsing switches a car off and on again before its write has landed or come back: the record
// on its way is not queued a second time, nor once it is known to be on file.
TEST_F(CarCustomRefTest, ARecordOnItsWayToTheFileIsNotQueuedAgain) {
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    c.PrefDataInstance.selectedLight = 2;
    // Counts writes requested, not writes finished, so the comparison does not depend on how fast
    // the writer is.
    const std::size_t before = runtime.files().writesAsked();
    // The first switch-off asks for one write. Each switch-on reads the same record back, so the
    // second and third switch-offs find nothing new and the count stays at one more than before.
    for (int tap = 0; tap < 3; ++tap) {
        car.setActive(false);
        car.setActive(true);
    }
    EXPECT_EQ(runtime.files().writesAsked(), before + 1);
    EXPECT_EQ(c.PrefDataInstance.selectedLight, 2);
    // Now the write has landed and its outcome is known. The next switch-off compares with what is
    // on file and still asks for nothing.
    runtime.files().flush();
    car.setActive(false);
    EXPECT_EQ(runtime.files().writesAsked(), before + 1);
}

// A failed write must not count as saved: the record stays in memory, the error is logged once the
// outcome is back, and a later switch-off writes again although the record has not changed since.
TEST_F(CarCustomRefTest, AFailedWriteIsLoggedAndTheRecordStaysInMemory) {
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    c.PrefDataInstance.unlockedCarLight = {2};
    // The folder does not exist, so the write fails. The path is changed before the switch-off
    // because that is when the file's location is decided.
    engine::Application::setPersistentDataPath(dir_ / "missing" / "deeper");
    car.setActive(false);
    EXPECT_EQ(runtime.log().count(LogLevel::Error, "cosmetics were not saved"), 0u) << "told when the write is done";
    // Waits for this one file. The error still does not appear until the next frame hands the
    // outcome back to the game thread.
    runtime.files().waitFor(dir_ / "missing" / "deeper" / "Jeep(Clone)Custom.save");
    runtime.step(1.0f / 60.0f);  // the outcome comes back at the frame's start
    EXPECT_EQ(runtime.log().count(LogLevel::Error, "cosmetics were not saved"), 1u);
    EXPECT_EQ(c.PrefDataInstance.unlockedCarLight, std::vector<std::int32_t>{2});

    // The next switch-off tries again, and a write that works puts the record on file.
    engine::Application::setPersistentDataPath(dir_);
    // No file was ever written in the original folder, so switching on finds none and the record
    // in memory survives to be written by the switch-off.
    car.setActive(true);
    car.setActive(false);
    runtime.files().flush();
    // Still the one error from the first attempt; the second write added none.
    EXPECT_EQ(runtime.log().count(LogLevel::Error, "cosmetics were not saved"), 1u);
    EXPECT_EQ(JsonGameDataSaver::Load("Jeep(Clone)Custom")->unlockedCarLight, std::vector<std::int32_t>{2});
}

// --- What a record shows ------------------------------------------------------------------------

// Each row edits the stored record of a fresh Jeep and checks what the car shows.
struct ShowCase {
    // Also the source of the test's name once everything but letters and digits is removed, so two
    // rows must differ in those.
    const char* shows;
    std::function<void(CarPrefData&)> edit;
    // Runs after the apply and gets the car with the shared lists, so a row can name the expected
    // colour or texture by its index.
    std::function<void(CarCustomRef&, const SH_Wheels::CustomizeRef&)> check;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.shows; }

class CarCustomRefShowTest : public CarCustomRefTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(CarCustomRefShowTest, TheCarShowsTheStoredRecord) {
    CarPrefData stored;
    GetParam().edit(stored);
    save("Jeep(Clone)Custom", stored);
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    // Something already on the materials, to see what a row keeps.
    const auto old = std::make_shared<engine::Texture>("old");
    // Marked after the car is created but before the delayed apply, so whatever still reads "old"
    // afterwards was left alone by the record. The braces copy the handles, not the materials, so
    // the changes reach the car.
    for (auto& m : {c.BodyMat[0], c.WheelMaterial[0], c.RimMaterial[0], c.windowMat[0]}) {
        m->mainTexture = old;
        m->color = {0.1f, 0.2f, 0.3f, 1.0f};
    }
    settle();
    GetParam().check(c, lists(c));
}

// Has to match the colour painted on the materials in the test above; the rows use it to recognise
// a material that was left alone.
const glm::vec4 kOldColour{0.1f, 0.2f, 0.3f, 1.0f};

INSTANTIATE_TEST_SUITE_P(
    Rows, CarCustomRefShowTest,
    ::testing::Values(
        ShowCase{"texture whatever the colour says",
                 [](CarPrefData& r) {
                     // isTexture alone decides between the two body choices. With it set, texture
                     // 2 is shown on white and colour 3 is ignored, which leaves the colour index
                     // at -1.
                     r.isTexture = true;
                     r.selectedBodyTexture = 2;
                     r.selectedBodyColor = 3;
                 },
                 [](CarCustomRef& c, const auto& l) {
                     EXPECT_EQ(c.BodyMat[0]->mainTexture, l.BodyVinyls[2]);
                     EXPECT_EQ(c.BodyMat[0]->color, kWhite);
                     EXPECT_EQ(c.BodyColorIndex, -1);
                     EXPECT_EQ(c.BodyTextureIndex, 2);
                 }},
        ShowCase{"colour whatever the texture says",
                 [](CarPrefData& r) {
                     // isTexture keeps its default of false, so colour 3 wins and the body's
                     // texture is removed.
                     r.selectedBodyColor = 3;
                     r.selectedBodyTexture = 2;
                 },
                 [](CarCustomRef& c, const auto& l) {
                     EXPECT_EQ(c.BodyMat[0]->color, l.BodyColors[3]);
                     EXPECT_EQ(c.BodyMat[0]->mainTexture, nullptr);
                     EXPECT_EQ(c.BodyTextureIndex, -1);
                 }},
        ShowCase{"an empty vinyl slot whitens and keeps the old texture",
                 [](CarPrefData& r) {
                     // Slot 3 exists but holds no texture. It is a valid choice, so the colour
                     // turns white, but there is nothing to replace the old texture with.
                     r.isTexture = true;
                     r.selectedBodyTexture = 3;
                 },
                 [](CarCustomRef& c, const auto& l) {
                     ASSERT_EQ(l.BodyVinyls[3], nullptr);
                     EXPECT_EQ(c.BodyMat[0]->mainTexture->name(), "old");
                     EXPECT_EQ(c.BodyMat[0]->color, kWhite);
                 }},
        ShowCase{"window, wheel and rim choices",
                 [](CarPrefData& r) {
                     // A window choice changes the colour and leaves the texture, while wheel and
                     // rim choices change the texture and turn the colour white.
                     r.selectedWindow = 1;
                     r.selectedWheelTexture = 2;
                     r.selectedRimTexture = 3;
                 },
                 [](CarCustomRef& c, const auto& l) {
                     EXPECT_EQ(c.windowMat[0]->color, l.WindowColors[1]);
                     EXPECT_EQ(c.windowMat[0]->mainTexture->name(), "old") << "a window keeps its texture";
                     EXPECT_EQ(c.WheelMaterial[0]->mainTexture, l.WheelVinyls[2]);
                     EXPECT_EQ(c.RimMaterial[0]->mainTexture, l.RimsVinyls[3]);
                     EXPECT_EQ(c.RimMaterial[0]->color, kWhite);
                 }},
        ShowCase{"wheel, spoiler and caliper choices change nothing",
                 [](CarPrefData& r) {
                     // These three are kept in the record without being shown: after the apply
                     // their current indices are still 0, not 3, 2 and 4.
                     r.selectedWheel = 3;
                     r.selectedSpoiler = 2;
                     r.selectedCaliper = 4;
                 },
                 [](CarCustomRef& c, const auto&) {
                     EXPECT_EQ(c.tyreIndex, 0);
                     EXPECT_EQ(c.SpoilerIndex, 0);
                     EXPECT_EQ(c.CaliperColorIndex, 0);
                     CarPrefData stock;
                     EXPECT_EQ(c.FrontBumperIndex, stock.selectedFrontBumper);
                 }},
        // Out of range, as an older install or a shortened list leaves them: never a crash.
        ShowCase{"indices past every list",
                 [](CarPrefData& r) {
                     // An index past the end has three outcomes: parts are all switched off,
                     // window, wheel and rim materials are left alone, and the body falls back to
                     // the factory colour with its texture removed.
                     r.selectedFrontBumper = r.selectedRearBumper = r.selectedHoodStyle = r.selectedLight =
                         r.selectedGrillObject = 99;
                     r.selectedWindow = r.selectedWheelTexture = r.selectedRimTexture = 99;
                     r.selectedBodyColor = 99;
                 },
                 [](CarCustomRef& c, const auto& l) {
                     for (auto* parts : {&c.frontBumpers, &c.rearBumpers, &c.hoodStyles, &c.carLights, &c.carGrillObject}) {
                         for (const auto& p : *parts) EXPECT_FALSE(p->activeSelf()) << p->name;
                     }
                     for (auto& m : {c.windowMat[0], c.WheelMaterial[0], c.RimMaterial[0]}) {
                         EXPECT_EQ(m->color, kOldColour) << m->name();
                         EXPECT_EQ(m->mainTexture->name(), "old") << m->name();
                     }
                     EXPECT_EQ(c.BodyMat[0]->color, l.CarColors[kJeep]);
                     EXPECT_EQ(c.BodyMat[0]->mainTexture, nullptr);
                 }},
        ShowCase{"the most negative and the largest indices",
                 [](CarPrefData& r) {
                     // The smallest and largest values would expose index arithmetic that wraps,
                     // or a check of one bound without the other.
                     r.selectedFrontBumper = r.selectedHoodStyle = r.selectedWindow = r.selectedWheelTexture =
                         std::numeric_limits<std::int32_t>::min();
                     r.selectedRearBumper = r.selectedLight = r.selectedRimTexture = std::numeric_limits<std::int32_t>::max();
                     r.isTexture = true;
                     r.selectedBodyTexture = std::numeric_limits<std::int32_t>::max();
                 },
                 [](CarCustomRef& c, const auto&) {
                     EXPECT_TRUE(shownParts(c.frontBumpers).empty());
                     EXPECT_TRUE(shownParts(c.rearBumpers).empty());
                     // The grille keeps its default of 0 and is shown, which proves that the apply
                     // ran and the empty lists above are its result.
                     EXPECT_EQ(shownParts(c.carGrillObject), std::vector<int>{0});
                     // Unlike a bad body colour, a bad texture index does not fall back to the
                     // factory colour: the body keeps both its colour and its texture.
                     for (auto& m : {c.BodyMat[0], c.windowMat[0], c.WheelMaterial[0], c.RimMaterial[0]}) {
                         EXPECT_EQ(m->color, kOldColour) << m->name();
                         EXPECT_EQ(m->mainTexture->name(), "old") << m->name();
                     }
                 }},
        ShowCase{"a texture index of -1 with isTexture set",
                 [](CarPrefData& r) {
                     // -1 is no request for the factory look while isTexture is set; the body is
                     // left as it was. Only as a colour index does -1 bring the factory colour.
                     r.isTexture = true;
                     r.selectedBodyTexture = -1;
                 },
                 [](CarCustomRef& c, const auto&) {
                     EXPECT_EQ(c.BodyMat[0]->color, kOldColour);
                     EXPECT_EQ(c.BodyMat[0]->mainTexture->name(), "old");
                 }}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.shows)) {
            // GoogleTest accepts only letters, digits and underscores in a parameter name. The
            // cast is needed because isalnum is undefined for negative char values.
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        }
        return name;
    });

// One row per part index: which parts of each of the five part categories are on.
struct PartCase {
    // Stored for the five part categories at once; `shown` is then expected of each list. The
    // lists have three parts, so 2 is the last valid index.
    int index;
    std::vector<int> shown;
};
class CarCustomRefPartTest : public CarCustomRefTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(CarCustomRefPartTest, EveryPartCategoryShowsAtMostTheOneAtItsIndex) {
    CarPrefData stored;
    stored.selectedFrontBumper = stored.selectedRearBumper = stored.selectedHoodStyle = stored.selectedLight =
        stored.selectedGrillObject = GetParam().index;
    save("Jeep(Clone)Custom", stored);
    CarCustomRef& c = custom(makeCar(kJeep));
    settle();
    for (int category = 0; category < 5; ++category) {
        EXPECT_EQ(shownParts(c.*partsOf(category)), GetParam().shown) << "category " << category;
    }
    // A preview over it switches the others off first.
    c.ChangeCarLight(1);
    // With index 2 stored, light 2 is on before this call, and {1} afterwards shows that it was
    // switched off. For the rows that show nothing, the preview works from an empty list just the
    // same.
    EXPECT_EQ(shownParts(c.carLights), std::vector<int>{1});
}

INSTANTIATE_TEST_SUITE_P(Rows, CarCustomRefPartTest,
                         ::testing::Values(PartCase{-1, {}},     // none
                                           PartCase{0, {0}},     // the first
                                           PartCase{2, {2}},     // the last
                                           PartCase{3, {}},      // one past the list: none, never a crash
                                           PartCase{-7, {}}));   // any negative: none

// Each warning names the category and the rejected index, so several bad values in one record can
// be told apart. The counts of one show that a single apply reports each of them once.
TEST_F(CarCustomRefTest, OutOfRangeIndicesAreLoggedOncePerCategory) {
    CarPrefData stored;
    stored.selectedFrontBumper = 5;
    stored.selectedWindow = 40;
    stored.selectedBodyColor = 12;
    save("Jeep(Clone)Custom", stored);
    makeCar(kJeep);
    settle();
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "front bumper 5"), 1u);
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "window colour 40"), 1u);
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "body colour 12"), 1u);
}

TEST_F(CarCustomRefTest, TheFactoryColourIsTheCarsOwnWhateverCarIsEquipped) {
    // Another car is the equipped one, so a factory colour looked up through this preference
    // instead of carIndex would be the wrong one.
    Prefs::setInt("PlayerCarNumber", 2);
    CarCustomRef& jeep = custom(makeCar(kJeep));
    settle();
    EXPECT_EQ(jeep.BodyMat[0]->color, lists(jeep).CarColors[kJeep]);
    // A car whose index has no factory colour keeps what it shows, and says so.
    jeep.carIndex = 17;
    // A known colour is painted on first, so that leaving the material alone can be told from
    // painting it again.
    jeep.BodyMat[0]->color = kOldColour;
    // Asks for the factory colour, which would be CarColors[17]. The list ends well before that,
    // so nothing is painted and the missing entry is logged.
    jeep.ChangeBodyColor(-1);
    EXPECT_EQ(jeep.BodyMat[0]->color, kOldColour);
    EXPECT_EQ(runtime.log().count(LogLevel::Warning, "factory colour of car 17"), 1u);
}

// --- Previews and record operations -------------------------------------------------------------

TEST_F(CarCustomRefTest, PreviewsChangeTheLooksNotTheRecordAndGoAtTheNextSwitchOn) {
    GameObject& car = makeCar(kJeep);
    CarCustomRef& c = custom(car);
    settle();
    // A copy to compare with, since previews move the current indices and the looks but must leave
    // the record as it was.
    const CarPrefData before = c.PrefDataInstance;
    c.ChangeSelectedRearBumper(2);
    c.ChangeBodyColor(4);
    // -1 is a valid preview for parts: it switches the whole list off.
    c.ChangeGrillObject(-1);
    EXPECT_EQ(shownParts(c.rearBumpers), std::vector<int>{2});
    EXPECT_EQ(c.BodyMat[0]->color, lists(c).BodyColors[4]);
    EXPECT_TRUE(shownParts(c.carGrillObject).empty());
    EXPECT_EQ(c.PrefDataInstance, before);
    // Nothing was selected or bought, so the switch-on applies the same record as before: rear
    // bumper 0 and the factory colour replace the previews.
    car.setActive(false);
    car.setActive(true);
    settle();
    EXPECT_EQ(shownParts(c.rearBumpers), std::vector<int>{0});
    EXPECT_EQ(c.BodyMat[0]->color, lists(c).CarColors[kJeep]);
}

// One row per category: its current index, select and buy, and where they land in the record.
struct RecordCase {
    const char* name;
    // The member pointers let one test body drive every category; `index` is the current index
    // that both `select` and `buy` work from.
    int CarCustomRef::*index;
    void (CarCustomRef::*select)();
    void (CarCustomRef::*buy)();
    std::int32_t CarPrefData::*selected;
    std::vector<std::int32_t> CarPrefData::*bought;
    // True where buying at -1 adds -1 to the bought list, false where such a purchase is skipped.
    // Selecting stores -1 in either case.
    bool buysNone;  // a negative index is appended too
};
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

class CarCustomRefRecordTest : public CarCustomRefTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(CarCustomRefRecordTest, SelectStoresAndBuyAppendsTheCurrentIndex) {
    const RecordCase& row = GetParam();
    CarCustomRef& c = custom(makeCar(kJeep));
    settle();
    // The list need not start empty: a new car already owns front bumper 0, for example. The
    // purchases are therefore added to a copy of what was there.
    std::vector<std::int32_t> expected = c.PrefDataInstance.*row.bought;  // what the car came with
    // Set directly, without a preview, which shows that select and buy need nothing but the index.
    c.*row.index = 2;
    (c.*row.select)();
    (c.*row.buy)();
    (c.*row.buy)();  // no duplicate check
    EXPECT_EQ(c.PrefDataInstance.*row.selected, 2);
    // Two purchases of index 2 leave two entries, so code that reads the bought list has to cope
    // with duplicates.
    expected.insert(expected.end(), {2, 2});
    EXPECT_EQ(c.PrefDataInstance.*row.bought, expected);

    c.*row.index = -1;
    (c.*row.select)();
    (c.*row.buy)();
    EXPECT_EQ(c.PrefDataInstance.*row.selected, -1);
    // Only the size can differ between the categories here: one more entry where buysNone is set,
    // the same number elsewhere.
    EXPECT_EQ((c.PrefDataInstance.*row.bought).size(), expected.size() + (row.buysNone ? 1u : 0u));
}

// A new category needs a row here. The names do not follow one pattern: the Wheel row goes through
// tyreIndex, and lights pair selectedLight with unlockedCarLight.
INSTANTIATE_TEST_SUITE_P(
    Rows, CarCustomRefRecordTest,
    ::testing::Values(
        RecordCase{"Wheel", &CarCustomRef::tyreIndex, &CarCustomRef::SetTyre, &CarCustomRef::SaveTyre,
                   &CarPrefData::selectedWheel, &CarPrefData::unlockedWheel, true},
        RecordCase{"Spoiler", &CarCustomRef::SpoilerIndex, &CarCustomRef::SetSpoiler, &CarCustomRef::SaveSpoiler,
                   &CarPrefData::selectedSpoiler, &CarPrefData::unlockedSpoiler, false},
        RecordCase{"Caliper", &CarCustomRef::CaliperColorIndex, &CarCustomRef::SetCaliper, &CarCustomRef::SaveCaliper,
                   &CarPrefData::selectedCaliper, &CarPrefData::unlockedCaliper, true},
        RecordCase{"Window", &CarCustomRef::WindowColorIndex, &CarCustomRef::SetWindow, &CarCustomRef::SaveWindow,
                   &CarPrefData::selectedWindow, &CarPrefData::unlockedWindow, true},
        RecordCase{"BodyColor", &CarCustomRef::BodyColorIndex, &CarCustomRef::SetBodyColor, &CarCustomRef::SaveBodyColor,
                   &CarPrefData::selectedBodyColor, &CarPrefData::unlockedBodyColor, false},
        RecordCase{"BodyTexture", &CarCustomRef::BodyTextureIndex, &CarCustomRef::SetBodyTexture,
                   &CarCustomRef::SaveBodyTexture, &CarPrefData::selectedBodyTexture, &CarPrefData::unlockedBodyTexture,
                   false},
        RecordCase{"Hood", &CarCustomRef::HoodStyleIndex, &CarCustomRef::SetHoodStyle, &CarCustomRef::SaveHoodStyle,
                   &CarPrefData::selectedHoodStyle, &CarPrefData::unlockedHoodStyle, false},
        RecordCase{"FrontBumper", &CarCustomRef::FrontBumperIndex, &CarCustomRef::SetFrontBumper,
                   &CarCustomRef::SaveFrontBumper, &CarPrefData::selectedFrontBumper, &CarPrefData::unlockedFrontBumper,
                   false},
        RecordCase{"RearBumper", &CarCustomRef::RearBumperIndex, &CarCustomRef::SetRearBumper,
                   &CarCustomRef::SaveRearBumper, &CarPrefData::selectedRearBumper, &CarPrefData::unlockedRearBumper,
                   false},
        RecordCase{"WheelTexture", &CarCustomRef::WheelTextureIndex, &CarCustomRef::SetWheelTexture,
                   &CarCustomRef::SaveWheelTexture, &CarPrefData::selectedWheelTexture,
                   &CarPrefData::unlockedWheelTexture, true},
        RecordCase{"RimTexture", &CarCustomRef::RimTextureIndex, &CarCustomRef::SetRimTexture,
                   &CarCustomRef::SaveRimTexture, &CarPrefData::selectedRimTexture, &CarPrefData::unlockedRimTexture,
                   true},
        RecordCase{"Light", &CarCustomRef::CarLightIndex, &CarCustomRef::SetCarLight, &CarCustomRef::SaveCarLight,
                   &CarPrefData::selectedLight, &CarPrefData::unlockedCarLight, false},
        RecordCase{"Grill", &CarCustomRef::CarGrillObjectIndex, &CarCustomRef::SetCarGrillObject,
                   &CarCustomRef::SaveCarGrillObject, &CarPrefData::selectedGrillObject,
                   &CarPrefData::unlockedGrillObject, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarCustomRefTest, BodyRecordOperationsSetTheTextureFlagEvenWhenNothingIsBought) {
    CarCustomRef& c = custom(makeCar(kJeep));
    settle();
    // The operations alternate between texture and colour, so each one has to flip the flag the
    // previous one left; an operation that did nothing would fail its row.
    const struct {
        void (CarCustomRef::*op)();
        bool isTexture;
    } rows[] = {{&CarCustomRef::SetBodyTexture, true}, {&CarCustomRef::SetBodyColor, false},
                {&CarCustomRef::SaveBodyTexture, true}, {&CarCustomRef::SaveBodyColor, false}};
    // At -1 neither body purchase adds an entry, so the flag is the one thing the two Save calls
    // can change.
    c.BodyColorIndex = c.BodyTextureIndex = -1;
    for (const auto& row : rows) {
        (c.*row.op)();
        EXPECT_EQ(c.PrefDataInstance.isTexture, row.isTexture);
    }
    EXPECT_TRUE(c.PrefDataInstance.unlockedBodyColor.empty());
    EXPECT_TRUE(c.PrefDataInstance.unlockedBodyTexture.empty());
}

// Both cars are alive together and share one set of lists, but each has its own record and file.
// The purchases on the Jeep must show up in neither the Pickup's memory nor its save.
TEST_F(CarCustomRefTest, BuyingOnOneCarLeavesAnotherCarsRecordAndFileAlone) {
    GameObject& jeep = makeCar(kJeep);
    GameObject& pickup = makeCar(kPickup);
    settle();
    CarCustomRef& a = custom(jeep);
    a.ChangeBodyColor(2);
    a.SetBodyColor();
    a.SaveBodyColor();
    a.ChangeSelectedFrontBumper(1);
    a.SetFrontBumper();
    a.SaveFrontBumper();
    jeep.setActive(false);
    pickup.setActive(false);
    EXPECT_EQ(custom(pickup).PrefDataInstance, content::factoryCarRecord());
    // The Pickup had no file, so its switch-off writes one with the untouched factory record.
    EXPECT_EQ(JsonGameDataSaver::Load("Pickup(Clone)Custom"), content::factoryCarRecord());
    auto jeepFile = JsonGameDataSaver::Load("Jeep(Clone)Custom");
    ASSERT_TRUE(jeepFile);
    EXPECT_EQ(jeepFile->selectedBodyColor, 2);
    // 0 is the bumper the car came with and 1 the one just bought; purchases go to the end of the
    // list.
    EXPECT_EQ(jeepFile->unlockedFrontBumper, (std::vector<std::int32_t>{0, 1}));
    // Switching the other car on again shows its own record, not the one just bought.
    pickup.setActive(true);
    settle();
    EXPECT_EQ(custom(pickup).BodyMat[0]->color, lists(a).CarColors[kPickup]);
    EXPECT_EQ(shownParts(custom(pickup).frontBumpers), std::vector<int>{0});
}

// --- Tuning loaders -----------------------------------------------------------------------------

TEST_F(CarCustomRefTest, TheTuningLoadersTuneTheCarTheyAreCalledOn) {
    GameObject& jeep = makeCar(kJeep);
    GameObject& pickup = makeCar(kPickup);
    settle();
    // Stored after both cars exist, and nothing reads them until the Load calls below, so a
    // changed value can be traced to those calls.
    Prefs::setFloat("Jeep(Clone)Camber", -2.0f);
    Prefs::setFloat("Jeep(Clone)SuspensionsDistance", 0.01f);
    Prefs::setFloat("Jeep(Clone)powerValue", 205.0f);
    Prefs::setFloat("Jeep(Clone)torqueValue", 6400.0f);
    Prefs::setFloat("Jeep(Clone)steeringValue", 40.0f);
    Prefs::setFloat("Jeep(Clone)nosValue", 2.2f);
    // The Pickup has a stored camber as well, but no loader is called on it. Its wheels staying at
    // 0 shows that loading for the Jeep does not spill over to other cars.
    Prefs::setFloat("Pickup(Clone)Camber", 1.5f);
    auto& pickupVehicle = *pickup.getComponent<pkg::vehicle::VehicleController>();
    // Read before the loaders run, so the later comparison shows whether the Jeep's power of 205
    // leaked into this car.
    const float pickupPower = pickupVehicle.engine.maxPower;
    CarCustomRef& c = custom(jeep);
    c.LoadSpring();
    c.LoadCamber();
    c.LoadSteering();
    c.LoadNosPower();
    c.LoadPower();
    c.LoadTorque();
    auto& v = *jeep.getComponent<pkg::vehicle::VehicleController>();
    for (auto* w : jeep.getComponentsInChildren<pkg::vehicle::WheelController>(true)) {
        EXPECT_FLOAT_EQ(w->camber, -2.0f);
        // The stored 0.01 is not above the threshold and is replaced by 0.05, the same rule as in
        // the garage.
        EXPECT_FLOAT_EQ(w->maxSpringLength, 0.05f);  // the spring floor
    }
    EXPECT_FLOAT_EQ(v.engine.maxPower, 205.0f);
    // The torqueValue key sets the engine's rev limiter, not a torque.
    EXPECT_FLOAT_EQ(v.engine.revLimiter, 6400.0f);
    EXPECT_FLOAT_EQ(v.steering.maxSteerAngle, 40.0f);
    for (auto* w : pickup.getComponentsInChildren<pkg::vehicle::WheelController>(true)) {
        EXPECT_FLOAT_EQ(w->camber, 0.0f) << "the other car is not touched";
    }
    EXPECT_FLOAT_EQ(pickupVehicle.engine.maxPower, pickupPower);

    // The setters take any car and follow the same rules.
    c.SetFrontSuspensionsDistances(&pickupVehicle, std::numeric_limits<float>::quiet_NaN());
    // The setters work on the vehicle passed in, not on the car that owns the component: `c`
    // belongs to the Jeep, yet the Pickup's power becomes 99.
    c.ChangeCarPower(&pickupVehicle, 99.0f);
    c.ChangeCarPower(nullptr, 1.0f);  // no car: nothing happens
    for (auto* w : pickup.getComponentsInChildren<pkg::vehicle::WheelController>(true)) {
        // NaN was passed for the spring length, and it takes the floor of 0.05 like any other
        // value that is not above the threshold.
        EXPECT_FLOAT_EQ(w->maxSpringLength, 0.05f);
    }
    EXPECT_FLOAT_EQ(pickupVehicle.engine.maxPower, 99.0f);
}

}  // namespace
