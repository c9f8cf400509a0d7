#include "app/seek_commands.h"

#include "app/play_session.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/input/input_system.h"
#include "engine/nav/nav_mesh.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_driver.h"
#include "game/control/v_car_enter_exit.h"
#include "game/hub/game_manager.h"
#include "packages/character/locomotion.h"
#include "packages/character/third_person_controller.h"
#include "packages/horse/animal.h"
#include "packages/horse/horse_rider.h"
#include "packages/indicator/off_screen_indicator.h"
#include "packages/vehicle/vehicle_controller.h"

#include <cmath>
#include <cstdio>
#include <deque>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace app {

namespace {

using engine::GameObject;

enum class Way { Walk, Ride, Drive };

constexpr float kFrame = PlaySession::kFrameSeconds;
constexpr int kFirstFinger = PlaySession::kMaxHeldFingers + 10;  // clear of the fingers `press` holds
constexpr float kStickPixels = 90.0f;   // a thumb pushed to the joystick's rim: full speed
constexpr float kRequerySeconds = 0.5f;  // the route is asked for again this often
constexpr float kCornerReached = 1.2f;  // m: a corner this close is passed
constexpr float kSteerDeadBand = 0.1f;  // rad either side of straight ahead without steering
constexpr float kStuckSpeed = 0.5f;     // m/s under which a car on the throttle counts as stuck
constexpr float kStuckSeconds = 2.5f;   // stuck this long: back off
constexpr float kBackOffSeconds = 2.5f;  // reversing, the brake held (reverse engages at a stand)
constexpr float kNearby = 3.0f;         // m: held up this close (by the car it leads to, say) is there
constexpr float kHeldUpSeconds = 0.5f;  // without moving
constexpr int kDetours = 4;             // sidesteps round what holds a walker up, right then left
constexpr float kDetourSeconds = 0.8f;

float flatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

bool shown(const engine::Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// On foot the walk ends where the game offers the next thing to do: the car's enter button or
// the horse's mount button coming on screen means the player stands where it can be pressed.
bool offersASeat(PlaySession& play) { return play.findOnScreen("EnterButton") || play.findOnScreen("HorseMount"); }

const pkg::indicator::OffScreenIndicator* indicatorOf(const GameManager& hub) {
    return shown(hub.Indicator) ? hub.Indicator->getComponent<pkg::indicator::OffScreenIndicator>() : nullptr;
}

bool indicatorShows(const GameManager& hub, const GameObject& target) {
    const auto* indicator = indicatorOf(hub);
    if (!indicator) return false;
    for (const auto& state : indicator->states()) {
        if (state.target && &state.target->gameObject() == &target) return true;
    }
    return false;
}

// A finger kept on the screen across frames and moved as a thumb moves; lifted when it goes.
class Thumb {
public:
    explicit Thumb(int id) : id_(id) {}
    ~Thumb() { lift(); }
    Thumb(const Thumb&) = delete;
    Thumb& operator=(const Thumb&) = delete;

    void put(glm::vec2 at) {
        engine::InputSystem& in = engine::Runtime::current().input();
        if (!down_) {
            in.touchBegin(id_, at);
        } else if (at != at_) {
            in.touchMove(id_, at);
        }
        down_ = true;
        at_ = at;
    }
    // Down on a button, or up off it.
    void hold(const engine::RectTransform* button, bool on) {
        if (on && button) {
            if (!down_) put(engine::UiDriver::centreOf(*button));
        } else {
            lift();
        }
    }
    void lift() {
        if (down_) engine::Runtime::current().input().touchEnd(id_);
        down_ = false;
    }
    bool down() const { return down_; }

private:
    int id_;
    bool down_ = false;
    glm::vec2 at_{0.0f};
};

// Where to head next: the first corner of the navigation path not yet passed, or the target
// itself where the mesh has no path (off the mesh, or the last reachable corner passed).
class Route {
public:
    glm::vec3 next(glm::vec3 from, glm::vec3 to) {
        sinceQuery_ += kFrame;
        if (!asked_ || sinceQuery_ >= kRequerySeconds) {
            const engine::NavPath path = engine::Runtime::current().navMesh().calculatePath(from, to);
            corners_.assign(path.corners.begin(), path.corners.end());
            asked_ = true;
            sinceQuery_ = 0.0f;
        }
        while (!corners_.empty() && flatDistance(from, corners_.front()) < kCornerReached) corners_.pop_front();
        return corners_.empty() ? to : corners_.front();
    }

private:
    std::deque<glm::vec3> corners_;
    float sinceQuery_ = 0.0f;
    bool asked_ = false;
};

// Where to walk for a target: beside a horse's flank on the walker's side (its mount is offered
// all round it, and its middle cannot be reached); anything else is walked up to.
glm::vec3 walkPoint(const GameObject& target, glm::vec3 from) {
    if (const auto* horse = target.getComponentInParent<pkg::horse::Animal>()) {
        const engine::Transform& t = horse->transform();
        glm::vec3 beside = horse->dismountOffset;  // beside its left flank
        if (glm::dot(from - t.position(), t.right()) * beside.x < 0.0f) beside.x = -beside.x;
        return t.position() + t.rotation() * beside;
    }
    return target.transform().position();
}

// The object that moves for the way asked, or why there is none.
const GameObject* mover(const GameManager& hub, Way way, std::string& why) {
    const auto* rider = hub.Character ? hub.Character->getComponent<pkg::horse::HorseRider>() : nullptr;
    const bool riding = rider && rider->isMounted() && rider->horse();
    const bool driving = hub.EnterScript && hub.EnterScript->driving;
    switch (way) {
        case Way::Walk:
            if (!hub.Character) why = "there is no character to walk";
            else if (driving) why = "the character sits in the car: drive-to-target";
            else if (riding) why = "the character rides a horse: ride-to-target";
            else return &hub.Character->gameObject();
            break;
        case Way::Ride:
            if (!riding) why = "the character is not on a horse";
            else return &rider->horse()->gameObject();
            break;
        case Way::Drive:
            // The car the player's input drives: its own, or a mission's (the wood truck).
            if (!driving || !pkg::vehicle::VehicleController::activeVehicle()) why = "the character is not seated in the car";
            else return &pkg::vehicle::VehicleController::activeVehicle()->gameObject();
            break;
    }
    return nullptr;
}

// How close counts as there when the target itself does not go: what stands at a trigger's
// middle is well inside it, and a walker this close to a horse's mount point is in its area.
float arrivalRadius(Way way) { return way == Way::Drive ? 4.0f : way == Way::Ride ? 1.5f : 0.6f; }

const char* pastTense(Way way) { return way == Way::Walk ? "walked" : way == Way::Ride ? "rode" : "drove"; }

std::string oneDecimal(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}

// The car's pedals and steering buttons, held as two thumbs would.
class CarThumbs {
public:
    explicit CarThumbs(PlaySession& play) : play_(play) {}

    // Steers toward `aim`; the speed it keeps falls with the turn still to make and near the end.
    void drive(const pkg::vehicle::VehicleController& car, glm::vec3 aim, float toTarget) {
        const glm::vec3 forward = car.transform().forward();
        const glm::vec3 to = aim - car.transform().position();
        const float turn = pkg::character::deltaAngle(std::atan2(forward.x, forward.z), std::atan2(to.x, to.z));
        const float speed = std::abs(car.speed());

        stuckFor_ = race_.down() && speed < kStuckSpeed ? stuckFor_ + kFrame : 0.0f;
        if (stuckFor_ >= kStuckSeconds) {
            backingFor_ = kBackOffSeconds;
            stuckFor_ = 0.0f;
        }
        if (backingFor_ > 0.0f) {
            // In reverse the car's nose swings the other way: steer against the turn.
            backingFor_ -= kFrame;
            press(race_, "RaceBtnJeep", false);
            press(brake_, "BreakBtnJeep", true);
            press(left_, "LeftBtnJeep", turn > kSteerDeadBand);
            press(right_, "RightBtnJeep", turn < -kSteerDeadBand);
            return;
        }
        const float a = std::abs(turn);
        float wanted = a < 0.25f ? 15.0f : a < 0.8f ? 8.0f : 4.0f;
        if (toTarget < 20.0f) wanted = std::min(wanted, 6.0f);
        press(race_, "RaceBtnJeep", speed < wanted);
        press(brake_, "BreakBtnJeep", speed > wanted + 3.0f);
        press(left_, "LeftBtnJeep", turn < -kSteerDeadBand);
        press(right_, "RightBtnJeep", turn > kSteerDeadBand);
    }
    // Brakes to a stand (short of the half second at a stand that would put it in reverse).
    void stop(const engine::Ref<pkg::vehicle::VehicleController> car) {
        release();
        for (int i = 0; i < 600 && car && std::abs(car->speed()) > 0.3f; ++i) {
            press(brake_, "BreakBtnJeep", true);
            play_.wait(kFrame);
        }
        release();
    }
    void release() {
        for (Thumb* t : {&race_, &brake_, &left_, &right_}) t->lift();
    }

private:
    void press(Thumb& thumb, const char* button, bool on) {
        thumb.hold(on ? play_.findOnScreen(button) : nullptr, on);
    }

    PlaySession& play_;
    Thumb race_{kFirstFinger + 1}, brake_{kFirstFinger + 2}, left_{kFirstFinger + 3}, right_{kFirstFinger + 4};
    float stuckFor_ = 0.0f;
    float backingFor_ = 0.0f;
};

std::string seek(PlaySession& play, Way way, const std::vector<std::string>& args, std::ostream& out) {
    const char* usage = way == Way::Walk ? "usage: walk-to-target SECONDS (0 to 600) [NAME]"
                        : way == Way::Ride ? "usage: ride-to-target SECONDS (0 to 600) [NAME]"
                                           : "usage: drive-to-target SECONDS (0 to 600) [NAME]";
    double limit = 0;
    if (args.empty() || args.size() > 2 || !PlaySession::toNumber(args[0], limit) || limit < 0 || limit > 600) return usage;
    const engine::Ref<GameManager> hub = GameManager::_instance;
    if (!hub) return "no gameplay scene is running";
    std::string why;
    // Held by Ref: a leg can outlive what it moves (a scene change, the mission's truck going).
    const engine::Ref<GameObject> subject(const_cast<GameObject*>(mover(*hub, way, why)));
    if (!subject) return why;
    // A name picks what the player sees but the indicator does not mark (a mission station).
    const bool named = args.size() == 2;
    const GameObject* found = named ? GameObject::find(args[1]) : guidanceTarget(*hub, subject->transform().position());
    if (named && (!found || !found->activeInHierarchy())) return "nothing named '" + engine::escapeControlBytes(args[1]) + "' is in the scene";
    if (!found) return "the guidance shows no target";
    const engine::Ref<GameObject> target(const_cast<GameObject*>(found));
    const std::string name = engine::escapeControlBytes(target->name);

    const engine::Ref<engine::RectTransform> stick(way == Way::Drive ? nullptr : play.findOnScreen("JoyStick"));
    if (way != Way::Drive && !stick) return "the joystick is not on screen";

    Thumb thumb(kFirstFinger);
    CarThumbs car(play);
    Route route;
    const long frames = std::lround(limit / kFrame);
    enum class End { Gone, There, Offered, Late, Lost } end = End::Late;
    const bool seatOfferedAtStart = offersASeat(play);
    float left = flatDistance(subject->transform().position(), target->transform().position());
    glm::vec3 last = subject->transform().position();
    float stillFor = 0.0f;
    int detours = 0;
    float detourFor = 0.0f;
    long frame = 0;
    for (; frame < frames; ++frame) {
        if (!hub || !subject || !target || (way != Way::Drive && !stick)) {
            end = End::Lost;
            break;
        }
        if (named ? !target->activeInHierarchy() : !indicatorShows(*hub, *target)) {
            end = End::Gone;
            break;
        }
        if (way == Way::Walk && !seatOfferedAtStart && offersASeat(play)) {
            end = End::Offered;
            break;
        }
        const glm::vec3 at = subject->transform().position();
        const glm::vec3 goal = way == Way::Walk ? walkPoint(*target, at) : target->transform().position();
        left = flatDistance(at, goal);
        stillFor = flatDistance(at, last) < 0.2f * kFrame ? stillFor + kFrame : 0.0f;
        last = at;
        if (left < arrivalRadius(way)) {
            end = End::There;
            break;
        }
        if (stillFor >= kHeldUpSeconds) {
            if (way != Way::Drive && detours < kDetours) {
                ++detours;
                detourFor = kDetourSeconds * static_cast<float>((detours + 1) / 2);  // wider each way
                stillFor = 0.0f;
            } else if (left < kNearby) {
                end = End::There;
                break;
            }
        }
        const glm::vec3 aim = route.next(at, goal);
        if (way == Way::Drive) {
            car.drive(*subject->getComponent<pkg::vehicle::VehicleController>(), aim, left);
        } else if (!thumb.down()) {
            thumb.put(engine::UiDriver::centreOf(*stick));  // down first, so the next move is a drag
        } else {
            const pkg::character::Heading heading = pkg::character::headingOf(nullptr);
            glm::vec3 d = aim - at;
            d.y = 0.0f;
            if (detourFor > 0.0f) {
                detourFor -= kFrame;
                d = detours % 2 == 1 ? glm::vec3(d.z, 0.0f, -d.x) : glm::vec3(-d.z, 0.0f, d.x);  // a quarter turn
            }
            const glm::vec2 dir = glm::length(d) > 1e-4f ? glm::normalize(glm::vec2(glm::dot(d, heading.right), glm::dot(d, heading.forward)))
                                                          : glm::vec2(0.0f);
            thumb.put(engine::UiDriver::centreOf(*stick) + dir * kStickPixels);
        }
        play.wait(kFrame);
    }
    thumb.lift();
    if (end == End::There && way == Way::Drive && hub && subject) {
        car.stop(subject->getComponent<pkg::vehicle::VehicleController>());
    }
    car.release();
    play.wait(kFrame);  // the lifts land
    const std::string took = oneDecimal(static_cast<float>(frame) * kFrame) + " s";
    switch (end) {
        case End::Gone: out << pastTense(way) << " to " << name << " in " << took << ": the game took it from there\n"; return {};
        case End::There: out << pastTense(way) << " to " << name << " in " << took << "\n"; return {};
        case End::Offered: out << pastTense(way) << " to " << name << " in " << took << ": a seat is offered\n"; return {};
        case End::Lost: return "did not reach " + name + ": the scene changed on the way";
        case End::Late: break;
    }
    return "did not reach " + name + " in " + took + ": " + oneDecimal(left) + " m left";
}

}  // namespace

const GameObject* guidanceTarget(const GameManager& hub, glm::vec3 from) {
    const auto* indicator = indicatorOf(hub);
    if (!indicator) return nullptr;
    const GameObject* best = nullptr;
    float nearest = std::numeric_limits<float>::infinity();
    for (const auto& state : indicator->states()) {
        if (!state.target) continue;
        const GameObject& t = state.target->gameObject();
        const float d = flatDistance(from, t.transform().position());
        if (d < nearest) {
            nearest = d;
            best = &t;
        }
    }
    return best;
}

void addSeekCommands(PlaySession& play) {
    for (Way way : {Way::Walk, Way::Ride, Way::Drive}) {
        const char* name = way == Way::Walk ? "walk-to-target" : way == Way::Ride ? "ride-to-target" : "drive-to-target";
        play.addCommand(name, [&play, way](const std::vector<std::string>& args, std::ostream& out) { return seek(play, way, args, out); });
    }
}

}  // namespace app
