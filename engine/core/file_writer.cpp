/*
 * Hands whole-file writes to one worker thread and carries their outcomes back to the thread that
 * delivers. A job moves from queue_ through replaceFile() into finished_, where deliver() collects
 * it. pending_ tracks each path until its last job has finished, so readers and waiters still see
 * a job that has left the queue. mutex_ guards all three.
 */
#include "engine/core/file_writer.h"

#include "engine/core/file_io.h"

#include <utility>

namespace engine {

FileWriter::~FileWriter() {
    {
        std::unique_lock lock(mutex_);
        waitUntilIdle(lock);
        stopping_ = true;
    }
    work_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void FileWriter::write(std::filesystem::path target, std::string bytes, Done done) {
    if (sealed_) return;
    ++asked_;
    {
        std::lock_guard lock(mutex_);
        Pending& pending = pending_[target];
        ++pending.jobs;
        // Copied, because the job below takes the original bytes to the worker.
        pending.latest = bytes;
        queue_.push_back({std::move(target), std::move(bytes), std::move(done)});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    work_.notify_one();
}

void FileWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        // One worker takes jobs front to back, so writes to one path land in order.
        Job job = std::move(queue_.front());
        queue_.pop_front();
        // Unlocked during the disk work, so write() and queuedBytes() need not wait for it.
        lock.unlock();
        std::string error = replaceFile(job.target, job.bytes);
        lock.lock();
        // With two writes of one path, the first to finish lowers jobs from 2 to 1 and keeps the
        // newer bytes readable; the second erases the entry, which ends waitFor().
        if (--pending_[job.target].jobs == 0) pending_.erase(job.target);
        finished_.push_back({std::move(job.done), std::move(error)});
        done_.notify_all();
    }
}

void FileWriter::waitUntilIdle(std::unique_lock<std::mutex>& lock) {
    done_.wait(lock, [this] { return pending_.empty(); });
}

void FileWriter::waitFor(const std::filesystem::path& target) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return !pending_.contains(target); });
}

std::optional<std::string> FileWriter::queuedBytes(const std::filesystem::path& target) {
    std::lock_guard lock(mutex_);
    const auto it = pending_.find(target);
    if (it == pending_.end()) return std::nullopt;
    return it->second.latest;
}

bool FileWriter::idle() {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

void FileWriter::deliver() {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        // The swap empties finished_, so no outcome is delivered twice.
        finished.swap(finished_);
    }
    // Outside the lock: a Done may queue the next write.
    for (Finished& f : finished) {
        if (f.done) f.done(f.error);
    }
}

void FileWriter::flush() {
    // A Done may queue another write; that one is flushed too.
    do {
        {
            std::unique_lock lock(mutex_);
            waitUntilIdle(lock);
        }
        deliver();
    } while (!idle());
}

}  // namespace engine
