#pragma once
// Command-line options of the controller simulator.
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vq450sim {

// A pattern as given on the command line together with its compiled form.
struct Pattern {
    std::string source;
    std::regex re;
    bool matches(const std::string& line) const { return std::regex_search(line, re); }
};

struct Reply {
    Pattern pattern;
    std::string text;
};

struct Options {
    // Files and the device.
    std::string linkPath;
    std::string transcriptPath;
    std::string rawPath;
    bool exitWithParent = false;
    int parentPid = 0; // set by main for --exit-with-parent: exit once our parent is another

    // How command lines are answered.
    std::string ackText = "+\r\n";
    std::string nackText = "-\r\n";
    std::vector<Pattern> nack;
    std::vector<Pattern> silent;
    std::vector<Pattern> vanish;
    std::vector<Reply> replies;
    std::set<long> nackNth;
    std::set<long> silentNth;
    std::optional<std::string> lockLine;
    int delayMs = 0;
    std::optional<Pattern> delayMatch;
    bool split = false;
    int splitGapMs = 10;
    std::optional<Pattern> splitMatch;
    long baud = 0;
    int idleMs = 100;
    bool flushOnReopen = true;

    // Download dialogues.
    std::vector<uint8_t> image;        // always 4096 bytes after parsing
    std::string eol = "\r\n";          // line end of data lines, records and (unless bare) markers
    bool bareMarkers = false;
    std::string eramMarker = "Complete";
    std::string apMarker = "RIComplete";
    std::string apPreamble;
    std::string version = "528";
    std::vector<std::string> records;
    int window = 1;
    std::set<int> dropLines;
    std::set<int> dupLines;
    std::multimap<int, std::string> insertLines;
    std::map<int, std::string> badValues;
    long stallAfter = -1;
    long apStallAfter = -1;
};

constexpr int ImageSize = 4096;

// Parses argv. On --help prints the help and sets exitCode 0; on an error prints a message to
// stderr and sets exitCode 2. Returns nullopt in both cases.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

// Backslash escapes of option texts: \r \n \t \\ \xHH.
std::string unescape(const std::string& text);
// How received and sent bytes are written to the transcript and the raw log: printable ASCII as
// it is, a backslash doubled, \r \n \t, every other byte as \xHH.
std::string escapeBytes(const std::string& bytes);
// The image used when no --image is given (see --fill); empty with error set on a bad mode.
std::vector<uint8_t> generatedImage(const std::string& fill, std::string& error);
// The memory of a controller in working order: the image served without --image and --fill.
std::vector<uint8_t> controllerImage();
// The autopatch records used when no --autopatch is given.
std::vector<std::string> defaultRecords();

const char* helpText();

} // namespace vq450sim
