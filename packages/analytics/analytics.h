#pragma once
// The analytics client: a dependency check the game makes once at start, and named events
// without parameters. Events go to `events.log` in the runtime's data directory, one line each
// ("<UTC time ISO 8601>\t<name>"), and are kept in memory for tests. Nothing here can fail the
// game: a log that cannot be written costs one warning, and the events stay in memory.
//
// Game thread only. The check's continuation also runs on the game thread (at once, as the
// check completes inside the call), so it may log and touch game state safely.
//
// State belongs to the current engine runtime: a fresh runtime starts with no events, an
// uninitialised client and the dependency status Available.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pkg::analytics {

enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled,
    UnavailableMissing,
    UnavailableUpdateRequired,
    UnavailableOther,
};

std::string_view toString(DependencyStatus status);

// The result of checkAndFixDependenciesAsync(). It is complete when returned.
class DependencyCheck {
public:
    explicit DependencyCheck(DependencyStatus status) : status_(status) {}

    bool isCompleted() const { return true; }
    DependencyStatus result() const { return status_; }
    // Runs `continuation` with the status on the calling (game) thread, at once.
    void continueWith(const std::function<void(DependencyStatus)>& continuation) const;

private:
    DependencyStatus status_;
};

// The client's application object; fetching the default instance initialises the client.
class AnalyticsApp {
public:
    static DependencyCheck checkAndFixDependenciesAsync();
    static AnalyticsApp& defaultInstance();

    const std::string& name() const { return name_; }

private:
    friend struct Analytics;
    std::string name_ = "default";
};

struct Analytics {
    // Never affects game flow: works before, without and after the dependency check.
    static void logEvent(std::string_view name);

    // Names in the order sent, as sent (the file gets a sanitised copy).
    static const std::vector<std::string>& events();
    static void clearEvents();

    // True once the default instance has been fetched.
    static bool initialised();

    // What the following dependency checks report (tests; a device without the service).
    static void setDependencyStatus(DependencyStatus status);
};

// The name as written to the log: control characters (newline, tab, ...) become '?', so a
// name cannot add or split lines.
std::string sanitiseEventName(std::string_view name);

}  // namespace pkg::analytics
