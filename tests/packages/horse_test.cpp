#include "tests/packages/support/flat_ground.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/horse/mount_trigger.h"

#include "packages/character/footsteps.h"
#include "packages/character/third_person_controller.h"
#include "packages/character/virtual_axis.h"

#include "tests/engine/support/engine_fixture.h"

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::RigidbodyConstraints;
using pkg::character::ThirdPersonController;
using pkg::character::VirtualAxisRegistry;
using pkg::horse::Animal;
using pkg::horse::Gait;
using pkg::horse::HorseRider;
using pkg::horse::MountTrigger;

// Height is left out, so a jump or a small settling onto the ground does not count as distance
// travelled.
float planarDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Flat ground 256 m across (a sprint covers 16.5 m a second); a horse standing at the origin
// facing +z (a 500 kg capsule lying along its length, a saddle on its back and a mount area around
// it that clears the ground); a character standing inside the mount area beside the horse, with
// mount and dismount buttons bound to its rider.
class HorseWorld : public enginetest::EngineTest {
protected:
    Animal* horse = nullptr;
    GameObject* saddle = nullptr;
    MountTrigger* mountArea = nullptr;
    ThirdPersonController* player = nullptr;
    HorseRider* rider = nullptr;
    engine::Button* mountButton = nullptr;
    engine::Button* dismountButton = nullptr;

    void SetUp() override {
        packagetest::flatGround(129);

        GameObject& h = GameObject::create("Horse");
        h.tag = pkg::horse::kAnimalTag;
        h.transform().setPosition(glm::vec3(0.0f));
        auto& shape = h.addComponent<engine::CapsuleCollider>();
        shape.direction = 2;  // lying along its length
        // The centre's height equals the radius, so the capsule's underside touches y = 0 at
        // creation and the horse has no gap to drop through.
        shape.center = glm::vec3(0.0f, 0.6f, 0.0f);
        shape.radius = 0.6f;
        shape.height = 2.2f;
        auto& body = h.addComponent<engine::RigidBody>();
        body.mass = 500.0f;
        body.constraints = RigidbodyConstraints::FreezeRotation;
        horse = &h.addComponent<Animal>();
        horse->groundRayLength = 0.75f;  // its centre is 0.6 m above the ground
        saddle = &GameObject::create("Saddle", &h.transform());
        saddle->transform().setLocalPosition(glm::vec3(0.0f, 1.2f, 0.0f));
        horse->saddle = saddle;
        GameObject& area = GameObject::create("MountArea", &h.transform());
        auto& zone = area.addComponent<engine::BoxCollider>();
        zone.isTrigger = true;
        // Spans y from 0.4 to 1.8 and reaches 1.5 m to each side. The character at x = 1.2 with
        // radius 0.3 covers x from 0.9 to 1.5: inside the area, and 0.3 m clear of the horse's
        // flank at 0.6.
        zone.center = glm::vec3(0.0f, 1.1f, 0.0f);
        zone.size = glm::vec3(3.0f, 1.4f, 3.0f);
        mountArea = &area.addComponent<MountTrigger>();

        GameObject& p = GameObject::create("Player");
        p.transform().setPosition(glm::vec3(1.2f, 0.0f, 0.0f));
        auto& capsule = p.addComponent<engine::CapsuleCollider>();
        capsule.center = glm::vec3(0.0f, 0.9f, 0.0f);
        capsule.radius = 0.3f;
        capsule.height = 1.8f;
        auto& pb = p.addComponent<engine::RigidBody>();
        pb.mass = 70.0f;
        pb.constraints = RigidbodyConstraints::FreezeRotation;
        player = &p.addComponent<ThirdPersonController>();
        rider = &p.addComponent<HorseRider>();

        mountButton = &button("Mount");
        dismountButton = &button("Dismount");
        rider->mountButton = mountButton;
        rider->dismountButton = dismountButton;
        mountButton->onClick.add(*rider, &HorseRider::mount);
        dismountButton->onClick.add(*rider, &HorseRider::dismount);
    }

    engine::Button& button(const std::string& name) {
        GameObject& go = GameObject::create(name);
        auto& image = go.addComponent<engine::Image>();
        auto& b = go.addComponent<engine::Button>();
        b.targetGraphic = &image;
        return b;
    }
    bool imageShown(const engine::Button& b) const { return b.targetGraphic->enabled(); }

    // Writes the axes in the shared registry, which steer the horse when mounted and the character
    // on foot. A value stays until the next call, so a test has to send zeros to let go.
    void stick(float horizontal, float vertical) {
        VirtualAxisRegistry::current().findOrCreate("Horizontal").update(horizontal);
        VirtualAxisRegistry::current().findOrCreate("Vertical").update(vertical);
    }
};

