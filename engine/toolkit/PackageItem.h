#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/toolkit/PackageSound.h"
#include "engine/toolkit/PackageTexture.h"
#include "engine/toolkit/TransitionDesc.h"

namespace engine {

// The kinds of package items, numbered as the package format numbers them.
enum class PackageItemType {
    Image = 0,
    MovieClip = 1,
    Sound = 2,
    Component = 3,
    Atlas = 4,
    Font = 5,
    Misc = 6
};

// One item of a UI package: a component description, an image in an atlas, an atlas, a sound...
// (the JSON form is described in UIPackage.h).
struct PackageItem {
    // A page set of a component (a tab bar, a locked/opened state...).
    struct Controller {
        std::string name;
        std::vector<std::string> pages;  // page names by index
        int selected = 0;                // the page it starts on
    };
    // One child of a component, enough for the toolkit to make it (UIPackage.h tells the JSON form).
    struct Child {
        std::string name;
        std::string type;  // "image", "text", "button", "list", "loader", "progressbar", "component"...
        Vector2 position;
        Vector2 size;
        std::string text;
        std::string src;  // the item it shows: an image or component id
        std::string pkg;  // the package of src when it is another package's; "" for this one
        // every kind
        bool visible = true;
        bool touchable = true;
        float alpha = 1;
        float rotation = 0;
        Vector2 scale{1, 1};
        Vector2 pivot;
        std::string gearController;  // shown only on gearPages of this controller of its component
        std::vector<int> gearPages;
        std::vector<std::pair<std::string, int>> pages;  // a component child: its controllers' first pages
        // text, input, graph, image, loader
        std::optional<Color> color;
        int fontSize = 0;  // 0: the text field's own
        std::string align, valign;
        // loader's picture, button's icon
        std::string icon;
        std::string fill;
        // list
        std::string defaultItem, layout;
        float lineGap = 0, columnGap = 0;
        int lineCount = 0, columnCount = 0;
        // progress bar
        double min = 0, max = 100, value = 0;
        std::string titleType;
        // button, input, graph
        bool selected = false;
        std::string mode;
        std::string prompt;
        int maxLength = 0;
        std::string shape;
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
    std::string extension;  // the class it makes: "" a plain component, "button", "progressbar", "list"
    bool opaque = true;     // catches taps on its own rect
    std::vector<Controller> controllers;
    std::vector<Child> children;
    std::vector<TransitionDesc> transitions;

    // What the loader filled in; kept until the package unloads its assets.
    std::shared_ptr<PackageTexture> texture;
    std::shared_ptr<PackageSound> sound;
    bool loading = false;  // the loader was asked and has not answered yet
};

}  // namespace engine
