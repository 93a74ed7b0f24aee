/*
 * Turns the command line into an Options value and holds the text helpers shared with the logs.
 * parseOptions walks argv once, looks each name up in a table of handlers, and lets the handler
 * store its values in the Options under construction. Image and record files are read after that
 * walk, so their contents do not depend on the order of the options. Errors travel as a false or
 * empty result plus a message in a shared error string, which parseOptions prints before it gives
 * up. A successful result carries an image of exactly ImageSize bytes, which the memory download
 * indexes without further checks.
 */
#include "Options.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>

namespace vq450sim {

// The defaults and ranges named in this text are typed by hand. They repeat the initialisers in
// Options and the limits in parseOptions, so a change in either place has to be made here as well.
const char* helpText()
{
    return R"(Usage: vq450sim [OPTION]...
Plays a VQ450 repeater controller on a pseudo-terminal. Prints the terminal's device path
as one line on standard output, then answers until SIGTERM, SIGINT or SIGHUP, and exits 0.

What it plays (a line is the bytes received before a CR; nothing else ends a line):
  - every command line is accepted: the answer is "+" CR LF (see --ack-text);
  - "1*5101mmddyy" (date) and "1*5100hhnnss" (time) are accepted only with a valid date or
    time of six digits; otherwise refused with "-" CR LF;
  - "1SendEram" starts the memory download: the lines "0,v" to "4095,v" (address and byte
    value in decimal, each ended by --eol), the first at once and each further one after an
    "OK" line, then after the last "OK" the end marker "Complete";
  - "1SendAPEram" starts the autopatch records: the first record at once, each further one
    after an "o" line, then the end marker "RIComplete";
  - "1GetVersion" is answered with the firmware version, "+" and the line end;
  - the line after a version read or an autopatch download (not "OK"/"o") is the lock line:
    accepted (see --lock);
  - "OK" or "o" outside a download and an empty line get no answer;
  - after a "*7001" line (the voice recorder's track) a "G" or "S" that starts a line is taken
    at once as a line of its own; other bytes without a CR become a line once --idle-ms pass.
  A download is left when another line arrives; the port digit before SendEram, SendAPEram
  and GetVersion may be 1, 2, 3 or missing.
Like a real port: when the client closes the device, answers it has not read are discarded,
and what the simulator sends while no client has the device open is lost (see --keep-stale).
The device stays usable for the next open, however often the client closes and reopens it.

Device and files:
  --link PATH           make PATH a symbolic link to the device (an existing link is replaced;
                        removed at exit)
  --transcript FILE     every line received, one per line without its CR; bytes not ended by
                        a CR appear as a line of their own once --idle-ms pass without more
                        bytes (the recorder's "G" and "S"); flushed after every line
  --raw FILE            every byte received and sent: "<ms> RX <bytes>" / "<ms> TX <bytes>",
                        ms since start; plus "<ms> -- <event>" lines (client open and close,
                        download steps, refusals, silence)
  --exit-with-parent    exit when the process that started the simulator ends
  Bytes in both files: printable ASCII as it is, "\\" for a backslash, \r \n \t, else \xHH.

Answers (REGEX: ECMAScript syntax, searched anywhere in the line; anchor it with ^ and $.
TEXT: backslash escapes \r \n \t \\ \xHH. Precedence: --vanish, --silent/--silent-nth,
--nack/--nack-nth, --reply, then the rules above):
  --ack-text TEXT       answer to an accepted line (default "+\r\n")
  --nack-text TEXT      answer to a refused line (default "-\r\n")
  --nack REGEX          refuse matching lines (repeatable)
  --nack-nth N          refuse the N-th line of the transcript, counted from 1 (repeatable)
  --silent REGEX        do not answer matching lines, nor start a download for them
                        (repeatable)
  --silent-nth N        do not answer the N-th line of the transcript (repeatable)
  --reply REGEX TEXT    answer matching lines with TEXT (repeatable, the first match wins)
  --vanish REGEX        on a matching line close the pseudo-terminal and exit 0 at once
  --lock TEXT           the lock line expected after a version read or autopatch download
                        (lock code and terminator, no CR); another line there is refused.
                        Without it any line there is accepted.
  --delay MS            wait MS before sending what answers a line (answers, download lines)
  --delay-match REGEX   only for lines matching REGEX
  --split               send what answers a line in one-byte writes
  --split-gap MS        pause between the one-byte writes (default 10)
  --split-match REGEX   split only what answers lines matching REGEX
  --baud N              pace bytes in both directions as a line at N baud would (8N1: ten
                        bits a byte); a received line counts only when its last byte would
                        have arrived
  --idle-ms MS          pause that ends bytes not ended by a CR (default 100)
  --keep-stale          keep answers not yet read when the client closes the device, and
                        send while none has it open (the next client reads them)

Memory download:
  --image FILE          the memory image: 4096 lines, one decimal byte value (0-255) each;
                        a line may also be "address,value" as in a downloaded download.mem
  --fill MODE           the image without --image: controller (default; the memory of a
                        controller in working order, which downloads and loads without a
                        correction), digits (byte n is the character code of the digit n mod
                        10), zero, ramp (byte n is n mod 256), or a value 0-255 for every byte
  --eol TEXT            line end of download lines, records, end markers and the version
                        reply (default "\r\n")
  --bare-markers        end markers and the version reply without a line end
  --eram-marker TEXT    end marker of the memory download (default "Complete")
  --window N            send up to N download lines ahead of their acknowledgement (default 1;
                        also for the autopatch records)
  Faults (N is a byte number 0-4095; 4096 names the end marker's place; repeatable):
  --drop-line N         never send the line of byte N
  --dup-line N          send the line of byte N twice
  --stray-line N        send the line "stray" (no comma) before the line of byte N
  --insert-line N TEXT  send the line TEXT before the line of byte N
  --bad-value N[=TEXT]  send TEXT (default 256) as the value of byte N
  --stall-after N       fall silent after N download lines: no further line, no end marker

Autopatch records:
  --autopatch FILE      the records, one a line (e.g. RA007 and a number, RT..., RS..., RR...,
                        RI...); without it: RA0015551234, RA0025559876, RA200911,
                        RT001976, RT100900, RS123, RR4, RI0
  --ap-marker TEXT      end marker (default "RIComplete")
  --ap-preamble TEXT    sent right before the first record, not waiting for an "o"
                        (e.g. "+SendAPEram\r\n" or "-\r\n")
  --ap-stall-after N    fall silent after N records: no further record, no end marker

Firmware version:
  --version TEXT        the version text of the "1GetVersion" answer (default "528")

  --help                show this help and exit
)";
}

std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it is. This test also
        // keeps the read of text[++i] below inside the string.
        if (c != '\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        char e = text[++i];
        switch (e) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        // Takes one or two hex digits and no more: \x2B gives 2 * 16 + 11 = 43, which is "+", and
        // \x411 gives "A" followed by a plain "1".
        case 'x': {
            int value = 0, digits = 0;
            while (digits < 2 && i + 1 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
                char h = text[++i];
                value = value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
                ++digits;
            }
            // Without a hex digit the two characters \x are put back, and the character after them
            // is handled by the next round of the loop.
            if (digits == 0)
                out += "\\x";
            else
                out += static_cast<char>(value);
            break;
        }
        default: out += '\\'; out += e; break;
        }
    }
    return out;
}

// Undoes what unescape does: text written here and passed through unescape gives the same bytes
// again. Doubling the backslash is what keeps a received "\r" typed as two characters apart from a
// real CR.
std::string escapeBytes(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    // The loop variable has to be unsigned. As a signed char, byte 0xE9 would be negative and
    // would print as FFFFFFE9 instead of E9.
    for (unsigned char c : bytes) {
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c >= 0x20 && c < 0x7f) {
                out += static_cast<char>(c);
            } else {
                // Holds a backslash, the x, two hex digits and the terminating zero. The fixed
                // width of two digits matters, since a shorter form could swallow a digit that
                // follows it when read back.
                char buf[5];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            }
        }
    }
    return out;
}

