#pragma once
#include <string>
#include <vector>

#include "game/core/CsvColumn.h"

namespace ZQ::Scripts::module::CSV {

// A custom gift pack, keyed by the pay id of its product row.
class shopCustomGiftCSV {
public:
    int payID = 0;
    std::string ID;       // the pack id a shop view names
    std::string title;    // shown as it stands
    std::string rewards;  // "itemId:count;itemId:count"
    int discount = 0;
    float price = 0;  // yuan
    std::string descript;

    static const std::vector<CsvColumn<shopCustomGiftCSV>>& Columns() {
        static const std::vector<CsvColumn<shopCustomGiftCSV>> columns{
            {"payID", &shopCustomGiftCSV::payID},       {"ID", &shopCustomGiftCSV::ID},
            {"title", &shopCustomGiftCSV::title},       {"rewards", &shopCustomGiftCSV::rewards},
            {"discount", &shopCustomGiftCSV::discount}, {"price", &shopCustomGiftCSV::price},
            {"descript", &shopCustomGiftCSV::descript},
        };
        return columns;
    }
};

}  // namespace ZQ::Scripts::module::CSV
