#pragma once
// The reply to the cursor position query: whether one is due, and the one
// that came. The key decoder asks it before it reads a row;column R.

#include <optional>
#include <utility>

#include "console/cursor.h"

class CursorReportWatch {
 public:
  // A query is going out: the next cursor report is its reply.
  void Expect() noexcept {
    due_ = true;
    report_.reset();
  }
  [[nodiscard]] bool Due() const noexcept { return due_; }
  void Arrived(Cursor report) noexcept {
    report_ = report;
    due_ = false;
  }
  // The reply, once it has come (and only once).
  [[nodiscard]] std::optional<Cursor> Take() noexcept { return std::exchange(report_, std::nullopt); }

 private:
  bool due_ = false;
  std::optional<Cursor> report_;
};
