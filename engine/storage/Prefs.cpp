/*
 * Keeps settings in a hash map and mirrors them to an SQLite table. open() attaches the file: it
 * is checked, its layout compared and its rows loaded into values_; a save judged corrupt is
 * renamed aside and a fresh one is attached in its place. Setters and deletes change values_ and
 * note the key in dirty_ (or set clearAll_), and commit() later turns those notes into one
 * transaction, using statements prepared while attaching. The notes are dropped after the write
 * succeeds, so a failed commit can be repeated. Without a connection the same calls work on memory
 * alone.
 */
#include "engine/storage/Prefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Tags of the `type` column.
constexpr int kTagInt = 1;
constexpr int kTagFloat = 2;  // the value holds the float's 32 bits, so it reads back bit for bit (-0, NaN)
constexpr int kTagString = 3;

constexpr int kSchemaVersion = 1;  // PRAGMA user_version of a save this code wrote

// A commit waits this long for a lock someone else holds, then fails and is retried at the next frame.
constexpr int kBusyTimeoutMs = 50;

// The table and the version number are written in one transaction, so a save interrupted here
// still reads as empty (no objects, version 0) and is set up again at the next open. The 1 must
// match kSchemaVersion, or readSchema() would reject the save at the next start.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Files SQLite keeps beside the save; they go with it, or a stale log would be replayed into the new save.
constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

using StatementPtr = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

bool isCorruption(int rc) {
    // attach() turns on extended result codes, which keep the primary code in the low byte:
    // SQLITE_CORRUPT_VTAB is 267, and 267 & 0xff is 11, SQLITE_CORRUPT. Without the mask such a
    // code would count as Failed and the save would not be moved aside.
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// The handle is null when sqlite3_open_v2 could not allocate one, so there is no connection to
// ask. Call this before the next call on the same connection, which may replace the message.
std::string errorText(sqlite3* db, const std::string& what) {
    return what + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
}

std::string columnBytes(sqlite3_stmt* st, int col) {
    const void* p = sqlite3_column_type(st, col) == SQLITE_BLOB ? sqlite3_column_blob(st, col)
                                                                : sqlite3_column_text(st, col);
    // The length is read after the pointer, because fetching a value as text may convert it and
    // the count must describe the converted form. Using the count also keeps strings with embedded
    // zero bytes whole. NULL and an empty blob give a null pointer, hence the empty string.
    const int n = sqlite3_column_bytes(st, col);
    return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

// Steps a statement to its end and leaves it reset for the next use.
int runToEnd(sqlite3_stmt* st) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    // The outcome is already in rc, so the reset cannot hide it. writePending() binds strings
    // without copying them (SQLITE_STATIC), so the bindings are dropped before those strings can
    // change or go away.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

StatementPtr prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    // On failure raw is null and unique_ptr skips the deleter, so callers need to look at rc
    // alone. On success the statement is finalized on every way out of the caller's scope.
    return StatementPtr(raw, sqlite3_finalize);
}

// The first column of the first row of `sql`, or an error code.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    int rc = SQLITE_OK;
    StatementPtr st = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        out = columnBytes(st.get(), 0);
        return SQLITE_OK;
    }
    // A statement without rows counts as success and leaves `out` as the caller set it. For the
    // journal mode that means an empty string, which attach() treats as "not WAL".
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int queryInt(sqlite3* db, const char* sql, sqlite3_int64& out) {
    int rc = SQLITE_OK;
    StatementPtr st = prepare(db, sql, rc);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(st.get(), 0);
        return SQLITE_OK;
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool exists(const std::string& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link still counts as a taken name.
    return fs::exists(fs::symlink_status(p, ec));
}

std::string localStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    // The stamp only resolves seconds, so two saves moved aside within one second share it; the
    // counter in moveAside() tells them apart.
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Renames an unreadable save (and SQLite's files beside it) to "<name>.corrupt-<stamp>[-n]".
bool moveAside(const std::string& file, std::string& movedTo, std::string& detail) {
    const std::string base = file + ".corrupt-" + localStamp();
    std::string target = base;
    // The "-wal" name is tested too, since a rename would silently replace a log left by an
    // earlier rescue. The first name has no number and the following ones are "-2", "-3" and so
    // on.
    for (int n = 2; exists(target) || exists(target + "-wal"); ++n) {
        if (n > 10000) {
            detail = "no free name to move " + file + " aside";
            return false;
        }
        target = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        detail = "could not move " + file + " aside: " + ec.message();
        return false;
    }
    // Set as soon as the main file has moved, before the sidecars. If one of those fails, open()
    // sees a non-empty movedTo next to a false result and can tell the player where the save went.
    movedTo = target;
    for (const char* suffix : kSidecars) {
        const std::string sidecar = file + suffix;
        if (!exists(sidecar)) continue;
        // The shared-memory index is rebuilt from the log, and an empty log holds nothing: neither is kept.
        if (std::string_view(suffix) == "-shm" || fs::file_size(sidecar, ec) == 0) {
            // When the removal fails, the file is renamed along with the save instead, because it
            // must not stay beside the name the new save will use.
            if (fs::remove(sidecar, ec)) continue;
        }
        // The suffix is appended to the new name because SQLite finds a log by the database's own
        // name; commits that are still only in the log therefore stay with the old save.
        fs::rename(sidecar, target + suffix, ec);
        if (ec) {
            detail = "could not move " + file + suffix + " aside: " + ec.message();
            return false;
        }
    }
    return true;
}

bool sameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    // Comparing with == would treat 0.0 and -0.0 as equal and lose the change, and would treat a
    // NaN as different from itself and rewrite it at every set.
    if (const float* fa = std::get_if<float>(&a))
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    return a == b;
}

}  // namespace

