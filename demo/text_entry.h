#pragma once
// Typing a text at the prompt, echoed as it is typed: Enter ends it, Esc
// cancels it, Backspace takes back the last character. At most 255 bytes
// are taken; control keys and extended keys add nothing.

#include "heap/elem.h"

enum class EntryEnd { Entered, Cancelled, NoKeyboard };

[[nodiscard]] EntryEnd ReadText(Elem& text) noexcept;
