#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

// How an enumeration is named in data assets. A game specialises it for each enumeration its assets
// hold:
//   static std::optional<E> parse(const nlohmann::json& value);  // the member the value names, if any
//   static std::string text(E value);                             // for log lines
template <class E>
struct DataAssetEnum;

namespace detail {
// Defined in DataAssets.h; declared here so references can be resolved from inside a reader.
template <class T>
T* loadDataAsset(std::string_view path);
}  // namespace detail

// Reads the fields of one data asset (see DataAssets.h for the JSON form). Every accessor leaves its
// output as it was when the field is absent or null, and also when the value is of the wrong kind, in
// which case it logs the asset, the field and the value kept. So an asset type's fromJson reads its
// fields one by one into a default-constructed object and never has to check anything itself.
class DataAssetReader {
public:
    using json = nlohmann::json;

    explicit DataAssetReader(std::string path) : path_(std::move(path)) {}
    // The resource path of the asset being read.
    const std::string& path() const { return path_; }

    void field(const json& j, std::string_view name, int& out);
    void field(const json& j, std::string_view name, std::uint64_t& out);
    void field(const json& j, std::string_view name, float& out);
    void field(const json& j, std::string_view name, double& out);
    void field(const json& j, std::string_view name, bool& out);
    void field(const json& j, std::string_view name, std::string& out);
    void field(const json& j, std::string_view name, std::vector<int>& out);
    void field(const json& j, std::string_view name, std::vector<std::string>& out);
    template <class E>
        requires std::is_enum_v<E>
    void field(const json& j, std::string_view name, E& out) {
        const json* v = member(j, name);
        if (!v) return;
        if (auto e = DataAssetEnum<E>::parse(*v))
            out = *e;
        else
            malformed(name, "names no member", DataAssetEnum<E>::text(out));
    }

    // Another asset named by its resource path; none for an absent, null or empty field, and none
    // (logged) when the path does not load.
    template <class T>
    T* ref(const json& j, std::string_view name) {
        const json* v = member(j, name);
        return v ? resolve<T>(*v, fieldPath(name)) : nullptr;
    }
    // A list of resource paths; an entry that does not resolve is logged and left out.
    template <class T>
    std::vector<T*> refs(const json& j, std::string_view name) {
        std::vector<T*> out;
        const json* v = member(j, name);
        if (!v) return out;
        if (!v->is_array()) {
            malformed(name, "is not a list", "empty");
            return out;
        }
        for (std::size_t i = 0; i < v->size(); ++i)
            if (T* t = resolve<T>((*v)[i], fieldPath(name) + "[" + std::to_string(i) + "]")) out.push_back(t);
        return out;
    }

    // A record: a JSON object read by R's own static fromJson(R&, const json&, DataAssetReader&).
    template <class R>
    void record(const json& j, std::string_view name, R& out) {
        const json* v = member(j, name);
        if (!v) return;
        if (!v->is_object()) {
            malformed(name, "is not a record", "its defaults");
            return;
        }
        readRecord(*v, fieldPath(name), out);
    }
    // A list of records; an entry that is not an object is logged and left out.
    template <class R>
    std::vector<R> records(const json& j, std::string_view name) {
        std::vector<R> out;
        const json* v = member(j, name);
        if (!v) return out;
        if (!v->is_array()) {
            malformed(name, "is not a list", "empty");
            return out;
        }
        for (std::size_t i = 0; i < v->size(); ++i) {
            std::string where = fieldPath(name) + "[" + std::to_string(i) + "]";
            const json& e = (*v)[i];
            if (!e.is_object()) {
                malformedAt(where, "is not a record", "the entry is left out");
                continue;
            }
            R r{};
            readRecord(e, where, r);
            out.push_back(std::move(r));
        }
        return out;
    }

    // Logs a field that cannot be read: the asset, the field (with the record it sits in) and what
    // it keeps instead.
    void malformed(std::string_view name, std::string_view why, std::string_view kept);
    // Warns of every member of obj that no accessor asked for: a misspelt field would otherwise keep
    // its default without a word.
    void checkUnknown(const json& obj);

private:
    // The member, noted as asked for; null when j is no object or the member is absent or null.
    const json* member(const json& j, std::string_view name);
    std::string fieldPath(std::string_view name) const { return prefix_ + std::string(name); }
    void malformedAt(const std::string& where, std::string_view why, std::string_view kept);

    template <class T>
    T* resolve(const json& v, const std::string& where) {
        if (!v.is_string()) {
            malformedAt(where, "is not a resource path", "empty");
            return nullptr;
        }
        const auto& path = v.get_ref<const std::string&>();
        if (path.empty()) return nullptr;
        T* t = detail::loadDataAsset<T>(path);
        if (!t) malformedAt(where, "names " + path + ", which does not load", "empty");
        return t;
    }

    template <class R>
    void readRecord(const json& obj, const std::string& where, R& out) {
        std::string outer = prefix_;
        prefix_ = where + ".";
        struct Restore {
            std::string& prefix;
            std::string saved;
            ~Restore() { prefix = std::move(saved); }
        } restore{prefix_, std::move(outer)};
        R::fromJson(out, obj, *this);
        checkUnknown(obj);
    }

    std::string path_;
    std::string prefix_;  // "drops[2]." while a record of a list is read
    std::map<const json*, std::set<std::string, std::less<>>> asked_;
};

}  // namespace engine

#include "engine/assets/DataAssets.h"
