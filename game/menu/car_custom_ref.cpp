// Reading, showing and writing a car's cosmetic choices.
#include "game/menu/car_custom_ref.h"

#include "engine/core/log.h"
#include "game/core/json_game_data_saver.h"
#include "game/core/save_file.h"

#include <cstddef>
#include <string_view>

namespace {

using Object = engine::Ref<engine::GameObject>;
using Materials = std::vector<std::shared_ptr<engine::Material>>;
using Textures = std::vector<std::shared_ptr<const engine::Texture>>;
using CustomizeRef = SH_Wheels::CustomizeRef;

constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The five categories shown by switching one object of a list on.
struct PartCategory {
    std::string_view name;
    // Pointers to members: the row names the fields, and the car passed to showPart supplies the
    // values, so one function serves every row.
    int CarCustomRef::*index;
    std::vector<Object> CarCustomRef::*parts;
};
constexpr PartCategory kFrontBumper{"front bumper", &CarCustomRef::FrontBumperIndex, &CarCustomRef::frontBumpers};
constexpr PartCategory kRearBumper{"rear bumper", &CarCustomRef::RearBumperIndex, &CarCustomRef::rearBumpers};
constexpr PartCategory kHood{"hood", &CarCustomRef::HoodStyleIndex, &CarCustomRef::hoodStyles};
constexpr PartCategory kLight{"light", &CarCustomRef::CarLightIndex, &CarCustomRef::carLights};
constexpr PartCategory kGrill{"grill", &CarCustomRef::CarGrillObjectIndex, &CarCustomRef::carGrillObject};

// The three categories shown by putting a texture on a list of materials.
struct TextureCategory {
    std::string_view name;
    int CarCustomRef::*index;
    Materials CarCustomRef::*materials;
    // The textures come from the shared lists, while the index and the materials are the car's
    // own.
    Textures CustomizeRef::*textures;
};
constexpr TextureCategory kWheelTexture{"wheel texture", &CarCustomRef::WheelTextureIndex, &CarCustomRef::WheelMaterial,
                                        &CustomizeRef::WheelVinyls};
constexpr TextureCategory kRimTexture{"rim texture", &CarCustomRef::RimTextureIndex, &CarCustomRef::RimMaterial,
                                      &CustomizeRef::RimsVinyls};
constexpr TextureCategory kBodyTexture{"body texture", &CarCustomRef::BodyTextureIndex, &CarCustomRef::BodyMat,
                                       &CustomizeRef::BodyVinyls};

// Callers test with this before they index. In a list of 3, index 2 passes and 3 fails; -1 fails
// before the cast could turn it into a huge position, and an empty list refuses every index.
template <class List>
bool inRange(int index, const List& list) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// Saves from an older install or a template whose lists were shortened can name items that are
// not there: such a category is left as the rules below say, with one line saying why.
void warnOutOfRange(const CarCustomRef& car, std::string_view category, int index, std::size_t size,
                    std::string_view outcome) {
    Debug::LogWarning("car '" + car.gameObject().name + "': " + std::string(category) + " " + std::to_string(index) +
                      " is not among its " + std::to_string(size) + "; " + std::string(outcome));
}

// Switches the whole list off first and then at most one part on, so the part shown before needs
// no remembering. With 3 parts and index 1, all three go off and part 1 comes back on.
void showPart(CarCustomRef& car, const PartCategory& category) {
    const auto& parts = car.*category.parts;
    for (const Object& part : parts) {
        if (part) part->setActive(false);
    }
    const int index = car.*category.index;
    // Comes before the range test so that a deliberate -1 stays silent; the same test would
    // otherwise log it as a missing item.
    if (index < 0) return;  // none of this category
    if (!inRange(index, parts)) {
        warnOutOfRange(car, category.name, index, parts.size(), "showing none");
        return;
    }
    // An unset slot inside the range shows nothing and logs nothing.
    if (const Object& part = parts[static_cast<std::size_t>(index)]) part->setActive(true);
}

// Here -1 is not a choice of none as it is in showPart: it fails the range test, is logged and
// changes no material.
void showTexture(CarCustomRef& car, const TextureCategory& category, const CustomizeRef& lists) {
    const int index = car.*category.index;
    const Textures& textures = lists.*category.textures;
    if (!inRange(index, textures)) {
        warnOutOfRange(car, category.name, index, textures.size(), "its materials are left as they are");
        return;
    }
    const auto& texture = textures[static_cast<std::size_t>(index)];
    for (const auto& material : car.*category.materials) {
        if (!material) continue;
        if (texture) material->mainTexture = texture;  // an empty slot keeps the texture there
        // Set even when the slot is empty, so a colour left by ChangeBodyColor does not go on
        // tinting the texture.
        material->color = kWhite;
    }
}

}  // namespace

