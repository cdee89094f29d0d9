/*
 * Loads the configuration tables one after another into the cache kept by row type, then holds its
 * own pointer to the global one. A table that fails ends the sequence, but those stored before it
 * stay cached.
 */
#include "game/core/CSVLoader.h"

#include <string>

using ZQ::Scripts::module::CSV::BookCSV;
using ZQ::Scripts::module::CSV::GlobalCSV;
using ZQ::Scripts::module::CSV::shopCustomGiftCSV;
using ZQ::Scripts::module::CSV::ShopDiamondCSV;

namespace {

template <class T>
bool loadTable(const char* path) {
    auto table = CsvDataCached_Higher::LoadCsvData<T>(path);
    if (!table) return false;
    CsvDataCached_Higher::SetCsvFileDatas<T>(std::make_shared<const CsvTable<T>>(std::move(*table)));
    return true;
}

}  // namespace

bool CSVLoader::LoadCSV() {
    bool loaded = loadTable<ShopDiamondCSV>(kShopDiamondPath) &&
                  loadTable<shopCustomGiftCSV>(kShopCustomGiftPath) && loadTable<BookCSV>(kBookPath) &&
                  loadTable<GlobalCSV>(kGlobalPath);
    if (!loaded) {
        engine::Log::Error("the configuration tables did not load");
        return false;
    }
    // Reached only once all four tables are in, so after a failed first start GetGlobalCsvs still
    // gives null.
    engine::App::statics<State>().globalCsvs = CsvDataCached_Higher::cachedTable<GlobalCSV>();
    return true;
}

std::shared_ptr<const CsvTable<GlobalCSV>> CSVLoader::GetGlobalCsvs() {
    return engine::App::statics<State>().globalCsvs;
}
