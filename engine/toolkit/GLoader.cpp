/*
 * Resolves a url to a package item and works out where its picture goes in the loader. Setting a
 * new url resets the content size, so a size given by hand has to be set after it.
 */
#include "engine/toolkit/GLoader.h"

#include <algorithm>

#include "engine/toolkit/UIPackage.h"

namespace engine {

void GLoader::setUrl(const std::string& url) {
    if (url == url_) return;
    url_ = url;
    item_ = UIPackage::GetItemByURL(url);
    contentSize_ = {};
    if (!item_) return;
    contentSize_ = item_->type == PackageItemType::Image
                       ? item_->rect.size()
                       : Vector2{static_cast<float>(item_->width), static_cast<float>(item_->height)};
    if (UIPackage* pkg = UIPackage::GetByName(item_->owner)) pkg->LoadItemAsset(item_);
}

Rect GLoader::contentRect() const {
    float w = width(), h = height();
    Vector2 c = contentSize_;
    if (c.x <= 0 || c.y <= 0 || fill == FillType::ScaleFree) return {0, 0, w, h};
    if (fill == FillType::Scale) {
        // The smaller ratio keeps the whole picture inside: 50x100 in a loader of 200x100 gives
        // min(4, 1) = 1, and centring puts it at x = 75.
        float k = std::min(w / c.x, h / c.y);
        c = c * k;
    }
    // An unscaled picture larger than the loader gets a negative offset: 140 wide centred in 100
    // starts at -20.
    float x = align == AlignType::Left ? 0 : align == AlignType::Center ? (w - c.x) / 2 : w - c.x;
    float y = verticalAlign == VertAlignType::Top      ? 0
              : verticalAlign == VertAlignType::Middle ? (h - c.y) / 2
                                                       : h - c.y;
    return {x, y, c.x, c.y};
}

}  // namespace engine
