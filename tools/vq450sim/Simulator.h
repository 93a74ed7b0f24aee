#pragma once
// The controller played on the master side of a pseudo-terminal.
#include "Options.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace vq450sim {

class Simulator {
public:
    explicit Simulator(Options options);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Opens the pseudo-terminal, the link and the output files.
    bool open(std::string& error);
    const std::string& devicePath() const { return device_; }

    // Plays the controller until stop becomes non-zero (set from a signal handler) or a --vanish
    // line arrives. `runMask` is the signal mask to wait with, so that the stop signals, blocked
    // elsewhere, are delivered only while waiting.
    void run(volatile std::sig_atomic_t& stop, const sigset_t& runMask);

    // Writes what is still pending (a line without CR) and closes everything.
    void shutdown();

private:
    using Clock = std::chrono::steady_clock;
    using TimePoint = Clock::time_point;

    struct RxByte {
        TimePoint at; // when the byte has arrived over the (paced) line
        char byte;
    };
    struct TxByte {
        TimePoint due;
        char byte;
        bool split;
    };
    enum class Dialogue { None, Eram, Autopatch };

    void readMaster();
    void readInotify();
    void recoverSlave();
    void deliver(TimePoint now);
    void checkIdle(TimePoint now);
    void pumpTx(TimePoint now);
    TimePoint nextWake(TimePoint now) const;

    void takeLine(std::string line, TimePoint at, bool ended);
    void respond(const std::string& line, TimePoint at);
    bool respondToDialogue(const std::string& line, TimePoint at);
    void startEram(const std::string& line, TimePoint at);
    void startAutopatch(const std::string& line, TimePoint at);
    void sendItems(size_t count, const std::string& line, TimePoint at);
    void queue(const std::string& bytes, const std::string& line, TimePoint at);

    void clientOpened();
    void clientClosed();
    void discardStale(const char* why);

    void logRaw(const char* direction, const std::string& text);
    void logEvent(const std::string& text) { logRaw("--", text); }
    void writeTranscript(const std::string& line);

    Options o_;
    std::string device_;
    int master_ = -1;
    int slave_ = -1;
    int inotify_ = -1;
    int watch_ = -1;
    FILE* transcript_ = nullptr;
    FILE* raw_ = nullptr;
    bool linked_ = false;

    TimePoint start_;
    Clock::duration byteTime_{};

    // Receiving.
    std::deque<RxByte> rx_;
    TimePoint rxWireFree_;
    std::string line_;
    TimePoint lastByte_;
    long lineNo_ = 0;
    std::string rxLog_;

    // Sending.
    std::deque<TxByte> tx_;
    TimePoint lastDue_;      // when the last byte queued is through
    bool lastSplit_ = false; // whether it went as a one-byte write
    bool txBlocked_ = false;
    TimePoint masterPauseUntil_;

    // The controller's state.
    int clients_ = 0;
    bool trackingLost_ = false;
    Dialogue dialogue_ = Dialogue::None;
    std::vector<std::string> items_;
    size_t nextItem_ = 0;
    bool expectLock_ = false;
    bool recorderArmed_ = false;
    bool vanished_ = false;
};

} // namespace vq450sim
