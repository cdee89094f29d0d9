#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/toolkit/GObject.h"

namespace engine {

struct PackageItem;

// Shows a picture by url in its rect: a package image ("ui://CommonUI/icon_coin") or any other picture
// name (a game sprite), placed by fill and alignment.
class GLoader : public GObject {
public:
    enum class FillType { None, Scale, ScaleFree };  // natural size; fit keeping proportions; stretch
    enum class AlignType { Left, Center, Right };
    enum class VertAlignType { Top, Middle, Bottom };

    const std::string& url() const { return url_; }
    void setUrl(const std::string& url);
    std::string icon() const override { return url_; }
    void setIcon(const std::string& value) override { setUrl(value); }

    FillType fill = FillType::None;
    AlignType align = AlignType::Left;
    VertAlignType verticalAlign = VertAlignType::Top;
    Color color = Color::white();

    // The package image the url names, if it names one.
    const std::shared_ptr<PackageItem>& packageItem() const { return item_; }
    // The picture's own size: the package image's, or one given (a game sprite's); (0, 0) unknown.
    Vector2 contentSize() const { return contentSize_; }
    void setContentSize(Vector2 size) { contentSize_ = size; }
    // Where in the loader the picture is drawn, in its own space; the whole rect while its size is
    // unknown.
    Rect contentRect() const;

protected:
    friend class GObject;
    GLoader() = default;

private:
    std::string url_;
    std::shared_ptr<PackageItem> item_;
    Vector2 contentSize_;
};

}  // namespace engine
