/*
 * Runs the shell as a child process in a throwaway home and observes it through its standard
 * output, its stderr file and its X windows. ShellProcess points the child at the folders
 * ScratchHome has filled, so the home is built first and has to outlive the process. A reader
 * thread turns "PROBE " lines into a queue that WaitForProbe drains under mutex_, while process
 * exit is polled and cached separately. Display polls the X server for windows by process id and
 * title. ForeignServer answers loopback HTTP on a thread of its own and logs what arrived.
 */
#include "shell_process.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "x_close_request.h"

extern char** environ;

namespace tarvona::e2e {
namespace fs = std::filesystem;

namespace {

void WriteFile(const fs::path& path, const std::string& text, fs::perms perms = fs::perms::owner_read |
                                                                               fs::perms::owner_write) {
  // An ofstream does not create missing folders; without this the open would fail silently and
  // nothing would be written.
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
  // The temporary stream above is already closed here, so the text is on file before the mode
  // changes. The opener script needs the execute bit this can set.
  fs::permissions(path, perms);
}

}  // namespace

ScratchHome::ScratchHome() {
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer and not a
  // literal.
  std::string pattern = (fs::temp_directory_path() / "tarvona-e2e-XXXXXX").string();
  root_ = mkdtemp(pattern.data());
  fs::path root = root_;
  fs::create_directories(root / "Downloads");
  // Each call appends its first argument as one line to opened.txt, the file Opened() reads.
  // printf '%s\n' keeps backslashes in an address as they are.
  WriteFile(root / "record-open.sh", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + root_ + "/opened.txt\"\n",
            fs::perms::owner_all);
  std::string types;
  for (const char* scheme : {"http", "https", "mailto", "tel", "sms", "ftp", "file"}) {
    types += std::string("x-scheme-handler/") + scheme + ";";
  }
  // ShellProcess passes data/ as XDG_DATA_HOME, so desktop entries are looked up in
  // data/applications. The %u stands for a single address, matching the script's $1.
  WriteFile(root / "data/applications/tarvona-e2e-opener.desktop",
            "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + root_ + "/record-open.sh %u\nMimeType=" +
                types + "\nNoDisplay=true\n");
  std::string defaults = "[Default Applications]\n";
  for (const char* scheme : {"http", "https", "mailto", "tel", "sms", "ftp", "file"}) {
    defaults += std::string("x-scheme-handler/") + scheme + "=tarvona-e2e-opener.desktop\n";
  }
  // config/ becomes XDG_CONFIG_HOME. The entries must name the desktop file exactly as it is
  // called above, or the recorder is not the default.
  WriteFile(root / "config/mimeapps.list", defaults);
}

ScratchHome::~ScratchHome() {
  // The error_code overload reports failure without throwing; an exception leaving a destructor
  // would end the test program.
  std::error_code ignored;
  fs::remove_all(root_, ignored);
}

void ScratchHome::SetXdgDownloads(const std::string& folder) {
  fs::create_directories(fs::path(root_) / folder);
  WriteFile(fs::path(root_) / "config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/" + folder + "\"\n");
}

std::vector<std::string> ScratchHome::Opened() const {
  std::vector<std::string> lines;
  // Before the first address is recorded the file does not exist; the stream then fails and the
  // list is empty.
  std::ifstream in(root_ + "/opened.txt");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ScratchHome::WaitOpened(size_t count, std::chrono::milliseconds timeout) const {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  std::vector<std::string> lines = Opened();
  while (lines.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
    lines = Opened();
  }
  // On timeout this is whatever was recorded so far, so callers have to check the size; it can
  // also exceed count.
  return lines;
}

ShellProcess::ShellProcess(const ScratchHome& home, const ShellOptions& options) {
  stderr_path_ = home.path() + "/shell-stderr.txt";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string v = *e;
    // rfind(prefix, 0) == 0 is a starts-with test. Inherited values are removed, not just followed
    // by new ones, because a name listed twice in an environment is ambiguous.
    if (v.rfind("HOME=", 0) == 0 || v.rfind("XDG_", 0) == 0 || v.rfind("TARVONA_TEST_", 0) == 0) continue;
    if (options.without_display && (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0)) continue;
    env.push_back(v);
  }
  env.push_back("HOME=" + home.path());
  env.push_back("XDG_DATA_HOME=" + home.path() + "/data");
  env.push_back("XDG_CONFIG_HOME=" + home.path() + "/config");
  env.push_back("XDG_CACHE_HOME=" + home.path() + "/cache");
  env.push_back("XDG_DATA_DIRS=/usr/share");
  env.push_back("NO_AT_BRIDGE=1");
  env.push_back("TARVONA_TEST_START=" + options.start);
  env.push_back("TARVONA_TEST_SAVE_ANSWER=" + options.save_answer);
  env.insert(env.end(), options.env.begin(), options.env.end());
  std::vector<char*> envp;
  // These pointers lead into the strings of env, so env must not change from here until execve.
  // The closing nullptr marks the end of the list.
  for (std::string& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = options.args;
  args.insert(args.begin(), options.binary);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  // Close-on-exec keeps both pipe ends out of the new program; the dup2 copy on standard output
  // lacks the flag and survives. On failure pid_ stays -1, which the destructor checks.
  if (pipe2(out, O_CLOEXEC) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    setpgid(0, 0);  // so teardown reaches the web processes too
    dup2(out[1], STDOUT_FILENO);
    int err = open(stderr_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execve(argv[0], argv.data(), envp.data());
    // Reached only if execve failed. _exit skips the exit handlers and buffered output copied from
    // the test program, and WaitForExit then reports 127.
    _exit(127);
  }
  // While the parent held its own write end, the reader would never see end of file and the join
  // in the destructor would hang.
  close(out[1]);
  reader_ = std::thread([this, fd = out[0]] { ReadLines(fd); });
}

ShellProcess::~ShellProcess() {
  if (pid_ > 0 && Running()) {
    // The negative id addresses the whole process group, whose id equals the child's pid after
    // setpgid(0, 0).
    kill(-pid_, SIGTERM);
    if (!WaitForExit(3s)) {
      kill(-pid_, SIGKILL);
      WaitForExit(3s);
    }
  }
  // This also runs when the shell itself has exited. A surviving descendant can hold the inherited
  // standard output open, which would keep ReadLines, and so the join, waiting.
  if (pid_ > 0) kill(-pid_, SIGKILL);  // anything left in the group
  if (reader_.joinable()) reader_.join();
}

void ShellProcess::ReadLines(int fd) {
  // The stream takes over the descriptor, so fclose below closes it too.
  FILE* in = fdopen(fd, "r");
  char* line = nullptr;
  size_t cap = 0;
  for (ssize_t n; (n = getline(&line, &cap, in)) > 0;) {
    std::string text(line, static_cast<size_t>(n));
    if (text.rfind("PROBE ", 0) != 0) continue;
    // The prefix is six characters long, hence substr(6). With exceptions turned off, bad JSON
    // yields a discarded value; it is queued but never matches, as it is not an object.
    nlohmann::json probe = nlohmann::json::parse(text.substr(6), nullptr, false);
    std::lock_guard<std::mutex> lock(mutex_);
    probes_.push_back(std::move(probe));
    changed_.notify_all();
  }
  free(line);
  fclose(in);
  std::lock_guard<std::mutex> lock(mutex_);
  output_closed_ = true;
  changed_.notify_all();
}

std::optional<nlohmann::json> ShellProcess::WaitForProbe(const std::string& name,
                                                         std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The oldest match is removed, so each probe is delivered once. With "save" then "entry"
    // queued, waiting for "entry" returns it and leaves "save" for a later call.
    for (auto it = probes_.begin(); it != probes_.end(); ++it) {
      if (it->is_object() && it->value("probe", "") == name) {
        nlohmann::json found = *it;
        probes_.erase(it);
        return found;
      }
    }
    // Checked after the queue, so probes printed just before the end are still delivered.
    if (output_closed_) return std::nullopt;  // the shell is gone
    // The deadline is absolute: wakeups caused by other probes do not prolong the wait.
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) return std::nullopt;
  }
}

std::optional<int> ShellProcess::WaitForExit(std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!exit_status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Signals are mapped as a command shell does: exit code 3 gives 3, death by SIGKILL (9)
      // gives 137. The value is stored because a process can be reaped only once.
      exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(20ms);
  }
  return exit_status_;
}