namespace {

// Accepts a string only when the whole of it is a decimal number: "12x", " 12", "+12" and a value
// too large for long are refused. A leading minus is allowed, so callers check the range
// themselves. The output may have been written even on failure, as with "12x".
bool parseLong(const std::string& s, long& out)
{
    if (s.empty())
        return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Reads one value per line, in file order. An address before a comma is cut off without being
// compared with the position, so the order of the lines decides which byte a value belongs to.
// After a failure the vector may be partly filled.
bool loadImage(const std::string& path, std::vector<uint8_t>& image, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the image file " + path;
        return false;
    }
    image.clear();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // The file is opened in binary mode and getline removes only the LF, so the CR of a CR LF
        // file would otherwise make the number unreadable.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Cuts up to the first comma only: "17,203" leaves "203", while "17,203,4" leaves "203,4",
        // which is then refused as a number.
        if (auto comma = line.find(','); comma != std::string::npos)
            line = line.substr(comma + 1); // a line of a downloaded image
        long v;
        if (!parseLong(line, v) || v < 0 || v > 255) {
            // An empty line is let through only when nothing follows it. In the middle of a file
            // it is an error, because skipping it would shift the address of each later byte.
            if (line.empty() && in.peek() == EOF)
                break; // a trailing empty line
            error = path + ":" + std::to_string(lineNo) + ": not a byte value 0-255: \"" + escapeBytes(line) + "\"";
            return false;
        }
        image.push_back(static_cast<uint8_t>(v));
    }
    // The exact count is required because the download reads image[n] for each n below ImageSize
    // without asking for the vector's size.
    if (image.size() != ImageSize) {
        error = path + ": holds " + std::to_string(image.size()) + " values, not 4096";
        return false;
    }
    return true;
}

