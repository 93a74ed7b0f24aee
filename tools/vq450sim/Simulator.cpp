/*
 * Plays the controller in a single-threaded loop around the master side of a pseudo-terminal.
 * Received bytes are stamped with an arrival time and queued, deliver cuts them into lines, and
 * respond chooses an answer or starts a download. Answers pass through queue, which gives each
 * byte a due time, and pumpTx writes the bytes once they are due. Opens and closes of the device
 * are followed through inotify, because unread and unsent answers are dropped when no client is
 * there. open has to succeed before run is called; shutdown releases what open acquired, also
 * after a partial failure.
 */
#include "Simulator.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <regex>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace vq450sim {

namespace {

// The first group tells a date (1) from a time (0), and the second takes whatever follows, so that
// a value of the wrong length reaches validClockValue and is refused. The port digit is required
// here. The expression is compiled once, at the first call.
const std::regex& clockCommand()
{
    static const std::regex re(R"(^[1-3]\*510([01])(.*)$)");
    return re;
}

// The six digits of a date (mmddyy) or a time (hhnnss) as the controller's clock takes them.
bool validClockValue(bool isDate, const std::string& v)
{
    // Length and digits are checked before std::stoi is used, which would accept signs and blanks
    // and throws when it finds no number.
    if (v.size() != 6 || !std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int a = std::stoi(v.substr(0, 2)), b = std::stoi(v.substr(2, 2)), c = std::stoi(v.substr(4, 2));
    // Each field is checked by itself against a fixed range: 023126 passes as a date, 130126 does
    // not because of its month.
    if (isDate)
        return a >= 1 && a <= 12 && b >= 1 && b <= 31;
    return a <= 23 && b <= 59 && c <= 59;
}

// Strips at most one leading port digit and then compares the whole rest: "2SendEram" and
// "SendEram" match, "4SendEram" and "12SendEram" do not.
bool isDialogueCommand(const std::string& line, const char* name)
{
    std::string_view l(line);
    if (!l.empty() && l[0] >= '1' && l[0] <= '3')
        l.remove_prefix(1);
    return l == name;
}

} // namespace

Simulator::Simulator(Options options) : o_(std::move(options))
{
    start_ = Clock::now();
    // These marks are compared with later times through std::max, so they all begin at the same
    // real instant.
    rxWireFree_ = lastDue_ = lastByte_ = masterPauseUntil_ = start_;
    // Ten bits go over the line for each byte, so 9600 baud gives 10 / 9600 s, about 1.04 ms.
    if (o_.baud > 0)
        byteTime_ = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(10.0 / o_.baud));
}

Simulator::~Simulator()
{
    shutdown();
}

