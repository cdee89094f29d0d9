#pragma once
#include <string>
#include <vector>

#include "game/core/CsvColumn.h"

namespace ZQ::Scripts::module::CSV {

// A product at the pay service: gem packs, offers, custom gift packs and the rest. The table's first
// column is the pay id.
class ShopDiamondCSV {
public:
    int payID = 0;
    std::string ID;     // the product id pay buttons carry
    std::string lapID;  // "offer..." marks an offer product
    int type = 0;       // 0: a gem product
    int diamonds = 0;
    int discount = 0;
    float price = 0;  // yuan
    std::string descript;

    static const std::vector<CsvColumn<ShopDiamondCSV>>& Columns() {
        static const std::vector<CsvColumn<ShopDiamondCSV>> columns{
            {"payID", &ShopDiamondCSV::payID},       {"ID", &ShopDiamondCSV::ID},
            {"lapID", &ShopDiamondCSV::lapID},       {"type", &ShopDiamondCSV::type},
            {"diamonds", &ShopDiamondCSV::diamonds}, {"discount", &ShopDiamondCSV::discount},
            {"price", &ShopDiamondCSV::price},       {"descript", &ShopDiamondCSV::descript},
        };
        return columns;
    }
};

}  // namespace ZQ::Scripts::module::CSV