Prefs::Prefs() = default;

Prefs::~Prefs() {
    close();
}

Prefs::OpenResult Prefs::open(const std::string& path) {
    OpenResult result;
    try {
        close();
        values_.clear();
        dirty_.clear();
        unreadable_.clear();
        clearAll_ = false;
        lastError_.clear();

        const std::string playOn = " You can keep playing, but progress will be lost when the game closes.";
        // Every failure after this point leaves the object in the same state: no connection, no
        // values, an empty path_. The technical text goes to lastError_ and the player's wording
        // to the result.
        auto fail = [&](const std::string& detail, const std::string& message) {
            detach();
            values_.clear();
            unreadable_.clear();
            lastError_ = detail;
            result.ok = false;
            result.message = message;
            return result;
        };

        if (path.empty())
            return fail("no save path given", "Your progress cannot be saved on this device." + playOn);
        const fs::path parent = fs::path(path).parent_path();
        std::error_code ec;
        // A bare file name has an empty parent, and there is then no folder to create.
        if (!parent.empty()) fs::create_directories(parent, ec);
        const std::string cannotSave = "Your progress cannot be saved on this device: the save file \"" +
                                       path + "\" could not be created.";
        if (ec)
            return fail("could not create the folder " + parent.string() + ": " + ec.message(),
                        cannotSave + playOn);

        std::string detail;
        Attach outcome = attach(path, detail);
        if (outcome == Attach::Failed)
            return fail(detail, "Your progress cannot be saved on this device: the save file \"" + path +
                                    "\" could not be opened." + playOn);
        if (outcome == Attach::Corrupt) {
            // Copied because moveAside() and the second attach() both overwrite detail. The
            // connection is closed next, before its files are renamed.
            const std::string why = detail;
            detach();
            values_.clear();
            unreadable_.clear();
            lastError_.clear();
            if (!moveAside(path, result.movedTo, detail)) {
                // Never delete a save we cannot read: leave it where it is and play without saving.
                if (!result.movedTo.empty()) {
                    result.recovered = true;
                    return fail(why + "; " + detail, "Your saved game could not be read. It was kept as \"" +
                                                         result.movedTo +
                                                         "\", but a new save could not be started." + playOn);
                }
                return fail(why + "; " + detail,
                            "Your saved game could not be read, and it was left untouched at \"" + path +
                                "\"." + playOn);
            }
            result.recovered = true;
            const std::string kept =
                "Your saved game could not be read. The old save was kept as \"" + result.movedTo + "\".";
            // The old name is free now, so this attach creates an empty save. It is tried once: a
            // second Corrupt is reported as a failure rather than starting another rescue.
            if (attach(path, detail) != Attach::Ok)
                return fail(why + "; new save: " + detail,
                            kept + " A new save could not be created." + playOn);
            result.message = kept + " A new game starts now.";
            // The reason is kept even though open() succeeds, so lastError() is not empty after a
            // recovery.
            lastError_ = why;
        }
        path_ = path;
        result.ok = true;
    } catch (...) {
        detach();
        values_.clear();
        result.ok = false;
        lastError_ = "open failed: out of memory";
        result.message = "Your progress cannot be saved on this device right now.";
    }
    return result;
}

