/*
 * Drives Prefs through its public calls and compares three views of the same data: what the
 * getters return from memory, what a second Prefs reads from the file, and what a plain SQLite
 * connection finds or plants there. Values go in through put, snapshot turns the whole content
 * into a comparable map, and reopen stands for the next run of the game and demands a clean open.
 * Changes stay pending until commit, so a test that checks the file has to commit before it
 * reopens. Each fixture test gets its own scratch folder, which is removed with the fixture.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <variant>
#include <vector>

#include "tests/engine/storage/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;
using Stored = std::variant<int, float, std::string>;
using Snapshot = std::map<std::string, std::string>;

// A variant holds one alternative, so exactly one of the three setters runs and the stored type is
// the type of the literal in the test's table.
void put(Prefs& prefs, const std::string& key, const Stored& value) {
    if (const int* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) prefs.SetString(key, *s);
}

// A value as comparable text: the type, then the value (a float by its bits, so -0 and NaN payloads count).
std::string describe(const Stored& value) {
    // The int 5 becomes int 5, 2.5f becomes float 0x40200000 and the string 5 becomes text with
    // quotes around it, so equal-looking values of different types never match. Two NaNs with the
    // same bits do match, which they would not as floats.
    std::ostringstream out;
    if (const int* i = std::get_if<int>(&value)) out << "int " << *i;
    if (const float* f = std::get_if<float>(&value))
        out << "float 0x" << std::hex << std::bit_cast<std::uint32_t>(*f);
    if (const std::string* s = std::get_if<std::string>(&value)) out << "text \"" << *s << '"';
    return out.str();
}

// Everything the Prefs holds, each key read with the getter of its own type.
Snapshot snapshot(const Prefs& prefs) {
    Snapshot all;
    for (const std::string& key : prefs.keys()) {
        switch (prefs.typeOf(key)) {
            case Prefs::ValueType::Int:
                all[key] = describe(prefs.GetInt(key));
                break;
            case Prefs::ValueType::Float:
                all[key] = describe(prefs.GetFloat(key));
                break;
            case Prefs::ValueType::String:
                all[key] = describe(prefs.GetString(key));
                break;
            case Prefs::ValueType::None:
                // describe never produces this text, so a disagreement between keys() and typeOf()
                // fails the comparison instead of passing unseen.
                all[key] = "listed but absent";
                break;
        }
    }
    return all;
}

// A missing file reads as an empty string, not as an error. The damage test depends on this when a
// case has no log beside the save.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The folder must already exist, because ofstream does not create
// folders; that is why tests call create_directories first.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A plain connection beside the Prefs: what another program (or a damaged file) would do to the save.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        // Waits up to a second for a lock held by another connection before giving up with a busy
        // error.
        sqlite3_busy_timeout(db_, 1000);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // sqlite3_exec runs every statement in the string, so callers can join several with
    // semicolons. The error text belongs to SQLite and is released with sqlite3_free, which
    // accepts null.
    void exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Returns the first column of the first row, or -1 when there is no row. The statement has to
    // be finalized, since sqlite3_close refuses to close a connection that still has one open.
    sqlite3_int64 number(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_int64 out = -1;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return out;
    }

private:
    sqlite3* db_ = nullptr;
};

class PrefsTest : public ::testing::Test {
public:
    // The next run of the game: a new Prefs on the same file, which must open it as a good save.
    std::unique_ptr<Prefs> reopen() {
        // Uses EXPECT and not ASSERT, because an ASSERT returns without a value and so compiles
        // only in void functions. The Prefs comes back even after a failed check.
        auto prefs = std::make_unique<Prefs>();
        const Prefs::OpenResult result = prefs->open(save);
        EXPECT_TRUE(result.ok) << result.message;
        EXPECT_FALSE(result.recovered) << result.message;
        EXPECT_EQ(result.message, "");
        return prefs;
    }

    // A save holding `values`, committed and closed.
    void writeSave(const std::map<std::string, Stored>& values) {
        // The Prefs is destroyed on return, so the caller may damage or replace the file
        // afterwards. A failed ASSERT ends only this helper and not the calling test.
        Prefs prefs;
        ASSERT_TRUE(prefs.open(save).ok);
        for (const auto& [key, value] : values) put(prefs, key, value);
        ASSERT_TRUE(prefs.commit()) << prefs.lastError();
    }

    // Matches by prefix, so a log moved along with a save is found too. The order of a directory
    // listing is unspecified; sort before comparing.
    std::vector<std::string> corruptCopies() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(fs::path(save).parent_path()))
            if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0)
                found.push_back(entry.path());
        return found;
    }

    // Must stay declared above save: members are initialized in order of declaration, and save
    // asks dir for its path.
    ScratchFolder dir;
    std::string save = dir.file("saves/prefs.db");  // the folder does not exist yet: open creates it
};

TEST_F(PrefsTest, EveryStoredFormReadsBackExactlyAfterReopen) {
    // Covers the edges of each type: both ends of int, negative zero, the smallest denormal,
    // infinity, a NaN with its own payload, and text with quotes, a backslash and non-ASCII
    // characters.
    const std::map<std::string, Stored> forms = {
        {"COINS", 1250},
        {"LEVEL_LOW", std::numeric_limits<int>::min()},
        {"LEVEL_HIGH", std::numeric_limits<int>::max()},
        {"LAST_ID", -1},
        {"FLAG_ON", static_cast<int>(true)},
        {"FLAG_OFF", static_cast<int>(false)},
        {"SPEED", 0.1f},
        {"NEG_ZERO", -0.0f},
        {"TINY", std::numeric_limits<float>::denorm_min()},
        {"HUGE", std::numeric_limits<float>::max()},
        {"ENDLESS", -std::numeric_limits<float>::infinity()},
        {"ODD_NAN", std::bit_cast<float>(0x7fc01234u)},
        {"RegisterTime", std::string("2026-12-26 04:12:31")},
        {"DAILY_DEALS_IDS", std::string("1,2,3")},
        {"LAST_MATCHES", std::string("")},
        {"userDataLocal", std::string(R"({"name":"Ann \"the\" builder","items":[1,2],"note":"a\nb ✓"})")},
    };
    Snapshot expected;
    for (const auto& [key, value] : forms) expected[key] = describe(value);

    Prefs prefs;
    const Prefs::OpenResult result = prefs.open(save);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(prefs.isOpen());
    EXPECT_EQ(prefs.path(), save);
    EXPECT_TRUE(fs::exists(save));
    for (const auto& [key, value] : forms) put(prefs, key, value);
    EXPECT_EQ(snapshot(prefs), expected) << "visible before the commit";
    // Each of the 16 keys was set once in an empty save, so the count equals the size of the
    // table.
    EXPECT_EQ(prefs.pendingChanges(), forms.size());
    ASSERT_TRUE(prefs.commit()) << prefs.lastError();
    EXPECT_EQ(prefs.pendingChanges(), 0u);
    EXPECT_EQ(prefs.lastError(), "");

    // The first Prefs is still open here, so its commit must be visible to a second one on the
    // same file.
    EXPECT_EQ(snapshot(*reopen()), expected);
}

TEST_F(PrefsTest, WrongGetterGivesTheDefaultAndASetOfAnotherTypeReplacesTheType) {
    const Stored stored[] = {5, 2.5f, std::string("5")};
    Prefs prefs;
    ASSERT_TRUE(prefs.open(save).ok);
    // The key names the stored form, for example as int 5 or as float 0x40200000, and the lines
    // further down use these names literally.
    for (const Stored& value : stored) put(prefs, "as " + describe(value), value);
    ASSERT_TRUE(prefs.commit());

    const std::unique_ptr<Prefs> reopened = reopen();
    // Runs the same checks on the Prefs that wrote the values and on one that loaded them, so
    // memory and file must answer alike.
    for (const Prefs* p : {static_cast<const Prefs*>(&prefs), static_cast<const Prefs*>(reopened.get())}) {
        for (const Stored& value : stored) {
            const std::string key = "as " + describe(value);
            SCOPED_TRACE(key);
            EXPECT_EQ(p->GetInt(key, 77), std::holds_alternative<int>(value) ? 5 : 77);
            EXPECT_EQ(p->GetFloat(key, 7.5f), std::holds_alternative<float>(value) ? 2.5f : 7.5f);
            EXPECT_EQ(p->GetString(key, "dflt"), std::holds_alternative<std::string>(value) ? "5" : "dflt");
            EXPECT_TRUE(p->HasKey(key));
        }
        EXPECT_EQ(p->GetInt("never written", -1), -1);
        EXPECT_FALSE(p->HasKey("never written"));
    }

    // The new type replaces the old value rather than joining it: after this, GetInt falls back to
    // its default although the key once held 5.
    prefs.SetString("as int 5", "now text");
    EXPECT_EQ(prefs.GetInt("as int 5", -1), -1);
    EXPECT_EQ(prefs.GetString("as int 5"), "now text");
    prefs.SetInt("as float 0x40200000", 9);
    ASSERT_TRUE(prefs.commit());
    auto again = reopen();
    EXPECT_EQ(again->typeOf("as int 5"), Prefs::ValueType::String);
    EXPECT_EQ(again->GetInt("as int 5", -1), -1);
    EXPECT_EQ(again->GetFloat("as float 0x40200000", -1.0f), -1.0f);
    EXPECT_EQ(again->GetInt("as float 0x40200000"), 9);
}

TEST_F(PrefsTest, AnyTextIsAKeyAndNothingInItReachesTheSql) {
    // Holds quotes, SQL fragments, a parameter mark, wildcards, multi-byte text and a very long
    // key. The explicit length 10 keeps the zero byte and what follows it; without it the string
    // would end at nul.
    const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "it's",
        "'; DROP TABLE prefs; --",
        "x'); DELETE FROM prefs; --",
        "?1",
        "%_*",
        "  spaced  ",
        "ключ",
        "鍵🔑",
        std::string("nul\0inside", 10),
        std::string(5000, 'k'),
    };
    Prefs prefs;
    ASSERT_TRUE(prefs.open(save).ok);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        prefs.SetString(keys[i], "value of " + keys[i]);
        // A second key with a # appended and another type. None of the 13 keys ends in #, so no
        // two collide and 26 entries result.
        prefs.SetInt(keys[i] + "#", static_cast<int>(i));
    }
    ASSERT_TRUE(prefs.commit()) << prefs.lastError();

    auto again = reopen();
    const std::vector<std::string> listed = again->keys();
    ASSERT_EQ(listed.size(), 2 * keys.size());
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Cut to 40 bytes so that the key of 5000 characters does not flood the output.
        SCOPED_TRACE(keys[i].substr(0, 40));
        EXPECT_EQ(again->GetString(keys[i]), "value of " + keys[i]);
        EXPECT_EQ(again->GetInt(keys[i] + "#", -1), static_cast<int>(i));
    }

    again->DeleteKey("'; DROP TABLE prefs; --");
    again->DeleteKey("");
    ASSERT_TRUE(again->commit()) << again->lastError();
    // Destroys this Prefs first, so that the third one can get the result only from the file.
    again.reset();
    auto third = reopen();
    EXPECT_FALSE(third->HasKey("'; DROP TABLE prefs; --"));
    EXPECT_FALSE(third->HasKey(""));
    EXPECT_TRUE(third->HasKey("'"));
    // Only the exact keys go, 26 - 2 = 24; their partners ending in # stay.
    EXPECT_EQ(third->keys().size(), 2 * keys.size() - 2);
}

// One frame's writes on top of a committed save: memory shows the result at once, and the file holds
// exactly the same after the commit.
TEST_F(PrefsTest, AFramesWritesComeOutTheSameInTheFile) {
    struct Frame {
        const char* name;
        std::function<void(Prefs&)> writes;
        Snapshot expected;
    };
    // Must match the values passed to writeSave in the loop below. The ASSERT on base stops the
    // test if the two drift apart.
    const Snapshot base = {{"a", describe(1)}, {"b", describe(std::string("two"))}, {"c", describe(3.0f)}};
    const std::vector<Frame> frames = {
        {"delete one key", [](Prefs& p) { p.DeleteKey("b"); }, {{"a", describe(1)}, {"c", describe(3.0f)}}},
        {"delete all", [](Prefs& p) { p.DeleteAll(); }, {}},
        {"delete all, then set",
         [](Prefs& p) {
             // b is set again with another type, while a and c must vanish, although the file
             // still holds all three until the commit.
             p.DeleteAll();
             p.SetInt("b", 5);
             p.SetString("d", "new");
         },
         {{"b", describe(5)}, {"d", describe(std::string("new"))}}},
        {"set, then delete all",
         [](Prefs& p) {
             p.SetInt("x", 1);
             p.DeleteAll();
         },
         {}},
        {"delete all, set, delete that key",
         [](Prefs& p) {
             // The committed file has a key a as well, so taking back the new value must not bring
             // the old 1 back.
             p.DeleteAll();
             p.SetInt("a", 9);
             p.DeleteKey("a");
         },
         {}},
        {"delete all twice around sets",
         [](Prefs& p) {
             // The second reset also has to drop the a set between the two, which leaves only c.
             p.DeleteAll();
             p.SetInt("a", 1);
             p.DeleteAll();
             p.SetInt("c", 2);
         },
         {{"c", describe(2)}}},
        {"delete, then set with another type",
         [](Prefs& p) {
             p.DeleteKey("a");
             p.SetString("a", "back");
         },
         {{"a", describe(std::string("back"))}, {"b", describe(std::string("two"))}, {"c", describe(3.0f)}}},
        {"overwrite twice",
         [](Prefs& p) {
             p.SetFloat("a", 1.0f);
             p.SetFloat("a", 1.5f);
         },
         {{"a", describe(1.5f)}, {"b", describe(std::string("two"))}, {"c", describe(3.0f)}}},
    };
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.name);
        std::error_code ec;
        // Starts every case without a save, so nothing from the previous case leaks in.
        fs::remove_all(dir.file("saves"), ec);
        writeSave({{"a", 1}, {"b", std::string("two")}, {"c", 3.0f}});
        auto prefs = reopen();
        ASSERT_EQ(snapshot(*prefs), base);
        frame.writes(*prefs);
        EXPECT_EQ(snapshot(*prefs), frame.expected);
        ASSERT_TRUE(prefs->commit()) << prefs->lastError();
        EXPECT_EQ(prefs->pendingChanges(), 0u);
        // Closes the writer first, so the last comparison sees only what reached the file.
        prefs.reset();
        EXPECT_EQ(snapshot(*reopen()), frame.expected);
    }
}

TEST_F(PrefsTest, UncommittedChangesAreLostOnReopen) {
    writeSave({{"kept", 1}, {"doomed", 2}});
    {
        auto prefs = reopen();
        prefs->SetInt("kept", 100);
        prefs->SetString("fresh", "x");
        prefs->DeleteKey("doomed");
        prefs->close();  // neither close() nor the destructor commits
        EXPECT_FALSE(prefs->isOpen());
        EXPECT_EQ(prefs->GetInt("kept"), 100) << "memory stays readable after close";
    }
    // All three kinds of change are gone: kept is back at 1, doomed is there again and fresh was
    // never stored.
    EXPECT_EQ(snapshot(*reopen()), (Snapshot{{"kept", describe(1)}, {"doomed", describe(2)}}));
}

TEST_F(PrefsTest, NothingIsWrittenWhenNothingChanged) {
    writeSave({{"a", 1}, {"b", 2.0f}, {"c", std::string("three")}});
    auto prefs = reopen();
    RawDb other(save);
    // This number changes for a connection when a different connection commits a change to the
    // file. Values are comparable only within one connection, so other must stay open for all the
    // reads.
    const sqlite3_int64 before = other.number("PRAGMA data_version");

    // Setting the value a key already has, or deleting an absent key, is not a change and must not
    // become pending.
    prefs->SetInt("a", 1);
    prefs->SetFloat("b", 2.0f);
    prefs->SetString("c", "three");
    prefs->DeleteKey("never there");
    EXPECT_EQ(prefs->pendingChanges(), 0u);
    EXPECT_TRUE(prefs->commit());
    EXPECT_EQ(other.number("PRAGMA data_version"), before) << "a commit without changes wrote to the file";

    prefs->SetFloat("b", -2.0f);
    prefs->SetFloat("b", -3.0f);
    prefs->SetInt("d", 4);
    // Counts keys, not calls: b was set twice and d once, which makes 2.
    EXPECT_EQ(prefs->pendingChanges(), 2u);
    prefs->DeleteAll();
    // The reset discards the pending b and d and counts as one change itself; the e set next makes
    // 2.
    EXPECT_EQ(prefs->pendingChanges(), 1u);
    prefs->SetInt("e", 5);
    EXPECT_EQ(prefs->pendingChanges(), 2u);
    EXPECT_TRUE(prefs->commit());
    EXPECT_NE(other.number("PRAGMA data_version"), before);
}

TEST_F(PrefsTest, ACommitThatCannotWriteKeepsItsChangesForTheNextOne) {
    writeSave({{"old", 1}});
    auto prefs = reopen();
    RawDb other(save);
    // Blocks writers but not readers, so the commits below fail while the file can still be
    // examined.
    other.exec("BEGIN IMMEDIATE");  // another writer holds the save's write lock

    prefs->DeleteAll();
    prefs->SetInt("a", 1);
    prefs->SetString("b", "bee");
    EXPECT_FALSE(prefs->commit());
    EXPECT_NE(prefs->lastError(), "");
    // The reset, a and b make 3; the failed commit dropped none of them. Adding c later makes 4.
    EXPECT_EQ(prefs->pendingChanges(), 3u);
    prefs->SetFloat("c", 0.5f);
    EXPECT_FALSE(prefs->commit());
    EXPECT_EQ(prefs->pendingChanges(), 4u);
    EXPECT_EQ(snapshot(*prefs),
              (Snapshot{{"a", describe(1)}, {"b", describe(std::string("bee"))}, {"c", describe(0.5f)}}));
    // The reset is part of the same commit as the new values, so the old key must survive as long
    // as that commit fails.
    EXPECT_EQ(other.number("SELECT count(*) FROM prefs WHERE key = 'old'"), 1) << "nothing half written";

    // Ends the transaction without changing anything, so whatever the file holds afterwards comes
    // from the retried commit.
    other.exec("ROLLBACK");
    EXPECT_TRUE(prefs->commit()) << prefs->lastError();
    EXPECT_EQ(prefs->lastError(), "");
    EXPECT_EQ(prefs->pendingChanges(), 0u);
    prefs.reset();
    EXPECT_EQ(snapshot(*reopen()),
              (Snapshot{{"a", describe(1)}, {"b", describe(std::string("bee"))}, {"c", describe(0.5f)}}));
}

TEST_F(PrefsTest, AnUnreadableSaveIsMovedAsideAndANewOneStarts) {
    // One way to spoil the save path. make leaves the damaged file in place and closed, ready for
    // open.
    struct Damage {
        const char* name;
        std::function<void(PrefsTest&)> make;
        bool leavesLog = false;  // an uncommitted-to-file log lies beside it and must go along
    };
    const std::vector<Damage> damages = {
        {"text file", [](PrefsTest& t) { writeFile(t.save, "this is not a save\n"); }},
        {"random bytes", [](PrefsTest& t) { writeFile(t.save, std::string(8192, '\x9c')); }},
        {"another program's database",
         [](PrefsTest& t) { RawDb(t.save).exec("CREATE TABLE scores(x); INSERT INTO scores VALUES(1);"); }},
        {"settings table of another layout",
         [](PrefsTest& t) {
             // The table has the name Prefs uses, but two columns where the rows inserted in a
             // later test have three.
             RawDb(t.save).exec("CREATE TABLE prefs(k TEXT, v TEXT); PRAGMA user_version = 1;");
         }},
        {"unknown layout version",
         [](PrefsTest& t) {
             // Starts from a good save, so that the version number is the only thing wrong with
             // it.
             t.writeSave({{"a", 1}});
             RawDb(t.save).exec("PRAGMA user_version = 7");
         }},
        {"damaged page",
         [](PrefsTest& t) {
             std::map<std::string, Stored> many;
             // 300 values of 200 characters are 60,000 bytes, enough to fill many 4096-byte pages.
             // The overwritten bytes 4096 to 8191 are then page two, and the header on page one
             // stays intact.
             for (int i = 0; i < 300; ++i) many["key" + std::to_string(i)] = std::string(200, 'v');
             t.writeSave(many);
             std::string bytes = readFile(t.save);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             bytes.replace(4096, 4096, std::string(4096, '\x5a'));  // the table's root page
             writeFile(t.save, bytes);
         }},
        {"broken header with a log beside it",
         [](PrefsTest& t) {
             std::map<std::string, Stored> many;
             for (int i = 0; i < 300; ++i) many["key" + std::to_string(i)] = std::string(200, 'v');
             t.writeSave(many);
             std::string log;
             {
                 Prefs prefs;
                 ASSERT_TRUE(prefs.open(t.save).ok);
                 prefs.SetString("key150", std::string(200, 'w'));  // one page in the middle of the table
                 ASSERT_TRUE(prefs.commit());
                 // Must be read while prefs is still open: when the last connection closes, SQLite
                 // copies the log into the file and deletes it.
                 log = readFile(t.save + "-wal");  // the commit sits in the log until a checkpoint
             }
             ASSERT_FALSE(log.empty());
             std::string bytes = readFile(t.save);
             bytes.replace(0, 100, std::string(100, '\x9c'));
             writeFile(t.save, bytes);
             // Puts the log back, since closing removed it. The file now has a broken header and a
             // log with a commit in it.
             writeFile(t.save + "-wal", log);
         },
         true},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        std::error_code ec;
        // Also clears the copies made by earlier cases, which corruptCopies would otherwise count.
        fs::remove_all(dir.file("saves"), ec);
        fs::create_directories(dir.file("saves"));
        damage.make(*this);
        // Taken before open, which moves the file away; the copy is compared with these bytes
        // afterwards.
        const std::string original = readFile(save);
        const std::string originalLog = readFile(save + "-wal");

        Prefs prefs;
        const Prefs::OpenResult result = prefs.open(save);
        EXPECT_TRUE(result.ok);
        EXPECT_TRUE(result.recovered);
        // The exact list is expected, so a surplus copy fails as well. The name ending in -wal
        // extends the first one and sorts after it, so kept is already in order.
        std::vector<std::string> kept = {result.movedTo};
        if (damage.leavesLog) kept.push_back(result.movedTo + "-wal");
        std::vector<std::string> copies = corruptCopies();
        std::sort(copies.begin(), copies.end());
        EXPECT_EQ(copies, kept);
        // Comparing inside EXPECT_TRUE keeps thousands of raw bytes out of a failure message.
        EXPECT_TRUE(readFile(result.movedTo) == original) << "the old save must be kept as it was";
        if (damage.leavesLog) {
            EXPECT_TRUE(readFile(result.movedTo + "-wal") == originalLog) << "its log must go with it";
        }
        EXPECT_NE(result.message.find("could not be read"), std::string::npos) << result.message;
        EXPECT_NE(result.message.find(result.movedTo), std::string::npos) << result.message;
        EXPECT_NE(result.message.find("new game"), std::string::npos) << result.message;
        EXPECT_TRUE(prefs.keys().empty());

        prefs.SetInt("after", 1);
        ASSERT_TRUE(prefs.commit()) << prefs.lastError();
        // reopen expects an open without recovery, so the new save must itself be readable and not
        // be moved aside again.
        EXPECT_EQ(reopen()->GetInt("after"), 1);
    }
}

TEST_F(PrefsTest, AMovedAsideSaveNeverReplacesAnEarlierOne) {
    fs::create_directories(dir.file("saves"));
    // Copies already named for this second and the next, as if the save broke twice in a row.
    std::vector<std::string> earlier;
    // At 12:00:00 this makes copies ending in 120000 and 120001. If the clock ticks before open
    // runs, the second name is still taken.
    for (std::time_t t = std::time(nullptr); earlier.size() < 2; ++t) {
        std::tm tm{};
        localtime_r(&t, &tm);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        earlier.push_back(save + ".corrupt-" + stamp);
        writeFile(earlier.back(), "earlier copy");
    }
    writeFile(save, "broken again");

    Prefs prefs;
    const Prefs::OpenResult result = prefs.open(save);
    ASSERT_TRUE(result.ok && result.recovered);
    // Both prepared names are occupied, so the move has to find another name, and the earlier
    // copies must keep their content.
    EXPECT_EQ(readFile(result.movedTo), "broken again");
    for (const std::string& copy : earlier) {
        EXPECT_NE(result.movedTo, copy);
        EXPECT_EQ(readFile(copy), "earlier copy");
    }
    EXPECT_EQ(fs::path(result.movedTo).parent_path(), fs::path(save).parent_path());
}

TEST_F(PrefsTest, SaveFilesThatAreFineOrBusyAreNotMovedAside) {
    fs::create_directories(dir.file("saves"));
    writeFile(save, "");  // an empty file is a new save
    EXPECT_TRUE(reopen()->keys().empty());

    writeSave({{"coins", 30}});
    {
        RawDb other(save);  // another program holds the save exclusively
        // Keeps every other connection out, readers included, so open cannot even look at the
        // content.
        other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;");
        Prefs prefs;
        const Prefs::OpenResult result = prefs.open(save);
        // A busy save is not a damaged one: open must fail without recovery and leave the file
        // where it is.
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.recovered);
        EXPECT_NE(result.message, "");
        EXPECT_FALSE(prefs.isOpen());
        // In exclusive locking mode the lock outlasts the COMMIT. It goes when other closes at the
        // end of this block, before the save is opened again.
        other.exec("COMMIT");
    }
    EXPECT_TRUE(corruptCopies().empty());
    EXPECT_EQ(reopen()->GetInt("coins"), 30);
}

TEST_F(PrefsTest, UnreadableStoredValuesAreSkippedAndTheRestLoads) {
    writeSave({{"good", 1}});
    // Each row breaks one rule: a type tag not in use, a missing value, text under the int tag,
    // 1099511627776 (2 to the 40th, too big for a 32-bit int), and a real where a float's bits
    // belong as an integer.
    RawDb(save).exec(
        "INSERT INTO prefs VALUES('unknown tag', 9, 1);"
        "INSERT INTO prefs VALUES('no value', 1, NULL);"
        "INSERT INTO prefs VALUES('text as int', 1, 'abc');"
        "INSERT INTO prefs VALUES('too big', 1, 1099511627776);"
        "INSERT INTO prefs VALUES('real as float bits', 2, 1.5);");

    Prefs prefs;
    const Prefs::OpenResult result = prefs.open(save);
    ASSERT_TRUE(result.ok);
    EXPECT_FALSE(result.recovered);
    EXPECT_EQ(prefs.keys(), std::vector<std::string>{"good"});
    EXPECT_NE(prefs.lastError().find("unknown tag"), std::string::npos) << prefs.lastError();
    EXPECT_NE(prefs.lastError().find("skipped 5"), std::string::npos) << prefs.lastError();

    prefs.DeleteKey("unknown tag");  // a key that did not load can still be removed
    prefs.SetInt("no value", 4);     // or written over
    ASSERT_TRUE(prefs.commit()) << prefs.lastError();
    // Six rows less the deleted one leave 5. The key no value was overwritten in its row, and the
    // other skipped rows stay in the file.
    EXPECT_EQ(RawDb(save).number("SELECT count(*) FROM prefs"), 5);
    EXPECT_EQ(reopen()->GetInt("no value"), 4);

    // Must clear the rows that never loaded too, so deleting only the keys known in memory would
    // leave some behind.
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.commit());
    EXPECT_EQ(RawDb(save).number("SELECT count(*) FROM prefs"), 0);
}

TEST_F(PrefsTest, ASaveThatCannotBeCreatedLeavesThePrefsInMemory) {
    writeFile(dir.file("blocker"), "a file where a folder should be");
    fs::create_directories(dir.file("a folder"));
    // The first path needs a folder where a file already stands, and the second is itself a
    // folder.
    const std::string paths[] = {dir.file("blocker/saves/prefs.db"), dir.file("a folder"), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Prefs prefs;
        const Prefs::OpenResult result = prefs.open(path);
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.recovered);
        EXPECT_NE(result.message, "");
        EXPECT_NE(prefs.lastError(), "");
        EXPECT_FALSE(prefs.isOpen());
        EXPECT_EQ(prefs.path(), "");

        prefs.SetInt("coins", 3);
        EXPECT_EQ(prefs.GetInt("coins"), 3);
        // Without a file, commit succeeds and clears the pending count, so callers need no special
        // case for a save that failed to open.
        EXPECT_TRUE(prefs.commit());
        EXPECT_EQ(prefs.pendingChanges(), 0u);
    }
    // The failed opens must leave what they ran into untouched: no file inside the folder and no
    // change to the blocker.
    EXPECT_TRUE(fs::is_directory(dir.file("a folder")));
    EXPECT_TRUE(fs::is_empty(dir.file("a folder")));
    EXPECT_EQ(readFile(dir.file("blocker")), "a file where a folder should be");
}

// A Prefs that was never opened behaves as a plain store in memory, with the same getters, setters
// and commit.
TEST(PrefsInMemoryTest, WorksWithoutAFile) {
    Prefs prefs;
    EXPECT_FALSE(prefs.isOpen());
    EXPECT_EQ(prefs.path(), "");
    prefs.SetString("name", "Ann");
    prefs.SetFloat("volume", 0.25f);
    EXPECT_EQ(prefs.GetString("name"), "Ann");
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.keys(), (std::vector<std::string>{"name", "volume"}));
    EXPECT_TRUE(prefs.commit());
    EXPECT_EQ(prefs.pendingChanges(), 0u);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("name"));
}

}  // namespace
