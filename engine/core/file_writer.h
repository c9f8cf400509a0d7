#pragma once
// Whole-file replacements (engine::replaceFile) run on a worker thread, so the game thread never
// waits on a sync. Writes to one path land in the order they were asked for; a reader takes the
// bytes of the path's latest write still on its way (queuedBytes) or waits for it (waitFor), so it
// always sees the latest one. Each write's outcome is handed back on the game thread by deliver()
// (the runtime calls it at a frame's start) or flush().

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class FileWriter {
public:
    // Told why the write failed, or an empty string; called on the thread that delivers.
    using Done = std::function<void(const std::string& error)>;

    FileWriter() = default;
    ~FileWriter();  // writes everything still queued first; results not delivered are dropped
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(std::filesystem::path target, std::string bytes, Done done = {});

    // What the latest write of `target` still queued or running puts there; nothing when none is.
    std::optional<std::string> queuedBytes(const std::filesystem::path& target);
    // Blocks until no write of `target` is queued or running. Delivers nothing.
    void waitFor(const std::filesystem::path& target);
    // Runs the Done of every write finished so far; never blocks on a write.
    void deliver();
    // Blocks until every queued write is done, then delivers.
    void flush();

    bool idle();  ///< nothing queued or running
    // From now on writes are dropped, unwritten and untold, as a killed process's would be;
    // what was asked before is still written.
    void seal() { sealed_ = true; }
    std::size_t writesAsked() const { return asked_; }  ///< since the writer was made; game thread

private:
    struct Job {
        std::filesystem::path target;
        std::string bytes;
        Done done;
    };
    struct Finished {
        Done done;
        std::string error;
    };
    void run();
    void waitUntilIdle(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable work_;  // a job was queued, or the worker is to stop
    std::condition_variable done_;  // a job finished
    std::deque<Job> queue_;
    struct Pending {
        std::size_t jobs = 0;  // queued or running
        std::string latest;    // the last one's bytes
    };
    std::map<std::filesystem::path, Pending> pending_;
    std::vector<Finished> finished_;
    std::size_t asked_ = 0;  // touched by the game thread only
    bool sealed_ = false;    // likewise
    bool stopping_ = false;
    std::thread worker_;  // started by the first write
};

}  // namespace engine
