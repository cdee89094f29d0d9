#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/toolkit/GObject.h"

namespace engine {

// A line or block of text in its rect.
class GTextField : public GObject {
public:
    enum class AlignType { Left, Center, Right };

    std::string text() const override { return text_; }
    void setText(const std::string& value) override { text_ = value; }

    Color color = Color::black();
    int fontSize = 24;
    AlignType align = AlignType::Left;

protected:
    friend class GObject;
    GTextField() = default;

private:
    std::string text_;
};

}  // namespace engine
