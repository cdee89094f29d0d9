/*
 * Checks loading typed objects from JSON files: links between assets, folder order, the fallback
 * of single bad fields and what reaches the log. A test writes its files into a temporary
 * directory, starts an App whose content directory is that one, then loads by path. Piece and Row
 * read themselves through a DataAssetReader, whose ref, refs and records calls bring in further
 * assets while the first is still being read. Loaded objects belong to the run: the same path
 * gives the same pointer until the App is replaced.
 */
#include "engine/assets/DataAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "tests/support/GameFixture.h"

namespace {

enum class Shape { Round = 0, Square = 5 };

}  // namespace

// Lets a Shape field be written by name or by number, so "Square" and 5 mean the same. An
// unmatched value gives nullopt, on which the reader keeps the field's default; text supplies the
// name for that message, as in "it keeps Round".
template <>
struct engine::DataAssetEnum<Shape> {
    static std::optional<Shape> parse(const nlohmann::json& v) {
        if (v == "Round" || v == 0) return Shape::Round;
        if (v == "Square" || v == 5) return Shape::Square;
        return std::nullopt;
    }
    static std::string text(Shape s) { return s == Shape::Round ? "Round" : "Square"; }
};

namespace {

// Row and Piece refer to each other. Row holds only a pointer, so this declaration is enough for
// it, while Piece stores Rows by value and must come after.
struct Piece;

struct Row {
    Piece* piece = nullptr;
    float weight = 1;
    // The two calls fail differently: ref returns null, which overwrites piece, while field leaves
    // weight as it was when the key is absent or bad.
    static void fromJson(Row& r, const nlohmann::json& j, engine::DataAssetReader& in) {
        r.piece = in.ref<Piece>(j, "piece");
        in.field(j, "weight", r.weight);
    }
};

struct Piece {
    std::string id;
    int level = 3;
    bool flag = false;
    Shape shape = Shape::Round;
    Piece* next = nullptr;
    std::vector<Piece*> chain;
    std::vector<Row> rows;
    // The default is not empty, so that an explicit [] in a file can be told from a missing key.
    std::vector<int> steps{1, 2};
    int cache = 99;  // a runtime cache: never from the file
    // Counts the hook's runs, so a second run on the same object would show as 2.
    int enabled = 0;

    // In a cycle of assets at least one pointer is handed out before its target's fields are read,
    // so this should only store the pointers and not look through them.
    static void fromJson(Piece& p, const nlohmann::json& j, engine::DataAssetReader& in) {
        in.field(j, "id", p.id);
        in.field(j, "level", p.level);
        in.field(j, "flag", p.flag);
        in.field(j, "shape", p.shape);
        in.field(j, "steps", p.steps);
        p.next = in.ref<Piece>(j, "next");
        p.chain = in.refs<Piece>(j, "chain");
        p.rows = in.records<Row>(j, "rows");
    }
    // Sets cache to a value other than its initial 99, which shows that the hook ran.
    void OnEnable() {
        cache = -1;
        ++enabled;
    }
};

class DataAssetsTest : public ::testing::Test {
protected:
    // rel includes the extension, unlike the paths given to Load. Binary mode keeps line ends as
    // written, and the temporary stream closes at the end of the statement, so the file is
    // complete before anything reads it.
    void write(const std::string& rel, const std::string& text) {
        auto p = dir.path() / "Resources" / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    void start() {
        auto o = testing_support::quietOptions();
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
    }
    static bool logged(const std::string& text, engine::LogLevel level = engine::LogLevel::Error) {
        return engine::Log::Contains(text, level);
    }
    // Counts lines at every level; a line that holds the text twice still adds one.
    static int count(const std::string& text) {
        int n = 0;
        for (auto& l : engine::Log::Lines()) n += l.text.find(text) != std::string::npos;
        return n;
    }
    // Declared before app, so the App is destroyed first, while its content directory still
    // exists.
    testing_support::TempDir dir;
    std::unique_ptr<engine::App> app;
};

TEST_F(DataAssetsTest, OnePathIsOneObjectAndAssetsThatNameEachOtherLoad) {
    write("P/A_1.json", R"({"id":"A_1","level":1,"shape":"Square","next":"P/B_2","chain":["P/B_2","P/A_1"],
                         "rows":[{"piece":"P/B_2","weight":2.5},{"piece":"P/A_1"}]})");
    // The reader accepts 1 for a bool and a comment inside the JSON.
    write("P/B_2.json", R"({"id":"B_2","level":2,"flag":1,"next":"P/A_1", /* the editor's 0/1 */ "steps":[]})");
    start();
    Piece* a = engine::DataAssets::Load<Piece>("P/A_1");
    ASSERT_NE(a, nullptr);
    Piece* b = a->next;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->next, a);  // the cycle closes on the same object
    EXPECT_EQ(engine::DataAssets::Load<Piece>("P/B_2"), b);
    // Paths are normalised before the lookup: "./P//A_1" finds the object already held for
    // "P/A_1".
    EXPECT_EQ(engine::DataAssets::Load<Piece>("./P//A_1"), a);
    EXPECT_EQ(a->chain, (std::vector<Piece*>{b, a}));
    ASSERT_EQ(a->rows.size(), 2u);
    EXPECT_EQ(a->rows[0].piece, b);
    EXPECT_FLOAT_EQ(a->rows[0].weight, 2.5f);
    EXPECT_FLOAT_EQ(a->rows[1].weight, 1.0f);  // left out: its default
    EXPECT_EQ(a->shape, Shape::Square);
    EXPECT_TRUE(b->flag);
    EXPECT_TRUE(b->steps.empty());
    EXPECT_EQ(a->steps, (std::vector<int>{1, 2}));
    // the reset hook ran once for each, after the fields
    EXPECT_EQ(a->cache, -1);
    EXPECT_EQ(a->enabled, 1);
    EXPECT_EQ(b->enabled, 1);