TEST_F(HorseWorld, MountedHorseRunsWithTheAxesCarryingItsRiderAndDismountLeavesItBeside) {
    stepFor(0.2f);
    ASSERT_EQ(rider->horseInReach(), horse);
    EXPECT_TRUE(imageShown(*mountButton));
    EXPECT_FALSE(imageShown(*dismountButton));

    mountButton->onClick.invoke();  // as the button, or a mission raising its click
    ASSERT_TRUE(rider->isMounted());
    EXPECT_EQ(horse->rider(), rider);
    EXPECT_FALSE(player->enabled());
    EXPECT_FALSE(imageShown(*mountButton));
    EXPECT_TRUE(imageShown(*dismountButton));

    stick(0.0f, 1.0f);
    stepFor(3.0f);
    // The ramp's shortfall is half of 13 m/s times 2.17 s, which gives the 14.1 m taken off 39 m.
    const glm::vec3 galloped = horse->transform().position();
    // Gallop at 13 m/s after a 2.17 s ramp at 6 m/s^2: 39 - 14.1 m in 3 s, straight along +z.
    EXPECT_NEAR(galloped.z, 24.9f, 0.6f);
    EXPECT_NEAR(galloped.x, 0.0f, 0.05f);
    EXPECT_EQ(horse->gait(), Gait::Gallop);
    EXPECT_NEAR(horse->speed(), horse->gallopSpeed, 0.2f);
    EXPECT_LT(glm::length(player->transform().position() - saddle->transform().position()), 1e-3f)
        << "the rider sits on the saddle";

    rider->sprint();
    // Going from 13 to 16.5 m/s at 6 m/s^2 takes 0.58 s, so one second is enough.
    stepFor(1.0f);
    EXPECT_EQ(horse->gait(), Gait::Sprint);
    EXPECT_NEAR(horse->speed(), horse->sprintSpeed, 0.2f);

    rider->jump();
    float lift = 0.0f;
    // Steps singly to catch the peak, since the height at the end says little about it. The loop
    // covers 0.8 s; a 1.2 m jump under gravity of 9.8 m/s^2 peaks after about 0.5 s.
    for (int i = 0; i < 40; ++i) {
        step(0.02f);
        lift = std::max(lift, horse->transform().position().y);
    }
    EXPECT_GT(lift, 0.8f) << "jumps toward its 1.2 m";

    stick(0.0f, 0.0f);
    stepFor(2.5f);  // 1.65 s of braking from the sprint, once it has landed
    EXPECT_LT(horse->speed(), 0.05f);
    EXPECT_FALSE(horse->isSprinting()) << "releasing the stick ends the sprint";

    dismountButton->onClick.invoke();
    ASSERT_FALSE(rider->isMounted());
    EXPECT_FALSE(horse->isRidden());
    EXPECT_EQ(player->transform().parent(), nullptr);
    stepFor(0.5f);
    const engine::Transform& ht = horse->transform();
    // The offset is in the horse's own frame, so it is turned by the horse's rotation before being
    // added.
    const glm::vec3 beside = ht.position() + ht.rotation() * horse->dismountOffset;
    EXPECT_LT(planarDistance(player->transform().position(), beside), 0.05f);
    EXPECT_NEAR(player->transform().position().y, 0.0f, 0.05f) << "standing on the ground";
    EXPECT_TRUE(player->enabled());
    const auto& pb = *player->body();
    EXPECT_FALSE(pb.isKinematic);
    EXPECT_TRUE(pb.useGravity);
    EXPECT_TRUE(pb.detectCollisions);
    EXPECT_EQ(pb.constraints, RigidbodyConstraints::FreezeRotation);
    EXPECT_FALSE(imageShown(*dismountButton));

    // On foot again the stick walks the character and leaves the horse standing.
    const glm::vec3 horseAt = ht.position();
    const glm::vec3 playerAt = player->transform().position();
    stick(0.0f, 1.0f);
    stepFor(1.0f);
    EXPECT_LT(planarDistance(ht.position(), horseAt), 0.01f);
    EXPECT_GT(planarDistance(player->transform().position(), playerAt), 2.0f);
}

