#pragma once
// UI packages of the package toolkit: the registry of loaded packages and their items.
//
// A package file ("<name>_fui.bytes") is one JSON object in this form (fields beyond these are ignored):
//
//   {
//     "name": "CommonUI",                        the package's name (required)
//     "id": "cmui01",                            its id, unique among packages (required)
//     "items": [
//       {"id": "atlas0", "type": "atlas", "width": 1024, "height": 1024, "file": "atlas0.png"},
//       {"id": "s_click", "name": "click", "type": "sound", "file": "s_click.mp3"},
//       {"id": "i_coin", "name": "icon_coin", "type": "image", "atlas": "atlas0",
//        "x": 0, "y": 0, "width": 96, "height": 96},
//       {"id": "c_tips", "name": "TipsUI", "type": "component", "width": 640, "height": 160,
//        "controllers": [{"name": "c1", "pages": ["hidden", "shown"]}],
//        "children": [
//          {"name": "bg", "type": "image", "src": "i_coin", "x": 0, "y": 0, "width": 640, "height": 160},
//          {"name": "txt", "type": "text", "x": 20, "y": 40, "width": 600, "height": 80, "text": "..."},
//          {"name": "closeBtn", "type": "button", "src": "c_btn", "pkg": "Buttons", "x": 580, "y": 0,
//           "width": 60, "height": 60}
//        ]}
//     ]
//   }
//
// Item "type": "image", "movieclip", "sound", "component", "atlas", "font" or "misc". Every item needs an
// "id" unique in the package; "name" (default: the id) is how code finds it. "width"/"height" are the
// item's size in the package (an atlas's: what the scale factors of its texture are measured against).
// An atlas or a sound has a resource file, "file" (default: the id + ".png" or ".mp3"), kept beside the
// package as "<asset name prefix>_<file>"; the toolkit asks the package's loader for it, with the name
// "<prefix>_<file stem>" and the extension ".<ext>", the first time it is needed. An image names its
// "atlas" item and its place there (x, y, width, height). A component lists its "controllers" (pages by
// index) and its "children" in drawing order: "name", "type" (the widget kind a window builder makes:
// "image", "text", "richtext", "input", "button", "progressbar", "list", "loader", "loader3D" (a scene
// object's place), "graph" or "component"; another kind makes a plain component, with a warning), position "x"/"y" and size
// "width"/"height" in the component, the "text" it starts with, and "src": the item it shows (an image or
// component id), of the package "pkg" when not this one.
//
// Components carry more, all optional, so older files read as before:
//
//   item:  "extension": "button" | "progressbar" | "list"    the class the item makes (default: a plain
//                                                            component),
//          "opaque": false                                   taps on its empty area pass through (default
//                                                            true),
//          in "controllers": "selected": 1                   the page a controller starts on (default 0),
//          "transitions": [{"name": "t0", "duration": 2, "tracks": [{"target": "txt", "prop": "alpha",
//              "keys": [{"time": 0, "value": 0}, {"time": 0.3, "value": 1, "ease": "OutQuad"}]}]}]
//   child: "visible", "touchable" (true), "alpha" (1), "rotation" (degrees), "scale": [sx, sy] or s,
//          "pivot": [px, py] (0..1 of the size), "color": "#rrggbb" or "#rrggbbaa", "fontSize",
//          "align": "left" | "center" | "right", "valign": "top" | "middle" | "bottom",
//          "gear": {"controller": "mask", "pages": [1, 2]}   shown only on those pages of that controller of
//                                                            the component the child is in,
//          "pages": {"state": 1}                             a component child's controllers' first pages;
//          loader: "url" (or "icon"): "ui://<package>/<item>" or any picture name, "fill": "none" | "scale"
//          | "scaleFree"; button: "text" is its title, "icon", "selected", "mode": "common" | "check";
//          list: "defaultItem" (a component of this package by name, or a url), "layout": "column" |
//          "row" | "flowHorizontal" | "flowVertical", "lineGap", "columnGap", "lineCount", "columnCount";
//          progressbar: "min" (0), "max" (100), "value" (0), "titleType": "percent" | "valueAndMax" |
//          "value" | "max"; input: "prompt", "maxLength"; graph: "shape": "rect" | "ellipse" | "empty".
// A button, progress bar or component child with a "src" component takes that component's children,
// controllers and transitions as its own (its look; its size too unless the child gives one); a
// progress bar's look has a "bar" (and may have a "title"), a button's a "title" and an "icon".
// Transition tracks: "prop" is "x", "y", "xy" ([x, y]), "alpha", "scale" ([sx, sy] or s), "rotation" or
// "visible" (0/1); "target" "" (or none) is the component itself; "ease" names a tween ease ("Linear"
// by default); "duration" is at least the last key's time.
//
// A file that is not such an object, or lacks the name or id, registers nothing and logs an error; an
// item without an id or of an unknown type is left out with a warning, and so is an unknown transition
// property or ease (the track, or the key's ease), or a colour that does not read.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/toolkit/PackageItem.h"

