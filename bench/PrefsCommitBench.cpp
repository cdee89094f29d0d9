// What the end-of-frame commit of the stored settings costs, against writing each value on its own as
// SQLite's autocommit would (one transaction per write), with the same journal settings; and how many
// bytes a task completion writes to the save, against rewriting the whole save as a settings file.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/BenchGame.h"
#include "engine/core/App.h"
#include "engine/storage/Prefs.h"
#include "game/progression/Task.h"
#include "game/progression/TasksController.h"

namespace {

// A temp folder for one benchmark, removed with its files when the benchmark ends.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    bool ok() const { return !path_.empty(); }
    std::string file(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

std::vector<std::string> keyNames(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("PROGRESS_" + std::to_string(i));
    return keys;
}

// One frame: `n` keys set to new values in memory, then the one commit. The save already holds the keys,
// as a running game's does, so the frame updates rows.
void BM_PrefsFrameCommit(benchmark::State& state) {
    const std::vector<std::string> keys = keyNames(static_cast<int>(state.range(0)));
    BenchFolder dir;
    engine::Prefs prefs;
    if (!dir.ok() || !prefs.open(dir.file("prefs.db")).ok) {
        state.SkipWithError("cannot create the save");
        return;
    }
    for (const std::string& key : keys) prefs.SetInt(key, 0);
    prefs.commit();
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const std::string& key : keys) prefs.SetInt(key, frame);
        if (!prefs.commit()) {
            state.SkipWithError(prefs.lastError().c_str());
            break;
        }
    }
    prefs.close();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same writes through a plain connection: one INSERT OR REPLACE per key, each its own transaction.
void BM_SqliteAutocommitEachWrite(benchmark::State& state) {
    const std::vector<std::string> keys = keyNames(static_cast<int>(state.range(0)));
    BenchFolder dir;
    sqlite3* db = nullptr;
    sqlite3_stmt* write = nullptr;
    const bool ready =
        dir.ok() && sqlite3_open(dir.file("prefs.db").c_str(), &db) == SQLITE_OK &&
        sqlite3_exec(
            db,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;",
            nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, 1, ?2)", -1, &write,
                           nullptr) == SQLITE_OK;
    auto writeAll = [&](int value) {
        for (const std::string& key : keys) {
            sqlite3_bind_text(write, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(write, 2, value);
            const int rc = sqlite3_step(write);
            sqlite3_reset(write);
            if (rc != SQLITE_DONE) return false;
        }
        return true;
    };
    if (!ready || !writeAll(0)) {
        state.SkipWithError(db ? sqlite3_errmsg(db) : "cannot create the database");
    } else {
        int frame = 0;
        for (auto _ : state) {
            if (!writeAll(++frame)) {
                state.SkipWithError(sqlite3_errmsg(db));
                break;
            }
        }
    }
    sqlite3_finalize(write);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Bytes this process has handed to write() so far: the save's log and file, as nothing else is written.
long long bytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    long long value = 0;
    while (io >> name >> value)
        if (name == "wchar:") return value;
    return -1;
}

int openTasks() {
    int open = 0;
    for (Task* task : TasksController::tasks())
        if (task && task->active()) ++open;
    return open;
}

// The save written out whole, one "key=value" line a setting: what a settings file that is rewritten
// on every save writes each time, at the least.
long long wholeSaveAsSettingsFile(engine::Prefs& prefs) {
    using Type = engine::Prefs::ValueType;
    long long bytes = 0;
    for (const std::string& key : prefs.keys()) {
        const Type type = prefs.typeOf(key);
        const std::string value = type == Type::Int     ? std::to_string(prefs.GetInt(key))
                                  : type == Type::Float ? std::to_string(prefs.GetFloat(key))
                                                        : prefs.GetString(key);
        bytes += static_cast<long long>(key.size() + value.size() + 2);
    }
    return bytes;
}

// One story task completed (the debug completion of the first open one) and the two seconds after it,
// in which its rewards, the next tasks and the room's bar are stored.
void BM_SaveBytesPerTaskCompletion(benchmark::State& state) {
    bench_support::BenchGame game;
    if (!game.booted() || bytesWritten() < 0) {
        state.SkipWithError(game.booted() ? "no /proc/self/io to read" : "the main scene did not come up");
        return;
    }
    game.app->advance(5);
    long long idle = bytesWritten();
    game.app->advance(2);
    idle = bytesWritten() - idle;  // what two seconds write without a completion
    long long written = 0;
    long long completed = 0;
    for (auto _ : state) {
        if (openTasks() == 0) {
            state.SkipWithError("no open task left to complete");
            break;
        }
        const long long before = bytesWritten();
        TasksController::instance()->taskCompleteCheat();
        game.app->advance(2);
        written += bytesWritten() - before - idle;
        ++completed;
    }
    if (completed == 0) return;
    const long long whole = wholeSaveAsSettingsFile(game.app->prefs());
    state.counters["bytes_per_task"] = static_cast<double>(written) / static_cast<double>(completed);
    state.counters["settings_file_bytes"] = static_cast<double>(whole);
    state.counters["keys"] = static_cast<double>(game.app->prefs().keys().size());
}
BENCHMARK(BM_SaveBytesPerTaskCompletion)->Iterations(6)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PrefsFrameCommit)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SqliteAutocommitEachWrite)->Arg(1)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
