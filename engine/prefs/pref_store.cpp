#include "engine/prefs/pref_store.h"

#include "engine/core/file_io.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The row's kind column holds the index of PrefEntry::Kind (0 int, 1 float, 2 string).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)";

enum class OpenStatus { Ok, Damaged, Failed };

// Damage is what moving the file aside can cure; anything else (permissions, a lock, a full
// disk) leaves the file alone, since it may be perfectly good.
OpenStatus classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a table of ours with the wrong shape, or something else under its name
            return OpenStatus::Damaged;
        default:
            return OpenStatus::Failed;
    }
}

float toFloat(double d) {
    // Out-of-range conversion is undefined; such a value can only come from outside the game.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::copysign(std::numeric_limits<float>::infinity(), d);
    return static_cast<float>(d);
}

std::string columnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

}  // namespace

std::string PrefStore::changes(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " change" : " changes");
}

namespace {

fs::path withSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix;
    return p;
}

// Moves the damaged file to "<file>.corrupt", replacing an older one. Its journal goes with it:
// left behind, SQLite would replay it into the fresh store.
bool moveAside(const fs::path& file, std::string& why) {
    const fs::path corrupt = withSuffix(file, ".corrupt");
    std::error_code ec;
    fs::rename(file, corrupt, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* side : {"-wal", "-journal"}) {
        fs::remove(withSuffix(corrupt, side), ec);
        if (fs::exists(withSuffix(file, side), ec)) {
            fs::rename(withSuffix(file, side), withSuffix(corrupt, side), ec);
            if (ec) fs::remove(withSuffix(file, side), ec);
        }
    }
    fs::remove(withSuffix(file, "-shm"), ec);
    return true;
}

// Why the path cannot hold a store before SQLite is asked (it would say only "unable to open
// database file" or fail on its first read), or nothing.
std::optional<std::string> unusable(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    switch (status.type()) {
        case fs::file_type::regular: return std::nullopt;
        case fs::file_type::not_found:
            if (fs::is_symlink(file, ec)) {
                const fs::path target = fs::read_symlink(file, ec);
                const fs::path dir = (target.is_absolute() ? target : file.parent_path() / target).parent_path();
                if (!fs::is_directory(dir, ec)) return "it links to " + target.string() + ", whose directory is missing";
            }
            return std::nullopt;  // made on first open
        case fs::file_type::none: return std::nullopt;  // could not tell; SQLite will say why
        default: return std::string("it is ") + describeFileType(status.type());
    }
}

}  // namespace

struct PrefDatabase {
    ~PrefDatabase() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_close_v2(db);  // checkpoints the log into the file when this is the last connection
    }

    bool exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    std::string error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }

    fs::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
};

namespace {

struct Opened {
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
    int unreadableRows = 0;
    std::vector<std::string> nullFloats;  // keys whose float was stored as NULL (a NaN)
};

// Kind and value of one row, or nothing when the row cannot be used.
std::optional<std::variant<int, float, std::string>> readValue(sqlite3_stmt* s) {
    const int type = sqlite3_column_type(s, 2);
    switch (sqlite3_column_int64(s, 1)) {
        case 0: {
            if (type != SQLITE_INTEGER) break;
            const std::int64_t v = sqlite3_column_int64(s, 2);
            if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) break;
            return static_cast<int>(v);
        }
        case 1:
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) break;
            return toFloat(sqlite3_column_double(s, 2));
        case 2:
            if (type != SQLITE_TEXT) break;
            return columnText(s, 2);
        default:
            break;
    }
    return std::nullopt;
}

