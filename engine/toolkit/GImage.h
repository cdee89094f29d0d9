#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/toolkit/GObject.h"

namespace engine {

struct PackageItem;

// A picture of a package (an image item), tinted by color. The game ships no art: the front end
// draws the item's name in a placeholder of the colour.
class GImage : public GObject {
public:
    Color color = Color::white();

    // The image item shown; null for none.
    const std::shared_ptr<PackageItem>& packageItem() const { return item_; }
    // Shows the item and has its package load the item's atlas when it is not loaded.
    void SetPackageItem(std::shared_ptr<PackageItem> item);

protected:
    friend class GObject;
    GImage() = default;

private:
    std::shared_ptr<PackageItem> item_;
};

}  // namespace engine