namespace engine {

class GObject;

class UIPackage {
public:
    // Asked for an atlas's texture or a sound's clip: the loader fills item->texture or item->sound
    // (now or later) and clears item->loading when it answers.
    using LoadResource = std::function<void(const std::string& name, const std::string& extension,
                                            PackageItemType type, const std::shared_ptr<PackageItem>& item)>;

    // Registers a package from its file. A package whose id or name is already registered is not read
    // again: the registered one is returned. Null when the file does not read.
    static UIPackage* AddPackage(std::string_view descriptor, const std::string& assetNamePrefix,
                                 LoadResource loader);
    static UIPackage* GetByName(std::string_view name);
    static UIPackage* GetById(std::string_view id);
    static std::vector<UIPackage*> GetPackages();
    // Disposes of the package (by name or id): its assets are unloaded, its resource bundle too while
    // unloadBundleByFGUI is set, and it leaves the registry. False when there is none.
    static bool RemovePackage(std::string_view nameOrId);
    static void RemoveAllPackages();

    // Whether disposing of a package also unloads its resource bundle; true at the start of every run.
    static bool& unloadBundleByFGUI();
    // Raised for each texture or sound with the custom release method that the toolkit lets go of.
    static Event<const PackageTexture&>& CustomTextureRelease();
    static Event<const PackageSound&>& CustomSoundRelease();

    const std::string& name() const { return name_; }
    const std::string& id() const { return id_; }
    const std::string& assetNamePrefix() const { return prefix_; }
    const std::vector<std::shared_ptr<PackageItem>>& items() const { return items_; }
    std::shared_ptr<PackageItem> GetItem(std::string_view id) const;
    std::shared_ptr<PackageItem> GetItemByName(std::string_view name) const;

    // A new toolkit object made from the item of that name (a component with its whole tree, or an
    // image), not on any parent yet. Null, with a warning, when the package, the item or its kind does
    // not serve.
    static GObject* CreateObject(std::string_view pkgName, std::string_view resName);
    GObject* CreateObject(std::string_view resName);
    // The same by url, "ui://<package name>/<item name>".
    static GObject* CreateObjectFromURL(std::string_view url);
    static std::string GetItemURL(std::string_view pkgName, std::string_view resName);
    // The item a url names; null when none.
    static std::shared_ptr<PackageItem> GetItemByURL(std::string_view url);

    // What the toolkit does when it needs an item's asset: an atlas or sound not loaded (and not being
    // loaded) is asked of the loader; an image needs its atlas; other kinds need nothing.
    void LoadItemAsset(const std::shared_ptr<PackageItem>& item);
    // Lets go of every loaded texture and sound (the custom ones through the release events); the next
    // need loads them again into the same wrappers.
    void UnloadAssets();

    // A package whose resources came in a bundle: how to unload that bundle.
    void SetResourceBundle(std::function<void()> unload) { unloadBundle_ = std::move(unload); }
    bool hasResourceBundle() const { return static_cast<bool>(unloadBundle_); }

    ~UIPackage();
    UIPackage(const UIPackage&) = delete;
    UIPackage& operator=(const UIPackage&) = delete;

private:
    UIPackage() = default;
    static std::unique_ptr<UIPackage> read(std::string_view descriptor, const std::string& assetNamePrefix);

    std::string name_, id_, prefix_;
    std::vector<std::shared_ptr<PackageItem>> items_;
    LoadResource loader_;
    std::function<void()> unloadBundle_;
};

}  // namespace engine