bool ShellProcess::Running() { return !WaitForExit(0ms); }

std::string ShellProcess::Stderr() const {
  std::ifstream in(stderr_path_);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Xlib's default error handler ends the program, and the replacement applies to the whole process,
// not just to this connection.
Display::Display() {
  // Windows come and go while we look at them; a vanished one is no error here.
  XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
  display_ = XOpenDisplay(nullptr);
}
Display::~Display() {
  if (display_) XCloseDisplay(static_cast<::Display*>(display_));
}

unsigned long Display::FindWindow(pid_t pid, const std::string& title, std::chrono::milliseconds timeout) {
  return Find(pid, [&](const std::string& t) { return t == title; }, timeout);
}

unsigned long Display::FindWindowNot(pid_t pid, const std::string& other_than, std::chrono::milliseconds timeout) {
  return Find(pid, [&](const std::string& t) { return t != other_than; }, timeout);
}

unsigned long Display::Find(pid_t pid, const std::function<bool(const std::string&)>& title_matches,
                            std::chrono::milliseconds timeout) {
  auto* d = static_cast<::Display*>(display_);
  if (!d) return 0;
  Atom pid_atom = XInternAtom(d, "_NET_WM_PID", False);
  Atom name_atom = XInternAtom(d, "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  auto deadline = std::chrono::steady_clock::now() + timeout;
  // The body runs at least once, so even a zero timeout makes one full search.
  do {
    Window root_return, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only direct children of the root are listed, which is where top-level windows sit unless a
    // window manager reparents them into frames.
    XQueryTree(d, DefaultRootWindow(d), &root_return, &parent, &children, &count);
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
      Atom type;
      int format;
      unsigned long items, after;
      unsigned char* data = nullptr;
      bool pid_matches = false;
      if (XGetWindowProperty(d, children[i], pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                             &data) == Success && data && items == 1) {
        // Xlib returns 32-bit properties as an array of longs, 8 bytes each on 64-bit Linux, so
        // the cast must not be to a 32-bit type.
        pid_matches = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == pid;
      }
      if (data) XFree(data);
      if (!pid_matches) continue;
      XWindowAttributes attrs;
      if (!XGetWindowAttributes(d, children[i], &attrs) || attrs.map_state != IsViewable) continue;
      // The earlier buffer is already freed; clearing the pointer keeps a failed second call from
      // leading to a double free.
      data = nullptr;
      std::string title;
      // The length counts 32-bit units, so up to 4096 bytes are read. A window without this
      // property gets an empty title, which FindWindowNot accepts as different.
      if (XGetWindowProperty(d, children[i], name_atom, 0, 1024, False, utf8, &type, &format, &items, &after,
                             &data) == Success && data) {
        title.assign(reinterpret_cast<char*>(data), items);
      }
      if (data) XFree(data);
      if (title_matches(title)) found = children[i];
    }
    if (children) XFree(children);
    if (found) return found;
    std::this_thread::sleep_for(50ms);
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

std::pair<int, int> Display::Size(unsigned long window) {
  auto* d = static_cast<::Display*>(display_);
  XSync(d, False);
  XWindowAttributes attrs;
  XGetWindowAttributes(d, window, &attrs);
  return {attrs.width, attrs.height};
}

void Display::Resize(unsigned long window, int width, int height) {
  auto* d = static_cast<::Display*>(display_);
  XResizeWindow(d, window, width, height);
  // Without this the request could stay in Xlib's output buffer.
  XSync(d, False);
}

void Display::RequestClose(unsigned long window) { SendCloseRequest(display_, window); }

std::string Capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

ForeignServer::ForeignServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(listener_, 16);
  socklen_t len = sizeof addr;
  // The address was bound with port 0, so the kernel chose a free one; it is read back before the
  // thread starts, and origin() needs no lock.
  getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    for (;;) {
      int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        ++connections_;
      }
      std::string request;
      char buf[2048];
      for (ssize_t n; request.find("\r\n\r\n") == std::string::npos && (n = read(c, buf, sizeof buf)) > 0;) {
        request.append(buf, static_cast<size_t>(n));
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the request line is kept, such as "GET / HTTP/1.1". A client that closes without
        // sending anything adds an empty string.
        requests_.push_back(request.substr(0, request.find("\r\n")));
      }
      std::string body = "<!doctype html><title>foreign</title><h1>foreign</h1>";
      std::string response = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      ssize_t ignored = write(c, response.data(), response.size());
      (void)ignored;
      close(c);
    }
  });
}

ForeignServer::~ForeignServer() {
  // Shutting the listener down wakes the blocked accept4, which fails and ends the thread; closing
  // alone need not wake it.
  shutdown(listener_, SHUT_RDWR);
  close(listener_);
  thread_.join();
}

std::vector<std::string> ForeignServer::Requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

int ForeignServer::Connections() {
  std::lock_guard<std::mutex> lock(mutex_);
  return connections_;
}

}  // namespace tarvona::e2e
