#pragma once
// The play commands: a player's session typed at a terminal or read from a script. Every gesture
// goes through the UI event system as a finger would.
//
//   wait SECONDS       step the game (60 frames per second of game time)
//   screen             visible panels, buttons (with their interactable state), drag targets,
//                      texts, and sliders and bars as percentages; a button or drag target that
//                      another object covers at its centre is marked "(covered by NAME)"
//   tap NAME           tap the named on-screen object at the centre of its rectangle
//   hold NAME SECONDS  press and keep the finger on it
//   drag NAME DX DY    press at its centre, move by DX, DY pixels, lift
//   drag NAME DX DY SECONDS
//                      the same, but keep the finger there while the game runs SECONDS, then lift
//   press NAME         a finger goes down on it and stays down (several fingers at once)
//   release NAME       lift the finger that is down on it
//   touch X Y          tap the screen at a pixel (from the bottom left), as on the world
//   touch X Y DX DY    swipe from that pixel by DX, DY pixels, then lift
//   touch NAME         tap where the main camera shows the named scene object
//   where NAME         the screen pixel the main camera shows a named scene object at
//   state              mode, mission, player and car, stored distances, coins
//   prefs              every stored key
//   quit               end the session
//
// A '#' starts a comment, at the start of a line or after a command. A script may begin with a
// UTF-8 byte-order mark. A line longer than kMaxLineBytes ends the session unread. Fingers still
// down when the session ends are lifted, so none stays pressed after quit.

#include <glm/glm.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Runtime;
class RectTransform;
}  // namespace engine

namespace app {

class PlaySession {
public:
    using Reporter = std::function<void(std::ostream&)>;

    PlaySession(engine::Runtime& runtime, std::ostream& out, bool realtime = false);

    // What `state` prints; the game sets it.
    void setStateReporter(Reporter reporter) { stateReporter_ = std::move(reporter); }
    // A command of the game's own beside the finger's. The handler gets the words after the
    // command and returns what went wrong, or an empty string.
    using Command = std::function<std::string(const std::vector<std::string>& args, std::ostream& out)>;
    void addCommand(std::string name, Command handler);

    // Runs one line; returns false once the session should end (quit, end(), or the game quit).
    bool execute(std::string_view line);
    // Ends the session after the running command: for a game command that replaces the program.
    void end() { ended_ = true; }
    // Told of every command run: its text, whether it failed, and the wall seconds it took.
    std::function<void(std::string_view line, bool refused, double wallSeconds)> afterCommand;
    // A failure of the caller's own, reported and counted as a failed command's.
    void refuse(const std::string& message) { fail(message); }
    // Runs lines from `in` until the end or quit; echoes each command when `echo` is set.
    void run(std::istream& in, bool echo);
    static constexpr std::size_t kMaxLineBytes = 4096;
    // Number of commands that failed (unknown, bad arguments, nothing to tap).
    int errors() const { return errors_; }

    // One frame of game time: what `wait` steps by.
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    void wait(double seconds);
    void printScreen();
    void printPrefs();
    void printWhere(const std::string& name);
    // Lifts every finger left down by press; one frame when there were any.
    void releaseAll();

    static constexpr int kMaxHeldFingers = 10;
    // A whole argument as a finite number.
    static bool toNumber(const std::string& text, double& value);
    // The command of a line: what comes before a '#', without the spaces around it.
    static std::string_view commandPart(std::string_view line);
    // A command's words, split at white space.
    static std::vector<std::string> words(std::string_view line);
    // The topmost drawn object of that name, as a finger would find it; null when none shows.
    engine::RectTransform* findOnScreen(std::string_view name);
    // Where a finger meets NAME on the virtual screen: a drawn object's centre, else where the
    // camera shows a scene object of that name. Fails (and is empty) when neither is to be seen.
    std::optional<glm::vec2> pointOf(const std::string& name);

    // A button or drag target drawn on screen, in draw order: what `screen` lists of them.
    struct Control {
        enum Kind { Button, DragTarget } kind;
        engine::RectTransform* rect;
        std::string name;
        std::string label;      // a button's text; empty without one
        bool interactable;      // always true for a drag target
        std::string coveredBy;  // what a finger at its centre meets first; empty when nothing
        // What a finger can use: interactable and not covered where `tap` lands.
        bool reachable() const { return interactable && coveredBy.empty(); }
    };
    std::vector<Control> controlsOnScreen();

private:
    bool runLine(std::string_view line);  // execute() without the after-command report
    // Where the main camera shows a named scene object; fails (and is empty) without one.
    struct Spot {
        glm::vec2 pixel;
        float depth;  // m in front of the camera; negative behind it
        enum View { InView, OffScreen, Behind } view;
    };
    std::optional<Spot> spotOf(const std::string& name);
    // The pixel of a named scene object the camera shows in view; fails (and is empty) otherwise.
    std::optional<glm::vec2> inViewPixel(const std::string& name);
    enum class LineStatus { Line, End, TooLong };
    // Reads up to the next newline without taking more than kMaxLineBytes into memory.
    static LineStatus readLine(std::istream& in, std::string& line);
    void fail(const std::string& message);
    void press(const std::string& name, const engine::RectTransform& rect);
    void release(const std::string& name);

    // A finger left down by press, under the name it was pressed on. Ids start above the one
    // the one-frame gestures use, so a tap never lifts a held finger.
    struct HeldFinger {
        int id;
        std::string name;
    };

    engine::Runtime& runtime_;
    std::ostream& out_;
    bool realtime_;
    Reporter stateReporter_;
    std::vector<std::pair<std::string, Command>> commands_;
    std::vector<HeldFinger> held_;
    int errors_ = 0;
    bool ended_ = false;
};

}  // namespace app
