/*
 * Keeps one play session at a time open on a data directory and can tear it down and build it
 * again. open() takes the directory lock, makes the runtime, adds the commands and loads the first
 * scene; session_ is set only at the end, so a failed open leaves it null. The `relaunch` command
 * merely records its kind in relaunch_ and ends the PlaySession; execute() and run() notice this
 * after the command has returned and do the swap from outside the session. Error counts and the
 * stored flag are carried into the program's own members before a session is dropped.
 */
#include "app/play_program.h"

#include "app/demo_steps.h"
#include "app/game_commands.h"
#include "app/game_state.h"
#include "app/monkey_rules.h"
#include "app/play_session.h"
#include "app/program_clock.h"
#include "app/seek_commands.h"
#include "app/snapshot_command.h"
#include "content/game_content.h"
#include "engine/core/runtime.h"
#include "engine/core/text.h"
#include "engine/prefs/data_dir.h"
#include "game/core/hand_over.h"
#include "game/core/pref_manager.h"

#include <iostream>
#include <string>
#include <vector>

namespace app {

namespace {

// Wall time as a phone playing at 60 frames a second would see it: the runtime's own unscaled
// time, plus what the final commit's retries slept.
class GameTimeClock final : public engine::WallClock {
public:
    engine::Runtime* runtime = nullptr;
    // The clock is handed to the runtime's constructor, so it exists before there is a runtime to
    // ask; until the pointer is set, now() gives only the slept time.
    double now() override { return (runtime ? runtime->time().unscaledTime() : 0.0) + slept_; }
    // Nothing blocks here: the sleep is added to now(), so a retry that waits 0.5 s sees 0.5 s
    // pass at once. Zero, negative and NaN waits add nothing.
    void sleepFor(double seconds) override { slept_ += seconds > 0.0 ? seconds : 0.0; }

private:
    double slept_ = 0.0;
};

}  // namespace

// One launch of the program: the data directory locked for as long as it runs, the runtime with
// the game's content, and the play commands on it.
struct PlayProgram::Session {
    std::optional<engine::DataDirectoryLock> lock;
    std::unique_ptr<GameTimeClock> gameTime;  // outlives the runtime, which reads it
    std::unique_ptr<engine::Runtime> runtime;  // closed before the lock goes
    std::unique_ptr<DailyRewardClock> dailyReward;
    std::unique_ptr<GameStateReport> report;
    std::unique_ptr<RuleBook> rules;
    std::unique_ptr<PlaySession> play;  // declared last: gone before the runtime

    // The users of the runtime go before it. rules is also reset by hand because the log sink
    // tests that pointer for every line: one logged while the runtime is being destroyed must find
    // null, not a dead rule book. gameTime and then the lock follow as ordinary members, in
    // reverse order of declaration.
    ~Session() {
        play.reset();
        rules.reset();
        report.reset();
        dailyReward.reset();
        runtime.reset();
    }
};

// clock_ reads start_, not the moved-from parameter, which works because start_ is declared before
// clock_.
PlayProgram::PlayProgram(PlayStart start)
    : start_(std::move(start)), clock_(std::make_unique<ProgramClock>(start_.clock)) {}

// Defaulted here because the header only declares Session and ProgramClock, and unique_ptr needs
// the complete types to delete them.
PlayProgram::~PlayProgram() = default;

bool PlayProgram::launch() { return open(true); }

// Fails only when another process holds the directory. A directory that cannot be created or
// written still gives a session, with storePreferences off. `first` allows the direct start into a
// mission.
bool PlayProgram::open(bool first) {
    auto session = std::make_unique<Session>();
    const auto& dataDir = start_.dataDir;
    bool writable = true;
    std::string why;
    engine::Log bootLog;
    if (!engine::ensureDirectory(dataDir, bootLog)) {
        writable = false;
        why = bootLog.lines().empty() ? std::string("it cannot be created") : bootLog.lines().back().text;
    } else {
        auto lock = engine::DataDirectoryLock::acquire(dataDir);
        if (lock.status() == engine::DataDirectoryLock::Status::Busy) {
            std::cerr << "offroad: another offroad is using " << dataDir.string() << "\n";
            return false;
        }
        if (lock.status() == engine::DataDirectoryLock::Status::Unwritable) {
            writable = false;
            why = "data directory " + dataDir.string() + " " + lock.reason();
        }
        session->lock.emplace(std::move(lock));
    }
    if (!writable) std::cerr << "offroad: " << why << "; this session is kept in memory only\n";

    const bool quiet = start_.quiet;
    if (start_.gameTimeCommits) session->gameTime = std::make_unique<GameTimeClock>();
    session->runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{
        .dataDirectory = dataDir,
        .storePreferences = writable,
        .logSink =
            [this, quiet, session = session.get()](const engine::LogLine& line) {
                // onLog and the rule book get every line before the quiet filter, which drops only
                // Info lines from stderr. The captured raw Session pointer stays good when the
                // unique_ptr moves into session_, since the object itself does not move.
                if (onLog) onLog(line);
                if (session->rules) session->rules->onLog(line);
                if (quiet && line.level == engine::LogLevel::Info) return;
                // A line may quote what a file holds (a link's target, a save's name): one line, inert.
                std::cerr << "[" << engine::toString(line.level) << "] " << engine::escapeControlBytes(line.text)
                          << "\n";
            },
        .logCapacity = 10000,
        .wallClock = session->gameTime ? static_cast<engine::WallClock*>(session->gameTime.get()) : clock_.get(),
    });
    engine::Runtime& runtime = *session->runtime;
    if (session->gameTime) session->gameTime->runtime = &runtime;
    session->dailyReward = std::make_unique<DailyRewardClock>(runtime, *clock_);
    content::registerContent(runtime);
    session->report = std::make_unique<GameStateReport>(runtime);
    session->play = std::make_unique<PlaySession>(runtime, start_.out ? *start_.out : std::cout, start_.realtime);
    PlaySession& play = *session->play;
    play.setStateReporter([report = session->report.get()](std::ostream& out) { report->print(out); });
    addGameCommands(play);
    addSeekCommands(play);
    addClockCommand(play, *clock_);
    // launches_ goes up only when open() succeeds, so the launch being built is launches_ + 1: 1
    // for the first.
    addSnapshotCommand(play, launches_ + 1);
    play.addCommand("picture", [this, &runtime, launch = launches_ + 1](const std::vector<std::string>& args,
                                                                       std::ostream& out) -> std::string {
        if (args.size() != 1 || !isPictureName(args[0])) return "usage: picture NAME (a lower-case word)";
        return start_.picture ? start_.picture(runtime, launch, args[0], out) : std::string();
    });
    play.addCommand("relaunch", [this, &play](const std::vector<std::string>& args, std::ostream&) -> std::string {
        if (args.size() > 1 || (args.size() == 1 && args[0] != "kill")) return "usage: relaunch [kill]";
        // Only noted here: this handler lives inside the session that a relaunch destroys, so the
        // teardown must wait until the command has returned.
        relaunch_ = args.empty() ? Relaunch::Quit : Relaunch::Kill;
        play.end();
        return {};
    });
    if (start_.rules) {
        session->rules = std::make_unique<RuleBook>(runtime);
        // Rules are checked after each frame but reported after the command, so a rule broken
        // early in a long `wait` is refused once that wait returns. PlaySession::execute() looks
        // at the ended flag again after this callback, which is how end() takes effect.
        runtime.frameObserver = [rules = session->rules.get()](double, bool) { rules->afterFrame(); };
        play.afterCommand = [rules = session->rules.get(), &play](std::string_view line, bool refused, double wall) {
            rules->afterCommand(line, refused, wall);
            if (const auto& broken = rules->broken()) {
                play.refuse("broken rule: " + broken->rule + " (frame " + std::to_string(broken->frame) + "): " + broken->detail);
                play.end();
            }
        };
    }
    if (onLaunch) onLaunch(runtime);

