#pragma once
// The keyboard terminal's modes: switched to key-at-a-time input without
// echo for the run, and put back on every way out: the normal end, a fatal
// signal, and Ctrl+Z (re-entered on resume). What is put back is what the
// terminal had when the program last took it: at the start, and again on
// every resume after a stop (the user may have run stty meanwhile). The
// modes are taken only in the foreground: started in the background, the
// program first stops until `fg`, as a background job that needs the
// terminal does. They are given back from the background too, while the
// terminal still has the program's modes: Ctrl+Z of a job with a wrapper
// stops the wrapper at once, and the shell may take the terminal back
// before the program's stop handler runs.
//
// The state is the process's, not the object's: the signal handlers need
// it, so it lives in terminal_modes.cpp's globals. A TerminalModes is the
// one owner of that state while it lives; a second one made meanwhile owns
// nothing (Held() is false, and its end puts nothing back).

class TerminalModes {
 public:
  // Waits to be in the terminal's foreground, saves the modes of `fd` (a
  // terminal), enters the program's modes and installs the signal handlers.
  // Does nothing when `fd` is no terminal, or when the program can never be
  // in its foreground (an orphaned background job, SIGTTOU ignored in the
  // background). A terminal that refuses the program's modes is told on
  // standard error, and the run goes on in the modes it keeps. Does
  // nothing either while another TerminalModes owns the modes.
  explicit TerminalModes(int fd) noexcept;
  ~TerminalModes();
  TerminalModes(const TerminalModes&) = delete;
  TerminalModes& operator=(const TerminalModes&) = delete;
  TerminalModes(TerminalModes&&) = delete;
  TerminalModes& operator=(TerminalModes&&) = delete;

  // The program holds the terminal: in its foreground, in the program's
  // modes (keys arrive one at a time, unechoed), so a query's reply can be
  // read.
  [[nodiscard]] bool Held() const noexcept { return held_; }

 private:
  bool owner_ = false;  // this one installed the handlers and saved the modes
  bool held_ = false;
};
