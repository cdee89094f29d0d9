#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// One column of a configuration row class: the header name that fills it and the field it fills.
template <class Row>
struct CsvColumn {
    std::string_view name;
    std::variant<std::int32_t Row::*, float Row::*, std::string Row::*> field;
};
