#pragma once
// The playground: the student's own operations on a heap that starts empty,
// one command key each, every operation printed as the lesson prints it and
// followed by the heap's snapshot. The program's own rows (help, prompt,
// echo) begin with '>' and end before an operation's output begins.

void RunPlayground() noexcept;