// Opens `file` and loads it into memory. Corrupt means the file exists but is not a save we can read:
// the caller moves it aside. Failed means the file could not be used at all and must be left alone.
Prefs::Attach Prefs::attach(const std::string& file, std::string& detail) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can hand back a connection even when opening fails, and the message is read from
        // it. It stays in db_ until the caller's detach() closes it.
        detail = errorText(db_, "cannot open " + file);
        return Attach::Failed;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // Until the file is accepted, closing must not checkpoint into it: a rejected save is kept as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto classify = [&](int code, const std::string& what) {
        detail = errorText(db_, what);
        return isCorruption(code) ? Attach::Corrupt : Attach::Failed;
    };

    {
        // Opening does not read the file, so this is the first step that notices a file that is no
        // database. The block finalizes the statement before the journal mode changes, as SQLite
        // refuses to switch to WAL while another statement is still running.
        StatementPtr check = prepare(db_, "PRAGMA integrity_check", rc);
        if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
        if (rc == SQLITE_ROW) {
            const std::string verdict = columnBytes(check.get(), 0);
            if (verdict != "ok") {
                detail = "integrity check failed: " + verdict;
                return Attach::Corrupt;
            }
            rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK) return classify(rc, "cannot read " + file);
    }
    // SQLITE_OPEN_READWRITE falls back to read-only access on a write-protected file and still
    // reports success, so this has to be asked separately.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        detail = file + " can only be read, not written";
        return Attach::Failed;
    }

    bool fresh = false;
    Attach schema = readSchema(fresh, detail);
    if (schema != Attach::Ok) return schema;

    // WAL with synchronous=NORMAL: a commit reaches the log before commit() returns, and recovery keeps
    // only whole, checksummed transactions, so a killed process leaves the last committed frame whole.
    // It does not cover a power cut or an OS crash: the newest commits may then be lost (the file stays
    // consistent, only older). FULL would cost an fsync every frame.
    std::string mode;
    rc = queryText(db_, "PRAGMA journal_mode = WAL", mode);
    if (rc != SQLITE_OK) return classify(rc, "cannot set the journal of " + file);
    // Where WAL is not available the rollback journal with FULL gives the same whole-or-nothing commits.
    rc = sqlite3_exec(db_, mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc, "cannot set the sync mode of " + file);
    if (fresh) {
        rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            // classify() reads the message first, because the rollback would replace it. The
            // rollback is needed when the script stopped after its BEGIN, which leaves the
            // transaction open.
            const Attach a = classify(rc, "cannot create the settings table in " + file);
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return a;
        }
    }
    // Preparing resolves table and column names, so this must follow the creation of the table in
    // a fresh file.
    if (!prepareStatements(detail)) return Attach::Failed;
    const Attach loaded = load(detail);
    if (loaded != Attach::Ok) return loaded;
    // The save is accepted, so closing may fold the log back into the main file again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Attach::Ok;
}

Prefs::Attach Prefs::readSchema(bool& fresh, std::string& detail) {
    sqlite3_int64 objects = 0;
    sqlite3_int64 version = 0;
    int rc = queryInt(db_, "SELECT count(*) FROM sqlite_schema", objects);
    if (rc == SQLITE_OK) rc = queryInt(db_, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) {
        detail = errorText(db_, "cannot read the layout of the save");
        return isCorruption(rc) ? Attach::Corrupt : Attach::Failed;
    }
    // A file that was just created, or an empty one, has neither objects nor a version. A database
    // with tables but version 0 is not fresh: it fails the version test below and is moved aside,
    // not written into.
    if (objects == 0 && version == 0) {
        fresh = true;
        return Attach::Ok;
    }
    if (version != kSchemaVersion) {
        detail = "the save has layout version " + std::to_string(version) + ", expected " +
                 std::to_string(kSchemaVersion);
        return Attach::Corrupt;
    }
    StatementPtr columns = prepare(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", rc);
    std::vector<std::string> names;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW)
            names.push_back(columnBytes(columns.get(), 0));
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        detail = errorText(db_, "cannot read the layout of the save");
        return isCorruption(rc) ? Attach::Corrupt : Attach::Failed;
    }
    // A missing table yields no rows and so an empty list, which fails here as well. The order
    // counts too, as the query sorts by column position.
    if (names != std::vector<std::string>{"key", "type", "value"}) {
        detail = "the save has no settings table of the expected layout";
        return Attach::Corrupt;
    }
    return Attach::Ok;
}

