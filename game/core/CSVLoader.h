#pragma once
#include <memory>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "game/core/BookCSV.h"
#include "game/core/CsvDataCached_Higher.h"
#include "game/core/CsvTable.h"
#include "game/core/GlobalCSV.h"
#include "game/core/ShopDiamondCSV.h"
#include "game/core/TypeName.h"
#include "game/core/shopCustomGiftCSV.h"

// The four configuration tables of the game, loaded once at start-up and kept for the run.
class CSVLoader {
public:
    static constexpr const char* kShopDiamondPath = "Assets/ZQ/_Resources/CSV/shopDiamond.csv";
    static constexpr const char* kShopCustomGiftPath = "Assets/ZQ/_Resources/CSV/shopCustomGift.csv";
    static constexpr const char* kBookPath = "Assets/ZQ/_Resources/CSV/Book.csv";
    static constexpr const char* kGlobalPath = "Assets/ZQ/_Resources/CSV/global.csv";

    // Loads the four tables in that order, each replacing its earlier cache entry. False at the first
    // table that is missing or malformed (the error names it and the line); the game cannot start then.
    static bool LoadCSV();

    // The loaded table of a row type; null, with an error, when that type was never loaded.
    template <class T>
    static std::shared_ptr<const CsvTable<T>> GetCSV() {
        auto table = CsvDataCached_Higher::cachedTable<T>();
        if (!table) engine::Log::Error("CSV table of " + typeFullName<T>() + " is not loaded");
        return table;
    }

    // The global table; null until the tables are loaded.
    static std::shared_ptr<const CsvTable<ZQ::Scripts::module::CSV::GlobalCSV>> GetGlobalCsvs();

private:
    struct State {
        std::shared_ptr<const CsvTable<ZQ::Scripts::module::CSV::GlobalCSV>> globalCsvs;
    };
};
