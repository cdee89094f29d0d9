/*
 * Reads typed values out of the JSON of one data asset, keeping the caller's default whenever a
 * value is absent or of the wrong kind. Each field overload fetches its value through member,
 * which also notes the name as asked for, then either assigns the output or reports through
 * malformed. Because checkUnknown compares an object's members with those notes, it has to run
 * after the object's fields have been read.
 */
#include "engine/assets/DataAssetReader.h"

#include <cstdint>
#include <limits>

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace engine {

namespace {

// Accepts whole numbers that fit an int and leaves out alone otherwise. A number written as 3.0 is
// stored as floating point and is refused.
bool asInt(const nlohmann::json& v, int& out) {
    if (v.is_number_integer()) {
        // is_number_integer covers the unsigned form too; both must fit an int
        if (v.is_number_unsigned()) {
            // Checked in its unsigned form, since a huge value could turn negative if read as
            // signed. 3000000000 is refused here, while -5 takes the signed branch below.
            auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        auto i = v.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    return false;
}

}  // namespace

const nlohmann::json* DataAssetReader::member(const json& j, std::string_view name) {
    if (!j.is_object()) return nullptr;
    // Noted before the lookup, so a field that is null or malformed still counts as known. The key
    // is the object's address: checkUnknown must get the same object, not a copy.
    asked_[&j].emplace(name);
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

void DataAssetReader::malformedAt(const std::string& where, std::string_view why, std::string_view kept) {
    Log::Error("data asset " + path_ + ".json: field " + where + " " + std::string(why) + "; it keeps " +
               std::string(kept));
}

// Puts the current record's prefix before the name; callers that already have a full path, such as
// one with a list index, use malformedAt directly.
void DataAssetReader::malformed(std::string_view name, std::string_view why, std::string_view kept) {
    malformedAt(fieldPath(name), why, kept);
}

void DataAssetReader::checkUnknown(const json& obj) {
    if (!obj.is_object()) return;
    auto asked = asked_.find(&obj);
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // With no notes for this object, every member is reported.
        if (asked != asked_.end() && asked->second.count(it.key())) continue;
        Log::Warning("data asset " + path_ + ".json: field " + prefix_ + it.key() + " is unknown and ignored");
    }
}

void DataAssetReader::field(const json& j, std::string_view name, int& out) {
    const json* v = member(j, name);
    if (!v) return;
    int value = 0;
    if (asInt(*v, value))
        out = value;
    else
        malformed(name, "is not a whole number within range", "its default " + std::to_string(out));
}

void DataAssetReader::field(const json& j, std::string_view name, std::uint64_t& out) {
    const json* v = member(j, name);
    if (!v) return;
    // The parser stores whole numbers without a minus sign as unsigned, so -1 and 2.5 both end up
    // in the error branch.
    if (v->is_number_unsigned())
        out = v->get<std::uint64_t>();
    else
        malformed(name, "is not a whole number of 0 or more", "its default " + std::to_string(out));
}

void DataAssetReader::field(const json& j, std::string_view name, float& out) {
    const json* v = member(j, name);
    if (!v) return;
    // Whole numbers pass too: 2 is read as 2.0.
    if (v->is_number())
        out = v->get<float>();
    else
        malformed(name, "is not a number", "its default " + ToText(out));
}

void DataAssetReader::field(const json& j, std::string_view name, double& out) {
    const json* v = member(j, name);
    if (!v) return;
    if (v->is_number())
        out = v->get<double>();
    else
        malformed(name, "is not a number", "its default " + ToText(out));
}

void DataAssetReader::field(const json& j, std::string_view name, bool& out) {
    const json* v = member(j, name);
    if (!v) return;
    // Starts outside 0 and 1. A value such as 2 passes asInt but fails the range test and keeps
    // the default.
    int flag = -1;
    if (v->is_boolean())
        out = v->get<bool>();
    else if (asInt(*v, flag) && (flag == 0 || flag == 1))  // the editor's own form of a flag
        out = flag == 1;
    else
        malformed(name, "is not true or false", std::string("its default ") + (out ? "true" : "false"));
}

void DataAssetReader::field(const json& j, std::string_view name, std::string& out) {
    const json* v = member(j, name);
    if (!v) return;
    if (v->is_string())
        out = v->get<std::string>();
    else
        malformed(name, "is not a text", "its default \"" + out + "\"");
}

void DataAssetReader::field(const json& j, std::string_view name, std::vector<int>& out) {
    const json* v = member(j, name);
    if (!v) return;
    // Filled on the side so the list is taken whole or not at all: [1, 2, "x"] stops at the third
    // entry and keeps the default. An empty array is valid and replaces the default with an empty
    // list.
    std::vector<int> values;
    bool ok = v->is_array();
    for (std::size_t i = 0; ok && i < v->size(); ++i) {
        int value = 0;
        ok = asInt((*v)[i], value);
        values.push_back(value);
    }
    if (ok)
        out = std::move(values);
    else
        malformed(name, "is not a list of whole numbers", "its default of " + std::to_string(out.size()) + " entries");
}

void DataAssetReader::field(const json& j, std::string_view name, std::vector<std::string>& out) {
    const json* v = member(j, name);
    if (!v) return;
    std::vector<std::string> values;
    bool ok = v->is_array();
    for (std::size_t i = 0; ok && i < v->size(); ++i) {
        // The kind is tested before get, which would throw on an entry that is not a string.
        ok = (*v)[i].is_string();
        if (ok) values.push_back((*v)[i].get<std::string>());
    }
    if (ok)
        out = std::move(values);
    else
        malformed(name, "is not a list of texts", "its default of " + std::to_string(out.size()) + " entries");
}

}  // namespace engine