// Uses only the first entry of customizeRefs. Without one it returns empty lists, so every index
// is out of range and the callers take their warning path instead of testing for null. The
// fallback is static because the caller receives a reference.
const SH_Wheels::CustomizeRef& CarCustomRef::lists() const {
    static const CustomizeRef kNone;
    if (SH_Wheels && !SH_Wheels->customizeRefs.empty()) return SH_Wheels->customizeRefs.front();
    return kNone;
}

// Built from the object's current name on each call, so renaming the object between loading and
// saving would lead to a different save name.
std::string CarCustomRef::saveName() const { return gameObject().name + JasonName; }

void CarCustomRef::onEnable() {
    // No file, or one that cannot be used, keeps the record held: the template's the first time.
    onFile_ = JsonGameDataSaver::Load(saveName());
    // onFile_ has been replaced even if the load failed. Empty, it equals no record, so the next
    // switch-off attempts a write.
    if (onFile_) PrefDataInstance = *onFile_;
    startSequence(ChangeWheels());
}

// Saves the record and not the current indices: a preview that no Set or Save method has copied
// into the record is not kept.
void CarCustomRef::onDisable() { SaveGameData(); }

engine::Sequence CarCustomRef::ChangeWheels() {
    co_await engine::wait(0.01f);
    // The record is read only now, so a change made to it during the wait is shown too.
    LoadCustomizationValues();
}

bool CarCustomRef::fileHolds(const CarPrefData& record) const {
    if (onFile_ != record) return false;
    // A write on its way leaves the file holding something else; writing again is cheaper than
    // waiting for it to land.
    if (writing_) return false;
    // Read back, so a file removed or damaged since is written again.
    const auto path = JsonGameDataSaver::SavePath(saveName());
    if (!path) return false;
    const game::SaveReadResult read = game::readSaveFile(*path);
    return read.status == game::SaveReadStatus::Loaded && read.record == record;
}

void CarCustomRef::SaveGameData() {
    // Already on file as it is, or on its way there: browsing the garage must not sync a file per tap.
    if (writing_ == PrefDataInstance || fileHolds(PrefDataInstance)) return;
    writing_ = PrefDataInstance;
    // Written off the game thread; the outcome comes back at a later frame's start.
    JsonGameDataSaver::SaveAsync(saveName(), PrefDataInstance,
                                 [self = engine::Ref<CarCustomRef>(this), name = gameObject().name,
                                  record = PrefDataInstance](const game::SaveResult& result) {
                                     CarCustomRef* car = self.get();
                                     if (car && car->writing_ == record) car->writing_.reset();
                                     // The record stays in memory either way; the next switch-off tries again.
                                     if (!result.ok()) {
                                         Debug::LogError("car '" + name + "': its cosmetics were not saved: " +
                                                         result.error);
                                         return;
                                     }
                                     if (car) car->onFile_ = record;
                                 });
}

// Goes through the int overloads, so the current indices follow the record and any unsaved preview
// is dropped. The record's wheel, spoiler and caliper choices are not applied here.
void CarCustomRef::LoadCustomizationValues() {
    const CarPrefData& r = PrefDataInstance;
    ChangeSelectedFrontBumper(r.selectedFrontBumper);
    ChangeSelectedRearBumper(r.selectedRearBumper);
    ChangeSelectedHoodStyle(r.selectedHoodStyle);
    ChangeWindowColor(r.selectedWindow);
    ChangeWheelTexture(r.selectedWheelTexture);
    ChangeRimTexture(r.selectedRimTexture);
    ChangeCarLight(r.selectedLight);
    ChangeGrillObject(r.selectedGrillObject);
    // The record can hold both a body colour and a body texture; isTexture decides which one
    // shows. With colour 3, texture 2 and isTexture true, BodyTextureIndex becomes 2 and
    // BodyColorIndex -1.
    if (r.isTexture) {
        ChangeBodyTexture(r.selectedBodyTexture);
    } else {
        ChangeBodyColor(r.selectedBodyColor);
    }
}

