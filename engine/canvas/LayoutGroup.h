#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/canvas/RectOffset.h"
#include "engine/canvas/TextAnchor.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

class LayoutElement;

// Places the object's children. At the end of each frame the canvas applies every group whose layout
// inputs changed (its size and settings, which children take part, their sizes and, where it reads
// them, the sizes they ask for), parents before children; LayoutRebuilder applies them on request. So a child moved by code or a
// tween stays where it was put until something of that kind changes, as on the phone. A child placed
// by a group is anchored to the group's top-left corner; inactive children and those whose
// LayoutElement ignores layout are left alone.
class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now.
    virtual void SetLayout() = 0;
    // What the group asks of its own parent's layout, from its children (axis 0 width, 1 height).
    virtual float minSize(int axis) const = 0;
    virtual float preferredSize(int axis) const = 0;
    virtual float flexibleSize(int axis) const = 0;

    void Awake() override;
    void OnEnable() override { laidOut_ = 0; }

    // Applies the layout when its inputs changed since it was last applied, or always with force.
    void Refresh(bool force);

protected:
    // Mixes the group's own settings into the signature of its layout inputs.
    virtual void hashSettings(std::size_t& h) const = 0;
    // Whether placing the children on an axis asks for the sizes they want (min, preferred, flexible);
    // a group that does not read them need not work them out to see whether anything changed.
    virtual bool readsChildSizes(int /*axis*/) const { return true; }
    static void mix(std::size_t& h, float v);
    static void mix(std::size_t& h, int v) { mix(h, static_cast<float>(v)); }

    std::vector<RectTransform*> rectChildren() const;
    // Where content of this size starts on an axis, from the left or the top, after padding and
    // alignment.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    // How far along an axis the alignment puts content in leftover room: 0, 0.5 or 1.
    float alignmentOnAxis(int axis) const;
    // Puts the child at pos from the group's left (axis 0) or top (axis 1), with the size if given.
    static void setChildAlongAxis(RectTransform& child, int axis, float pos);
    static void setChildAlongAxis(RectTransform& child, int axis, float pos, float size);

private:
    // The children that may take part, as the hierarchy stood at `version`: the active ones, with their
    // layout elements (whether an element ignores layout is read each time).
    struct Candidates {
        Candidates() = default;
        Candidates(const Candidates&) {}  // a copy looks at its own children
        Candidates& operator=(const Candidates&) {
            version = 0;
            return *this;
        }
        std::uint64_t version = 0;
        std::vector<std::pair<RectTransform*, const LayoutElement*>> list;
    };

    std::size_t signature() const;
    std::size_t laidOut_ = 0;  // the signature when last applied; 0: not yet
    mutable Candidates candidates_;
};

}  // namespace engine
