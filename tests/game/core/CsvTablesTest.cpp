/*
 * These tests cover the path of a configuration table from CSV text to typed rows, and what the
 * player sees when that path breaks. The first fixture writes small tables into a temporary
 * content folder and loads them through CsvDataCached_Higher and CSVLoader, checking reading
 * rules, error texts and lookups. A separate test reads the shipped tables and checks the value
 * formats that the game splits and parses. The last fixture damages a copy of the shipped content
 * and starts the whole game on it, so that the error of the loader can be followed into the
 * startup notice.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/SystemDialog.h"
#include "engine/text/NumberParse.h"
#include "game/core/CSVLoader.h"
#include "game/core/LocalizationController.h"
#include "game/core/TestLoadJS.h"
#include "game/scenes/GameScenes.h"
#include "tests/support/GameFixture.h"
#include "tests/support/UiInput.h"

using ZQ::Scripts::module::CSV::BookCSV;
using ZQ::Scripts::module::CSV::GlobalCSV;
using ZQ::Scripts::module::CSV::shopCustomGiftCSV;
using ZQ::Scripts::module::CSV::ShopDiamondCSV;
namespace fs = std::filesystem;

namespace {

const std::string kTable = "Assets/ZQ/_Resources/CSV/test.csv";

class CsvTablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The App reads its content from the temporary folder, so only tables a test has written
        // exist.
        auto o = testing_support::quietOptions();
        o.contentDir = dir.path().string();
        app = std::make_unique<engine::App>(o);
    }
    // Puts the text where the App looks up the address, under Catalog in the content folder.
    // Binary mode keeps the line breaks exactly as given, which the cases with \r depend on.
    void write(const std::string& text, const std::string& address = kTable) {
        auto p = dir.path() / "Catalog" / address;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // Declared before app so that it is destroyed after it: the folder outlives the App that reads
    // from it.
    testing_support::TempDir dir;
    std::unique_ptr<engine::App> app;
};

// Flattens a table into one string in its own order, so a single comparison covers the rows, their
// values and their sequence. The key is printed apart from Id because the two can differ, as in "
// 7 =7".
std::string describe(const CsvTable<GlobalCSV>& table) {
    std::string out;
    for (const auto& [key, row] : table)
        out +=
            key + "=" + std::to_string(row->Id) + "|" + row->Name + "|" + row->Value + "|" + row->Desc + ";";
    return out;
}

TEST_F(CsvTablesTest, ReadingRules) {
    struct Case {
        const char* what;
        std::string text;
        std::string rows;  // key=Id|Name|Value|Desc; per row, in table order
    };
    // The first line that is not blank is a note, the second the header, and rows follow. In the
    // short file the real header is therefore taken for the note and "1,a,b,c" for the header,
    // which leaves no rows. That odd header raises no error, since missing columns are reported
    // only when there is a row to read.
    const Case cases[] = {
        {"note and header only", "note\nId,Name,Value,Desc\n", ""},
        {"short file", "Id,Name,Value,Desc\n1,a,b,c\n", ""},
        {"empty file", "", ""},
        {"blank lines anywhere, before the header too, with every line break",
         "\n\nnote\r\n\r\nId,Name,Value,Desc\r\r1,a,b,c\r\n\n2,d,e,f\r", "1=1|a|b|c;2=2|d|e|f;"},
        {"an empty key skips the row, however long it is", "n\nId,Name,Value,Desc\n,x,y,z,w,v\n3,a,b,c\n",
         "3=3|a|b|c;"},
        {"a later row replaces the earlier and keeps its place",
         "n\nId,Name,Value,Desc\n1,old,b,c\n2,d,e,f\n1,new,b,c\n", "1=1|new|b|c;2=2|d|e|f;"},
        {"quotes are no escape: the comma splits", "n\nId,Name,Value,Desc\n5,\"x,y\",v\n", "5=5|\"x|y\"|v;"},
        {"cells are not trimmed; numbers take blanks around", "n\nId,Name,Value,Desc\n 7 , a,b ,\n",
         " 7 =7| a|b |;"},
        {"a column no field names is read and ignored", "n\nExtra,Id,Name,Value,Desc\nk,9,a,b,c\n",
         "k=9|a|b|c;"},
        {"two header columns of one name: the later cell wins", "n\nId,Name,Value,Desc,Value\n1,a,b,c,d\n",
         "1=1|a|d|c;"},
        {"the key is the first cell whatever its column", "n\nName,Id,Value,Desc\nalpha,4,b,c\n",
         "alpha=4|alpha|b|c;"},
    };
    for (const auto& c : cases) {
        write(c.text);
        engine::Log::ClearLines();
        // Every case reuses one address, so this also relies on the loader reading the file again
        // at each call.
        auto table = CsvDataCached_Higher::LoadCsvData<GlobalCSV>(kTable);
        ASSERT_TRUE(table.has_value()) << c.what;
        EXPECT_EQ(describe(*table), c.rows) << c.what;
        // A good table must not only load but load without a complaint about any of its lines.
        EXPECT_FALSE(engine::Log::Contains("line ", engine::LogLevel::Error)) << c.what;
    }
}

TEST_F(CsvTablesTest, NumbersReadTheSameEverywhere) {
    // Integers may carry a sign, as in -5 and +3, and a decimal may use an exponent, so 1e2 reads
    // as 100. An empty cell is fine for a text column such as lapID, though not for a number.
    write(
        "n\npayID,ID,lapID,type,diamonds,discount,price,descript\n"
        "1,gems_1,,0,60,0,0.99,a\n2,gems_2,,0,-5,+3,19.99,b\n3,x,,1,0,0,6,c\n4,y,,1,0,0,1e2,d\n");
    auto table = CsvDataCached_Higher::LoadCsvData<ShopDiamondCSV>(kTable);
    ASSERT_TRUE(table.has_value());
    ASSERT_EQ(table->size(), 4u);
    // Rows are found by the text of their first cell, not by the parsed payID.
    EXPECT_FLOAT_EQ(table->find("1")->price, 0.99f);
    EXPECT_EQ(table->find("2")->diamonds, -5);
    EXPECT_EQ(table->find("2")->discount, 3);
    EXPECT_FLOAT_EQ(table->find("2")->price, 19.99f);
    EXPECT_FLOAT_EQ(table->find("4")->price, 100.0f);
    EXPECT_EQ(table->find("1")->lapID, "");
}

TEST_F(CsvTablesTest, AMalformedTableStopsWithAnErrorNamingTheTableAndTheLine) {
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // follows "CSV table <address>, "
    };
    const std::string head = "note\n\nId,Name,Value,Desc\n";  // the header is file line 3
    const Case cases[] = {
        {"a line with more cells than the header", head + "1,a,b,c\n2,a,b,c,d\n", "line 5: 5 cells"},
        {"a short line", head + "1,a,b,c\n\n2,a,b\n", "line 6: no cell for the column \"Desc\""},
        {"a header without a column", "note\nId,Name,Value\n1,a,b\n",
         "line 3: the header (line 2) has no column \"Desc\""},
        {"an integer that is not one", head + "1.5,a,b,c\n",
         "line 4: the column \"Id\" holds \"1.5\", which is not an integer"},
        {"a word for an integer: the first bad line is named", head + "x,a,b,c\n3,a,b,c\r\nZ,a,b,c\n",
         "line 4: the column \"Id\" holds \"x\""},
        {"an empty integer", "note\nName,Id,Value,Desc\nk,,b,c\n",
         "line 3: the column \"Id\" holds \"\", which is not"},
        {"an integer too large", head + "2147483648,a,b,c\n",
         "line 4: the column \"Id\" holds \"2147483648\""},
    };
    for (const auto& c : cases) {
        write(c.text);
        engine::Log::ClearLines();
        // One bad row rejects the whole table; the good rows before it are not returned.
        EXPECT_FALSE(CsvDataCached_Higher::LoadCsvData<GlobalCSV>(kTable).has_value()) << c.what;
        EXPECT_TRUE(engine::Log::Contains("CSV table " + kTable + ", " + c.error, engine::LogLevel::Error))
            << c.what << "\n"
            << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back().text);
    }

    const std::string shopHead = "n\npayID,ID,lapID,type,diamonds,discount,price,descript\n";
    // The price "6,5" fails in another way than the rest: its comma splits the row into 9 cells
    // under 8 columns. The check below therefore asks only for the line number, which all five
    // share.
    for (std::string price : {"", "六", "6,5", "1.2.3", "0x10"}) {
        write(shopHead + "1,gems_1,,0,60,0," + price + ",d\n");
        engine::Log::ClearLines();
        EXPECT_FALSE(CsvDataCached_Higher::LoadCsvData<ShopDiamondCSV>(kTable).has_value()) << price;
        EXPECT_TRUE(engine::Log::Contains("CSV table " + kTable + ", line 3:", engine::LogLevel::Error))
            << price;
    }

    engine::Log::ClearLines();
    // A table that does not exist is reported by its address, with no line to name.
    EXPECT_FALSE(
        CsvDataCached_Higher::LoadCsvData<GlobalCSV>("Assets/ZQ/_Resources/CSV/none.csv").has_value());
    EXPECT_TRUE(engine::Log::Contains("CSV table Assets/ZQ/_Resources/CSV/none.csv cannot be loaded",
                                      engine::LogLevel::Error));
}

// Unlike the table loader above, LoadCsvFile takes a plain path, returns untyped cells by column
// name, and does not skip blank lines or rows with an empty key.
TEST_F(CsvTablesTest, APlainFileKeepsBlankLinesAndEmptyKeys) {
    auto path = dir.file("plain.csv");
    std::ofstream(path, std::ios::binary) << "note\nId,Name\n,a\n\nb,c\n";
    auto file = CsvDataCached_Higher::LoadCsvFile(path);
    ASSERT_TRUE(file.has_value());
    ASSERT_EQ(file->rows.size(), 2u);  // "" (the blank line replaced the empty-key row) and "b"
    EXPECT_EQ(file->rows.find("")->cells.at("Id"), "");
    EXPECT_EQ(file->rows.find("")->line, 4);
    EXPECT_EQ(file->rows.find("b")->cells.at("Name"), "c");
    EXPECT_FALSE(CsvDataCached_Higher::LoadCsvFile(dir.file("missing.csv")).has_value());
    EXPECT_FALSE(CsvDataCached_Higher::GetPlatformFolder().has_value());
}

TEST_F(CsvTablesTest, LookupsBeforeAndAfterLoading) {
    // Before loading, the cache answers with an empty table and a null row, whereas CSVLoader
    // answers with null and logs an error. Callers of CSVLoader have to check the pointer before
    // using it.
    EXPECT_TRUE(CsvDataCached_Higher::GetCsvFileDatas<BookCSV>()->empty());
    EXPECT_EQ(CsvDataCached_Higher::GetCsvLineData<BookCSV>("Tool"), nullptr);
    EXPECT_EQ(CSVLoader::GetCSV<BookCSV>(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("is not loaded", engine::LogLevel::Error));
    EXPECT_EQ(CSVLoader::GetGlobalCsvs(), nullptr);
    EXPECT_FALSE(CSVLoader::LoadCSV());  // this content has no tables

    // LoadCSV succeeds only with all four tables in place, so each gets at least one row here.
    write("n\nID,name,type,item\nTool,工具,2,Toolbox_1\n", CSVLoader::kBookPath);
    write("n\nId,Name,Value,Desc\n2,Max,30,x\n", CSVLoader::kGlobalPath);
    write(
        "n\npayID,ID,lapID,type,diamonds,discount,price,descript\n1,gems_1,,0,60,0,6,a\n1100,s,,1,0,0,0,b\n",
        CSVLoader::kShopDiamondPath);
    write("n\npayID,ID,title,rewards,discount,price,descript\n1100,s,t,Gem_1:50,0,0,d\n",
          CSVLoader::kShopCustomGiftPath);
    ASSERT_TRUE(CSVLoader::LoadCSV());
    EXPECT_EQ(CsvDataCached_Higher::GetCsvLineData<BookCSV>("Tool")->item, "Toolbox_1");
    EXPECT_EQ(CsvDataCached_Higher::GetCsvLineData<BookCSV>("Nope"), nullptr);
    EXPECT_EQ(CSVLoader::GetGlobalCsvs(), CSVLoader::GetCSV<GlobalCSV>());
    EXPECT_EQ(CSVLoader::GetGlobalCsvs()->find("2")->Value, "30");
    auto shop = CSVLoader::GetCSV<ShopDiamondCSV>();
    // findFirst searches by any condition on the row and gives null when nothing matches, like
    // find.
    EXPECT_EQ(shop->findFirst([](const ShopDiamondCSV& r) { return r.ID == "s"; })->payID, 1100);
    EXPECT_EQ(shop->findFirst([](const ShopDiamondCSV& r) { return r.payID == 7; }), nullptr);
    EXPECT_EQ(CSVLoader::GetCSV<shopCustomGiftCSV>()->find("1100")->rewards, "Gem_1:50");

    // a second load replaces the tables; a failed one leaves the loaded ones alone
    write("n\nId,Name,Value,Desc\n2,Max,40,x\n", CSVLoader::kGlobalPath);
    ASSERT_TRUE(CSVLoader::LoadCSV());
    EXPECT_EQ(CSVLoader::GetGlobalCsvs()->find("2")->Value, "40");
    // The Id "x" is not an integer, so this table fails to load and the value 40 from the previous
    // load has to survive.
    write("n\nId,Name,Value,Desc\nx,Max,50,x\n", CSVLoader::kGlobalPath);
    EXPECT_FALSE(CSVLoader::LoadCSV());
    EXPECT_EQ(CSVLoader::GetGlobalCsvs()->find("2")->Value, "40");

    // a new run starts with nothing loaded
    app.reset();
    SetUp();
    EXPECT_EQ(CSVLoader::GetGlobalCsvs(), nullptr);
}

// The shipped tables: every row another part of the game reads is there, in the form it reads.
TEST(ShippedCsvTables, HoldEveryRowTheGameReads) {
    engine::App app(testing_support::quietOptions());
    ASSERT_TRUE(CSVLoader::LoadCSV());
    auto global = CSVLoader::GetGlobalCsvs();
    int maxLevel = 0;
    EXPECT_TRUE(engine::TryParse(global->find("2")->Value, maxLevel));
    EXPECT_GT(maxLevel, 0);
    int pieces = 0;
    // Row 3 is a list such as "Name_5;Other_2". Each piece is cut at its first underscore, and all
    // that follows has to be a number.
    std::stringstream start(global->find("3")->Value);
    for (std::string piece; std::getline(start, piece, ';'); ++pieces) {
        auto cut = piece.find('_');
        int amount = 0;
        ASSERT_NE(cut, std::string::npos) << piece;
        EXPECT_TRUE(engine::TryParse(piece.substr(cut + 1), amount)) << piece;
    }
    EXPECT_GE(pieces, 3);
    // Row 4 holds two prices split by a semicolon. In "10;45", one becomes 10 and five becomes 45,
    // and the second has to be the higher.
    auto prices = global->find("4")->Value;
    int one = 0, five = 0;
    ASSERT_NE(prices.find(';'), std::string::npos);
    EXPECT_TRUE(engine::TryParse(prices.substr(0, prices.find(';')), one));
    EXPECT_TRUE(engine::TryParse(prices.substr(prices.find(';') + 1), five));
    EXPECT_GT(one, 0);
    EXPECT_GT(five, one);

    auto shop = CSVLoader::GetCSV<ShopDiamondCSV>();
    auto gifts = CSVLoader::GetCSV<shopCustomGiftCSV>();
    // rfind with position 0 matches only at the start of the text, so this is a prefix test.
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(shop->find(std::to_string(n))->ID.rfind("gems", 0), 0u) << n;
    for (const char* key : {"1008", "1009", "1100"}) EXPECT_NE(shop->find(key), nullptr) << key;
    EXPECT_NE(shop->findFirst([](const ShopDiamondCSV& r) { return r.ID == "eventshop_custom1_event2"; }),
              nullptr);
    EXPECT_NE(shop->findFirst([](const ShopDiamondCSV& r) { return r.lapID.rfind("offer", 0) == 0; }),
              nullptr);
    // The key is the first cell as text and has to equal the parsed payID, so a cell like "01"
    // would fail. Rows above 1000 also need a gift row under the same key and with the same ID.
    for (const auto& [key, row] : *shop) {
        EXPECT_EQ(key, std::to_string(row->payID));
        if (row->payID <= 1000) continue;
        auto gift = gifts->find(key);
        ASSERT_NE(gift, nullptr) << key;
        EXPECT_EQ(gift->ID, row->ID);
        // Rewards are entries such as "Gem_1:50", split at semicolons; the count after the colon
        // must parse.
        std::stringstream rewards(gift->rewards);
        for (std::string entry; std::getline(rewards, entry, ';');) {
            int count = 0;
            ASSERT_NE(entry.find(':'), std::string::npos) << entry;
            EXPECT_TRUE(engine::TryParse(entry.substr(entry.find(':') + 1), count)) << entry;
        }
    }
    auto book = CSVLoader::GetCSV<BookCSV>();
    for (const char* type : {"Drawer",
                             "Toolbox",
                             "CabinetForCleaningTools",
                             "CasketForNeedlework",
                             "FlowerPot",
                             "SeedBag",
                             "Tree",
                             "ElectricGenerator",
                             "Lamp",
                             "Fountain",
                             "Medal",
                             "PiggyBank",
                             "AutumnTree",
                             "Tool",
                             "PaintBrush",
                             "CleaningTool",
                             "Detergent",
                             "Jewel",
                             "EmptySeedBag",
                             "Flower",
                             "Mosaic",
                             "Cinema",
                             "TV",
                             "Wood",
                             "Planks",
                             "Sewing",
                             "Painting",
                             "Knitting",
                             "Book"}) {
        auto row = book->find(type);
        ASSERT_NE(row, nullptr) << type;
        EXPECT_FALSE(row->item.empty()) << type;
    }
}

// Without all four tables the game does not start, and the player says why.
class StartupWithoutTables : public testing_support::GameFixture {
protected:
    // The tests delete and edit tables, so they work on a copy and leave the shipped content
    // untouched.
    fs::path copyContent() {
        auto content = dir.path() / "content";
        fs::copy(MERGE_CONTENT_DIR, content, fs::copy_options::recursive);
        return content;
    }
    // Starts the game on that content; false when it never reaches the main scene.
    bool startsOn(const fs::path& content) {
        // The save path is the same for each start within a test, so preferences stored by one run
        // are read by the next.
        auto o = testing_support::quietOptions(savePath);
        o.contentDir = content.string();
        app = std::make_unique<engine::App>(o);
        registerGameScenes(app->scenes());
        engine::SceneManager::LoadScene(0);
        // The frame limit makes a start that hangs at the boot scene end in false instead of
        // running forever.
        return runUntilScene("0_Main", 600);
    }
};

TEST_F(StartupWithoutTables, StopsAtTheBootSceneAndThePlayerExplains) {
    auto content = copyContent();
    fs::remove(content / "Catalog/Assets/ZQ/_Resources/CSV/Book.csv");
    EXPECT_FALSE(startsOn(content));
    EXPECT_EQ(TestLoadJS::startupFailure(),
              "The configuration table Book.csv could not be loaded (the file is missing), so the game "
              "cannot start.");
    // the window says why at once, and closing that ends the run
    const auto* notice = engine::SystemDialog::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(engine::SystemDialog::MessageText(*notice), TestLoadJS::startupFailure());
    EXPECT_FALSE(app->quitRequested());
    // The game itself does not quit on the failure; the tap on the first choice of the notice is
    // what requests it.
    testing_support::tap(*app, engine::SystemDialog::LayoutOf(*notice).choices.at(0).center());
    EXPECT_TRUE(app->quitRequested());
    EXPECT_TRUE(engine::Log::Contains("CSV table Assets/ZQ/_Resources/CSV/Book.csv cannot be loaded",
                                      engine::LogLevel::Error));
    stop();

    // The same failure is repeated with the real executable, which has its own save file. 2>&1
    // joins the error stream to the pipe, as popen would otherwise deliver standard output only.
    std::string command = std::string(MERGEGAME_EXE) + " --headless --frames 600 --save '" +
                          dir.file("p.db") + "' --content '" + content.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    while (auto n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // The output has been read to its end before the pipe is closed. The status is nonzero for a
    // failing exit code as well as for a process ended by a signal.
    int status = pclose(pipe);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("Book.csv"), std::string::npos) << output;
    EXPECT_NE(output.find("the game cannot start"), std::string::npos) << output;
}

}  // namespace

namespace {

TEST_F(StartupWithoutTables, TheReasonNamesTheTableAndTheLineAtFault) {
    auto content = copyContent();
    const fs::path global = content / "Catalog/Assets/ZQ/_Resources/CSV/global.csv";
    std::ifstream in(global, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string lines = text.str();
    // the fourth line gets a cell more than the header names
    std::size_t at = 0;
    for (int n = 0; n < 3; ++n) at = lines.find('\n', at) + 1;
    lines.insert(lines.find('\n', at), ",extra");
    std::ofstream(global, std::ios::binary) << lines;
    EXPECT_FALSE(startsOn(content));
    EXPECT_EQ(TestLoadJS::startupFailure(),
              "The configuration table global.csv could not be loaded (line 4: 5 cells, but the header (line 2) "
              "names 4 columns), so the game cannot start.");
    const auto* notice = engine::SystemDialog::Current();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(engine::SystemDialog::MessageText(*notice), TestLoadJS::startupFailure());

    // a Chinese player reads it in Chinese, with the table and the line
    stop();
    {
        // The block ends this App before the next start, which then finds the language in the
        // shared save path.
        engine::App chosen(testing_support::quietOptions(savePath));
        chosen.prefs().SetInt(LocalizationController::kLanguageKey, 40);
    }
    EXPECT_FALSE(startsOn(content));
    notice = engine::SystemDialog::Current();
    ASSERT_NE(notice, nullptr);
    // The detail about the line is translated along with the sentence around it, while the numbers
    // and the file name stay the same.
    EXPECT_EQ(engine::SystemDialog::MessageText(*notice),
              "配置表 global.csv 无法加载（第 4 行：有 5 个单元格，但表头（第 2 行）只有 4 列），游戏无法启动。");
}

}  // namespace
