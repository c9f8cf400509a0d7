#pragma once
// The program as `play` runs it: a session on a data directory with the game's play commands,
// which `relaunch` can end and start again on the same directory, as a player who quits and
// opens the game again (or whose phone killed it) would:
//
//   relaunch          quit as `quit` does (preferences committed, files written), then start
//                     the program again in the menu
//   relaunch kill     end as a killed process would: preference changes not yet committed are
//                     lost (files already handed to the writer are kept), then start again

#include "game/core/mode_selection.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Runtime;
struct LogLine;
}  // namespace engine

namespace app {

class PlaySession;
class ProgramClock;

struct PlayStart {
    std::filesystem::path dataDir;
    std::ostream* out = nullptr;  // what the commands print; null: standard output
    bool realtime = false;
    bool quiet = false;
    std::optional<std::int64_t> clock;  // Unix seconds; none: the wall clock
    // Preferences are committed by game time (a frame counts as 1/60 s of wall time), so a kill
    // loses the same writes every run: for a player that must replay exactly.
    bool gameTimeCommits = false;
    // The random player's rule book checks every frame; the first broken rule is refused as a
    // failed command ("! broken rule: ...") and ends the session.
    bool rules = false;
    // None, nor a mission: the first launch starts in the menu; later launches always do.
    std::optional<ModeSelection::GameModes> mode;
    std::optional<int> mission;  // 0-based
    // What `picture NAME` does: the demo's pictures when it makes them; none, `picture` does nothing.
    // It is given the session's runtime and its launch (1 for the first).
    std::function<std::string(engine::Runtime& runtime, int launch, const std::string& name, std::ostream& out)> picture =
        nullptr;
};

class PlayProgram {
public:
    // Told of each runtime as it is made, before its first scene loads, and of every line it
    // logs; set them before launch().
    std::function<void(engine::Runtime&)> onLaunch;
    std::function<void(const engine::LogLine&)> onLog;

    explicit PlayProgram(PlayStart start);
    ~PlayProgram();
    PlayProgram(const PlayProgram&) = delete;
    PlayProgram& operator=(const PlayProgram&) = delete;

    // Opens the session; false (the reason on stderr) when the data directory is in use.
    bool launch();
    // Runs one play command; false once the session has ended (quit, or the game quit).
    bool execute(std::string_view line);
    // Runs commands from `in` until its end or quit, as PlaySession::run does, across relaunches.
    void run(std::istream& in, bool echo);
    // What `state` prints.
    void printState(std::ostream& out) const;
    // Ends the session in order; false when preferences could not be stored.
    bool close();

    engine::Runtime& runtime();
    PlaySession& play();
    ProgramClock& clock() { return *clock_; }
    int launches() const { return launches_; }
    int errors() const;  // failed commands over every launch

private:
    struct Session;
    enum class Relaunch { None, Quit, Kill };
    bool open(bool first);
    void relaunch();

    PlayStart start_;
    std::unique_ptr<ProgramClock> clock_;  // one calendar for every launch, as a phone's
    Relaunch relaunch_ = Relaunch::None;
    bool stored_ = true;  // every launch's preferences were stored when it ended
    std::unique_ptr<Session> session_;
    int launches_ = 0;
    int earlierErrors_ = 0;
};

}  // namespace app
