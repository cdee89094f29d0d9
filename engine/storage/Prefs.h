#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The device's stored key-value settings. Every read and write goes to memory; commit() carries what
// changed since the last commit to the SQLite file in one transaction, so the file only ever holds
// whole frames. Main thread only.
class Prefs {
public:
    struct OpenResult {
        bool ok = false;         // a usable save is open (a fresh one after a recovery counts as ok)
        bool recovered = false;  // the old file was corrupt/unreadable and was moved aside
        std::string movedTo;     // where the old file now is (same folder, renamed, never deleted)
        std::string message;     // plain words for the player when recovered or failed, "" otherwise
    };

    enum class ValueType { None, Int, Float, String };

    Prefs();   // starts in memory only (no file): tests and tools
    ~Prefs();  // closes; does NOT commit (the App commits first)
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Replaces what is in memory with the file's keys (uncommitted changes are dropped). Creates the
    // folders and the file if missing. On a failure the Prefs keeps working in memory only.
    OpenResult open(const std::string& path);
    void close();  // drops the connection without committing; the values stay readable in memory
    bool isOpen() const;
    const std::string& path() const;  // the open file, "" when in memory only

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    ValueType typeOf(const std::string& key) const;  // None when the key is absent

    // Writes every change since the last commit in ONE transaction. On failure returns false, sets
    // lastError() and keeps the changes for the next commit. With no file it only forgets them.
    bool commit();
    std::size_t pendingChanges() const;     // keys changed since the last commit, +1 for a DeleteAll
    const std::string& lastError() const;   // "" when the last commit/open went well
    std::vector<std::string> keys() const;  // sorted

private:
    using Value = std::variant<int, float, std::string>;
    enum class Attach { Ok, Corrupt, Failed };

    void set(const std::string& key, Value value);
    Attach attach(const std::string& file, std::string& detail);
    Attach readSchema(bool& fresh, std::string& detail);
    Attach load(std::string& detail);
    bool prepareStatements(std::string& detail);
    bool writePending();
    void detach();

    std::unordered_map<std::string, Value> values_;
    std::unordered_set<std::string> dirty_;       // keys to upsert (present) or delete (absent) on commit
    std::unordered_set<std::string> unreadable_;  // rows in the file that could not be loaded
    bool clearAll_ = false;                       // a DeleteAll is waiting for the next commit

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commitTx_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;

    std::string path_;
    std::string lastError_;
};

}  // namespace engine
