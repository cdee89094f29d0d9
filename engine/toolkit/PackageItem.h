#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/toolkit/PackageSound.h"
#include "engine/toolkit/PackageTexture.h"

namespace engine {

// The kinds of package items, numbered as the package format numbers them.
enum class PackageItemType { Image = 0, MovieClip = 1, Sound = 2, Component = 3, Atlas = 4, Font = 5, Misc = 6 };

// One item of a UI package: a component description, an image in an atlas, an atlas, a sound...
// (the JSON form is described in UIPackage.h).
struct PackageItem {
    // A page set of a component (a tab bar, a locked/opened state...).
    struct Controller {
        std::string name;
        std::vector<std::string> pages;  // page names by index
    };
    // One child of a component, enough for a window builder to make it.
    struct Child {
        std::string name;
        std::string type;  // "image", "text", "button", "list", "loader", "progressbar", "component"...
        Vector2 position;
        Vector2 size;
        std::string text;
        std::string src;  // the item it shows: an image or component id
        std::string pkg;  // the package of src when it is another package's; "" for this one
    };

    std::string owner;  // the package's name
    PackageItemType type = PackageItemType::Misc;
    std::string id;
    std::string name;
    std::string file;  // atlas and sound: the resource file, as "atlas0.png"
    int width = 0;
    int height = 0;
    // image: its atlas item and where in the atlas it sits
    std::string atlas;
    Rect rect;
    // component
    std::vector<Controller> controllers;
    std::vector<Child> children;

    // What the loader filled in; kept until the package unloads its assets.
    std::shared_ptr<PackageTexture> texture;
    std::shared_ptr<PackageSound> sound;
    bool loading = false;  // the loader was asked and has not answered yet
};

}  // namespace engine