Prefs::Attach Prefs::load(std::string& detail) {
    int rc = SQLITE_OK;
    StatementPtr rows = prepare(db_, "SELECT key, type, value FROM prefs", rc);
    std::size_t skipped = 0;
    std::string notes;
    auto skip = [&](const std::string& key, const std::string& why) {
        // The row stays in the file, and remembering its key lets DeleteKey() and DeleteAll()
        // still remove it. Getters and HasKey() treat the key as absent, and setting it replaces
        // the row.
        unreadable_.insert(key);
        if (++skipped <= 5) notes += (skipped > 1 ? ", \"" : " \"") + key + "\" (" + why + ")";
    };
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* st = rows.get();
            std::string key = columnBytes(st, 0);
            const sqlite3_int64 tag =
                sqlite3_column_type(st, 1) == SQLITE_INTEGER ? sqlite3_column_int64(st, 1) : -1;
            const int stored = sqlite3_column_type(st, 2);
            if (stored == SQLITE_NULL) {
                skip(key, "no value");
                continue;
            }
            const sqlite3_int64 number = sqlite3_column_int64(st, 2);
            // The range is tested before the cast, which would otherwise silently change the
            // number: 3000000000 with the int tag is skipped instead of loading as a negative
            // value.
            if (tag == kTagInt && stored == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
                number <= std::numeric_limits<int>::max()) {
                values_.insert_or_assign(std::move(key), static_cast<int>(number));
            } else if (tag == kTagFloat && stored == SQLITE_INTEGER && number >= 0 &&
                       number <= std::numeric_limits<std::uint32_t>::max()) {
                // Undoes the bit_cast in writePending(): 1.0f is stored as the integer 1065353216
                // and comes back as exactly 1.0f.
                values_.insert_or_assign(std::move(key),
                                         std::bit_cast<float>(static_cast<std::uint32_t>(number)));
            } else if (tag == kTagString && (stored == SQLITE_TEXT || stored == SQLITE_BLOB)) {
                values_.insert_or_assign(std::move(key), columnBytes(st, 2));
            } else if (tag == kTagInt || tag == kTagFloat || tag == kTagString) {
                skip(key, "value does not fit its type");
            } else {
                skip(key, "unknown type " + std::to_string(tag));
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) {
        detail = errorText(db_, "cannot read the stored settings");
        values_.clear();
        unreadable_.clear();
        return isCorruption(rc) ? Attach::Corrupt : Attach::Failed;
    }
    // Skipped rows do not fail the load; they are only reported. With 7 of them the text gives the
    // count 7, names the first five and ends in ", ...".
    if (skipped > 0)
        lastError_ = "skipped " + std::to_string(skipped) +
                     " stored value(s) that could not be read:" + notes + (skipped > 5 ? ", ..." : "");
    return Attach::Ok;
}

bool Prefs::prepareStatements(std::string& detail) {
    struct Entry {
        sqlite3_stmt** slot;
        const char* sql;
    };
    const Entry entries[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commitTx_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_,
         "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM prefs"},
    };
    for (const Entry& e : entries) {
        // These statements live as long as the connection, which the persistent flag tells SQLite.
        // If one fails, the slots already filled are released by detach().
        if (sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.slot, nullptr) != SQLITE_OK) {
            detail = errorText(db_, std::string("cannot prepare \"") + e.sql + "\"");
            return false;
        }
    }
    return true;
}