    // A mission alone keeps meaning a story mission, as it did before the menu came first. The
    // gameplay scene is reached as the menu hands it over: the menu scene first, so the sound
    // service it creates lives on.
    runtime.loadSceneNow(0);
    if (first && (start_.mode || start_.mission)) {
        // Set after the menu scene has loaded and before the gameplay scene does. A value not
        // given has a default: mission 3 alone means story mode with index 3, a mode alone means
        // index 0.
        ModeSelection::Modes = start_.mode.value_or(ModeSelection::GameModes::StoryMode);
        PrefManager::MissionIndex = start_.mission.value_or(0);
        PrefManager::isRestarted = false;
        runtime.loadSceneNow(content::kGameplayScene);
    }
    session_ = std::move(session);
    ++launches_;
    return true;
}

void PlayProgram::relaunch() {
    const Relaunch how = relaunch_;
    relaunch_ = Relaunch::None;
    earlierErrors_ += session_->play->errors();
    if (how == Relaunch::Kill) {
        session_->runtime->kill();
    } else {
        // close() stands on the left so that it runs even when an earlier launch already made
        // stored_ false. A killed launch leaves stored_ as it was.
        stored_ = session_->runtime->close() && stored_;
    }
    // The old session must release the directory lock before open() asks for it again.
    session_.reset();
    // A new process starts with the values one scene hands the next as they are at start.
    resetHandOverValues();
    if (open(false)) (start_.out ? *start_.out : std::cout) << "started again (launch " << launches_ << ")\n";
}

// A false from the play session means it ended; with a relaunch pending that becomes true again if
// the new session opened.
bool PlayProgram::execute(std::string_view line) {
    if (!session_) return false;
    if (session_->play->execute(line)) return true;
    if (relaunch_ == Relaunch::None) return false;
    relaunch();
    return session_ != nullptr;
}

// Each new session reads on from the same stream, right after the `relaunch` line, as readLine()
// takes no character beyond its newline. On quit or end of input session_ stays set, so
// printState() and close() still work.
void PlayProgram::run(std::istream& in, bool echo) {
    while (session_) {
        session_->play->run(in, echo);
        if (relaunch_ == Relaunch::None) return;
        relaunch();
    }
}

void PlayProgram::printState(std::ostream& out) const {
    if (session_) session_->report->print(out);
}

bool PlayProgram::close() {
    if (!session_) return stored_;
    earlierErrors_ += session_->play->errors();
    const bool stored = session_->runtime->close() && stored_;
    session_.reset();
    return stored;
}

// Both accessors need an open session: after a successful launch() and before close(). The
// references they return end with the session, so don't keep one across a relaunch.
engine::Runtime& PlayProgram::runtime() { return *session_->runtime; }
PlaySession& PlayProgram::play() { return *session_->play; }
int PlayProgram::errors() const { return earlierErrors_ + (session_ ? session_->play->errors() : 0); }

}  // namespace app
