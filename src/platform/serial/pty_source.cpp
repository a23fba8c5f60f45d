#include "platform/serial/pty_source.h"

#include "platform/serial/fd_source.h"
#include "platform/serial/pseudo_terminal.h"

namespace pal {
namespace {

class PtySource : public FdSource {
 public:
  explicit PtySource(const PseudoTerminal& pty) : pty_(pty) { fd_ = pty.master; }
  ~PtySource() override {
    // The master is the descriptor FdSource reads; the pseudo-terminal closes it.
    fd_ = -1;
    close_pseudo_terminal(pty_);
  }

  std::string name() const override { return pty_.path; }
  // The pseudo-terminal lives as long as the program; only a failure closes it.
  bool open() override { return fd_ >= 0; }
  void close() override {}

 private:
  PseudoTerminal pty_;
};

}  // namespace

std::unique_ptr<ReceiverSource> make_pty_source(const std::string& link_path, std::string& error) {
  PseudoTerminal pty;
  if (!open_pseudo_terminal(link_path, pty, error)) return nullptr;
  return std::make_unique<PtySource>(pty);
}

}  // namespace pal
