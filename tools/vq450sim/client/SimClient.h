#pragma once
// Starting and driving the controller simulator vq450sim from tests and benchmarks.
//
//   tlx::sim::SimProcess sim({"--nack", "^1\\*9000"});
//   ASSERT_TRUE(sim.start()) << sim.error();
//   tlx::sim::SimTerminal port(sim.devicePath());   // or bind sim.devicePath() to a COM number
//   port.write("1*1001\r");
//   EXPECT_EQ(port.readUntil("\r\n", 2000), "+\r\n");
//   EXPECT_EQ(sim.transcript(), std::vector<std::string>{"1*1001"});
//   EXPECT_EQ(sim.stop(), 0);
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace tlx::sim {

// The simulator's executable: $TLX_VQ450SIM when set, else the one this build made.
std::string simulatorPath();

// One running simulator. It gets a private temporary folder (removed by the destructor unless
// $TLX_SIM_KEEP is set) holding its transcript and raw log, and --exit-with-parent, so that no
// simulator outlives a crashed test.
class SimProcess {
public:
    explicit SimProcess(std::vector<std::string> options = {});
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts the simulator with the options given, plus --transcript and --raw in dir() unless
    // the options name them; waits up to timeoutMs for the device path. False with error() set
    // when it does not start (a bad option exits with status 2: see exitStatus()).
    bool start(int timeoutMs = 10000);
    const std::string& error() const { return error_; }

    const std::string& devicePath() const { return device_; }
    const std::string& dir() const { return dir_; }
    std::string path(const std::string& name) const { return dir_ + "/" + name; } // a file in dir()
    const std::string& transcriptPath() const { return transcriptPath_; }
    const std::string& rawPath() const { return rawPath_; }
    pid_t pid() const { return pid_; }

    // The transcript as it stands: the lines received so far, without their CR, escaped as the
    // simulator writes them (\r \n \t \\ \xHH).
    std::vector<std::string> transcript() const;
    // Waits until the transcript holds at least `lines` lines; false on time-out.
    bool waitForTranscript(size_t lines, int timeoutMs = 5000) const;
    // The raw log: "<ms> RX|TX <bytes>" and "<ms> -- <event>" lines.
    std::string raw() const;
    std::vector<std::string> rawLines() const;
    // Waits until the raw log contains `text`; false on time-out. A TX entry is written just
    // after its bytes went out, so a client can have them before the log shows them.
    bool waitForRaw(const std::string& text, int timeoutMs = 5000) const;

    bool isRunning();
    bool sendSignal(int signal);
    // Waits for the process to end; false on time-out.
    bool waitForExit(int timeoutMs);
    // SIGTERM and wait; after timeoutMs SIGKILL. Returns exitStatus().
    int stop(int timeoutMs = 5000);
    // Exit code, 128 + signal number when killed by a signal, -1 while running or never started.
    int exitStatus() const { return status_; }

private:
    std::vector<std::string> options_;
    std::string dir_;
    std::string device_;
    std::string transcriptPath_;
    std::string rawPath_;
    std::string error_;
    pid_t pid_ = -1;
    int status_ = -1;
    bool exited_ = false;
};

// The client side of the pseudo-terminal for tests: raw 8N1, non-blocking, reads with deadlines.
// Bytes read past what a call returns stay buffered for the next call.
class SimTerminal {
public:
    SimTerminal() = default;
    explicit SimTerminal(const std::string& devicePath) { open(devicePath); }
    ~SimTerminal() { close(); }
    SimTerminal(const SimTerminal&) = delete;
    SimTerminal& operator=(const SimTerminal&) = delete;

    bool open(const std::string& devicePath);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    bool write(std::string_view bytes);
    // What is buffered, else what arrives first within timeoutMs ("" on time-out).
    std::string readSome(int timeoutMs);
    // Everything that arrives within ms.
    std::string readFor(int ms);
    // Up to and including the first `needle`; everything read so far when it does not come
    // within timeoutMs.
    std::string readUntil(std::string_view needle, int timeoutMs);
    // Exactly n bytes, or fewer on time-out.
    std::string readExactly(size_t n, int timeoutMs);
    // True once a read or poll saw the other side gone (EIO or hang-up).
    bool hungUp() const { return hungUp_; }

private:
    bool fill(int timeoutMs); // reads what arrives within timeoutMs into buffer_
    int fd_ = -1;
    std::string buffer_;
    bool hungUp_ = false;
};

// Writes a memory image file as the simulator's --image reads it: one decimal value a line.
bool writeImageFile(const std::string& path, const std::vector<int>& bytes);
// Writes lines, each ended by LF (for --autopatch files).
bool writeLines(const std::string& path, const std::vector<std::string>& lines);

} // namespace tlx::sim
