#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/Graphic.h"

namespace engine {

// A picture. The game ships no art, so a sprite is a name: the front end draws it from the content's
// picture table, tinted by the image's colour; a sprite's natural size comes from the registry below.
// A filled image shows fillAmount of its picture, cut along fillMethod from fillOrigin.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; radial fills
    // 0 bottom, 1 right, 2 top, 3 left (Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right).

    std::string sprite;  // "" draws a plain rect
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool greyscale = false;  // a grey material: the picture in shades of grey

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a value that is not a number reads as 0.
    void setFillAmount(float amount);

    // Sizes the rect to the sprite's natural size; nothing without a sprite or a known size.
    void SetNativeSize() override;
    Vector2 preferredSize() const override;
    // The part of the rect the picture covers, in local space: the whole rect, or with preserveAspect the
    // largest centred rect of the sprite's proportions.
    Rect drawRect() const;

    // The natural size of a sprite by name, per run.
    static void SetSpriteSize(std::string_view sprite, Vector2 size);
    static std::optional<Vector2> SpriteSize(std::string_view sprite);

private:
    float fillAmount_ = 1;
};

}  // namespace engine