// Leaves out empty lines and takes the others unchecked, so malformed records can be played on
// purpose. A file without records is no error: the download then consists of the end marker alone.
bool loadRecords(const std::string& path, std::vector<std::string>& records, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the autopatch file " + path;
        return false;
    }
    records.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            records.push_back(line);
    }
    return true;
}

// The regex constructor reports a bad pattern by throwing. Catching it here lets the option
// handlers treat it like any other bad value, with a false result and a message.
bool makePattern(const std::string& source, Pattern& out, std::string& error)
{
    try {
        out.source = source;
        out.re = std::regex(source, std::regex::ECMAScript);
        return true;
    } catch (const std::regex_error& e) {
        error = "bad regular expression \"" + source + "\": " + e.what();
        return false;
    }
}

} // namespace

// The mode is compared again for each byte, so a bad mode is found in the first round, at n = 0.
// An empty vector can serve as the error signal because a valid image has ImageSize bytes. With
// "digits", byte 13 becomes the character "3"; with "ramp", byte 300 becomes 300 - 256 = 44.
std::vector<uint8_t> generatedImage(const std::string& fill, std::string& error)
{
    if (fill == "controller")
        return controllerImage();
    std::vector<uint8_t> image(ImageSize);
    long value;
    for (int n = 0; n < ImageSize; ++n) {
        if (fill == "digits")
            image[n] = static_cast<uint8_t>('0' + n % 10);
        else if (fill == "zero")
            image[n] = 0;
        else if (fill == "ramp")
            image[n] = static_cast<uint8_t>(n % 256);
        else if (parseLong(fill, value) && value >= 0 && value <= 255)
            image[n] = static_cast<uint8_t>(value);
        else {
            error = "--fill wants controller, digits, zero, ramp or a value 0-255, not \"" + fill + "\"";
            return {};
        }
    }
    return image;
}

// The help text spells out these same records under --autopatch, so both lists have to be changed
// together.
std::vector<std::string> defaultRecords()
{
    return {"RA0015551234", "RA0025559876", "RA200911", "RT001976", "RT100900",
            "RS123",        "RR4",          "RI0"};
}

