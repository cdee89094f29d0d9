/*
 * Turns package items into live toolkit objects. CreateObject handles a top-level image or
 * component; build() fills a component from its description, and createChild() makes each child,
 * calling build() again for children that show a component. So the two recurse through nested
 * looks, with a depth count that ends the recursion. Names that cannot be resolved are logged and
 * the rest is still made, so a faulty description gives an incomplete object rather than none.
 */
#include "engine/toolkit/UIObjectFactory.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/toolkit/GButton.h"
#include "engine/toolkit/GGraph.h"
#include "engine/toolkit/GImage.h"
#include "engine/toolkit/GList.h"
#include "engine/toolkit/GLoader.h"
#include "engine/toolkit/GLoader3D.h"
#include "engine/toolkit/GProgressBar.h"
#include "engine/toolkit/GRichTextField.h"
#include "engine/toolkit/GTextInput.h"
#include "engine/toolkit/UIPackage.h"

namespace engine {
namespace {

// Looks that contain themselves would never end.
constexpr int kMaxDepth = 16;

// An empty or unknown word falls back to left, as the other word choices here fall back to a
// default.
GTextField::AlignType textAlign(const std::string& a) {
    return a == "center"  ? GTextField::AlignType::Center
           : a == "right" ? GTextField::AlignType::Right
                          : GTextField::AlignType::Left;
}

void setupLoader(GLoader* loader, const PackageItem::Child& c) {
    loader->fill = c.fill == "scale"       ? GLoader::FillType::Scale
                   : c.fill == "scaleFree" ? GLoader::FillType::ScaleFree
                                           : GLoader::FillType::None;
    loader->align = c.align == "center"  ? GLoader::AlignType::Center
                    : c.align == "right" ? GLoader::AlignType::Right
                                         : GLoader::AlignType::Left;
    loader->verticalAlign = c.valign == "middle"   ? GLoader::VertAlignType::Middle
                            : c.valign == "bottom" ? GLoader::VertAlignType::Bottom
                                                   : GLoader::VertAlignType::Top;
    if (c.color) loader->color = *c.color;
}

void setupList(GList* list, const PackageItem::Child& c, const UIPackage& pkg) {
    list->defaultItem = c.defaultItem.empty() || c.defaultItem.rfind("ui://", 0) == 0
                            ? c.defaultItem
                            : UIPackage::GetItemURL(pkg.name(), c.defaultItem);
    list->layout = c.layout == "row"              ? GList::LayoutType::SingleRow
                   : c.layout == "flowHorizontal" ? GList::LayoutType::FlowHorizontal
                   : c.layout == "flowVertical"   ? GList::LayoutType::FlowVertical
                                                  : GList::LayoutType::SingleColumn;
    list->lineGap = c.lineGap;
    list->columnGap = c.columnGap;
    list->lineCount = c.lineCount;
    list->columnCount = c.columnCount;
}

void setupProgress(GProgressBar* bar, const PackageItem::Child& c) {
    bar->titleType = c.titleType == "valueAndMax" ? GProgressBar::TitleType::ValueAndMax
                     : c.titleType == "value"     ? GProgressBar::TitleType::Value
                     : c.titleType == "max"       ? GProgressBar::TitleType::Max
                                                  : GProgressBar::TitleType::Percent;
    // The children from build() are in place by now, as createChild() builds the look before it
    // calls this. The range is set before the value that lies in it.
    bar->Setup();
    bar->setMin(c.min);
    bar->setMax(c.max);
    bar->setValue(c.value);
}

}  // namespace

// Maps a kind to its class. An empty kind gives a plain component silently, an unknown one gives
// the same with a warning, in which where tells the place.
GObject* UIObjectFactory::make(const std::string& kind, const std::string& where) {
    if (kind == "image") return GObject::Create<GImage>();
    if (kind == "text") return GObject::Create<GTextField>();
    if (kind == "richtext") return GObject::Create<GRichTextField>();
    if (kind == "input") return GObject::Create<GTextInput>();
    if (kind == "graph") return GObject::Create<GGraph>();
    if (kind == "loader") return GObject::Create<GLoader>();
    if (kind == "loader3D") return GObject::Create<GLoader3D>();
    if (kind == "button") return GObject::Create<GButton>();
    if (kind == "progressbar") return GObject::Create<GProgressBar>();
    if (kind == "list") return GObject::Create<GList>();
    if (kind != "component" && !kind.empty())
        Log::Warning("toolkit: " + where + " is of the kind \"" + kind + "\", made as a plain component");
    return GObject::Create<GComponent>();
}

// Returns null for a null item and for kinds other than image and component, so callers must check
// the result.
GObject* UIObjectFactory::CreateObject(UIPackage& pkg, const std::shared_ptr<PackageItem>& item) {
    if (!item) return nullptr;
    if (item->type == PackageItemType::Image) {
        GImage* image = GObject::Create<GImage>();
        image->name = item->name;
        image->resourceURL = UIPackage::GetItemURL(pkg.name(), item->name);
        image->SetPackageItem(item);
        // The size comes from the image's rectangle in the atlas, not from the item's width and
        // height.
        image->SetSize(item->rect.width, item->rect.height);
        return image;
    }
    if (item->type != PackageItemType::Component) {
        Log::Warning("toolkit: " + pkg.name() + "/" + item->name + " is not a component or an image");
        return nullptr;
    }
    // The extension picks the class: "button" makes a GButton, which build() then fills like any
    // other component.
    GObject* object =
        make(item->extension.empty() ? "component" : item->extension, pkg.name() + "/" + item->name);
    auto* com = object->asCom();
    // An extension such as "image" yields an object that cannot hold children, so it is disposed
    // of and a plain component takes its place.
    if (!com) {  // an extension that is not a container
        object->Dispose();
        Log::Warning("toolkit: " + pkg.name() + "/" + item->name + " extends \"" + item->extension +
                     "\", not a component");
        com = GObject::Create<GComponent>();
    }
    com->name = item->name;
    build(com, pkg, *item, 0);
    // A top-level bar has no Child entry to give it a range or title type, so setupProgress() does
    // not run for it and Setup() is called here, after its children exist.
    if (auto* bar = com->asProgress()) bar->Setup();
    return com;
}

// Fills com from item. pkg must be the package that owns item, since children without a package of
// their own look up their sources in it.
void UIObjectFactory::build(GComponent* com, UIPackage& pkg, const PackageItem& item, int depth) {
    com->resourceURL = UIPackage::GetItemURL(pkg.name(), item.name);
    com->SetSize(static_cast<float>(item.width), static_cast<float>(item.height));
    com->opaque = item.opaque;
    // Controllers come before the children, because the gears below look them up by name.
    for (auto& c : item.controllers) com->AddController(c.name, c.pages, c.selected);
    for (auto& c : item.children) {
        GObject* child = createChild(pkg, c, depth + 1);
        com->AddChild(child);
        // A gear ties the child's visibility to pages of a controller of this component. With an
        // unknown controller the child stays, without a gear.
        if (!c.gearController.empty()) {
            if (auto controller = com->sharedController(c.gearController))
                child->SetGearDisplay(controller, c.gearPages);
            else
                Log::Warning("toolkit: " + pkg.name() + "/" + item.name + " has no controller " +
                             c.gearController + " for the gear of " + c.name);
        }
    }
    for (auto& t : item.transitions) com->AddTransition(t);
}

// Makes one child in steps that build on each other: resolve its source, choose the class, fill in
// the look, then lay the child's own settings over it. depth is the child's nesting level, 1 for
// the direct children of a top-level component.
GObject* UIObjectFactory::createChild(UIPackage& pkg, const PackageItem::Child& c, int depth) {
    const std::string where = pkg.name() + " child " + c.name;
    // Null when the named package is not found; the source then stays null too, and a warning is
    // logged if c.src is set.
    UIPackage* srcPkg = c.pkg.empty() ? &pkg : UIPackage::GetByName(c.pkg);
    std::shared_ptr<PackageItem> src;
    if (!c.src.empty()) {
        // The id is tried first and the name second, so an id wins over another item's equal name.
        src = srcPkg ? srcPkg->GetItem(c.src) : nullptr;
        if (!src && srcPkg) src = srcPkg->GetItemByName(c.src);
        if (!src)
            Log::Warning("toolkit: " + where + " shows " + (c.pkg.empty() ? pkg.name() : c.pkg) + "/" +
                         c.src + ", which is not there");
    }
    std::string kind = c.type;
    // A child declared just as "component" takes the class its source asks for, so a source with
    // the extension "button" gives a button. A child with a more specific type keeps it.
    if (kind == "component" && src && src->type == PackageItemType::Component && !src->extension.empty())
        kind = src->extension;
    GObject* o = make(kind, where);
    o->name = c.name;

    if (auto* image = o->asImage()) {
        // Without an image source the object stays an image with no picture, and still takes its
        // colour and placement below.
        if (src && src->type == PackageItemType::Image) {
            image->SetPackageItem(src);
            image->resourceURL = UIPackage::GetItemURL(srcPkg->name(), src->name);
            image->SetSize(src->rect.width, src->rect.height);
        }
        if (c.color) image->color = *c.color;
    } else if (auto* com = o->asCom(); com && src && src->type == PackageItemType::Component) {
        // Children down to level 16 get their contents; one at level 17 is still made and placed
        // but stays empty. This ends a component that contains itself.
        if (depth > kMaxDepth)
            Log::Error("toolkit: " + where + " nests its looks too deep; the rest is left out");
        else
            build(com, *srcPkg, *src, depth);
    }

    // Comes after the look, which set its own size, so the child's size overrides it. One positive
    // side is enough to set both: 100 by 0 gives a height of 0.
    if (c.size.x > 0 || c.size.y > 0) o->SetSize(c.size.x, c.size.y);
    o->SetXY(c.position.x, c.position.y);
    o->SetScale(c.scale.x, c.scale.y);
    o->SetPivot(c.pivot.x, c.pivot.y);
    o->setRotation(c.rotation);
    o->setAlpha(c.alpha);
    o->setVisible(c.visible);
    o->setTouchable(c.touchable);

    if (auto* field = o->asTextField()) {
        if (c.color) field->color = *c.color;
        // 0 means the description gives no size, and the field keeps its own.
        if (c.fontSize > 0) field->fontSize = c.fontSize;
        field->align = textAlign(c.align);
        // Tested inside the text branch because an input is a text field too and needs the colour,
        // font and alignment above as well.
        if (auto* input = o->asTextInput()) {
            input->promptText = c.prompt;
            input->maxLength = c.maxLength;
        }
    } else if (auto* graph = o->asGraph()) {
        if (c.color) graph->color = *c.color;
        graph->shape = c.shape == "ellipse" ? GGraph::Shape::Ellipse
                       : c.shape == "empty" ? GGraph::Shape::Empty
                                            : GGraph::Shape::Rect;
    } else if (auto* loader = o->asLoader()) {
        setupLoader(loader, c);
    } else if (auto* list = o->asList()) {
        // Passes the package of the enclosing component, not srcPkg: a bare default item name
        // belongs to the package whose description holds this child, even when the list's look
        // comes from another.
        setupList(list, c, pkg);
    } else if (auto* bar = o->asProgress()) {
        setupProgress(bar, c);
    } else if (auto* button = o->asButton()) {
        button->mode = c.mode == "check" ? GButton::Mode::Check : GButton::Mode::Common;
        if (c.selected) button->setSelected(true);
    }
    // An empty text or icon leaves alone what the object already has.
    if (!c.text.empty()) o->setText(c.text);
    if (!c.icon.empty()) o->setIcon(c.icon);
    // The controllers come from build(), so this has to follow it. The pages given here replace
    // the ones the source starts on, and a name the component lacks is passed over without a
    // warning.
    if (auto* com = o->asCom())
        for (auto& [controller, page] : c.pages)
            if (Controller* ctrl = com->GetController(controller)) ctrl->setSelectedIndex(page);
    return o;
}

}  // namespace engine
