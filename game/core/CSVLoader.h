#pragma once

// The cache of the four configuration tables by row type.
class CSVLoader {
public:
    // Loads and parses the four tables; false when any is missing or malformed.
    static bool LoadCSV();
};
