#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets/DataAssetReader.h"

// The badge icon over a task's furniture slot; the value is the index of the icon shown.
enum class TaskIcon : int { Hammer = 0, Brush = 1, Box = 2 };

template <>
struct engine::DataAssetEnum<TaskIcon> {
    static std::optional<TaskIcon> parse(const nlohmann::json& v) {
        static constexpr const char* names[] = {"Hammer", "Brush", "Box"};
        for (int i = 0; i < 3; ++i)
            if (v == names[i] || v == i) return static_cast<TaskIcon>(i);
        return std::nullopt;
    }
    static std::string text(TaskIcon t) {
        switch (t) {
            case TaskIcon::Brush: return "Brush";
            case TaskIcon::Box: return "Box";
            default: return "Hammer";
        }
    }
};
