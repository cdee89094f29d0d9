/*
 * Parses package descriptors into items, keeps the registry of loaded packages, and serves object
 * creation and asset loading from it. AddPackage calls read, which uses the JSON helpers and takes
 * each item in only after its checks, then stores the package in the State behind s(). Names, ids
 * and urls are looked up by scanning that registry and each package's items_, and creation ends in
 * UIObjectFactory. Assets stay unloaded until LoadItemAsset asks the package's loader for them,
 * with item->loading marking a request not yet answered. Removal takes the package off the
 * registry, then unloads its assets, then its bundle.
 */
#include "engine/toolkit/UIPackage.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/App.h"
#include "engine/core/ColorUtility.h"
#include "engine/core/Log.h"
#include "engine/toolkit/UIObjectFactory.h"

namespace engine {

namespace {

struct State {
    // Held through unique_ptr so that the UIPackage pointers given to callers stay valid when the
    // vector grows; they end when the package is removed.
    std::vector<std::unique_ptr<UIPackage>> packages;  // in the order they were added
    bool unloadBundleByFGUI = true;
    Event<const PackageTexture&> textureRelease;
    Event<const PackageSound&> soundRelease;
};
State& s() {
    return App::statics<State>();
}

using json = nlohmann::json;

// A value of another type counts as missing and gives the fallback, but an empty string that is
// present is returned as it is.
std::string text(const json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
float number(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}
// For sizes: drops the fraction, so 96.7 gives 96, and turns a negative, missing or huge value
// into 0. The range test comes before the cast because converting a double that int cannot hold is
// undefined.
int whole(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    return v >= 0 && v < 1e9 ? static_cast<int>(v) : 0;
}

// Matches the exact, case-sensitive name. On false, type keeps its old value, so the caller must
// test the result.
bool typeOf(const std::string& name, PackageItemType& type) {
    static const std::pair<const char*, PackageItemType> kinds[] = {
        {"image", PackageItemType::Image}, {"movieclip", PackageItemType::MovieClip},
        {"sound", PackageItemType::Sound}, {"component", PackageItemType::Component},
        {"atlas", PackageItemType::Atlas}, {"font", PackageItemType::Font},
        {"misc", PackageItemType::Misc},
    };
    for (auto& [n, t] : kinds)
        if (name == n) {
            type = t;
            return true;
        }
    return false;
}

bool flag(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}
// The overload for fields whose default is not always 0; a value that is not finite gives the
// fallback too.
float number(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<float>() : fallback;
}
// Like whole, but negatives pass: -3.7 gives -3. Callers that need a count clamp the result
// themselves.
int integer(const json& j, const char* key, int fallback = 0) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    return v > -1e9 && v < 1e9 ? static_cast<int>(v) : fallback;
}
// A number or an array of numbers; empty when it is neither.
std::vector<float> numbers(const json& j) {
    if (j.is_number()) return {j.get<float>()};
    std::vector<float> out;
    if (j.is_array())
        for (const auto& v : j) {
            // One bad element empties the whole result, so [1, "a"] reads as no value rather than
            // as a shorter one that would pass for a single number.
            if (!v.is_number()) return {};
            out.push_back(v.get<float>());
        }
    return out;
}
// A single number serves both axes: 2 gives {2, 2} and [1, 0.5] gives {1, 0.5}. Elements after the
// second are ignored.
Vector2 pair(const json& j, const char* key, Vector2 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    auto v = numbers(*it);
    if (v.empty()) return fallback;
    return {v[0], v.size() > 1 ? v[1] : v[0]};
}

// Leaves ease untouched when the name is unknown, which is how readTransition keeps a key's
// default ease after its warning.
bool easeOf(const std::string& name, Ease& ease) {
    static const std::pair<const char*, Ease> eases[] = {
        {"Linear", Ease::Linear},
        {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},
        {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},
        {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic},
        {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},
        {"InOutQuart", Ease::InOutQuart},
        {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},
        {"InOutQuint", Ease::InOutQuint},
        {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},
        {"InOutExpo", Ease::InOutExpo},
        {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},
        {"InOutCirc", Ease::InOutCirc},
        {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic},
        {"InOutElastic", Ease::InOutElastic},
        {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},
        {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},
        {"InOutBounce", Ease::InOutBounce},
    };
    for (auto& [n, e] : eases)
        if (name == n) {
            ease = e;
            return true;
        }
    return false;
}

// Reads one transition, dropping bad parts singly: a track of an unknown property goes with a
// warning, while a key without a usable value goes silently. The parameter where, such as
// "CommonUI/TipsUI", only serves the warnings.
TransitionDesc readTransition(const json& t, const std::string& where) {
    static const char* props[] = {"x", "y", "xy", "alpha", "scale", "rotation", "visible"};
    TransitionDesc desc;
    desc.name = text(t, "name");
    desc.duration = std::max(0.0f, number(t, "duration", 0));
    auto tracks = t.find("tracks");
    // A transition without tracks is still kept, with its name and duration.
    if (tracks == t.end() || !tracks->is_array()) return desc;
    for (const auto& tr : *tracks) {
        if (!tr.is_object()) continue;
        TransitionDesc::Track track{text(tr, "target"), text(tr, "prop"), {}};
        if (std::none_of(std::begin(props), std::end(props),
                         [&](const char* p) { return track.prop == p; })) {
            Log::Warning("UI package " + where + ", transition " + desc.name +
                         ": a track of the unknown property \"" + track.prop + "\" left out");
            continue;
        }
        if (auto keys = tr.find("keys"); keys != tr.end() && keys->is_array())
            for (const auto& k : *keys) {
                if (!k.is_object()) continue;
                TransitionDesc::Key key;
                key.time = std::max(0.0f, number(k, "time", 0));
                if (auto v = k.find("value"); v != k.end()) key.value = numbers(*v);
                // Covers both a missing "value" and one that numbers could not read, so each
                // stored key has at least one number.
                if (key.value.empty()) continue;
                if (std::string e = text(k, "ease"); !e.empty() && !easeOf(e, key.ease))
                    Log::Warning("UI package " + where + ", transition " + desc.name + ": unknown ease \"" +
                                 e + "\", linear instead");
                track.keys.push_back(std::move(key));
            }
        // Puts keys in time order whatever their order in the file. The stable sort keeps keys of
        // equal time as written, so two keys at 0.3, values 0 then 1, stay in that order.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        desc.tracks.push_back(std::move(track));
    }
    return desc;
}

// Reads every field whatever the child's type, so a field that does not apply just holds its
// default. The references in src, pkg and defaultItem are stored as text and not looked up here.
PackageItem::Child readChild(const json& c, const std::string& where) {
    PackageItem::Child child;
    child.name = text(c, "name");
    child.type = text(c, "type");
    child.position = {number(c, "x", 0), number(c, "y", 0)};
    child.size = {number(c, "width", 0), number(c, "height", 0)};
    child.text = text(c, "text");
    child.src = text(c, "src");
    child.pkg = text(c, "pkg");
    child.visible = flag(c, "visible", true);
    child.touchable = flag(c, "touchable", true);
    child.alpha = number(c, "alpha", 1);
    child.rotation = number(c, "rotation", 0);
    child.scale = pair(c, "scale", {1, 1});
    child.pivot = pair(c, "pivot", {0, 0});
    if (auto gear = c.find("gear"); gear != c.end() && gear->is_object()) {
        child.gearController = text(*gear, "controller");
        // "pages" may be one number or an array, as numbers accepts both: 1 gives {1} and [1, 2]
        // gives {1, 2}.
        if (auto pages = gear->find("pages"); pages != gear->end())
            for (float p : numbers(*pages)) child.gearPages.push_back(static_cast<int>(p));
    }
    // Pairs come in the key order of the JSON object, which nlohmann::json sorts by name, not in
    // file order. A page written as 1.0 is not an integer to the library and is skipped.
    if (auto pages = c.find("pages"); pages != c.end() && pages->is_object())
        for (const auto& [controller, page] : pages->items())
            if (page.is_number_integer()) child.pages.emplace_back(controller, page.get<int>());
    // A missing or empty colour leaves child.color alone without a warning; only text that
    // FromHtml cannot read is reported.
    if (std::string color = text(c, "color"); !color.empty()) {
        child.color = ColorUtility::FromHtml(color);
        if (!child.color)
            Log::Warning("UI package " + where + ", child " + child.name + ": the colour \"" + color +
                         "\" does not read");
    }
    child.fontSize = std::max(0, integer(c, "fontSize"));
    child.align = text(c, "align");
    child.valign = text(c, "valign");
    // "url" wins over "icon" whenever it is a string, even an empty one.
    child.icon = text(c, "url", text(c, "icon"));
    child.fill = text(c, "fill");
    child.defaultItem = text(c, "defaultItem");
    child.layout = text(c, "layout");
    child.lineGap = number(c, "lineGap", 0);
    child.columnGap = number(c, "columnGap", 0);
    child.lineCount = std::max(0, integer(c, "lineCount"));
    child.columnCount = std::max(0, integer(c, "columnCount"));
    child.min = number(c, "min", 0);
    child.max = number(c, "max", 100);
    child.value = number(c, "value", 0);
    child.titleType = text(c, "titleType");
    child.selected = flag(c, "selected", false);
    child.mode = text(c, "mode");
    child.prompt = text(c, "prompt");
    child.maxLength = std::max(0, integer(c, "maxLength"));
    child.shape = text(c, "shape");
    return child;
}

// Fills the component part of an item already named and typed by read. Entries that are not
// objects are skipped in each of the three lists.
void readComponent(const json& j, PackageItem& item, const std::string& where) {
    item.extension = text(j, "extension");
    item.opaque = flag(j, "opaque", true);
    if (auto it = j.find("controllers"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            PackageItem::Controller controller;
            controller.name = text(c, "name");
            // Only negatives are corrected here; the index is not compared with the number of
            // pages.
            controller.selected = std::max(0, integer(c, "selected"));
            // A page that is not a string becomes an empty name instead of being skipped, because
            // pages are addressed by index: in ["a", 3, "b"], "b" must stay page 2.
            if (auto pages = c.find("pages"); pages != c.end() && pages->is_array())
                for (const auto& p : *pages)
                    controller.pages.push_back(p.is_string() ? p.get<std::string>() : "");
            item.controllers.push_back(std::move(controller));
        }
    // The order of the file is kept, since it is the drawing order.
    if (auto it = j.find("children"); it != j.end() && it->is_array())
        for (const auto& c : *it)
            if (c.is_object()) item.children.push_back(readChild(c, where));
    if (auto it = j.find("transitions"); it != j.end() && it->is_array())
        for (const auto& t : *it)
            if (t.is_object()) item.transitions.push_back(readTransition(t, where));
}

}  // namespace

// Calls neither UnloadAssets nor the bundle's unload function; RemovePackage does both before the
// package is destroyed.
UIPackage::~UIPackage() = default;

// Builds a package without registering it or setting its loader. Null means the whole descriptor
// was refused; a bad item costs only itself.
std::unique_ptr<UIPackage> UIPackage::read(std::string_view descriptor, const std::string& assetNamePrefix) {
    auto fail = [&](const std::string& why) {
        Log::Error("UI package " + assetNamePrefix + " cannot be read: " + why);
        return nullptr;
    };
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested on the next line.
    json j = json::parse(descriptor.begin(), descriptor.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    std::unique_ptr<UIPackage> pkg(new UIPackage());
    pkg->name_ = text(j, "name");
    pkg->id_ = text(j, "id");
    pkg->prefix_ = assetNamePrefix;
    if (pkg->name_.empty() || pkg->id_.empty()) return fail("no name or no id");
    auto items = j.find("items");
    // A package with a name and id but no item array is valid and simply empty.
    if (items == j.end() || !items->is_array()) return pkg;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const json& e = (*items)[i];
        auto warn = [&](const std::string& why) {
            Log::Warning("UI package " + pkg->name_ + ", item " + std::to_string(i) + " left out: " + why);
        };
        auto item = std::make_shared<PackageItem>();
        item->owner = pkg->name_;
        // The object test must come first; the id is stored in the same condition that checks it
        // for being empty.
        if (!e.is_object() || (item->id = text(e, "id")).empty()) {
            warn("no id");
            continue;
        }
        if (!typeOf(text(e, "type"), item->type)) {
            warn("unknown type \"" + text(e, "type") + "\"");
            continue;
        }
        // The first item of an id wins. This works because an item joins items_ only at the end of
        // its pass, so GetItem sees just the accepted ones.
        if (pkg->GetItem(item->id)) {
            warn("a second item of the id " + item->id);
            continue;
        }
        // Names, unlike ids, are not checked for repeats; GetItemByName returns the first in file
        // order.
        item->name = text(e, "name", item->id);
        item->width = whole(e, "width");
        item->height = whole(e, "height");
        // The default follows the type: id "atlas0" gives "atlas0.png", and a sound "s_click"
        // gives "s_click.mp3".
        if (item->type == PackageItemType::Atlas || item->type == PackageItemType::Sound)
            item->file = text(e, "file", item->id + (item->type == PackageItemType::Atlas ? ".png" : ".mp3"));
        if (item->type == PackageItemType::Image) {
            // Kept as an id and resolved in LoadItemAsset, so an image may be listed before its
            // atlas.
            item->atlas = text(e, "atlas");
            item->rect = {number(e, "x"), number(e, "y"), number(e, "width"), number(e, "height")};
        }
        if (item->type == PackageItemType::Component) readComponent(e, *item, pkg->name_ + "/" + item->name);
        pkg->items_.push_back(std::move(item));
    }
    return pkg;
}

UIPackage* UIPackage::AddPackage(std::string_view descriptor, const std::string& assetNamePrefix,
                                 LoadResource loader) {
    auto pkg = read(descriptor, assetNamePrefix);
    if (!pkg) return nullptr;
    // The id is inside the descriptor, so the text has to be parsed before a repeat can be
    // noticed. The new package and the loader passed in are then discarded, and the registered one
    // keeps its own loader.
    if (UIPackage* known = GetById(pkg->id_)) return known;
    if (UIPackage* known = GetByName(pkg->name_)) return known;
    pkg->loader_ = std::move(loader);
    s().packages.push_back(std::move(pkg));
    return s().packages.back().get();
}

UIPackage* UIPackage::GetByName(std::string_view name) {
    for (auto& p : s().packages)
        if (p->name_ == name) return p.get();
    return nullptr;
}

UIPackage* UIPackage::GetById(std::string_view id) {
    for (auto& p : s().packages)
        if (p->id_ == id) return p.get();
    return nullptr;
}

std::vector<UIPackage*> UIPackage::GetPackages() {
    std::vector<UIPackage*> out;
    for (auto& p : s().packages) out.push_back(p.get());
    return out;
}

// An id match beats a name match: if one package has the name "x" and another the id "x", "x"
// removes the second. Pointers to the removed package dangle once this returns.
bool UIPackage::RemovePackage(std::string_view nameOrId) {
    auto& packages = s().packages;
    auto it = std::find_if(packages.begin(), packages.end(), [&](auto& p) { return p->id_ == nameOrId; });
    if (it == packages.end())
        it = std::find_if(packages.begin(), packages.end(), [&](auto& p) { return p->name_ == nameOrId; });
    if (it == packages.end()) {
        Log::Warning("no UI package " + std::string(nameOrId) + " to remove");
        return false;
    }
    // Out of the registry first, so that release handlers see it gone.
    std::unique_ptr<UIPackage> pkg = std::move(*it);
    // Erased right after the move, as the slot now holds null and the lookups dereference every
    // entry.
    packages.erase(it);
    pkg->UnloadAssets();
    // The setting is read after the assets are released, so a release handler can still change it.
    // While it is false, the unload function is dropped uncalled with the package.
    if (pkg->unloadBundle_ && unloadBundleByFGUI()) pkg->unloadBundle_();
    return true;
}

// Removes the newest first. Going by id hits exactly the last package, because AddPackage admits
// no repeated id.
void UIPackage::RemoveAllPackages() {
    while (!s().packages.empty()) RemovePackage(s().packages.back()->id_);
}

bool& UIPackage::unloadBundleByFGUI() {
    return s().unloadBundleByFGUI;
}
Event<const PackageTexture&>& UIPackage::CustomTextureRelease() {
    return s().textureRelease;
}
Event<const PackageSound&>& UIPackage::CustomSoundRelease() {
    return s().soundRelease;
}

// Returns shared ownership, so an item a caller holds can outlive its package.
std::shared_ptr<PackageItem> UIPackage::GetItem(std::string_view id) const {
    for (auto& item : items_)
        if (item->id == id) return item;
    return nullptr;
}

std::shared_ptr<PackageItem> UIPackage::GetItemByName(std::string_view name) const {
    for (auto& item : items_)
        if (item->name == name) return item;
    return nullptr;
}

GObject* UIPackage::CreateObject(std::string_view pkgName, std::string_view resName) {
    UIPackage* pkg = GetByName(pkgName);
    if (!pkg) {
        Log::Warning("UI package " + std::string(pkgName) + " is not loaded: no " + std::string(resName));
        return nullptr;
    }
    return pkg->CreateObject(resName);
}

GObject* UIPackage::CreateObject(std::string_view resName) {
    auto item = GetItemByName(resName);
    if (!item) {
        Log::Warning("UI package " + name_ + " has no item " + std::string(resName));
        return nullptr;
    }
    return UIObjectFactory::CreateObject(*this, item);
}

std::string UIPackage::GetItemURL(std::string_view pkgName, std::string_view resName) {
    return "ui://" + std::string(pkgName) + "/" + std::string(resName);
}

// Gives null silently for a bad url, unknown package or unknown item, unlike CreateObjectFromURL,
// which warns.
std::shared_ptr<PackageItem> UIPackage::GetItemByURL(std::string_view url) {
    constexpr std::string_view kScheme = "ui://";
    if (url.substr(0, kScheme.size()) != kScheme) return nullptr;
    url.remove_prefix(kScheme.size());
    auto slash = url.find('/');
    if (slash == std::string_view::npos) return nullptr;
    UIPackage* pkg = GetByName(url.substr(0, slash));
    return pkg ? pkg->GetItemByName(url.substr(slash + 1)) : nullptr;
}

GObject* UIPackage::CreateObjectFromURL(std::string_view url) {
    constexpr std::string_view kScheme = "ui://";
    auto slash = url.find('/', kScheme.size());
    if (url.substr(0, kScheme.size()) != kScheme || slash == std::string_view::npos) {
        Log::Warning("toolkit: \"" + std::string(url) + "\" is not a package url");
        return nullptr;
    }
    return CreateObject(url.substr(kScheme.size(), slash - kScheme.size()), url.substr(slash + 1));
}

// Expects an item of this package, since an image's atlas id is looked up here and this package's
// loader and prefix are used.
void UIPackage::LoadItemAsset(const std::shared_ptr<PackageItem>& item) {
    if (!item) return;
    switch (item->type) {
        case PackageItemType::Image:
            if (auto atlas = GetItem(item->atlas)) LoadItemAsset(atlas);
            return;
        case PackageItemType::Atlas:
            if (item->texture && item->texture->loaded()) return;
            break;
        case PackageItemType::Sound:
            if (item->sound && item->sound->loaded()) return;
            break;
        default:
            return;
    }
    // Until the loader clears the flag, further needs do not ask again. Without a loader the flag
    // stays false.
    if (item->loading || !loader_) return;
    std::filesystem::path file(item->file);
    // Prefix "CommonUI" and file "atlas0.png" ask for "CommonUI_atlas0" with ".png". Any directory
    // in the file name is dropped.
    std::string stem = file.stem().string();
    // Set before the call because the loader may answer at once and clear it; set afterwards, it
    // would stay true and block later loads.
    item->loading = true;
    loader_(prefix_.empty() ? stem : prefix_ + "_" + stem, file.extension().string(), item->type, item);
}

void UIPackage::UnloadAssets() {
    for (auto& item : items_) {
        // Cleared even when a request is unanswered, so the next need can ask the loader again.
        item->loading = false;
        if (item->texture && item->texture->loaded()) {
            // The event comes before Unload so that handlers receive the texture while it is still
            // loaded. Unload then runs for every release method.
            if (item->texture->releaseMethod == ReleaseMethod::Custom)
                CustomTextureRelease().Invoke(*item->texture);
            item->texture->Unload();
        }
        if (item->sound && item->sound->loaded()) {
            if (item->sound->releaseMethod == ReleaseMethod::Custom)
                CustomSoundRelease().Invoke(*item->sound);
            item->sound->Unload();
        }
    }
}

}  // namespace engine
