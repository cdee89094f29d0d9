#include "engine/toolkit/UIPackage.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

struct State {
    std::vector<std::unique_ptr<UIPackage>> packages;  // in the order they were added
    bool unloadBundleByFGUI = true;
    Event<const PackageTexture&> textureRelease;
    Event<const PackageSound&> soundRelease;
};
State& s() {
    return App::statics<State>();
}

using json = nlohmann::json;

std::string text(const json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}
float number(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}
int whole(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return 0;
    double v = it->get<double>();
    return v >= 0 && v < 1e9 ? static_cast<int>(v) : 0;
}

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

void readComponent(const json& j, PackageItem& item) {
    if (auto it = j.find("controllers"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            PackageItem::Controller controller{text(c, "name"), {}};
            if (auto pages = c.find("pages"); pages != c.end() && pages->is_array())
                for (const auto& p : *pages)
                    controller.pages.push_back(p.is_string() ? p.get<std::string>() : "");
            item.controllers.push_back(std::move(controller));
        }
    if (auto it = j.find("children"); it != j.end() && it->is_array())
        for (const auto& c : *it) {
            if (!c.is_object()) continue;
            item.children.push_back({text(c, "name"),
                                     text(c, "type"),
                                     {number(c, "x"), number(c, "y")},
                                     {number(c, "width"), number(c, "height")},
                                     text(c, "text"),
                                     text(c, "src"),
                                     text(c, "pkg")});
        }
}

}  // namespace

UIPackage::~UIPackage() = default;

std::unique_ptr<UIPackage> UIPackage::read(std::string_view descriptor, const std::string& assetNamePrefix) {
    auto fail = [&](const std::string& why) {
        Log::Error("UI package " + assetNamePrefix + " cannot be read: " + why);
        return nullptr;
    };
    json j = json::parse(descriptor.begin(), descriptor.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    std::unique_ptr<UIPackage> pkg(new UIPackage());
    pkg->name_ = text(j, "name");
    pkg->id_ = text(j, "id");
    pkg->prefix_ = assetNamePrefix;
    if (pkg->name_.empty() || pkg->id_.empty()) return fail("no name or no id");
    auto items = j.find("items");
    if (items == j.end() || !items->is_array()) return pkg;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const json& e = (*items)[i];
        auto warn = [&](const std::string& why) {
            Log::Warning("UI package " + pkg->name_ + ", item " + std::to_string(i) + " left out: " + why);
        };
        auto item = std::make_shared<PackageItem>();
        item->owner = pkg->name_;
        if (!e.is_object() || (item->id = text(e, "id")).empty()) {
            warn("no id");
            continue;
        }
        if (!typeOf(text(e, "type"), item->type)) {
            warn("unknown type \"" + text(e, "type") + "\"");
            continue;
        }
        if (pkg->GetItem(item->id)) {
            warn("a second item of the id " + item->id);
            continue;
        }
        item->name = text(e, "name", item->id);
        item->width = whole(e, "width");
        item->height = whole(e, "height");
        if (item->type == PackageItemType::Atlas || item->type == PackageItemType::Sound)
            item->file = text(e, "file", item->id + (item->type == PackageItemType::Atlas ? ".png" : ".mp3"));
        if (item->type == PackageItemType::Image) {
            item->atlas = text(e, "atlas");
            item->rect = {number(e, "x"), number(e, "y"), number(e, "width"), number(e, "height")};
        }
        if (item->type == PackageItemType::Component) readComponent(e, *item);
        pkg->items_.push_back(std::move(item));
    }
    return pkg;
}

UIPackage* UIPackage::AddPackage(std::string_view descriptor, const std::string& assetNamePrefix,
                                 LoadResource loader) {
    auto pkg = read(descriptor, assetNamePrefix);
    if (!pkg) return nullptr;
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
    packages.erase(it);
    pkg->UnloadAssets();
    if (pkg->unloadBundle_ && unloadBundleByFGUI()) pkg->unloadBundle_();
    return true;
}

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
    if (item->loading || !loader_) return;
    std::filesystem::path file(item->file);
    std::string stem = file.stem().string();
    item->loading = true;
    loader_(prefix_.empty() ? stem : prefix_ + "_" + stem, file.extension().string(), item->type, item);
}

void UIPackage::UnloadAssets() {
    for (auto& item : items_) {
        item->loading = false;
        if (item->texture && item->texture->loaded()) {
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