// Gaits at their speeds on flat ground: a riding horse's walk, trot, gallop and a flat-out sprint.
TEST_F(HorseWorld, EachGaitRunsAtItsSpeed) {
    struct Row {
        const char* gait;
        float stickLength;
        bool sprint;
        Gait expected;
        float speed;  // m/s
    };
    // Row order matters, as the horse is not stopped in between. The largest change, trot to
    // gallop, is 9 m/s and takes 1.5 of the 3 s. The four rows cover about 97 m in all, within the
    // 128 m from the origin to the ground's edge.
    const Row rows[] = {
        {"walk", 0.3f, false, Gait::Walk, 1.8f},
        {"trot", 0.6f, false, Gait::Trot, 4.0f},
        {"gallop", 1.0f, false, Gait::Gallop, 13.0f},
        {"sprint", 1.0f, true, Gait::Sprint, 16.5f},
    };
    stepFor(0.2f);
    rider->mount();
    ASSERT_TRUE(rider->isMounted());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gait);
        stick(0.0f, row.stickLength);
        horse->setSprinting(row.sprint);
        stepFor(3.0f);  // from the last gait's speed at 6 m/s^2
        EXPECT_EQ(horse->gait(), row.expected);
        EXPECT_NEAR(horse->speed(), row.speed, 0.05f);
        EXPECT_NEAR(horse->transform().position().y, 0.0f, 0.01f) << "on the ground";
    }
}

// Created standing on the ground, neither the horse nor the character beside it drops, bounces
// or rises off the point it was created at, and both are still within a second.
TEST_F(HorseWorld, HorseAndCharacterStayWhereTheyAreCreated) {
    const glm::vec3 horseAt = horse->transform().position();
    const glm::vec3 playerAt = player->transform().position();
    float strayed = 0.0f;
    for (int i = 0; i < 50; ++i) {
        step(0.02f);
        // Keeps the largest distance over the whole second; a bounce that ends back at the start
        // would escape a check made at the end.
        strayed = std::max({strayed, glm::distance(horse->transform().position(), horseAt),
                            glm::distance(player->transform().position(), playerAt)});
    }
    EXPECT_LT(strayed, 1e-3f);
    EXPECT_LT(glm::length(horse->getComponent<engine::RigidBody>()->velocity()), 0.01f);
    EXPECT_LT(glm::length(player->body()->velocity()), 0.01f);
    EXPECT_TRUE(horse->isGrounded());
    EXPECT_TRUE(player->isGrounded());
}

TEST_F(HorseWorld, OperationsThatDoNotApplyDoNothing) {
    // Out of reach: nothing to mount, and dismount on foot changes nothing.
    player->transform().setPosition(glm::vec3(6.0f, 0.02f, 0.0f));
    stepFor(0.2f);
    EXPECT_EQ(rider->horseInReach(), nullptr);
    EXPECT_FALSE(imageShown(*mountButton));
    rider->mount();
    rider->dismount();
    rider->jump();
    rider->sprint();
    EXPECT_FALSE(rider->isMounted());
    EXPECT_EQ(player->transform().parent(), nullptr);
    EXPECT_FALSE(horse->isSprinting());

    // Walking in offers the horse, walking out withdraws it.
    stick(-1.0f, 0.0f);
    // Heads along -x toward the horse, whose flank at x = 0.6 keeps the character from walking out
    // through the far side of the area.
    stepFor(1.2f);
    stick(0.0f, 0.0f);
    stepFor(0.3f);
    EXPECT_EQ(rider->horseInReach(), horse);
    stick(1.0f, 0.0f);
    stepFor(1.5f);
    EXPECT_EQ(rider->horseInReach(), nullptr);
    EXPECT_FALSE(imageShown(*mountButton));
}

// While the game holds the rider, or the character's object is switched off, neither button is
// offered and neither seat change happens; let go, the button that applies comes back and works.
struct HoldRow {
    const char* name;
    bool mounted;        // riding when the hold begins
    bool switchedOff;    // the character's object is switched off rather than the rider held
};

class RiderHold : public HorseWorld, public ::testing::WithParamInterface<HoldRow> {
protected:
    void hold(bool on) {
        if (GetParam().switchedOff) {
            rider->gameObject().setActive(!on);
        } else {
            rider->setHeld(on);
        }
    }
};

TEST_P(RiderHold, OffersAndChangesNothingUntilLetGo) {
    const HoldRow& row = GetParam();
    stepFor(0.2f);
    ASSERT_EQ(rider->horseInReach(), horse);
    if (row.mounted) rider->mount();
    ASSERT_EQ(rider->isMounted(), row.mounted);

    hold(true);
    stepFor(0.1f);
    EXPECT_FALSE(imageShown(*mountButton));
    EXPECT_FALSE(imageShown(*dismountButton));
    EXPECT_FALSE(mountButton->interactable || dismountButton->interactable);
    EXPECT_FALSE(rider->canMount());
    mountButton->onClick.invoke();
    dismountButton->onClick.invoke();
    EXPECT_EQ(rider->isMounted(), row.mounted) << "a press while held changes no seat";
    EXPECT_EQ(horse->isRidden(), row.mounted);

    hold(false);
    stepFor(0.1f);
    EXPECT_EQ(imageShown(*mountButton), !row.mounted);
    EXPECT_EQ(imageShown(*dismountButton), row.mounted);
    (row.mounted ? dismountButton : mountButton)->onClick.invoke();
    EXPECT_EQ(rider->isMounted(), !row.mounted) << "let go, the press works again";
}

