/*
 * Swaps the image item and asks the package named as its owner to load its asset; a null item just
 * clears the picture.
 */
#include "engine/toolkit/GImage.h"

#include "engine/toolkit/UIPackage.h"

namespace engine {

void GImage::SetPackageItem(std::shared_ptr<PackageItem> item) {
    item_ = std::move(item);
    if (!item_) return;
    if (UIPackage* pkg = UIPackage::GetByName(item_->owner)) pkg->LoadItemAsset(item_);
}

}  // namespace engine