// On failure it returns with whatever it has opened so far, and shutdown cleans that up. The link
// is made last, so a client that waits for the link finds a device that is already set up.
bool Simulator::open(std::string& error)
{
    // Non-blocking mode is required: readMaster reads until EAGAIN, and pumpTx must not hang when
    // the client does not read. O_NOCTTY keeps the terminal from becoming the simulator's
    // controlling terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    char name[128];
    if (ptsname_r(master_, name, sizeof name) != 0) {
        error = std::string("ptsname: ") + std::strerror(errno);
        return false;
    }
    device_ = name;

    // Holding the slave open ourselves keeps the master usable while no client has it open:
    // without it every read of the master fails with EIO between two of the client's opens.
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) {
        error = "cannot open " + device_ + ": " + std::strerror(errno);
        return false;
    }
    // Raw, like a serial port opened by a program: no echo, no CR translation, no line editing.
    termios t{};
    if (tcgetattr(slave_, &t) == 0) {
        // The speed set below does not slow a pseudo-terminal down. Pacing for --baud comes from
        // the times computed in readMaster and queue.
        cfmakeraw(&t);
        t.c_cc[VMIN] = 1;
        t.c_cc[VTIME] = 0;
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        tcsetattr(slave_, TCSANOW, &t);
    }

    // The client's opens and closes of the device, so that unread answers can be discarded as a
    // real port's driver does.
    inotify_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watch is added after our own open of the slave, which therefore is not counted as a
    // client. If adding it fails, watch_ is negative and pumpTx sends without asking whether a
    // client is there.
    if (inotify_ >= 0)
        watch_ = inotify_add_watch(inotify_, device_.c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);

    if (!o_.transcriptPath.empty()) {
        transcript_ = std::fopen(o_.transcriptPath.c_str(), "w");
        if (!transcript_) {
            error = "cannot write " + o_.transcriptPath + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!o_.rawPath.empty()) {
        raw_ = std::fopen(o_.rawPath.c_str(), "w");
        if (!raw_) {
            error = "cannot write " + o_.rawPath + ": " + std::strerror(errno);
            return false;
        }
    }
    if (!o_.linkPath.empty()) {
        struct stat st;
        // lstat looks at the link itself, so a link left pointing to a device that is gone is
        // still found and replaced. Anything other than a link is refused instead of deleted.
        if (lstat(o_.linkPath.c_str(), &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                error = o_.linkPath + " exists and is not a symbolic link";
                return false;
            }
            ::unlink(o_.linkPath.c_str());
        }
        if (symlink(device_.c_str(), o_.linkPath.c_str()) != 0) {
            error = "cannot make the link " + o_.linkPath + ": " + std::strerror(errno);
            return false;
        }
        linked_ = true;
    }
    logEvent("device " + device_);
    return true;
}

// runMask is in force only while ppoll waits. If the caller keeps the stop signals blocked outside
// it, a signal that arrives between the test of stop and the wait still interrupts the wait and is
// not slept through.
void Simulator::run(volatile std::sig_atomic_t& stop, const sigset_t& runMask)
{
    while (!stop && !vanished_) {
        // When the parent ends, the process gets a new parent and getppid changes. The wait below
        // is capped at one second, so the change is noticed without any traffic.
        if (o_.parentPid > 0 && getppid() != o_.parentPid) {
            logEvent("parent gone");
            break;
        }
        // The order matters: deliver comes first so that bytes which have already arrived can
        // complete a line before checkIdle ends it, and pumpTx comes last so that an answer due at
        // once leaves in the same round.
        TimePoint now = Clock::now();
        deliver(now);
        checkIdle(now);
        pumpTx(now);
        if (vanished_)
            break;

        // The clock is read again because the work above took time. A wake time already in the
        // past becomes a wait of zero.
        now = Clock::now();
        TimePoint wake = nextWake(now);
        auto wait = std::max(Clock::duration::zero(), wake - now);
        wait = std::min<Clock::duration>(wait, std::chrono::seconds(1));
        timespec ts{};
        auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(wait).count();
        ts.tv_sec = ns / 1000000000;
        ts.tv_nsec = ns % 1000000000;

        pollfd fds[2] = {};
        int n = 0;
        // ppoll ignores an entry with a negative descriptor, which keeps a hung-up master from
        // waking the loop at once again and again during the pause.
        bool masterPaused = now < masterPauseUntil_;
        fds[n].fd = masterPaused ? -1 : master_;
        // Room for writing is asked for only after a write was blocked. Asked for at other times,
        // a writable master would end the wait immediately and the loop would spin.
        fds[n].events = static_cast<short>(POLLIN | (txBlocked_ ? POLLOUT : 0));
        ++n;
        if (inotify_ >= 0) {
            fds[n].fd = inotify_;
            fds[n].events = POLLIN;
            ++n;
        }
        int r = ppoll(fds, n, &ts, &runMask);
        if (r < 0 && errno != EINTR) {
            logEvent(std::string("poll failed: ") + std::strerror(errno));
            break;
        }
        // Opens and closes first: they happened before any bytes the new client wrote.
        readInotify();
        // After an interrupted call the revents fields tell nothing, so they are looked at only
        // when ppoll reported ready descriptors.
        if (r > 0 && !masterPaused) {
            if (fds[0].revents & POLLOUT)
                txBlocked_ = false;
            // Hang-ups and errors also go to readMaster, whose failing read then leads to
            // recoverSlave.
            if (fds[0].revents & (POLLIN | POLLHUP | POLLERR))
                readMaster();
        }
    }
}

