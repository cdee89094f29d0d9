#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One loaded configuration table: rows by the text of their first cell, in the order the keys first
// appeared in the file. A key given again replaces the row and keeps its place, so "the first row in
// table order" means the same as it did in the file. Rows are shared and never changed once loaded.
template <class T>
class CsvTable {
public:
    using Row = std::shared_ptr<const T>;
    using Entry = std::pair<std::string, Row>;

    void set(const std::string& key, Row row) {
        if (auto it = index_.find(key); it != index_.end()) {
            entries_[it->second].second = std::move(row);
            return;
        }
        index_.emplace(key, entries_.size());
        entries_.emplace_back(key, std::move(row));
    }

    // The row under key, or null.
    Row find(std::string_view key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : entries_[it->second].second;
    }
    bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }

    // The first row in table order for which pred(row) holds, or null.
    template <class Pred>
    Row findFirst(Pred pred) const {
        for (const auto& e : entries_)
            if (pred(*e.second)) return e.second;
        return nullptr;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.cbegin(); }
    auto end() const { return entries_.cend(); }

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t, std::less<>> index_;
};