    // a folder gives the same objects as their paths do
    auto all = engine::DataAssets::LoadAll<Piece>("P");
    EXPECT_EQ(all, (std::vector<Piece*>{a, b}));
    EXPECT_EQ(a->enabled, 1);
    // Warnings and errors are asked for separately, as logged looks for errors unless told
    // otherwise.
    EXPECT_FALSE(logged("data asset", engine::LogLevel::Warning));
    EXPECT_FALSE(logged("data asset"));
}

TEST_F(DataAssetsTest, AFolderLoadsInNaturalOrderOfFileNames) {
    // Runs of digits compare as numbers: X_2 comes before X_10, where a plain string sort would
    // put X_10 first. X_1 precedes X_1_5, the longer name that starts with it.
    for (const char* name : {"X_10", "X_2", "X_1", "X_1_5", "Y_0"})
        write(std::string("F/") + name + ".json", std::string(R"({"id":")") + name + "\"}");
    start();
    std::vector<std::string> ids;
    for (Piece* p : engine::DataAssets::LoadAll<Piece>("F")) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"X_1", "X_1_5", "X_2", "X_10", "Y_0"}));
}

TEST_F(DataAssetsTest, BadFieldsKeepTheirDefaultsAndSayWhereAndTheRestLoads) {
    write("P/Bad.json", R"({"id":"Bad","level":"high","flag":"yes","shape":"Oval","steps":[1,"x"],
                          "next":"P/Gone","chain":["P/Broken",7,"P/Ok"],"levle":4,
                          "rows":[{"piece":"P/Ok","wieght":3},5,{"weight":"heavy"}]})");
    // This is 2^31, one more than a 32-bit int holds; it is refused and not wrapped to a negative
    // level.
    write("P/Ok.json", R"({"id":"Ok","level":2147483648})");
    write("P/Broken.json", R"({"id":)");
    start();
    Piece* bad = engine::DataAssets::Load<Piece>("P/Bad");
    ASSERT_NE(bad, nullptr);
    Piece* ok = engine::DataAssets::Load<Piece>("P/Ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(bad->id, "Bad");
    EXPECT_EQ(bad->level, 3);
    EXPECT_FALSE(bad->flag);
    EXPECT_EQ(bad->shape, Shape::Round);
    EXPECT_EQ(bad->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(bad->next, nullptr);
    // Entries that fail are dropped and not kept as null, so the three in the file become one.
    EXPECT_EQ(bad->chain, (std::vector<Piece*>{ok}));
    // The 5 is dropped too, so the file's third record ends up at index 1. The messages below
    // count by position in the file, hence rows[2].weight.
    ASSERT_EQ(bad->rows.size(), 2u);
    EXPECT_EQ(bad->rows[0].piece, ok);
    EXPECT_FLOAT_EQ(bad->rows[1].weight, 1.0f);
    EXPECT_EQ(ok->level, 3);  // out of the 32-bit range

    for (const char* line : {
             "P/Bad.json: field level is not a whole number within range; it keeps its default 3",
             "P/Bad.json: field flag is not true or false; it keeps its default false",
             "P/Bad.json: field shape names no member; it keeps Round",
             "P/Bad.json: field steps is not a list of whole numbers; it keeps its default of 2 entries",
             "P/Bad.json: field next names P/Gone, which does not load; it keeps empty",
             "P/Bad.json: field chain[0] names P/Broken, which does not load",
             "P/Bad.json: field chain[1] is not a resource path",
             "P/Bad.json: field rows[1] is not a record",
             "P/Bad.json: field rows[2].weight is not a number; it keeps its default 1",
             "P/Ok.json: field level is not a whole number within range",
             "data asset P/Broken.json cannot be read: it is not valid JSON",
         })
        EXPECT_TRUE(logged(line)) << line;
    // A misspelt key is a warning, while a known key with a bad value is an error.
    EXPECT_TRUE(logged("P/Bad.json: field levle is unknown and ignored", engine::LogLevel::Warning));
    EXPECT_TRUE(logged("P/Bad.json: field rows[0].wieght is unknown and ignored", engine::LogLevel::Warning));
    EXPECT_TRUE(logged("no resource at P/Gone", engine::LogLevel::Warning));

    // a file that does not read gives none, and says so once however often it is named
    EXPECT_EQ(engine::DataAssets::Load<Piece>("P/Broken"), nullptr);
    EXPECT_EQ(count("P/Broken.json cannot be read"), 1);
    EXPECT_EQ(engine::DataAssets::Load<Piece>("P/Missing"), nullptr);
    EXPECT_EQ(engine::DataAssets::Load<Piece>(""), nullptr);
    EXPECT_EQ(engine::DataAssets::Load<Piece>("../outside"), nullptr);
    // a folder leaves out what does not read
    EXPECT_EQ(engine::DataAssets::LoadAll<Piece>("P"), (std::vector<Piece*>{bad, ok}));
}

TEST_F(DataAssetsTest, AFileThatIsNoObjectGivesNoAsset) {
    // Both files are valid JSON, so it is their top-level value, a list and a string, that rules
    // them out.
    write("P/List.json", "[1, 2]");
    write("P/Text.json", "\"Items/Coin_1\"");
    start();
    EXPECT_EQ(engine::DataAssets::Load<Piece>("P/List"), nullptr);
    EXPECT_EQ(engine::DataAssets::Load<Piece>("P/Text"), nullptr);
    EXPECT_TRUE(logged("data asset P/List.json cannot be read: it does not hold one JSON object"));
}

TEST_F(DataAssetsTest, AFileIsOneAssetOfOneType) {
    write("P/A.json", R"({"id":"A"})");
    start();
    Piece* a = engine::DataAssets::Load<Piece>("P/A");
    ASSERT_NE(a, nullptr);
    // The path is already held as a Piece, so asking for a Row gives null and not the same memory
    // under another type. The refusal leaves the first object in place.
    EXPECT_EQ(engine::DataAssets::Load<Row>("P/A"), nullptr);
    EXPECT_TRUE(logged("data asset P/A.json is already loaded as another type"));
    EXPECT_EQ(engine::DataAssets::Load<Piece>("P/A"), a);
}

TEST_F(DataAssetsTest, EachRunLoadsAfreshSoRuntimeCachesStartOver) {
    write("P/A.json", R"({"id":"A"})");
    start();
    Piece* first = engine::DataAssets::Load<Piece>("P/A");
    ASSERT_NE(first, nullptr);
    first->cache = 12;
    // Ends the first run before the next begins. Assigning a new App in start alone would
    // construct it while the old one was still alive.
    app.reset();
    start();
    Piece* second = engine::DataAssets::Load<Piece>("P/A");
    ASSERT_NE(second, nullptr);
    // An object carried over from the first run would still hold 12 here.
    EXPECT_EQ(second->cache, -1);
    EXPECT_EQ(second->enabled, 1);
}

}  // namespace