INSTANTIATE_TEST_SUITE_P(Ways, RiderHold,
                         ::testing::Values(HoldRow{"HeldOnFoot", false, false},           // a call rings beside the horse
                                           HoldRow{"HeldRiding", true, false},            // a call while riding
                                           HoldRow{"SwitchedOffOnFoot", false, true},     // a cut-scene hides the character
                                           HoldRow{"SwitchedOffRiding", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HorseWorld, SwitchingTheAnimalOffAndOnKeepsTheRiderSeated) {
    stepFor(0.2f);
    rider->mount();
    stick(0.0f, 1.0f);
    stepFor(1.0f);

    horse->setEnabled(false);
    // Lets the horse come to rest first, so the half second that follows measures standing and not
    // stopping.
    stepFor(0.1f);
    EXPECT_TRUE(rider->isMounted());
    const glm::vec3 stopped = horse->transform().position();
    stepFor(0.5f);
    EXPECT_LT(planarDistance(horse->transform().position(), stopped), 0.05f) << "off: it stands";

    horse->setEnabled(true);
    // The stick has been forward the whole time and nobody mounts again. From rest, 6 m/s^2 for
    // one second gives 3 m, well over the 1 m asked for.
    stepFor(1.0f);
    EXPECT_EQ(horse->rider(), rider);
    EXPECT_GT(planarDistance(horse->transform().position(), stopped), 1.0f) << "on again: it rides on";
}

TEST_F(HorseWorld, AddedEntryStepRunsAfterTheTriggersOwnHandlingForSolidCollidersOnly) {
    std::vector<std::string> entries;
    // Added before the first step so that it sees the character's own entry. It notes whether the
    // horse is already in reach at that moment, which shows that the area's own handling ran
    // before this handler.
    mountArea->entered.add([&](engine::Collider& other) {
        entries.push_back(other.gameObject().name + (rider->horseInReach() == horse ? ":offered" : ":not offered"));
    });

    stepFor(0.2f);
    ASSERT_EQ(entries, std::vector<std::string>{"Player:offered"});

    // Another trigger overlapping the area is not counted; a solid body falling in is.
    GameObject& zone = GameObject::create("OtherTrigger");
    // The box spans x from -1.25 to -0.75 and y from 0.75 to 1.25, fully inside the area, so its
    // absence from entries is due to isTrigger and not to a miss.
    zone.transform().setPosition(glm::vec3(-1.0f, 1.0f, 0.0f));
    auto& box = zone.addComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = glm::vec3(0.5f);
    GameObject& crate = GameObject::create("Crate");
    // Spans z from 1.15 to 1.45: inside the area, and just past the horse's front end at 1.1, so
    // the two do not overlap.
    crate.transform().setPosition(glm::vec3(0.0f, 1.2f, 1.3f));
    crate.addComponent<engine::BoxCollider>().size = glm::vec3(0.3f);
    crate.addComponent<engine::RigidBody>();
    stepFor(0.2f);

    EXPECT_EQ(entries, (std::vector<std::string>{"Player:offered", "Crate:offered"}));
}

TEST_F(HorseWorld, StepSoundsFollowTheHorsesFeetAtTheirVolume) {
    auto& source = horse->gameObject().addComponent<engine::AudioSource>();
    source.playOnAwake = false;
    auto& steps = horse->gameObject().addComponent<pkg::character::Footsteps>();
    steps.clips = {engine::AudioClip::create("hoof", 0.2f)};
    steps.strideLength = 1.6f;
    steps.setVolume(0.25f);
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);

    stepFor(0.2f);
    rider->mount();
    stick(0.0f, 1.0f);
    stepFor(2.0f);
    // In 2 s the horse covers half of 6 times 2 squared, 12 m, or about seven strides of 1.6 m, so
    // more than 3 is an easy bound.
    EXPECT_GT(steps.stepsPlayed(), 3);

    stick(0.0f, 0.0f);
    stepFor(2.0f);
    // Counted once the horse has stopped: braking from 12 m/s at 10 m/s^2 takes 1.2 of the 2 s, so
    // steps made while slowing down are already in the number.
    const int stood = steps.stepsPlayed();
    stepFor(1.0f);
    EXPECT_EQ(steps.stepsPlayed(), stood);
}

}  // namespace