// The index is stored unchecked and judged only when shown. An out-of-range value therefore stays
// current, and SetFrontBumper would copy it into the record. The other int overloads work the same
// way.
void CarCustomRef::ChangeSelectedFrontBumper(int index) {
    FrontBumperIndex = index;
    ChangeSelectedFrontBumper();
}
void CarCustomRef::ChangeSelectedFrontBumper() { showPart(*this, kFrontBumper); }

void CarCustomRef::ChangeSelectedRearBumper(int index) {
    RearBumperIndex = index;
    ChangeSelectedRearBumper();
}
void CarCustomRef::ChangeSelectedRearBumper() { showPart(*this, kRearBumper); }

void CarCustomRef::ChangeSelectedHoodStyle(int index) {
    HoodStyleIndex = index;
    ChangeSelectedHoodStyle();
}
void CarCustomRef::ChangeSelectedHoodStyle() { showPart(*this, kHood); }

void CarCustomRef::ChangeCarLight(int index) {
    CarLightIndex = index;
    ChangeCarLight();
}
void CarCustomRef::ChangeCarLight() { showPart(*this, kLight); }

void CarCustomRef::ChangeGrillObject(int index) {
    CarGrillObjectIndex = index;
    ChangeGrillObject();
}
void CarCustomRef::ChangeGrillObject() { showPart(*this, kGrill); }

void CarCustomRef::ChangeWindowColor(int index) {
    WindowColorIndex = index;
    ChangeWindowColor();
}
void CarCustomRef::ChangeWindowColor() {
    const auto& colours = lists().WindowColors;
    // Windows have no "none" choice: -1 is logged like any other index outside the list.
    if (!inRange(WindowColorIndex, colours)) {
        warnOutOfRange(*this, "window colour", WindowColorIndex, colours.size(), "its materials are left as they are");
        return;
    }
    for (const auto& material : windowMat) {
        // Changes the colour only; a texture on the window material stays.
        if (material) material->color = colours[static_cast<std::size_t>(WindowColorIndex)];
    }
}

void CarCustomRef::ChangeWheelTexture(int index) {
    WheelTextureIndex = index;
    ChangeWheelTexture();
}
void CarCustomRef::ChangeWheelTexture() { showTexture(*this, kWheelTexture, lists()); }

void CarCustomRef::ChangeRimTexture(int index) {
    RimTextureIndex = index;
    ChangeRimTexture();
}
void CarCustomRef::ChangeRimTexture() { showTexture(*this, kRimTexture, lists()); }

void CarCustomRef::ChangeBodyTexture(int Index) {
    // Only one of the two body indices is in use at a time. With -1 here, SaveBodyColor buys
    // nothing while a texture is on show.
    BodyColorIndex = -1;
    BodyTextureIndex = Index;
    ChangeBodyTexture();
}
void CarCustomRef::ChangeBodyTexture() { showTexture(*this, kBodyTexture, lists()); }

void CarCustomRef::ChangeBodyColor(int Index) {
    BodyColorIndex = Index;
    // The counterpart of the reset in ChangeBodyTexture: SaveBodyTexture then finds nothing to buy
    // while a colour is on show.
    BodyTextureIndex = -1;
    ChangeBodyColor();
}
// Tries the chosen colour, then the factory colour, then leaves the colour alone. With carIndex 2,
// a BodyColorIndex of -1 takes CarColors[2] silently; an index of 5 among 4 body colours takes it
// too, after a warning.
void CarCustomRef::ChangeBodyColor() {
    const CustomizeRef& l = lists();
    const glm::vec4* colour = nullptr;
    if (BodyColorIndex >= 0) {
        if (inRange(BodyColorIndex, l.BodyColors)) {
            colour = &l.BodyColors[static_cast<std::size_t>(BodyColorIndex)];
        } else {
            warnOutOfRange(*this, "body colour", BodyColorIndex, l.BodyColors.size(), "showing its factory colour");
        }
    }
    // Still null for a negative index as well as for one outside the list, so both cases share
    // this fallback.
    if (!colour) {
        // The factory colour is this car's own, whichever car the garage shows or play equips.
        if (inRange(carIndex, l.CarColors)) {
            colour = &l.CarColors[static_cast<std::size_t>(carIndex)];
        } else {
            warnOutOfRange(*this, "factory colour of car", carIndex, l.CarColors.size(), "its colour is left as it is");
        }
    }
    for (const auto& material : BodyMat) {
        if (!material) continue;
        if (colour) material->color = *colour;
        // Cleared even when no colour was found, so a body texture never outlasts the change to a
        // plain colour.
        material->mainTexture = nullptr;
    }
}
