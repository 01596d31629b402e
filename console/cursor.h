#pragma once
// The console window's edges and a cursor position, counted from 1.

#include <cstdint>

struct Window {
  std::int32_t left = 1;
  std::int32_t top = 1;
  std::int32_t right = 80;
  std::int32_t bottom = 24;
  friend bool operator==(const Window&, const Window&) = default;
};

struct Cursor {
  std::int32_t column = 1;
  std::int32_t row = 1;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};
