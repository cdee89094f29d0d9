#pragma once
#include <string>
#include <vector>

#include "game/core/CsvColumn.h"

namespace ZQ::Scripts::module::CSV {

// A page of the collection book: the item kind's name and the related item ids, joined by ";".
class BookCSV {
public:
    std::string ID;  // an item kind's name
    std::string name;
    int type = 0;
    std::string item;

    static const std::vector<CsvColumn<BookCSV>>& Columns() {
        static const std::vector<CsvColumn<BookCSV>> columns{
            {"ID", &BookCSV::ID},
            {"name", &BookCSV::name},
            {"type", &BookCSV::type},
            {"item", &BookCSV::item},
        };
        return columns;
    }
};

}  // namespace ZQ::Scripts::module::CSV