void Prefs::detach() {
    for (sqlite3_stmt** st : {&begin_, &commitTx_, &rollback_, &upsert_, &erase_, &eraseAll_}) {
        // Finalizing null does nothing, so this also works after an attach that stopped halfway,
        // and when called twice. The statements go before the connection, since sqlite3_close_v2
        // keeps a connection alive while statements on it remain.
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Prefs::close() {
    detach();
    path_.clear();
}

bool Prefs::isOpen() const {
    return db_ != nullptr;
}

const std::string& Prefs::path() const {
    return path_;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A value of another type gives the default and is not converted: after SetFloat("a", 2.0f),
    // GetInt("a", 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

void Prefs::SetInt(const std::string& key, int value) {
    set(key, value);
}

void Prefs::SetFloat(const std::string& key, float value) {
    set(key, value);
}

void Prefs::SetString(const std::string& key, const std::string& value) {
    set(key, value);
}

void Prefs::set(const std::string& key, Value value) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(key, std::move(value));
    } else {
        // A change of type is a change even when the numbers agree, because sameValue() compares
        // the variant index first.
        if (sameValue(it->second, value)) return;  // the same value again is no change to write
        it->second = std::move(value);
    }
    dirty_.insert(key);
}

bool Prefs::HasKey(const std::string& key) const {
    return values_.count(key) > 0;
}

void Prefs::DeleteKey(const std::string& key) {
    // A key that was set and deleted between two commits is noted too; its DELETE then simply
    // matches no row. A key that is neither loaded nor unreadable leaves nothing to write.
    if (values_.erase(key) > 0 || unreadable_.count(key) > 0) dirty_.insert(key);
}

void Prefs::DeleteAll() {
    // With nothing in memory and nothing pending, the file is already empty.
    if (!values_.empty() || !dirty_.empty() || !unreadable_.empty()) clearAll_ = true;
    // Notes made before the wipe are covered by it, so they are dropped. Keys set afterwards are
    // noted again and written after the wipe. unreadable_ stays until the commit succeeds, as
    // those rows are still in the file.
    values_.clear();
    dirty_.clear();
}

Prefs::ValueType Prefs::typeOf(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return ValueType::None;
    switch (it->second.index()) {
        case 0:
            return ValueType::Int;
        case 1:
            return ValueType::Float;
        default:
            return ValueType::String;
    }
}

bool Prefs::commit() {
    if (pendingChanges() == 0) {
        lastError_.clear();
        return true;
    }
    bool ok = !db_;  // in memory only there is nowhere to write: the changes are simply accepted
    if (db_) {
        try {
            ok = writePending();
        } catch (...) {
            lastError_ = "commit failed: out of memory";
            // An open transaction would make the next BEGIN fail, and with it each later commit.
            if (!sqlite3_get_autocommit(db_)) runToEnd(rollback_);
            ok = false;
        }
    }
    if (!ok) return false;
    if (clearAll_) unreadable_.clear();
    // These rows have now been replaced or deleted, so they no longer count as unreadable.
    for (const std::string& key : dirty_) unreadable_.erase(key);
    dirty_.clear();
    clearAll_ = false;
    lastError_.clear();
    return true;
}

bool Prefs::writePending() {
    auto fail = [&](const std::string& what) {
        lastError_ = errorText(db_, what);  // read the message before the rollback replaces it
        if (!sqlite3_get_autocommit(db_)) runToEnd(rollback_);
        return false;
    };
    // IMMEDIATE takes the write lock at once, so a busy file is noticed here, before any row is
    // written.
    if (runToEnd(begin_) != SQLITE_OK) return fail("commit could not start");
    // The wipe runs before the single keys; the other way round it would delete values set after
    // DeleteAll().
    if (clearAll_ && runToEnd(eraseAll_) != SQLITE_OK) return fail("commit could not clear the settings");
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        // What happens to a key is decided by its presence in values_ now, not by the call that
        // noted it, so several changes to one key cost a single statement.
        sqlite3_stmt* st = it == values_.end() ? erase_ : upsert_;
        // The key is bound without a copy, which holds because dirty_ is not modified until the
        // statement has run and its bindings are cleared.
        int rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (rc == SQLITE_OK && it != values_.end()) {
            const Value& v = it->second;
            if (const int* i = std::get_if<int>(&v)) {
                rc = sqlite3_bind_int(st, 2, kTagInt);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int64(st, 3, *i);
            } else if (const float* f = std::get_if<float>(&v)) {
                rc = sqlite3_bind_int(st, 2, kTagFloat);
                if (rc == SQLITE_OK) rc = sqlite3_bind_int64(st, 3, std::bit_cast<std::uint32_t>(*f));
            } else {
                const std::string& s = std::get<std::string>(v);
                rc = sqlite3_bind_int(st, 2, kTagString);
                if (rc == SQLITE_OK)
                    rc = sqlite3_bind_text64(st, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
            }
        }
        if (rc == SQLITE_OK) rc = runToEnd(st);
        if (rc != SQLITE_OK) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            return fail("commit could not write \"" + key + "\"");
        }
    }
    if (runToEnd(commitTx_) != SQLITE_OK) return fail("commit failed");
    return true;
}

std::size_t Prefs::pendingChanges() const {
    // DeleteAll() followed by two new keys counts as 3.
    return dirty_.size() + (clearAll_ ? 1 : 0);
}

const std::string& Prefs::lastError() const {
    return lastError_;
}

std::vector<std::string> Prefs::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back(key);
    // The hash map has no defined order, so sorting makes the list repeatable. Skipped rows are
    // not in it.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
