#pragma once
#include <string>
#include <vector>

#include "game/core/CsvColumn.h"

namespace ZQ::Scripts::module::CSV {

// One global setting; its meaning and the form of its value belong to whoever reads the key.
class GlobalCSV {
public:
    int Id = 0;
    std::string Name;
    std::string Value;
    std::string Desc;

    static const std::vector<CsvColumn<GlobalCSV>>& Columns() {
        static const std::vector<CsvColumn<GlobalCSV>> columns{
            {"Id", &GlobalCSV::Id},
            {"Name", &GlobalCSV::Name},
            {"Value", &GlobalCSV::Value},
            {"Desc", &GlobalCSV::Desc},
        };
        return columns;
    }
};

}  // namespace ZQ::Scripts::module::CSV
