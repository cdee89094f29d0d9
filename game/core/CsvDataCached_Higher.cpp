/*
 * Turns the text of a table file into rows of named cells and then, cell by cell, into typed
 * fields. Both loaders read the text and pass it to split, which cuts lines, then cells, and files
 * each row under its first cell. The header's convert then calls fill for each column of the row
 * class. A fault at any stage abandons the whole table and overwrites one shared failure record,
 * which lastFailure exposes.
 */
#include "game/core/CsvDataCached_Higher.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/CompositeFormat.h"
#include "engine/text/NumberParse.h"
#include "game/core/ZQ/TsResLoader.h"

namespace {

struct Line {
    int number;  // from 1
    std::string text;
};

// Splits at CR, LF and CRLF, keeping the file's line numbers. With dropEmpty the empty pieces go, as the
// table reader wants; without, the lines are those of a text file (no empty line after a final break).
std::vector<Line> splitLines(const std::string& text, bool dropEmpty) {
    std::vector<Line> lines;
    int number = 1;
    std::string current;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\r' && c != '\n') {
            current += c;
            continue;
        }
        // The move leaves current in an unspecified state, so the clear() below is needed before
        // it is filled again.
        if (!dropEmpty || !current.empty()) lines.push_back({number, std::move(current)});
        current.clear();
        // Steps over the LF of a CRLF pair, so the pair counts as one line break.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        // Counts dropped lines too, so error messages match what an editor shows: in "a", blank,
        // "b", the last line is still number 3.
        ++number;
    }
    if (!current.empty()) lines.push_back({number, std::move(current)});
    return lines;
}

// There is always one cell more than there are commas: "a,,b," gives "a", "", "b" and "". An empty
// line gives one empty cell, so callers may read cells[0] unchecked.
std::vector<std::string> splitCells(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (;;) {
        auto comma = line.find(',', start);
        cells.push_back(line.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return cells;
        start = comma + 1;
    }
}

CsvDataCached_Higher::Failure& failure() {
    return engine::App::statics<CsvDataCached_Higher::Failure>();
}

// what: the text of the fault with "{0}"... for args, as the texts to translate hold it.
std::string noteFailure(const std::string& table, int line, std::string_view what,
                        std::vector<engine::FormatArg> args = {}) {
    std::string english;
    // Has to run before args is moved into the record below.
    engine::TryFormat(what, args, english);
    // The record keeps the bare file name, so a path ending in CSV/Book.csv becomes Book.csv; the
    // log line in lineError keeps the full path.
    const auto slash = table.find_last_of("/\\");
    failure() = {slash == std::string::npos ? table : table.substr(slash + 1), line, english, std::string(what),
                 std::move(args)};
    return english;
}

void lineError(const std::string& table, int line, std::string_view what, std::vector<engine::FormatArg> args) {
    const std::string english = noteFailure(table, line, what, std::move(args));
    engine::Log::Error("CSV table " + table + ", line " + std::to_string(line) + ": " + english);
}

// With tableRules, blank lines and rows with an empty key are dropped; without it they stay. Row
// errors are reported with the line numbers of the file, not positions in the list.
std::optional<CsvFile> split(const std::string& table, const std::string& text, bool tableRules) {
    CsvFile file;
    file.table = table;
    auto lines = splitLines(text, tableRules);
    // Without a note, a header and at least one row there is nothing to read; this is a valid
    // empty table, not a failure.
    if (lines.size() < 3) return file;
    file.header = splitCells(lines[1].text);
    file.headerLine = lines[1].number;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        auto cells = splitCells(lines[i].text);
        if (tableRules && cells[0].empty()) continue;
        // Protects the header lookup below from running past its end. With four column names, a
        // row with a trailing comma after its fourth cell has five cells and stops the table. A
        // shorter row passes here and is caught in fill if a needed cell is absent.
        if (cells.size() > file.header.size()) {
            lineError(table, lines[i].number, "{0} cells, but the header (line {1}) names {2} columns",
                      {static_cast<int>(cells.size()), file.headerLine, static_cast<int>(file.header.size())});
            return std::nullopt;
        }
        auto row = std::make_shared<CsvFile::Row>();
        row->line = lines[i].number;
        // If the header names a column twice, the later cell wins.
        for (std::size_t j = 0; j < cells.size(); ++j) row->cells[file.header[j]] = cells[j];
        file.rows.set(cells[0], std::move(row));
    }
    return file;
}

}  // namespace

std::optional<CsvFile> CsvDataCached_Higher::LoadCsvABFile(const std::string& path) {
    auto asset = ZQ::Scripts::Core::TsResLoader::LoadTextAsset(path);
    if (!asset) {
        engine::Log::Error("CSV table " + path + " cannot be loaded");
        noteFailure(path, 0, "the file is missing");
        return std::nullopt;
    }
    engine::Log::Error(asset->name + " (TextAsset)");
    return split(path, asset->text, true);
}

std::optional<CsvFile> CsvDataCached_Higher::LoadCsvFile(const std::string& filePath) {
    // Binary mode keeps the line breaks as they are in the file, leaving splitLines to handle
    // them.
    std::ifstream in(filePath, std::ios::binary);
    std::error_code ec;
    // On some platforms a directory can be opened as a stream, so the file type is checked as
    // well; the error_code form reports trouble without throwing.
    if (!in || !std::filesystem::is_regular_file(filePath, ec)) {
        engine::Log::Error("CSV table " + filePath + " cannot be loaded");
        noteFailure(filePath, 0, "the file is missing");
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return split(filePath, ss.str(), false);
}

// The pointer in field leads into the row that convert is building, and its type decides how the
// text is read. A string field takes any text, even an empty one.
bool CsvDataCached_Higher::fill(const CsvFile& file, const CsvFile::Row& row, std::string_view column,
                                const Field& field) {
    const std::string name(column);
    auto cell = row.cells.find(name);
    if (cell == row.cells.end()) {
        // Tells a row that ends too early from a header that lacks the column, so the message
        // points to the line that needs editing.
        bool inHeader = false;
        for (const auto& h : file.header) inHeader = inHeader || h == name;
        if (inHeader)
            lineError(file.table, row.line, "no cell for the column \"{0}\"", {name});
        else
            lineError(file.table, row.line, "the header (line {0}) has no column \"{1}\"", {file.headerLine, name});
        return false;
    }
    const std::string& text = cell->second;
    // Returns false so that each failed parse can log and leave in one statement.
    auto bad = [&](const char* what) {
        lineError(file.table, row.line, what, {name, text});
        return false;
    };
    if (auto* i = std::get_if<std::int32_t*>(&field)) {
        if (!engine::TryParse(text, **i)) return bad("the column \"{0}\" holds \"{1}\", which is not an integer");
    } else if (auto* f = std::get_if<float*>(&field)) {
        if (!engine::TryParse(text, **f)) return bad("the column \"{0}\" holds \"{1}\", which is not a number");
    } else {
        *std::get<std::string*>(field) = text;
    }
    return true;
}

// Refers to the shared record itself, so the next failure changes what the caller sees; copy it to
// keep it. A later successful load does not clear it.
const CsvDataCached_Higher::Failure& CsvDataCached_Higher::lastFailure() {
    return failure();
}

std::optional<std::string> CsvDataCached_Higher::GetPlatformFolder() {
    return std::nullopt;
}
