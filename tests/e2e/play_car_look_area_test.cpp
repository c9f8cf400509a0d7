// The seated player turns the car's free-look camera by dragging the car's look area, which lies
// under every control: the car's buttons and the exit still take their presses, and once out of
// the car the on-foot look panel turns the on-foot camera again.
#include "tests/e2e/program_fixture.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using e2e::PlayScript;
using e2e::ProgramRun;

// What one `state` says of the camera and the car.
struct View {
    std::string camera;
    float heading = -1.0f;
    float carZ = 0.0f;
};

std::vector<View> viewsIn(const std::string& out) {
    std::vector<View> found;
    for (std::size_t at = out.find("> state\n"); at != std::string::npos; at = out.find("> state\n", at + 1)) {
        View v;
        char name[64] = {};
        const std::size_t car = out.find("\ncar: Jeep(Clone) at (", at);
        const std::size_t camera = out.find("\ncamera: ", at);
        float x = 0.0f, y = 0.0f;
        if (car != std::string::npos) std::sscanf(out.c_str() + car, "\ncar: Jeep(Clone) at (%f, %f, %f)", &x, &y, &v.carZ);
        const char* line = camera != std::string::npos ? out.c_str() + camera : "";
        if (std::sscanf(line, "\ncamera: %63[^,], heading %f", name, &v.heading) == 2) v.camera = name;
        found.push_back(v);
    }
    return found;
}

enum class Turn { Any, Same, Turned };

TEST_F(PlayScript, SeatedADragOnTheCarsLookAreaTurnsTheFreeLookCameraAndTheButtonsStillWork) {
    const struct {
        const char* gesture;  // then `screen` and `state`
        const char* camera;   // the camera `state` names
        Turn turn;            // its heading against the state before
        const char* shown;    // on screen after the gesture, or empty
        float carMovedOver;   // m the car moved since the state before; negative: not checked
    } steps[] = {
        // Seated, the camera button picks the free-look camera.
        {"wait 2\ndrag JoyStick 90 120 1\nwait 0.5\ntap EnterButton\nwait 4.6\ntap vehcileCamera", "CarCamera", Turn::Any,
         "CameraText: \"ORBITAL CAMERA\"", -1.0f},
        {"wait 2", "CarCamera", Turn::Any, "", -1.0f},
        {"drag CarLookArea 300 0\nwait 0.5", "CarCamera", Turn::Turned, "", -1.0f},
        {"drag CarLookArea -300 0\nwait 0.5", "CarCamera", Turn::Turned, "", -1.0f},
        // The controls over the look area keep their presses, and a tap does not turn the view.
        {"tap FourWheelsBtn", "CarCamera", Turn::Same, "driveText: \"ALL WHEELS DRIVE SELECTED\"", -1.0f},
        {"press RaceBtnJeep\nwait 1\nrelease RaceBtnJeep\npress BreakBtnJeep\nwait 1.2\nrelease BreakBtnJeep\nwait 1",
         "CarCamera", Turn::Any, "", 2.0f},
        {"tap ExitButton\nwait 5", "MainCamera", Turn::Any, "  EnterButton", -1.0f},
        // On foot again, the on-foot look panel gates the on-foot camera.
        {"drag LookArea 300 0\nwait 0.5", "MainCamera", Turn::Turned, "", -1.0f},
    };
    std::string script;
    for (const auto& step : steps) script += std::string(step.gesture) + "\nscreen\nstate\n";
    const ProgramRun run = play("--mode openworld", script + "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output << run.errors;
    const std::string& out = run.output;
    EXPECT_EQ(out.find("\n! "), std::string::npos) << "every command went through:\n" << out;

    const std::vector<View> views = viewsIn(out);
    ASSERT_EQ(views.size(), std::size(steps)) << out;
    std::size_t screenAt = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].gesture);
        EXPECT_EQ(views[i].camera, steps[i].camera);
        if (i > 0 && steps[i].turn != Turn::Any) {
            EXPECT_EQ(views[i].heading != views[i - 1].heading, steps[i].turn == Turn::Turned)
                << views[i - 1].heading << " -> " << views[i].heading;
        }
        if (i > 0 && steps[i].carMovedOver >= 0.0f) {
            EXPECT_GT(std::abs(views[i].carZ - views[i - 1].carZ), steps[i].carMovedOver);
        }
        screenAt = out.find("> screen", screenAt + 1);
        ASSERT_NE(screenAt, std::string::npos);
        const std::string screen = out.substr(screenAt, out.find("> state", screenAt) - screenAt);
        if (*steps[i].shown) {
            EXPECT_NE(screen.find(steps[i].shown), std::string::npos) << screen;
        }
    }
}

}  // namespace
