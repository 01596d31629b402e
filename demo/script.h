#pragma once
// The fifteen-step lesson: one heap walked through its whole life, a
// snapshot and a key wait after every step.

void RunScript() noexcept;
