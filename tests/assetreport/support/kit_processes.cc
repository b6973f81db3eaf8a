// The kit suite's child-process and tmux helpers, built into this suite as
// well, so that both suites start programs the same way.
#include "kit/support/ui_process.cc"
#include "kit/support/ui_tmux.cc"