template <class Map>
Opened openDatabase(PrefDatabase& d, const fs::path& file, Map& values) {
    Opened out;
    auto fail = [&](int rc) {
        out.status = classify(rc);
        out.reason = d.error();
        return out;
    };
    d.file = file;
    int rc = sqlite3_open_v2(file.c_str(), &d.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        out.reason = d.error();  // the file could not even be opened: nothing to blame it for
        return out;
    }
    // Nothing is written before the file has proved usable, so a damaged one is moved aside as found.
    // The store is small: checking every page is cheap and catches damage that would otherwise
    // surface as a failing commit in the middle of play.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(d.db, "PRAGMA quick_check", -1, &check, nullptr);  // first read of the header
    if (rc == SQLITE_OK) rc = sqlite3_step(check);
    const std::string verdict = rc == SQLITE_ROW ? columnText(check, 0) : "ok";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        out.status = OpenStatus::Damaged;
        out.reason = verdict;
        return out;
    }

    if ((rc = sqlite3_exec(d.db, kCreateTable, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    sqlite3_stmt* select = nullptr;
    if ((rc = sqlite3_prepare_v2(d.db, kSelectAll, -1, &select, nullptr)) != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        auto value = readValue(select);
        const bool isNullFloat = sqlite3_column_int64(select, 1) == 1 && sqlite3_column_type(select, 2) == SQLITE_NULL;
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            ++out.unreadableRows;
        } else if (value) {
            values.insert_or_assign(columnText(select, 0), typename Map::mapped_type{std::move(*value)});
        } else if (isNullFloat) {  // a stored NaN: the key reads as its default again
            out.nullFloats.push_back(columnText(select, 0));
        } else {
            ++out.unreadableRows;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);
    if ((rc = sqlite3_prepare_v2(d.db, kUpsert, -1, &d.upsert, nullptr)) != SQLITE_OK) return fail(rc);

    // WAL with synchronous=NORMAL: a commit is a plain append to the log with no fsync, and a
    // killed process still keeps every commit. Only a power cut may drop the last commits, and
    // the file stays consistent.
    if ((rc = sqlite3_exec(d.db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_exec(d.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(d.db, "BEGIN", -1, &d.begin, nullptr)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_prepare_v2(d.db, "COMMIT", -1, &d.commit, nullptr)) != SQLITE_OK) return fail(rc);
    // Start the log now, while the program opens: the first commit of a run creates and syncs it,
    // which would otherwise land in a frame. Best effort: a store that cannot take it says so at
    // its first commit.
    sqlite3_exec(d.db, "PRAGMA user_version=0", nullptr, nullptr, nullptr);
    out.status = OpenStatus::Ok;
    return out;
}

}  // namespace

PrefStore::PrefStore(Log* log, std::unique_ptr<PrefDatabase> db) : log_(log), db_(std::move(db)) {}

PrefStore::~PrefStore() { commit(); }

std::unique_ptr<PrefStore> PrefStore::inMemory() { return std::unique_ptr<PrefStore>(new PrefStore(nullptr, nullptr)); }

std::unique_ptr<PrefStore> PrefStore::openFile(const fs::path& file, Log& log) {
    const std::string name = file.string();
    const std::string notSaved = "; preferences will not be saved this run";
    auto attempt = [&](Map& values, Opened& opened) {
        auto db = std::make_unique<PrefDatabase>();
        opened = openDatabase(*db, file, values);
        return db;
    };

    if (auto why = unusable(file)) {
        log.error("preferences: cannot use " + name + " (" + *why + ")" + notSaved);
        return inMemory();
    }
    Map values;
    Opened opened;
    auto db = attempt(values, opened);
    if (opened.status == OpenStatus::Damaged) {
        db.reset();  // close before moving the file
        std::string why;
        if (!moveAside(file, why)) {
            log.error("preferences: " + name + " is damaged (" + opened.reason + ") and could not be moved aside (" +
                      why + ")" + notSaved);
            return inMemory();
        }
        log.error("preferences: " + name + " is damaged (" + opened.reason + "); moved it to " + name +
                  ".corrupt and started with fresh preferences");
        values.clear();
        db = attempt(values, opened);
    }
    if (opened.status != OpenStatus::Ok) {
        log.error("preferences: cannot use " + name + " (" + opened.reason + ")" + notSaved);
        return inMemory();
    }
    if (opened.unreadableRows > 0) {
        log.warning("preferences: ignored " + std::to_string(opened.unreadableRows) + " unreadable entries in " + name);
    }
    auto store = std::unique_ptr<PrefStore>(new PrefStore(&log, std::move(db)));
    store->values_ = std::move(values);
    store->storedNaN_.insert(opened.nullFloats.begin(), opened.nullFloats.end());
    return store;
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second.value);
    return v ? *v : defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
    const auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second.value);
    return v ? *v : defaultValue;
}

bool PrefStore::holdsNaN(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return storedNaN_.find(key) != storedNaN_.end();
    const float* v = std::get_if<float>(&it->second.value);
    return v && std::isnan(*v);
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second.value);
    return v ? *v : std::string(defaultValue);
}

void PrefStore::setInt(std::string_view key, int value) { set(key, value); }
void PrefStore::setFloat(std::string_view key, float value) { set(key, value); }
void PrefStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PrefStore::set(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), Slot{std::move(value)}).first;
    } else if (it->second.value == value) {
        return;  // the flags the game sets to 1 on every visit cost nothing
    } else {
        it->second.value = std::move(value);
    }
    ++revision_;
    if (db_ && !it->second.dirty) {
        it->second.dirty = true;
        dirty_.push_back(it);
    }
}

void PrefStore::abandon() {
    for (const auto& it : dirty_) it->second.dirty = false;
    dirty_.clear();
    db_.reset();
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<PrefEntry> PrefStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (const auto& [key, slot] : values_) {
        PrefEntry e{key, static_cast<PrefEntry::Kind>(slot.value.index()), 0, 0.0f, {}};
        if (const int* i = std::get_if<int>(&slot.value)) e.intValue = *i;
        if (const float* f = std::get_if<float>(&slot.value)) e.floatValue = *f;
        if (const std::string* s = std::get_if<std::string>(&slot.value)) e.stringValue = *s;
        out.push_back(std::move(e));
    }
    return out;
}

const fs::path& PrefStore::file() const {
    static const fs::path none;
    return db_ ? db_->file : none;
}

bool PrefStore::commit() {
    if (dirty_.empty()) return true;  // every frame without a write ends here
    PrefDatabase& d = *db_;

    auto bindAndStep = [&](const std::string& key, const Value& value) {
        sqlite3_stmt* s = d.upsert;
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // NaN is stored as NULL and reads back as the default; infinities are kept as they are.
            if (std::isnan(*f)) sqlite3_bind_null(s, 3);
            else sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text(s, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc == SQLITE_DONE;
    };
    auto stepOnce = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    };

    bool ok = stepOnce(d.begin);
    for (std::size_t i = 0; ok && i < dirty_.size(); ++i) ok = bindAndStep(dirty_[i]->first, dirty_[i]->second.value);
    if (ok) ok = stepOnce(d.commit);

    if (!ok) {
        const std::string reason = d.error();
        if (!sqlite3_get_autocommit(d.db)) d.exec("ROLLBACK");
        if (!commitFailing_) {
            log_->error("preferences: could not save " + changes(dirty_.size()) + " to " +
                        d.file.string() + " (" + reason + "); keeping them and retrying");
        }
        commitFailing_ = true;
        lastCommitError_ = reason;
        return false;
    }
    for (auto it : dirty_) it->second.dirty = false;
    dirty_.clear();
    if (commitFailing_) {
        log_->info("preferences: saving to " + d.file.string() + " works again");
        commitFailing_ = false;
        lastCommitError_.clear();
    }
    return true;
}

}  // namespace engine
