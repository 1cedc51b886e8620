#include "tests/e2e/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace e2e {
namespace {

std::vector<char*> pointers(const std::vector<std::string>& items) {
  std::vector<char*> out;
  out.reserve(items.size() + 1);
  for (const std::string& s : items) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

// In the child: connects `fd` as `how` says, to one of the two pipes
// where it asks for one.
void connect(int fd, Stream how, int pipeWrite, int mergedWrite) {
  int source = -1;
  switch (how) {
    case Stream::kPipe:
      source = pipeWrite;
      break;
    case Stream::kMerged:
      source = mergedWrite;
      break;
    case Stream::kDevFull:
      source = ::open("/dev/full", O_WRONLY);
      break;
    case Stream::kDevNull:
      source = ::open("/dev/null", O_WRONLY);
      break;
    case Stream::kBrokenPipe: {
      int p[2];
      if (::pipe(p) != 0) _exit(121);
      ::close(p[0]);
      source = p[1];
      break;
    }
    case Stream::kClosed:
      ::close(fd);
      return;
  }
  if (source < 0 || ::dup2(source, fd) < 0) _exit(122);
}

// Reads both pipes until they close, or until standard error has brought
// `errLimit` bytes (when not 0): then the child is killed first, so that it
// ends by that signal and not by a broken pipe.
void drain(int outFd, int errFd, std::string& out, std::string& err, size_t errLimit, pid_t child) {
  pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[2] = {&out, &err};
  int open = (outFd >= 0) + (errFd >= 0);
  char buf[65536];
  while (open > 0) {
    if (errLimit != 0 && err.size() >= errLimit) {
      ::kill(child, SIGKILL);
      for (const pollfd& p : fds) {
        if (p.fd >= 0) ::close(p.fd);
      }
      return;
    }
    if (::poll(fds, 2, -1) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        sinks[i]->append(buf, static_cast<size_t>(n));
      } else {
        ::close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

std::vector<std::string> words(const char* text) {
  std::vector<std::string> out;
  std::string word;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != ' ') {
      word.push_back(*p);
    } else if (!word.empty()) {
      out.push_back(std::move(word));
      word.clear();
    }
  }
  if (!word.empty()) out.push_back(word);
  return out;
}

// What is started: the program, its whole argument vector, and the
// directory it starts in.
struct Command {
  std::string binary;
  std::vector<std::string> argv;
  std::string cwd;
};

// Under a wrapper such as valgrind the program is found through PATH by a
// link named like its program name, so that the name reaches it unchanged.
// Names that cannot be given that way run the program directly, and so
// does a run with standard error closed, where the wrapper could not
// report.
bool wrappable(const Command& command, const RunSetup& setup) {
  const std::vector<std::string>& argv = command.argv;
  return setup.err != Stream::kClosed && !argv.empty() && !argv[0].empty() && argv[0][0] != '-' &&
         argv[0].find('/') == std::string::npos;
}

// Runs `command` itself, never under the wrapper.
RunResult runDirect(const Command& command, const RunSetup& setup) {
  int outPipe[2] = {-1, -1};
  int errPipe[2] = {-1, -1};
  if (::pipe2(outPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  const bool errPiped = setup.err == Stream::kPipe;
  if (errPiped && ::pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe");

  std::vector<char*> argv = pointers(command.argv);
  std::vector<char*> env = pointers(setup.env);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork");
  if (pid == 0) {
    if (!command.cwd.empty() && ::chdir(command.cwd.c_str()) != 0) _exit(123);
    connect(STDOUT_FILENO, setup.out, outPipe[1], outPipe[1]);
    connect(STDERR_FILENO, setup.err, errPipe[1], outPipe[1]);
    ::signal(SIGPIPE, setup.ignoreBrokenPipe ? SIG_IGN : SIG_DFL);
    if (setup.uid && (::setgid(*setup.uid) != 0 || ::setuid(*setup.uid) != 0)) _exit(124);
    ::execve(command.binary.c_str(), argv.data(), env.data());
    _exit(127);
  }
  ::close(outPipe[1]);
  if (errPiped) ::close(errPipe[1]);
  RunResult result;
  drain(outPipe[0], errPiped ? errPipe[0] : -1, result.out, result.err, setup.errLimit, pid);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

// The words of ZINDRA_E2E_WRAPPER, or none.
std::vector<std::string> wrapperCommand() {
  const char* wrapper = std::getenv("ZINDRA_E2E_WRAPPER");
  return wrapper == nullptr ? std::vector<std::string>{} : words(wrapper);
}

RunResult runBinary(const Command& command, const RunSetup& setup) {
  const std::vector<std::string> wrapper = wrapperCommand();
  if (!wrapper.empty() && wrappable(command, setup)) {
    const TempDir bin;
    std::filesystem::create_symlink(std::filesystem::absolute(command.binary),
                                    bin.file(command.argv[0]));
    Command wrapped{wrapper[0], wrapper, command.cwd};
    wrapped.argv.insert(wrapped.argv.end(), command.argv.begin(), command.argv.end());
    RunSetup withPath = setup;
    withPath.env.push_back("PATH=" + bin.path() + ":/usr/bin:/bin");
    return runDirect(wrapped, withPath);
  }
  return runDirect(command, setup);
}

}  // namespace

std::vector<std::string> baseEnvironment(const std::string& tz) {
  std::vector<std::string> env = {"TZ=" + tz, "LC_ALL=C"};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text = *entry;
    if (text.starts_with("LD_PRELOAD=") || text.starts_with("FAKETIME")) env.emplace_back(text);
  }
  return env;
}

RunResult runIn(const TempDir& dir, std::vector<std::string> argv, const RunSetup& setup) {
  const Command command{setup.binary.empty() ? ZINDRA_BINARY : setup.binary, std::move(argv),
                        dir.path()};
  return runBinary(command, setup);
}

TracedRun runTraced(const TempDir& dir, const std::string& calls,
                    const std::vector<std::string>& args, const RunSetup& setup) {
  const std::string log = dir.file("strace.log");
  Command command{
      kStrace, {"strace", "-s", "0", "-o", log, "-e", calls, ZINDRA_BINARY}, dir.path()};
  command.argv.insert(command.argv.end(), args.begin(), args.end());
  TracedRun run{runDirect(command, setup), {}};
  std::ifstream in(log, std::ios::binary);
  run.log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::filesystem::remove(log);
  return run;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zindra-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path_ = pattern;
  std::filesystem::permissions(path_, std::filesystem::perms(0755));
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
  std::ofstream(file(name), std::ios::binary) << bytes;
}

}  // namespace e2e
