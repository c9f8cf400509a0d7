/*
 * Records named events in two places: a list in memory and a line appended to a log file.
 * logEvent() stores the name before it calls appendToFile(), so a failed write takes nothing from
 * the list. The list, the flags and the app object sit in one State fetched through the current
 * runtime. The dependency check only passes on the stored status; logging looks neither at it nor
 * at the initialised flag.
 */
#include "packages/analytics/analytics.h"

#include "engine/core/runtime.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <utility>

namespace pkg::analytics {

namespace {

struct State {
    std::vector<std::string> events;
    DependencyStatus status = DependencyStatus::Available;
    bool initialised = false;
    // Latched by the first failed write, so a log that stays unwritable warns once per State and
    // not once per event.
    bool warnedUnwritable = false;
    AnalyticsApp app;
};

// One client per runtime, so each test's fresh runtime starts clean.
State& state() { return engine::Runtime::current().extension<State>(); }

// "2024-05-01T12:34:56.789Z"
std::string utcTimestamp() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    int millis = static_cast<int>(ms % 1000);
    // Integer division truncates toward zero: -1 ms gives second 0 and -1 ms, which becomes second
    // -1 and 999 ms.
    if (millis < 0) {  // before 1970: keep the fraction positive
        millis += 1000;
        --seconds;
    }
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // Larger than the usual 24 characters, because %04d sets a least width and not a limit.
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return buffer;
}

// Events are rare (a few per minute at most), so the file is opened per event: nothing stays
// open across scene loads or a crash.
void appendToFile(State& s, std::string_view name) {
    engine::Runtime& runtime = engine::Runtime::current();
    const std::filesystem::path& dir = runtime.dataDirectory();
    if (dir.empty()) return;  // an in-memory runtime keeps no files
    const std::filesystem::path file = dir / "events.log";
    // Append mode keeps the lines already there; binary mode keeps '\n' from being translated.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) {
        out << utcTimestamp() << '\t' << sanitiseEventName(name) << '\n';
        // Flushed before the stream is tested below, so that an error held back by buffering shows
        // in time.
        out.flush();
    }
    if (!out && !s.warnedUnwritable) {
        s.warnedUnwritable = true;
        runtime.log().warning("analytics: cannot write " + file.string() +
                              "; events it misses are kept in memory only");
    }
}

}  // namespace

std::string_view toString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

void DependencyCheck::continueWith(const std::function<void(DependencyStatus)>& continuation) const {
    // Calling an empty std::function would throw std::bad_function_call.
    if (continuation) continuation(status_);
}

DependencyCheck AnalyticsApp::checkAndFixDependenciesAsync() { return DependencyCheck(state().status); }

AnalyticsApp& AnalyticsApp::defaultInstance() {
    State& s = state();
    s.initialised = true;
    return s.app;
}

void Analytics::logEvent(std::string_view name) {
    State& s = state();
    s.events.emplace_back(name);
    appendToFile(s, name);
}

// This refers to the live list, so later logging or clearing changes it and can invalidate
// iterators.
const std::vector<std::string>& Analytics::events() { return state().events; }
void Analytics::clearEvents() { state().events.clear(); }
bool Analytics::initialised() { return state().initialised; }
void Analytics::setDependencyStatus(DependencyStatus status) { state().status = status; }

std::string sanitiseEventName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast, UTF-8 letters
        // would test below 0x20 and become '?'.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return out;
}

}  // namespace pkg::analytics
