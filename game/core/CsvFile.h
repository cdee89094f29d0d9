#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/core/CsvTable.h"

// A configuration table split into cells, before its rows are typed.
struct CsvFile {
    struct Row {
        int line = 0;                              // the line of the file it came from, from 1
        std::map<std::string, std::string> cells;  // cell text by header name
    };
    std::string table;  // where it came from, for messages
    std::vector<std::string> header;
    int headerLine = 0;
    CsvTable<Row> rows;
};
