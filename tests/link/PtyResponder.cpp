/*
 * Plays the far end of a serial line over a pseudo-terminal. The constructor opens both ends and
 * starts one thread, whose loop collects bytes from the master, cuts them into lines at CR and
 * writes back what the handler returns for each line. Other threads reach the collected data, the
 * master descriptor and direct writes through one mutex. A pipe wakes the loop out of its poll,
 * both for closing the terminal on request and for shutdown.
 */
#include "PtyResponder.h"
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace tlx::test {

namespace {
// A write may take only part of the bytes, so the loop goes on from where it stopped and repeats a
// call cut short by a signal. Other errors drop the rest silently. A negative descriptor writes
// nothing, which makes sending after the terminal has closed a no-op.
void writeAll(int fd, const QByteArray& bytes) {
    qsizetype done = 0;
    while (fd >= 0 && done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += n;
    }
}
} // namespace

PtyResponder::PtyResponder() : PtyResponder([](const QByteArray&) { return PtyReply{{"+\r\n"}}; }) {}

PtyResponder::PtyResponder(Handler handler) : handler_(std::move(handler)) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) throw std::runtime_error("no pty");
    path_ = QString::fromLocal8Bit(ptsname(master_));
    // Keep one end of the slave open ourselves, so the master never sees a hang-up between the
    // program's opens, and make the line raw so nothing is echoed or translated.
    slave_ = ::open(path_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    termios t{};
    tcgetattr(slave_, &t);
    cfmakeraw(&t);
    tcsetattr(slave_, TCSANOW, &t);
    if (pipe(wake_) != 0) throw std::runtime_error("no pipe");
    thread_ = std::thread([this] { run(); });
}

PtyResponder::~PtyResponder() {
    // The flag goes up before the wake byte, so the woken thread finds it set. The join comes
    // before the closes because the thread still polls these descriptors.
    stop_ = true;
    char c = 0;
    (void)!::write(wake_[1], &c, 1);
    thread_.join();
    closeMaster();
    if (slave_ >= 0) ::close(slave_);
    ::close(wake_[0]);
    ::close(wake_[1]);
}

void PtyResponder::closeMaster() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (master_ >= 0) ::close(master_);
    master_ = -1;
}

// Runs on the reader thread. The -1 left in each descriptor keeps the destructor from closing it
// again.
void PtyResponder::vanishNow() {
    closeMaster();
    if (slave_ >= 0) ::close(slave_);
    slave_ = -1;
}

void PtyResponder::vanish() {
    // The reader thread closes the terminal: a descriptor closed under its poll would stay alive
    // until the poll returned.
    vanishRequested_ = true;
    char c = 0;
    (void)!::write(wake_[1], &c, 1);
    while (vanishRequested_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void PtyResponder::send(const QByteArray& bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeAll(master_, bytes);
}

std::vector<QByteArray> PtyResponder::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

QByteArray PtyResponder::received() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

bool PtyResponder::waitForLines(size_t n, int ms) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (lines().size() >= n) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One last look after the deadline counts lines that came during the final sleep, and gives ms
    // = 0 a real answer.
    return lines().size() >= n;
}

void PtyResponder::run() {
    while (!stop_) {
        if (vanishRequested_) {
            vanishNow();
            vanishRequested_ = false;
        }
        int fd;
        {
            // Copied under the lock and polled without it, so lines() and send() are not held up
            // while the loop waits.
            std::lock_guard<std::mutex> lock(mutex_);
            fd = master_;
        }
        pollfd fds[2] = {{wake_[0], POLLIN, 0}, {fd, POLLIN, 0}};
        // Once the master is closed only the wake pipe is polled.
        int r = ::poll(fds, fd >= 0 ? 2 : 1, 200);
        if (r < 0 && errno != EINTR) return;
        if (stop_) return;
        if (fds[0].revents & POLLIN) {
            char c;
            (void)!::read(wake_[0], &c, 1);
        }
        if (fd < 0 || !(fds[1].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buf[512];
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n <= 0) {
            // A lasting hang-up or error makes poll return at once each time; the pause keeps the
            // loop from spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        // Finished lines are gathered here so the handler runs after the mutex is released and may
        // itself call lines() or received().
        std::vector<QByteArray> complete;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            received_.append(buf, n);
            for (ssize_t i = 0; i < n; ++i) {
                // Only CR ends a line. An LF is kept as ordinary text: "a\r\nb\r" gives "a" and
                // then "\nb".
                if (buf[i] == '\r') {
                    lines_.push_back(partial_);
                    complete.push_back(partial_);
                    partial_.clear();
                } else {
                    partial_ += buf[i];
                }
            }
        }
        for (const QByteArray& line : complete) {
            const PtyReply reply = handler_(line);
            for (const QByteArray& w : reply.writes) {
                // Tested before each write, so destruction does not have to sit through a long
                // answer.
                if (stop_) return;
                if (reply.gapMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.gapMs));
                std::lock_guard<std::mutex> lock(mutex_);
                writeAll(master_, w);
            }
            if (reply.vanish) {
                // Give the program time to read what was written: a hang-up drops unread input.
                if (!reply.writes.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(std::max(reply.gapMs, 50)));
                vanishNow();
            }
        }
    }
}

} // namespace tlx::test