// Options take effect from left to right: a repeated single-value option replaces the earlier
// value, while repeatable ones add to a list, set or map. The first error ends the parse.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode)
{
    Options o;
    std::string imagePath, fill = "controller", autopatchPath, error;
    // Set to the error code at the start so that no failing path has to do it. Only --help and the
    // successful end change it to 0.
    exitCode = 2;

    auto fail = [&](const std::string& message) {
        std::cerr << "vq450sim: " << message << "\nTry 'vq450sim --help'.\n";
        return std::nullopt;
    };

    using Handler = std::function<bool(const std::vector<std::string>&)>;
    // The handler reads a[0], and for two values a[1], without checking the size. It relies on the
    // argument loop to collect exactly args values before the call.
    struct OptionShape {
        int args;
        Handler handle;
    };
    // Checks both the syntax and the inclusive range and leaves a finished message in error. The
    // target may already hold the refused number when this returns false, which has no effect
    // because the parse is then abandoned.
    auto number = [&](const std::string& s, long lo, long hi, long& out, const char* name) {
        if (!parseLong(s, out) || out < lo || out > hi) {
            error = std::string(name) + " wants a number " + std::to_string(lo) + "-" + std::to_string(hi) + ", not \"" + s + "\"";
            return false;
        }
        return true;
    };
    // The upper limit is ImageSize itself, not one less, because 4096 stands for the place of the
    // end marker in the fault options.
    auto byteNumber = [&](const std::string& s, const char* name, int& out) {
        long v;
        if (!number(s, 0, ImageSize, v, name))
            return false;
        out = static_cast<int>(v);
        return true;
    };
    // This helper and the ones after it return handlers that keep references to fields of o and to
    // error. They can be called only while this call of parseOptions is running, so the handler
    // table must not be stored elsewhere.
    auto patternInto = [&](std::vector<Pattern>& list) {
        return [&list, &error](const std::vector<std::string>& a) {
            Pattern p;
            if (!makePattern(a[0], p, error))
                return false;
            list.push_back(std::move(p));
            return true;
        };
    };
    // Has one slot instead of a list, so the last pattern given replaces an earlier one.
    auto optionalPattern = [&](std::optional<Pattern>& slot) {
        return [&slot, &error](const std::vector<std::string>& a) {
            Pattern p;
            if (!makePattern(a[0], p, error))
                return false;
            slot = std::move(p);
            return true;
        };
    };
    // For texts that are sent to the client: escapes are resolved once here, and the stored string
    // holds the real bytes.
    auto text = [&](std::string& slot) {
        return [&slot](const std::vector<std::string>& a) { slot = unescape(a[0]); return true; };
    };
    // For paths and mode names, where a backslash has to stay a backslash.
    auto plain = [&](std::string& slot) {
        return [&slot](const std::vector<std::string>& a) { slot = a[0]; return true; };
    };
    auto flag = [&](bool& slot, bool value) {
        return [&slot, value](const std::vector<std::string>&) { slot = value; return true; };
    };
    // The limits and the name are copied into the handler because they are parameters that end
    // when this helper returns. The slot is held by reference and refers to a field of o.
    auto intOption = [&](int& slot, long lo, long hi, const char* name) {
        return [&, lo, hi, name](const std::vector<std::string>& a) {
            long v;
            if (!number(a[0], lo, hi, v, name))
                return false;
            slot = static_cast<int>(v);
            return true;
        };
    };
    auto longOption = [&](long& slot, long lo, long hi, const char* name) {
        return [&, lo, hi, name](const std::vector<std::string>& a) { return number(a[0], lo, hi, slot, name); };
    };
    // Starts at 1 because the simulator raises its line counter before it looks the number up, so
    // the first line is number 1 and a 0 could not match.
    auto nthInto = [&](std::set<long>& set, const char* name) {
        return [&, name](const std::vector<std::string>& a) {
            long v;
            if (!number(a[0], 1, 1L << 40, v, name))
                return false;
            set.insert(v);
            return true;
        };
    };
    auto lineSet = [&](std::set<int>& set, const char* name) {
        return [&, name](const std::vector<std::string>& a) {
            int n;
            if (!byteNumber(a[0], name, n))
                return false;
            set.insert(n);
            return true;
        };
    };

    // Maps each option name to the number of values it takes and the handler that stores them. The
    // table is rebuilt for each call because its handlers are bound to this call's o. A handler
    // that returns false has to fill error first, since that text is what the user sees. The
    // --lock value is stored without resolving escapes and is later compared with the received
    // line character by character.
    const std::map<std::string, OptionShape> optionShapes = {
        {"--link", {1, plain(o.linkPath)}},
        {"--transcript", {1, plain(o.transcriptPath)}},
        {"--raw", {1, plain(o.rawPath)}},
        {"--exit-with-parent", {0, flag(o.exitWithParent, true)}},
        {"--ack-text", {1, text(o.ackText)}},
        {"--nack-text", {1, text(o.nackText)}},
        {"--nack", {1, patternInto(o.nack)}},
        {"--silent", {1, patternInto(o.silent)}},
        {"--vanish", {1, patternInto(o.vanish)}},
        {"--nack-nth", {1, nthInto(o.nackNth, "--nack-nth")}},
        {"--silent-nth", {1, nthInto(o.silentNth, "--silent-nth")}},
        {"--reply", {2, [&](const std::vector<std::string>& a) {
             Reply r;
             if (!makePattern(a[0], r.pattern, error))
                 return false;
             // Only the answer is unescaped. The pattern goes to the regex compiler as typed,
             // which has its own meaning for a backslash.
             r.text = unescape(a[1]);
             o.replies.push_back(std::move(r));
             return true;
         }}},
        {"--lock", {1, [&](const std::vector<std::string>& a) { o.lockLine = a[0]; return true; }}},
        {"--delay", {1, intOption(o.delayMs, 0, 3600000, "--delay")}},
        {"--delay-match", {1, optionalPattern(o.delayMatch)}},
        {"--split", {0, flag(o.split, true)}},
        {"--split-gap", {1, intOption(o.splitGapMs, 0, 60000, "--split-gap")}},
        {"--split-match", {1, optionalPattern(o.splitMatch)}},
        {"--baud", {1, longOption(o.baud, 1, 10000000, "--baud")}},
        {"--idle-ms", {1, intOption(o.idleMs, 1, 60000, "--idle-ms")}},
        {"--keep-stale", {0, flag(o.flushOnReopen, false)}},
        {"--image", {1, plain(imagePath)}},
        {"--fill", {1, plain(fill)}},
        {"--eol", {1, text(o.eol)}},
        {"--bare-markers", {0, flag(o.bareMarkers, true)}},
        {"--eram-marker", {1, text(o.eramMarker)}},
        {"--window", {1, intOption(o.window, 1, 100000, "--window")}},
        {"--drop-line", {1, lineSet(o.dropLines, "--drop-line")}},
        {"--dup-line", {1, lineSet(o.dupLines, "--dup-line")}},
        {"--stray-line", {1, [&](const std::vector<std::string>& a) {
             int n;
             if (!byteNumber(a[0], "--stray-line", n))
                 return false;
             // Shares the container of --insert-line, so both kinds may be given for the same
             // byte. The multimap keeps equal keys in the order of insertion, and they are sent in
             // that order.
             o.insertLines.emplace(n, "stray");
             return true;
         }}},
        {"--insert-line", {2, [&](const std::vector<std::string>& a) {
             int n;
             if (!byteNumber(a[0], "--insert-line", n))
                 return false;
             o.insertLines.emplace(n, unescape(a[1]));
             return true;
         }}},
        {"--bad-value", {1, [&](const std::vector<std::string>& a) {
             // Splits at the first equals sign: "12=abc" gives byte 12 the text abc, and plain
             // "12" keeps the default 256. The text may contain further equals signs.
             std::string s = a[0], value = "256";
             if (auto eq = s.find('='); eq != std::string::npos) {
                 value = unescape(s.substr(eq + 1));
                 s = s.substr(0, eq);
             }
             int n;
             // The place 4096, which byteNumber lets through, is refused here because the end
             // marker has no value to replace. The message set below overwrites the one from
             // byteNumber.
             if (!byteNumber(s, "--bad-value", n) || n == ImageSize) {
                 error = "--bad-value wants a byte number 0-4095, optionally followed by =TEXT";
                 return false;
             }
             o.badValues[n] = value;
             return true;
         }}},
        {"--stall-after", {1, longOption(o.stallAfter, 0, 1L << 40, "--stall-after")}},
        {"--autopatch", {1, plain(autopatchPath)}},
        {"--ap-marker", {1, text(o.apMarker)}},
        {"--ap-preamble", {1, text(o.apPreamble)}},
        {"--ap-stall-after", {1, longOption(o.apStallAfter, 0, 1L << 40, "--ap-stall-after")}},
        {"--version", {1, text(o.version)}},
    };

    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Acts as soon as it is reached, so an error in an earlier argument is reported instead of
        // the help, and later arguments are not looked at.
        if (arg == "--help" || arg == "-h") {
            std::fputs(helpText(), stdout);
            exitCode = 0;
            return std::nullopt;
        }
        std::vector<std::string> values;
        // Cuts at the first equals sign, so "--bad-value=12=abc" arrives at its handler as
        // "12=abc". Arguments that do not start with two dashes are not split.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            // --name=value for options of one value.
            values.push_back(arg.substr(eq + 1));
            arg = arg.substr(0, eq);
        }
        auto it = optionShapes.find(arg);
        if (it == optionShapes.end())
            return fail("unknown option \"" + arg + "\"");
        const OptionShape& shape = it->second;
        // With one value after the equals sign there is no place for a second one, so "--reply=x"
        // is refused, as is "--split=1".
        if (!values.empty() && shape.args != 1)
            return fail(arg + " does not take \"=value\"");
        // Missing values are taken from the following arguments whatever they look like:
        // "--ack-text --split" makes "--split" the answer text. The index i moves along, so the
        // outer loop does not see those arguments again.
        while (static_cast<int>(values.size()) < shape.args) {
            if (++i >= argc)
                return fail(arg + " needs " + std::to_string(shape.args) + " value(s)");
            values.push_back(argv[i]);
        }
        if (!shape.handle(values))
            return fail(error);
    }

    // A given image file wins over --fill in whichever order they were written, and the fill mode
    // is then not examined.
    if (!imagePath.empty()) {
        if (!loadImage(imagePath, o.image, error))
            return fail(error);
    } else {
        o.image = generatedImage(fill, error);
        if (o.image.empty())
            return fail(error);
    }
    if (!autopatchPath.empty()) {
        if (!loadRecords(autopatchPath, o.records, error))
            return fail(error);
    } else {
        o.records = defaultRecords();
    }
    exitCode = 0;
    return o;
}

} // namespace vq450sim
