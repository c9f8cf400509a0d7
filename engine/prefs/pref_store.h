#pragma once
// The preference store: int, float and string values by key, read from memory and written
// to SQLite in one transaction per commit (the runtime decides when: see its commit policy).

#include "engine/core/log.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct PrefDatabase;  // the SQLite side, private to pref_store.cpp

struct PrefEntry {
    std::string key;
    enum class Kind { Int, Float, String } kind;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

class PrefStore {
public:
    // For tests and as the fallback when no file can be used; commit() does nothing.
    static std::unique_ptr<PrefStore> inMemory();
    // Opens or creates the file. A damaged file is moved to "<file>.corrupt" and replaced by a
    // fresh store; when no file can be used at all the store lives in memory. Never fails.
    static std::unique_ptr<PrefStore> openFile(const std::filesystem::path& file, Log& log);

    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    ~PrefStore();  // commits

    // A key never written, or written as another kind, reads as the default.
    int getInt(std::string_view key, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue) const;
    // The key's float is not a number: set so this run, or kept as NULL in the file, which
    // getFloat reads as its default. Lets a caller with a rule for NaN apply it after a restart.
    bool holdsNaN(std::string_view key) const;

    // Seen by every later read at once; a key of another kind is replaced.
    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    // Bumped by every set that changes a value: a reader that watches the store reads it again
    // only when this moved.
    std::uint64_t revision() const { return revision_; }

    bool hasKey(std::string_view key) const;  // for tools; the game never asks
    std::vector<PrefEntry> entries() const;   // sorted by key

    // Writes every change since the last commit in one transaction. Free when nothing changed.
    // On failure the changes stay pending, the next commit retries them, and false is returned
    // with the reason in lastCommitError().
    bool commit();
    bool hasPendingChanges() const { return !dirty_.empty(); }
    std::size_t pendingChanges() const { return dirty_.size(); }
    const std::string& lastCommitError() const { return lastCommitError_; }
    const std::filesystem::path& file() const;  // empty in memory

    bool persistent() const { return db_ != nullptr; }  // false when values last only this run

    // Lets go of the file as a killed process would: changes not yet committed are never written,
    // nor is anything set from now on. Values stay readable in memory.
    void abandon();

    static std::string changes(std::size_t count);  // "1 change", "2 changes", for messages

private:
    using Value = std::variant<int, float, std::string>;  // index matches PrefEntry::Kind
    struct Slot {
        Value value;
        bool dirty = false;
    };
    using Map = std::map<std::string, Slot, std::less<>>;

    PrefStore(Log* log, std::unique_ptr<PrefDatabase> db);

    void set(std::string_view key, Value value);

    Log* log_ = nullptr;
    std::unique_ptr<PrefDatabase> db_;
    Map values_;
    std::set<std::string, std::less<>> storedNaN_;  // keys read from the file as a NULL float
    std::vector<Map::iterator> dirty_;  // map nodes are never erased, so these stay valid
    std::uint64_t revision_ = 0;
    bool commitFailing_ = false;        // quiets repeats of the same failure every frame
    std::string lastCommitError_;
};

}  // namespace engine
