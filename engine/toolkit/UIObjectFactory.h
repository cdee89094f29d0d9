#pragma once
#include <memory>

#include "engine/toolkit/PackageItem.h"

namespace engine {

class GComponent;
class GObject;
class UIPackage;

// Makes toolkit objects from package items: a component item with its whole tree (the class its
// extension names), an image item as an image.
class UIObjectFactory {
public:
    // Null, with a warning, for an item of another kind.
    static GObject* CreateObject(UIPackage& pkg, const std::shared_ptr<PackageItem>& item);

private:
    static GObject* make(const std::string& kind, const std::string& where);
    static GObject* createChild(UIPackage& pkg, const PackageItem::Child& child, int depth);
    static void build(GComponent* com, UIPackage& pkg, const PackageItem& item, int depth);
};

}  // namespace engine
