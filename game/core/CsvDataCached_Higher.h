#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/App.h"
#include "engine/text/FormatArg.h"
#include "game/core/CsvColumn.h"
#include "game/core/CsvFile.h"
#include "game/core/CsvTable.h"

// Reads the configuration tables and caches them by row type for the run.
//
// A table file: blank lines are dropped before anything is counted; the first remaining line is a note
// and is ignored, the second is the header, every further line a row split at each "," (no quoting, no
// trimming). A row's first cell is its key: an empty key skips the row, a key seen again replaces the
// earlier row. A file of fewer than three lines is an empty table.
//
// What stops a table, with an error naming the table and the file line: the asset is missing; a line
// has more cells than the header has names; a row has no cell for a column of its row class (a short
// line, or a header without that column); a number cell that does not read as one (an empty one
// included). Numbers are read with invariant rules whatever the device's language.
class CsvDataCached_Higher {
public:
    // The typed table of the file at a catalog address; none after an error.
    template <class T>
    static std::optional<CsvTable<T>> LoadCsvData(const std::string& path) {
        auto file = LoadCsvABFile(path);
        if (!file) return std::nullopt;
        return convert<T>(*file);
    }

    // The file at a catalog address split into cells by row key.
    static std::optional<CsvFile> LoadCsvABFile(const std::string& path);
    // The same from a plain file path, with the lines as the platform splits them: blank lines and
    // rows with an empty key stay in (under the key "").
    static std::optional<CsvFile> LoadCsvFile(const std::string& filePath);

    // The cached table of T; an empty one, not kept, when T was never loaded.
    template <class T>
    static std::shared_ptr<const CsvTable<T>> GetCsvFileDatas() {
        if (auto table = cachedTable<T>()) return table;
        return std::make_shared<const CsvTable<T>>();
    }
    // The row of T under ID, or null.
    template <class T>
    static std::shared_ptr<const T> GetCsvLineData(const std::string& ID) {
        return GetCsvFileDatas<T>()->find(ID);
    }

    // The cache entry of T (a later one replaces it), and whether there is one.
    template <class T>
    static void SetCsvFileDatas(std::shared_ptr<const CsvTable<T>> table) {
        csvDatas()[std::type_index(typeid(T))] = std::move(table);
    }
    template <class T>
    static std::shared_ptr<const CsvTable<T>> cachedTable() {
        auto& datas = csvDatas();
        auto it = datas.find(std::type_index(typeid(T)));
        if (it == datas.end()) return nullptr;
        return std::static_pointer_cast<const CsvTable<T>>(it->second);
    }

    // Why the last table that stopped did so: its file name, the file line (0 when the fault is not
    // on one line) and what is wrong there, in English, and as the text to translate ("{0}"...) with
    // its arguments. Empty while no table has stopped in this run.
    struct Failure {
        std::string table;
        int line = 0;
        std::string what;
        std::string whatText;
        std::vector<engine::FormatArg> whatArgs;
    };
    static const Failure& lastFailure();

    // The folder name of the platform's bundles; none on this one.
    static std::optional<std::string> GetPlatformFolder();

private:
    using Field = std::variant<std::int32_t*, float*, std::string*>;

    template <class T>
    static std::optional<CsvTable<T>> convert(const CsvFile& file) {
        CsvTable<T> table;
        for (const auto& [key, cells] : file.rows) {
            auto row = std::make_shared<T>();
            for (const auto& column : T::Columns()) {
                Field field =
                    std::visit([&](auto member) -> Field { return &((*row).*member); }, column.field);
                if (!fill(file, *cells, column.name, field)) return std::nullopt;
            }
            table.set(key, std::move(row));
        }
        return table;
    }
    // Sets one field from the row's cell of that column; false, with the error logged, when it cannot.
    static bool fill(const CsvFile& file, const CsvFile::Row& row, std::string_view column,
                     const Field& field);

    static std::map<std::type_index, std::shared_ptr<const void>>& csvDatas() {
        return engine::App::statics<State>().csvDatas;
    }
    struct State {
        std::map<std::type_index, std::shared_ptr<const void>> csvDatas;
    };
};
