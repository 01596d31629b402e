#pragma once
// The error flag in words: false "Nem", true "Igen".

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 2> IgenNem = {"Nem", "Igen"};