// Takes the earliest moment at which a method of the loop has something to do, and at most one
// second from now.
Simulator::TimePoint Simulator::nextWake(TimePoint now) const
{
    TimePoint wake = now + std::chrono::seconds(1);
    if (!rx_.empty())
        wake = std::min(wake, rx_.front().at);
    if (!line_.empty())
        wake = std::min(wake, lastByte_ + std::chrono::milliseconds(o_.idleMs));
    // Blocked output is left out: its due time has already passed and would make the wait zero,
    // while POLLOUT reports when there is room.
    if (!tx_.empty() && !txBlocked_)
        wake = std::min(wake, tx_.front().due);
    if (now < masterPauseUntil_)
        wake = std::min(wake, masterPauseUntil_);
    return wake;
}

// Reads until the master is empty and only stamps and queues the bytes. Lines are formed later in
// deliver, so that paced bytes can count after they were read.
void Simulator::readMaster()
{
    char buf[4096];
    for (;;) {
        ssize_t got = ::read(master_, buf, sizeof buf);
        if (got > 0) {
            TimePoint now = Clock::now();
            for (ssize_t i = 0; i < got; ++i) {
                TimePoint at = now;
                // With pacing, bytes read together are spread out: three bytes at 9600 baud on an
                // idle line count about 1.04, 2.08 and 3.13 ms from now.
                if (o_.baud > 0) {
                    // The byte is on the line from now, or from when the one before it is through.
                    at = std::max(now, rxWireFree_) + byteTime_;
                    rxWireFree_ = at;
                }
                rx_.push_back({at, buf[i]});
            }
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return;
        // EIO (or end of file): no slave is open any more, which only happens when our own slave
        // was hung up. Open it again and do not spin meanwhile.
        recoverSlave();
        return;
    }
}

// Removes the watch before closing and reopening the slave, so that our own close and open are not
// taken for a client's.
void Simulator::recoverSlave()
{
    logEvent("the device was hung up; reopening it");
    if (watch_ >= 0) {
        inotify_rm_watch(inotify_, watch_);
        // Has to be cleared before readInotify runs: that makes it skip the remaining events of
        // the old watch instead of counting them.
        watch_ = -1;
        readInotify(); // drop what the removal queued
    }
    if (slave_ >= 0)
        ::close(slave_);
    slave_ = ::open(device_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (inotify_ >= 0)
        watch_ = inotify_add_watch(inotify_, device_.c_str(), IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE);
    trackingLost_ = true; // clients that still hold the device open are not counted any more
    masterPauseUntil_ = Clock::now() + std::chrono::milliseconds(20);
}

// One read returns several events of different length, so the offset moves on by the header plus
// the name length stored in each event.
void Simulator::readInotify()
{
    if (inotify_ < 0)
        return;
    alignas(inotify_event) char buf[4096];
    for (;;) {
        ssize_t got = ::read(inotify_, buf, sizeof buf);
        if (got <= 0)
            return;
        for (ssize_t off = 0; off < got;) {
            auto* e = reinterpret_cast<inotify_event*>(buf + off);
            // Tested before the watch number, because an overflow event belongs to no watch and
            // would not pass the comparison below.
            if (e->mask & IN_Q_OVERFLOW)
                trackingLost_ = true; // the count of clients is no longer known
            if (watch_ >= 0 && e->wd == watch_) {
                if (e->mask & IN_OPEN)
                    clientOpened();
                if (e->mask & (IN_CLOSE_WRITE | IN_CLOSE_NOWRITE))
                    clientClosed();
            }
            off += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

// Only the change from no client to one discards anything. A second program that opens the device
// alongside the first does not disturb answers under way.
void Simulator::clientOpened()
{
    ++clients_;
    logEvent("client open (" + std::to_string(clients_) + ")");
    if (clients_ == 1)
        discardStale("opened");
}

void Simulator::clientClosed()
{
    // Held at zero because after recoverSlave a client that was not counted again may close, and a
    // negative count would hide the next open.
    clients_ = std::max(0, clients_ - 1);
    logEvent("client close (" + std::to_string(clients_) + ")");
    if (clients_ == 0)
        discardStale("closed");
}

// Clears both places where an answer can wait: the bytes not yet written here, and those already
// in the slave's input queue. Bytes received from the client are kept and still become lines.
void Simulator::discardStale(const char* why)
{
    if (!o_.flushOnReopen)
        return;
    size_t unsent = tx_.size();
    tx_.clear();
    txBlocked_ = false;
    // Without this reset the next answer would be scheduled behind the due times of the bytes just
    // dropped.
    lastDue_ = Clock::now();
    lastSplit_ = false;
    if (slave_ >= 0)
        tcflush(slave_, TCIFLUSH);
    if (unsent)
        logEvent(std::string("device ") + why + ": " + std::to_string(unsent) + " unsent bytes dropped");
}

// Works through the bytes whose arrival time has come, in order. Bytes paced into the future stay
// queued, and a vanish stops the loop at once, so later lines are neither recorded nor answered.
void Simulator::deliver(TimePoint now)
{
    while (!rx_.empty() && rx_.front().at <= now && !vanished_) {
        RxByte b = rx_.front();
        rx_.pop_front();
        rxLog_ += b.byte;
        if (b.byte == '\r') {
            // Passes the arrival time of the CR instead of the current time, so delays are
            // measured from the end of the line and not from when the loop got to it.
            takeLine(std::move(line_), b.at, true);
            line_.clear();
            continue;
        }
        // Applies only at the start of a line, so a G or S inside other text stays part of that
        // text.
        if (line_.empty() && recorderArmed_ && (b.byte == 'G' || b.byte == 'S')) {
            // The recorder's start and stop letters come without a CR.
            takeLine(std::string(1, b.byte), b.at, false);
            continue;
        }
        // Needed when the loop wakes late: with a limit of 100 ms and bytes stamped 0 and 130 ms,
        // the first is ended as of 100 ms and the second begins a new line.
        if (!line_.empty() && b.at >= lastByte_ + std::chrono::milliseconds(o_.idleMs)) {
            // The pause had already ended the bytes before this one.
            std::string bare = std::move(line_);
            line_.clear();
            takeLine(std::move(bare), lastByte_ + std::chrono::milliseconds(o_.idleMs), false);
        }
        line_ += b.byte;
        lastByte_ = b.at;
    }
    // Logs the bytes of a line that is still incomplete. Those of finished lines were already
    // logged by takeLine.
    if (!rxLog_.empty()) {
        logRaw("RX", rxLog_);
        rxLog_.clear();
    }
}

// Ends unfinished bytes when no further byte arrives to make deliver do it.
void Simulator::checkIdle(TimePoint now)
{
    if (!line_.empty() && now >= lastByte_ + std::chrono::milliseconds(o_.idleMs)) {
        std::string bare = std::move(line_);
        line_.clear();
        takeLine(std::move(bare), now, false);
    }
}

// Writes the pending received bytes to the raw log first, so that they stand before the events and
// answers they cause.
void Simulator::takeLine(std::string line, TimePoint at, bool ended)
{
    if (!rxLog_.empty()) {
        logRaw("RX", rxLog_);
        rxLog_.clear();
    }
    // Lines without a CR are counted too, so the numbers given to --nack-nth and --silent-nth
    // agree with the line numbers of the transcript.
    ++lineNo_;
    writeTranscript(line);
    if (!ended) {
        // Bytes without a CR get no answer; the recorder's letters move its state.
        if (line == "G")
            logEvent("recorder start");
        else if (line == "S") {
            logEvent("recorder stop");
            recorderArmed_ = false;
        } else
            logEvent("bytes without CR");
        return;
    }
    respond(line, at);
}

// The first rule that applies decides. Silence, refusals and replies return before the download
// sees the line, so a silenced "OK" leaves the download where it is, and the next "OK" carries on
// from the same item.
void Simulator::respond(const std::string& line, TimePoint at)
{
    auto any = [&](const std::vector<Pattern>& list) {
        return std::any_of(list.begin(), list.end(), [&](const Pattern& p) { return p.matches(line); });
    };
    if (any(o_.vanish)) {
        logEvent("vanish");
        // Only sets a flag. run still writes what is already due and then leaves its loop.
        vanished_ = true;
        return;
    }
    if (o_.silentNth.count(lineNo_) || any(o_.silent)) {
        logEvent("silent");
        return;
    }
    if (o_.nackNth.count(lineNo_) || any(o_.nack)) {
        logEvent("refused");
        queue(o_.nackText, line, at);
        return;
    }
    for (const Reply& r : o_.replies) {
        if (r.pattern.matches(line)) {
            queue(r.text, line, at);
            return;
        }
    }
    // A false result may mean that the line has just ended a download. It then goes through the
    // rules below like any other command.
    if (respondToDialogue(line, at))
        return;

    // Stands before the lock check, so a late acknowledgement does not use up the expected lock
    // line.
    if (line == "OK" || line == "o" || line.empty()) {
        logEvent("no answer outside a download");
        return;
    }
    if (isDialogueCommand(line, "SendEram")) {
        startEram(line, at);
        return;
    }
    if (isDialogueCommand(line, "SendAPEram")) {
        startAutopatch(line, at);
        return;
    }
    if (isDialogueCommand(line, "GetVersion")) {
        logEvent("version");
        queue(o_.version + "+" + (o_.bareMarkers ? "" : o_.eol), line, at);
        expectLock_ = true;
        return;
    }
    // The expectation lasts for one line, whether that line is accepted or refused. Download and
    // version commands are handled above and are not taken for it, but a clock command here is.
    if (expectLock_) {
        expectLock_ = false;
        bool ok = !o_.lockLine || *o_.lockLine == line;
        logEvent(ok ? "lock line accepted" : "lock line refused");
        queue(ok ? o_.ackText : o_.nackText, line, at);
        return;
    }
    std::smatch m;
    if (std::regex_match(line, m, clockCommand())) {
        bool ok = validClockValue(m[1] == "1", m[2]);
        if (!ok)
            logEvent("bad clock value");
        queue(ok ? o_.ackText : o_.nackText, line, at);
        return;
    }
    if (line.find("*7001") != std::string::npos)
        recorderArmed_ = true;
    queue(o_.ackText, line, at);
}

// Returns true when the line was the acknowledgement that fits the running download. Any other
// line ends the download and is handed back to respond; items already queued are still sent.
bool Simulator::respondToDialogue(const std::string& line, TimePoint at)
{
    if (dialogue_ == Dialogue::None)
        return false;
    const char* ack = dialogue_ == Dialogue::Eram ? "OK" : "o";
    if (line == ack) {
        sendItems(1, line, at);
        return true;
    }
    logEvent(dialogue_ == Dialogue::Eram ? "memory download left" : "autopatch download left");
    dialogue_ = Dialogue::None;
    return false;
}

// Builds the complete list of lines with the faults worked in, so that sendItems only has to walk
// through it. The loop runs up to and including ImageSize, whose place belongs to the end marker.
void Simulator::startEram(const std::string& line, TimePoint at)
{
    items_.clear();
    nextItem_ = 0;
    expectLock_ = false;
    const std::string markerEnd = o_.bareMarkers ? "" : o_.eol;
    for (int n = 0; n <= ImageSize; ++n) {
        // Inserted lines are added before the drop test, so they are sent even if the line of this
        // byte is dropped.
        auto [from, to] = o_.insertLines.equal_range(n);
        for (auto it = from; it != to; ++it)
            items_.push_back(it->second + o_.eol);
        if (o_.dropLines.count(n))
            continue;
        std::string item;
        if (n < ImageSize) {
            auto bad = o_.badValues.find(n);
            item = std::to_string(n) + "," + (bad != o_.badValues.end() ? bad->second : std::to_string(o_.image[n])) + o_.eol;
        } else {
            item = o_.eramMarker + markerEnd;
        }
        items_.push_back(item);
        if (o_.dupLines.count(n))
            items_.push_back(item);
    }
    // Counts list entries, not byte numbers: inserted and doubled lines count as well. With no
    // other fault, a value of 10 ends the list after byte 9. The download is over once that entry
    // is queued, so further "OK" lines get no answer.
    if (o_.stallAfter >= 0 && items_.size() > static_cast<size_t>(o_.stallAfter))
        items_.resize(static_cast<size_t>(o_.stallAfter));
    // Set before sendItems, which may already reset it when the list is empty or fits into the
    // window.
    dialogue_ = Dialogue::Eram;
    logEvent("memory download: " + std::to_string(items_.size()) + " lines");
    // The window is sent once at the start, and each "OK" then releases one more line, so the
    // number of lines ahead stays the same.
    sendItems(static_cast<size_t>(o_.window), line, at);
}

void Simulator::startAutopatch(const std::string& line, TimePoint at)
{
    items_.clear();
    nextItem_ = 0;
    for (const std::string& r : o_.records)
        items_.push_back(r + o_.eol);
    items_.push_back(o_.apMarker + (o_.bareMarkers ? "" : o_.eol));
    // The marker is the last entry, so with the eight default records a value of 8 cuts off the
    // marker alone, and a value of 9 cuts nothing.
    if (o_.apStallAfter >= 0 && items_.size() > static_cast<size_t>(o_.apStallAfter))
        items_.resize(static_cast<size_t>(o_.apStallAfter));
    dialogue_ = Dialogue::Autopatch;
    expectLock_ = true; // the transfer closes with the lock line, whatever its outcome
    logEvent("autopatch download: " + std::to_string(items_.size()) + " lines");
    // Goes out beside the list, so it counts neither towards the window nor towards the stall
    // limit.
    if (!o_.apPreamble.empty())
        queue(o_.apPreamble, line, at);
    sendItems(static_cast<size_t>(o_.window), line, at);
}

// The download ends when its last entry is queued, not when it is acknowledged. The client's final
// "OK" therefore falls under the rule for acknowledgements outside a download.
void Simulator::sendItems(size_t count, const std::string& line, TimePoint at)
{
    for (size_t i = 0; i < count && nextItem_ < items_.size(); ++i)
        queue(items_[nextItem_++], line, at);
    if (nextItem_ >= items_.size()) {
        logEvent(dialogue_ == Dialogue::Eram ? "memory download sent" : "autopatch download sent");
        dialogue_ = Dialogue::None;
    }
}

// Gives each byte its own due time, counted from the arrival of the line it answers. Since no due
// time lies before lastDue_, tx_ stays sorted, and looking at its front is enough to know whether
// anything is due.
void Simulator::queue(const std::string& bytes, const std::string& line, TimePoint at)
{
    using std::chrono::milliseconds;
    bool delayed = o_.delayMs > 0 && (!o_.delayMatch || o_.delayMatch->matches(line));
    bool split = o_.split && (!o_.splitMatch || o_.splitMatch->matches(line));
    TimePoint startAt = at + (delayed ? milliseconds(o_.delayMs) : milliseconds(0));
    for (char c : bytes) {
        // A byte is through when the line was free and its ten bits have passed; one-byte
        // writes keep their gap from the write before.
        TimePoint due = std::max(startAt, lastDue_) + byteTime_;
        // The gap lies only between two split bytes: without pacing or backlog, "+" CR LF with a
        // gap of 10 ms is due at 0, 10 and 20 ms.
        if (split && lastSplit_)
            due = std::max(due, lastDue_ + milliseconds(o_.splitGapMs));
        tx_.push_back({due, c, split});
        lastDue_ = due;
        lastSplit_ = split;
    }
}

void Simulator::pumpTx(TimePoint now)
{
    // Bytes are thrown away only while the client count can be relied on. Without a watch, or
    // after tracking was lost, a count of zero proves nothing and sending goes on.
    if (o_.flushOnReopen && watch_ >= 0 && !trackingLost_ && clients_ == 0) {
        // Nobody has the device open: what a controller sends now is lost on a real port.
        size_t lost = 0;
        while (!tx_.empty() && tx_.front().due <= now) {
            tx_.pop_front();
            ++lost;
        }
        if (lost)
            logEvent("no client: " + std::to_string(lost) + " bytes lost");
        return;
    }
    while (!tx_.empty() && !txBlocked_ && tx_.front().due <= now) {
        std::string chunk;
        if (tx_.front().split) {
            chunk += tx_.front().byte;
        } else {
            // Unsplit bytes that are due go out together in one write. A split byte ends the
            // group, because it has to be written alone.
            for (const TxByte& b : tx_) {
                if (b.split || b.due > now)
                    break;
                chunk += b.byte;
            }
        }
        ssize_t w = ::write(master_, chunk.data(), chunk.size());
        if (w < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                txBlocked_ = true; // the client reads nothing: wait until there is room
                return;
            }
            logEvent(std::string("write failed: ") + std::strerror(errno));
            recoverSlave();
            return;
        }
        // A write may take only part of the chunk. Only the bytes taken are removed and logged,
        // and the rest is tried again in the next round.
        for (ssize_t i = 0; i < w; ++i)
            tx_.pop_front();
        logRaw("TX", chunk.substr(0, static_cast<size_t>(w)));
    }
}

// Received and sent bytes are escaped, which keeps each entry on one line. Text under "--" is
// written as it is given.
void Simulator::logRaw(const char* direction, const std::string& text)
{
    if (!raw_)
        return;
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
    std::fprintf(raw_, "%.3f %s %s\n", ms, direction,
                 std::strcmp(direction, "--") == 0 ? text.c_str() : escapeBytes(text).c_str());
    std::fflush(raw_);
}

void Simulator::writeTranscript(const std::string& line)
{
    if (!transcript_)
        return;
    std::string out = escapeBytes(line);
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), transcript_);
    std::fflush(transcript_);
}

// May be called more than once: descriptors are set to -1, files to null and linked_ to false, so
// a later call from the destructor finds nothing left to do. Bytes still waiting for their CR are
// written to the transcript but not answered.
void Simulator::shutdown()
{
    if (!line_.empty()) {
        std::string rest = std::move(line_);
        line_.clear();
        ++lineNo_;
        writeTranscript(rest);
    }
    // Has to come before the files are closed, since the event goes to the raw log.
    if (master_ >= 0)
        logEvent("exit");
    if (linked_) {
        char target[PATH_MAX];
        ssize_t len = readlink(o_.linkPath.c_str(), target, sizeof target - 1);
        // The link is removed only if it still points to our device, because another simulator may
        // have replaced it meanwhile. readlink adds no terminating zero, so the string is built
        // from the returned length.
        if (len > 0 && device_ == std::string(target, static_cast<size_t>(len)))
            ::unlink(o_.linkPath.c_str());
        linked_ = false;
    }
    for (int* fd : {&inotify_, &slave_, &master_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    if (transcript_)
        std::fclose(transcript_);
    if (raw_)
        std::fclose(raw_);
    transcript_ = raw_ = nullptr;
}

} // namespace vq450sim
