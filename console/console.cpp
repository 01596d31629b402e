#include "console/console.h"

#include "console/key_wait.h"
#include "console/platform.h"
#include "console/statement.h"

namespace {

class PlatformTarget final : public DrawTarget {
 public:
  void Draw(std::span<const std::uint8_t> bytes) noexcept override { platform::DrawStatement(bytes); }
};

PlatformTarget target;
Statement statement(target);
KeyWait keyWait;
bool noKeyboard = false;  // the last wait that read input found none

}  // namespace

void InitConsole() noexcept { platform::OpenConsole(); }

void WriteText(std::int32_t width, std::string_view text) noexcept { statement.Text(width, text); }
void WriteInteger(std::int32_t width, std::int32_t value) noexcept { statement.Integer(width, value); }
void WriteChar(std::int32_t width, char ch) noexcept { statement.Char(width, ch); }
void WriteBoolean(std::int32_t width, std::uint8_t value) noexcept { statement.Boolean(width, value); }

void EndWrite() noexcept { statement.EndWrite(); }
void EndLine() noexcept { statement.EndLine(); }

std::uint8_t GetKey() noexcept {
  if (!keyWait.HasPending()) {
    const std::optional<KeyPress> key = platform::ReadKey();
    noKeyboard = !key;
    if (!key) return 0;  // no keyboard: the wait ends at once
    keyWait.Accept(*key);
  }
  return keyWait.Deliver();
}

bool NoKeyboard() noexcept { return noKeyboard; }
bool KeyPending() noexcept { return keyWait.HasPending(); }
std::int32_t KeyWaitsEnded() noexcept { return keyWait.Ended(); }

void Varakozas() noexcept { static_cast<void>(GetKey()); }
