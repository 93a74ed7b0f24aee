/*
 * Launches the simulator as a child process and talks to it over its pseudo-terminal, so a test
 * can check both the replies on the wire and the logs the child writes. SimProcess spawns the
 * child, takes the device path from its standard output, then follows it through the transcript
 * and raw files, which are read afresh for each query. SimTerminal opens that device path and
 * collects incoming bytes in one buffer that the read calls share. A successful start() must come
 * before the path is usable. Waits run against steady-clock deadlines, so repeated short waits do
 * not stretch the total.
 */
#include "SimClient.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace tlx::sim {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative timeout as "wait forever": a deadline 3 ms in the
// past gives 0, not -3.
int remainingMs(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empty lines are kept, so "a\n\nb\nc" gives "a", "" and "b", while "c" waits for its LF.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        if (nl == std::string::npos)
            break; // a line still being written
        lines.push_back(text.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return lines;
}

// Accepts both spellings, "--raw x" and "--raw=x", and takes the first match. A name standing last
// with no value after it does not count as found, and *value is then left untouched.
bool hasOption(const std::vector<std::string>& options, const std::string& name, std::string* value)
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == name && i + 1 < options.size()) {
            *value = options[i + 1];
            return true;
        }
        if (options[i].rfind(name + "=", 0) == 0) {
            *value = options[i].substr(name.size() + 1);
            return true;
        }
    }
    return false;
}

} // namespace

std::string simulatorPath()
{
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("TLX_VQ450SIM"); env && *env)
        return env;
#ifdef TLX_VQ450SIM_PATH
    return TLX_VQ450SIM_PATH;
#else
    return "vq450sim";
#endif
}

SimProcess::SimProcess(std::vector<std::string> options) : options_(std::move(options)) {}

