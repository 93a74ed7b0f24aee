#pragma once
// A small stand-in for the controller on a pseudo-terminal: a thread reads what the program writes
// and answers every line ending in CR as the handler says.
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tlx::test {

struct PtyReply {
    std::vector<QByteArray> writes;  // written one after another
    int gapMs = 0;                   // pause before each write
    bool vanish = false;             // close the terminal after the writes (and a pause, when there were writes)
};

class PtyResponder {
public:
    using Handler = std::function<PtyReply(const QByteArray& line)>;
    // The default handler answers "+" CR LF at once.
    PtyResponder();
    explicit PtyResponder(Handler handler);
    ~PtyResponder();
    PtyResponder(const PtyResponder&) = delete;
    PtyResponder& operator=(const PtyResponder&) = delete;

    QString devicePath() const { return path_; }
    std::vector<QByteArray> lines() const;   // every line received, without its CR
    QByteArray received() const;             // every byte received
    void vanish();                           // close the terminal now
    // Writes bytes to the program at once (outside any answer).
    void send(const QByteArray& bytes);
    // Waits until n lines were received (real time, up to ms); true when they were.
    bool waitForLines(size_t n, int ms) const;

private:
    void run();
    void closeMaster();
    void vanishNow();
    std::atomic<bool> vanishRequested_{false};
    Handler handler_;
    int master_ = -1, slave_ = -1;
    int wake_[2] = {-1, -1};
    QString path_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<QByteArray> lines_;
    QByteArray received_;
    QByteArray partial_;
};

} // namespace tlx::test
