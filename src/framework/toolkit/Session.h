// The toolkit port's side of the desktop session: one running program per session, which
// later starts hand their files to. A toolkit without a session bus offers none
// (Toolkit::Instance returns null) and every start is a program of its own.
#pragma once

#include <string>
#include <vector>

namespace zen::toolkit {

// What a later start asks of the running program: its files (absolute paths, file-system
// bytes) opened in the running main window, or with none a new document there; and its
// whole command line with the folder it was started in, for options of the program's own
// that open windows of theirs (names relative to that folder).
struct OpenRequest {
  std::vector<std::string> files;
  std::vector<std::string> arguments;  // argv[1] on; none from a start that gave only files
  std::string folder;
};

class SessionInstance {
 public:
  virtual ~SessionInstance() = default;

  enum class Claim {
    Owner,      // this process is the session's running program from now on
    Running,    // another process is: hand the request over to it
    NoSession,  // there is no session bus to ask
  };
  // Tries to become the session's running program; the session decides between starts at the
  // same moment. As the owner, requests of later starts arrive through
  // sink::OpenFromAnotherStart.
  virtual Claim ClaimSession() = 0;
  // Gives the request to the running program; false when it did not take it (it ended
  // meanwhile, or does not answer).
  virtual bool HandOver(const OpenRequest& request) = 0;
};

}  // namespace zen::toolkit