SimProcess::~SimProcess()
{
    // The child must be gone before its folder is removed, because it writes its transcript and
    // raw log there.
    if (pid_ > 0 && !exited_)
        stop(2000);
    if (!dir_.empty() && !std::getenv("TLX_SIM_KEEP")) {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

bool SimProcess::start(int timeoutMs)
{
    // pid_ stays set after the child has ended, so an object runs one simulator at most; only a
    // failed spawn resets it and allows another try.
    if (pid_ > 0) {
        error_ = "already started";
        return false;
    }
    if (dir_.empty()) {
        std::string base = std::filesystem::temp_directory_path().string() + "/vq450sim-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so it needs a writable, NUL-terminated
        // buffer.
        std::vector<char> tmpl(base.begin(), base.end());
        tmpl.push_back('\0');
        if (!mkdtemp(tmpl.data())) {
            error_ = std::string("mkdtemp: ") + std::strerror(errno);
            return false;
        }
        dir_ = tmpl.data();
    }

    std::vector<std::string> args{simulatorPath()};
    // When the caller names the file, hasOption has already stored that path, so transcript()
    // reads the right file either way.
    if (!hasOption(options_, "--transcript", &transcriptPath_)) {
        transcriptPath_ = path("transcript.txt");
        args.insert(args.end(), {"--transcript", transcriptPath_});
    }
    if (!hasOption(options_, "--raw", &rawPath_)) {
        rawPath_ = path("raw.log");
        args.insert(args.end(), {"--raw", rawPath_});
    }
    args.push_back("--exit-with-parent");
    args.insert(args.end(), options_.begin(), options_.end());

    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 makes on standard
    // output does not carry the flag and survives.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Blocked and ignored signals are inherited through exec. Clearing the mask and restoring the
    // defaults lets SIGTERM from stop() reach the child whatever the test process has set up.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGPIPE})
        sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // The pointers refer into the strings of args, so they are collected only once args is
    // complete; a later insertion could move them.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int rc = posix_spawn(&pid_, args[0].c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed, otherwise the read below would never see end of
    // file when the child dies early.
    posix_spawnattr_destroy(&attr);
    ::close(pipeFds[1]);
    // posix_spawn returns the error number itself and does not report through errno.
    if (rc != 0) {
        ::close(pipeFds[0]);
        pid_ = -1;
        error_ = "cannot start " + args[0] + ": " + std::strerror(rc);
        return false;
    }
    exited_ = false;
    status_ = -1;

    // The first line on its standard output is the device path.
    std::string out;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (out.find('\n') == std::string::npos) {
        pollfd p{pipeFds[0], POLLIN, 0};
        int r = ::poll(&p, 1, remainingMs(deadline));
        if (r <= 0) {
            if (r < 0 && errno == EINTR)
                continue;
            break;
        }
        char buf[256];
        ssize_t got = ::read(pipeFds[0], buf, sizeof buf);
        // End of file here means that nobody holds the write end any more, normally because the
        // child has exited.
        if (got <= 0)
            break;
        out.append(buf, static_cast<size_t>(got));
    }
    ::close(pipeFds[0]);
    size_t nl = out.find('\n');
    if (nl == std::string::npos) {
        // Waiting first reaps a child that failed by itself, so its exit status can go into the
        // message; one still running after a second is stopped.
        if (waitForExit(1000))
            error_ = "the simulator exited with status " + std::to_string(status_) + " before printing its device";
        else
            error_ = "the simulator printed no device path";
        if (!exited_)
            stop(1000);
        return false;
    }
    device_ = out.substr(0, nl);
    return true;
}

std::vector<std::string> SimProcess::transcript() const
{
    return splitLines(readFile(transcriptPath_));
}

// The file is checked before the deadline, so a timeout of 0 still makes one check.
bool SimProcess::waitForTranscript(size_t lines, int timeoutMs) const
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (transcript().size() >= lines)
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string SimProcess::raw() const
{
    return readFile(rawPath_);
}

std::vector<std::string> SimProcess::rawLines() const
{
    return splitLines(raw());
}

bool SimProcess::waitForRaw(const std::string& text, int timeoutMs) const
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (raw().find(text) != std::string::npos)
            return true;
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Not const, since the zero-length wait reaps a child that has just ended and records its status.
bool SimProcess::isRunning()
{
    if (pid_ <= 0 || exited_)
        return false;
    return !waitForExit(0);
}

bool SimProcess::sendSignal(int signal)
{
    // Once the child is reaped its pid may belong to another process, hence the test of exited_
    // before kill.
    return pid_ > 0 && !exited_ && ::kill(pid_, signal) == 0;
}

bool SimProcess::waitForExit(int timeoutMs)
{
    if (pid_ <= 0)
        return true;
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!exited_) {
        int st = 0;
        pid_t r = ::waitpid(pid_, &st, WNOHANG);
        if (r == pid_) {
            exited_ = true;
            // A child killed by SIGKILL (9) gives 137, as a shell would report it.
            status_ = WIFEXITED(st) ? WEXITSTATUS(st) : WIFSIGNALED(st) ? 128 + WTERMSIG(st) : -1;
            break;
        }
        // With nothing left to wait for, the process counts as ended and status_ keeps its -1.
        if (r < 0 && errno != EINTR) {
            exited_ = true;
            break;
        }
        if (Clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

int SimProcess::stop(int timeoutMs)
{
    if (pid_ <= 0)
        return status_;
    // Calling this again after the exit sends nothing and returns the stored status.
    if (!exited_) {
        ::kill(pid_, SIGTERM);
        if (!waitForExit(timeoutMs)) {
            ::kill(pid_, SIGKILL);
            waitForExit(5000);
        }
    }
    return status_;
}

bool SimTerminal::open(const std::string& devicePath)
{
    close();
    fd_ = ::open(devicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return false;
    termios t{};
    if (tcgetattr(fd_, &t) == 0) {
        // Raw mode turns off echo and CR/LF translation, so bytes pass unchanged. VMIN is set
        // afterwards because cfmakeraw may set its own value.
        cfmakeraw(&t);
        t.c_cc[VMIN] = 0;
        t.c_cc[VTIME] = 0;
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        tcsetattr(fd_, TCSANOW, &t);
    }
    buffer_.clear();
    hungUp_ = false;
    return true;
}

void SimTerminal::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    buffer_.clear();
}

bool SimTerminal::write(std::string_view bytes)
{
    while (!bytes.empty()) {
        if (fd_ < 0)
            return false;
        // A non-blocking write may take only part of the data; the rest goes round again.
        ssize_t w = ::write(fd_, bytes.data(), bytes.size());
        if (w < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                pollfd p{fd_, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            hungUp_ = true;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(w));
    }
    return true;
}

// Polls once, then drains all that is waiting. True means at least one byte was added; false
// covers a timeout, a closed port and a hang-up alike, and hungUp_ tells the last apart.
bool SimTerminal::fill(int timeoutMs)
{
    if (fd_ < 0)
        return false;
    pollfd p{fd_, POLLIN, 0};
    int r = ::poll(&p, 1, timeoutMs);
    if (r <= 0)
        return false;
    bool got = false;
    for (;;) {
        char buf[4096];
        ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            buffer_.append(buf, static_cast<size_t>(n));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A raw terminal with VMIN 0 reads 0 bytes when nothing is waiting; only EIO or a
        // hang-up means the simulator is gone.
        if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            hungUp_ = true;
        break;
    }
    // Judged only when no bytes came, since poll can report a hang-up together with data still to
    // be read.
    if (!got && (p.revents & (POLLHUP | POLLERR)))
        hungUp_ = true;
    return got;
}

std::string SimTerminal::readSome(int timeoutMs)
{
    // Bytes left over from an earlier call are returned at once, without looking for newer ones.
    if (buffer_.empty())
        fill(timeoutMs);
    return std::exchange(buffer_, {});
}

std::string SimTerminal::readFor(int ms)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < deadline && !hungUp_)
        fill(remainingMs(deadline));
    return std::exchange(buffer_, {});
}

std::string SimTerminal::readUntil(std::string_view needle, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The search comes before the deadline and hang-up tests, so an answer that arrived just
        // before either is still found. With "+\r\n1*2" buffered and "\r\n" sought, "+\r\n" is
        // returned and "1*2" stays.
        size_t at = buffer_.find(needle);
        if (at != std::string::npos) {
            std::string out = buffer_.substr(0, at + needle.size());
            buffer_.erase(0, at + needle.size());
            return out;
        }
        if (Clock::now() >= deadline || hungUp_)
            return std::exchange(buffer_, {});
        fill(remainingMs(deadline));
    }
}

std::string SimTerminal::readExactly(size_t n, int timeoutMs)
{
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (buffer_.size() < n && Clock::now() < deadline && !hungUp_)
        fill(remainingMs(deadline));
    // On a timeout the bytes that did come are handed over and leave the buffer too.
    std::string out = buffer_.substr(0, std::min(n, buffer_.size()));
    buffer_.erase(0, out.size());
    return out;
}

bool writeImageFile(const std::string& path, const std::vector<int>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    for (int b : bytes)
        out << b << '\n';
    // A file that could not be opened leaves the stream failed, which makes the result false.
    return static_cast<bool>(out);
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines)
{
    std::ofstream out(path, std::ios::binary);
    for (const std::string& l : lines)
        out << l << '\n';
    return static_cast<bool>(out);
}

} // namespace tlx::sim
